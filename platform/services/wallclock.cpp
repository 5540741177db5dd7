/*
 * Gives the current time from a replaceable clock and turns times to and from one fixed text form.
 * Now asks the function held by Clock(), or the system clock if that is empty. FromText checks the
 * shape first, then the date and time, and only then builds the result, so each step can rely on
 * the one before.
 */
#include "platform/services/wallclock.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
std::function<WallClock::TimePoint()>& Clock() {
  static std::function<WallClock::TimePoint()> clock;
  return clock;
}
}  // namespace

WallClock::TimePoint WallClock::Now() { return Clock() ? Clock()() : std::chrono::system_clock::now(); }

void WallClock::Set(std::function<TimePoint()> clock) { Clock() = std::move(clock); }

std::string WallClock::ToText(TimePoint t) {
  using namespace std::chrono;
  // floor rather than a cast: half a second before 1970 must read as 23:59:59 of the day before,
  // where a cast would round it up into 1970.
  const auto secs = floor<seconds>(t);
  const auto day = floor<days>(secs);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> hms{secs - day};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(hms.hours().count()),
                static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
  return buf;
}

std::optional<WallClock::TimePoint> WallClock::FromText(std::string_view text) {
  using namespace std::chrono;
  // Digits exactly where the form has them.
  constexpr std::string_view form = "dddd-dd-ddTdd:dd:ddZ";
  if (text.size() != form.size()) return std::nullopt;
  for (size_t i = 0; i < form.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // A 'd' takes any digit; every other character must match exactly, so a lower-case z is
    // refused.
    if (form[i] == 'd' ? !digit : text[i] != form[i]) return std::nullopt;
  }
  auto num = [&](size_t at, size_t len) {
    int v = 0;
    // Only digits can be here by now: "2026" builds up as 2, 20, 202, 2026.
    for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const year_month_day ymd{year{num(0, 4)}, month{static_cast<unsigned>(num(5, 2))}, day{static_cast<unsigned>(num(8, 2))}};
  const int h = num(11, 2), m = num(14, 2), s = num(17, 2);
  // ok() refuses dates such as 30 February; a leap second written as 60 is refused too.
  if (!ymd.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
  // Seconds hold any four-digit year; the clock's nanoseconds do not, and a difference
  // between two stored times must fit too.
  const sys_seconds at = sys_days{ymd} + hours{h} + minutes{m} + seconds{s};
  // Clamped while still in seconds: a date in the year 9999 becomes the start of 2200.
  return TimePoint(std::clamp(at, kEarliest, kLatest));
}

}  // namespace engine

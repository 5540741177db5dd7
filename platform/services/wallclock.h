#pragma once
// The device's calendar clock (universal time). Tests and runs may set another clock;
// null puts the system clock back.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static TimePoint Now();
  static void Set(std::function<TimePoint()> clock);

  // The one text form of a time everywhere it is stored or sent: "2026-12-18T18:00:00Z"
  // (universal time, whole seconds).
  static std::string ToText(TimePoint t);
  // Null unless `text` is exactly that form with a real date and time. A time outside
  // kEarliest to kLatest reads as the nearer of the two.
  static std::optional<TimePoint> FromText(std::string_view text);

  static constexpr std::chrono::sys_seconds kEarliest = std::chrono::sys_days{std::chrono::year{1970} / 1 / 1};
  static constexpr std::chrono::sys_seconds kLatest = std::chrono::sys_days{std::chrono::year{2200} / 1 / 1};
};

}  // namespace engine

/*
 * Keeps the run's figures as text in one map for the whole process, sorted by key, which Add reads
 * back as numbers to count up.
 */
#include "platform/core/runstats.h"

namespace engine {
namespace {
std::map<std::string, std::string>& Stats() {
  static std::map<std::string, std::string> s;
  return s;
}
}  // namespace

void RunStats::Set(const std::string& key, const std::string& value) { Stats()[key] = value; }

void RunStats::Add(const std::string& key, long long amount) {
  auto& s = Stats();
  long long now = 0;
  auto it = s.find(key);
  if (it != s.end()) {
    try {
      // stoll reads a leading number: "3.7" counts as 3, so adding 2 stores "5".
      now = std::stoll(it->second);
    } catch (...) {
      now = 0;  // a non-number under this key is replaced
    }
  }
  s[key] = std::to_string(now + amount);
}

const std::map<std::string, std::string>& RunStats::All() { return Stats(); }
void RunStats::Clear() { Stats().clear(); }

}  // namespace engine

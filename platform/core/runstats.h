#pragma once
// Figures a run reports in the runner's closing summary line (key=value pairs).
#include <map>
#include <string>

namespace engine {

class RunStats {
 public:
  static void Set(const std::string& key, const std::string& value);
  static void Add(const std::string& key, long long amount);  // counts
  static const std::map<std::string, std::string>& All();
  static void Clear();
};

}  // namespace engine

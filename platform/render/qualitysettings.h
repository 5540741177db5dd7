#pragma once
// The quality level the game asked for, among named levels.
#include <string>
#include <vector>

#include "platform/core/service.h"

namespace engine {

class Engine;

class QualitySettings : public EngineService {
 public:
  explicit QualitySettings(Engine& engine);

  // Out-of-range levels are clamped to the list.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static int GetQualityLevel();
  static const std::vector<std::string>& Names();
  // Replaces the level names; the current level is clamped to the new list.
  static void SetNames(std::vector<std::string> names);

 private:
  static QualitySettings& Get();
  std::vector<std::string> names_;
  int level_ = 0;
};

}  // namespace engine

#pragma once
// No game services: never signed in, nothing is recorded, no callback comes.
#include "platform/services/gameservices.h"

namespace engine {

class NullGameServices : public GameServices {
 public:
  void SignIn(std::function<void(bool)>) override {}
  bool IsSignedIn() const override { return false; }
  void ReportScore(std::string_view, std::int64_t) override {}
  void UnlockAchievement(std::string_view) override {}
  void ShowLeaderboard() override {}
  void ShowAchievements() override {}
};

}  // namespace engine

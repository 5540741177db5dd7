#pragma once
// No game services: never signed in, nothing is recorded, no callback comes.
#include "platform/services/gameservices.h"

namespace engine {

class NullGameServices : public GameServices {
 public:
  void Configure(bool) override {}
  void Activate() override {}
  void SetDefaultLeaderboard(std::string_view) override {}
  void Authenticate(bool, Result) override {}
  bool IsAuthenticated() const override { return false; }
  void ShowLeaderboardUI() override {}
  void ShowAchievementsUI() override {}
  void ReportProgress(std::string_view, double, Result) override {}
  void ReportScore(std::int64_t, std::string_view, Result) override {}
};

}  // namespace engine

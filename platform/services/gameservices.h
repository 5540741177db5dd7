#pragma once
// A game-services account: sign-in, one default leaderboard screen and achievements.
// Result callbacks run on the main thread at a later frame start.
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

class GameServices {
 public:
  using Result = std::function<void(bool success)>;
  virtual ~GameServices() = default;
  virtual void Configure(bool debugLog) = 0;  // default settings
  virtual void Activate() = 0;                // the active social platform from now on
  virtual void SetDefaultLeaderboard(std::string_view leaderboardId) = 0;
  virtual void Authenticate(bool silent, Result done) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowAchievementsUI() = 0;
  virtual void ReportProgress(std::string_view achievementId, double progress, Result done) = 0;
  virtual void ReportScore(std::int64_t score, std::string_view leaderboardId, Result done) = 0;
};

}  // namespace engine

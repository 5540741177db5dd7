#pragma once
// A game-services account: sign-in, leaderboards and achievements.
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

class GameServices {
 public:
  virtual ~GameServices() = default;
  // `done` runs on the main thread at a later frame start.
  virtual void SignIn(std::function<void(bool signedIn)> done) = 0;
  virtual bool IsSignedIn() const = 0;
  virtual void ReportScore(std::string_view leaderboardId, std::int64_t score) = 0;
  virtual void UnlockAchievement(std::string_view id) = 0;
  virtual void ShowLeaderboard() = 0;
  virtual void ShowAchievements() = 0;
};

}  // namespace engine

#pragma once
// Local game services that record what the game reports. As a real account would,
// scores and achievements count only once signed in. Create with std::make_shared.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/gameservices.h"

namespace engine {

struct ReportedScore {
  std::string leaderboardId;
  std::int64_t score = 0;
  bool operator==(const ReportedScore&) const = default;
};

class ScriptedGameServices : public GameServices, public std::enable_shared_from_this<ScriptedGameServices> {
 public:
  void SetSignInSucceeds(bool succeeds) { signInSucceeds_ = succeeds; }
  void SetDelayFrames(int frames) { delayFrames_ = frames < 1 ? 1 : frames; }

  const std::vector<ReportedScore>& Scores() const { return scores_; }
  const std::vector<std::string>& Achievements() const { return achievements_; }  // first unlock order
  int LeaderboardShows() const { return leaderboardShows_; }
  int AchievementShows() const { return achievementShows_; }

  void SignIn(std::function<void(bool signedIn)> done) override;
  bool IsSignedIn() const override { return signedIn_; }
  void ReportScore(std::string_view leaderboardId, std::int64_t score) override;
  void UnlockAchievement(std::string_view id) override;
  void ShowLeaderboard() override { ++leaderboardShows_; }
  void ShowAchievements() override { ++achievementShows_; }

 private:
  std::vector<ReportedScore> scores_;
  std::vector<std::string> achievements_;
  int leaderboardShows_ = 0;
  int achievementShows_ = 0;
  bool signedIn_ = false;
  bool signInSucceeds_ = true;
  int delayFrames_ = 1;
};

}  // namespace engine

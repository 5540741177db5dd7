#pragma once
// Local game services that record every call by its name and arguments. Sign-in
// succeeds unless told to fail; as a real account would, reports succeed only while
// signed in. Create with std::make_shared.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/gameservices.h"
#include "platform/services/servicecall.h"

namespace engine {

class ScriptedGameServices : public GameServices, public std::enable_shared_from_this<ScriptedGameServices> {
 public:
  void SetSignInSucceeds(bool succeeds) { signInSucceeds_ = succeeds; }
  void SetDelayFrames(int frames) { delayFrames_ = frames < 1 ? 1 : frames; }
  const std::vector<ServiceCall>& Calls() const { return calls_; }
  int CallCount(std::string_view method) const;

  void Configure(bool debugLog) override { Record("Configure", {debugLog ? "true" : "false"}); }
  void Activate() override { Record("Activate", {}); }
  void SetDefaultLeaderboard(std::string_view id) override { Record("SetDefaultLeaderboard", {std::string(id)}); }
  void Authenticate(bool silent, Result done) override;
  bool IsAuthenticated() const override { return signedIn_; }
  void ShowLeaderboardUI() override { Record("ShowLeaderboardUI", {}); }
  void ShowAchievementsUI() override { Record("ShowAchievementsUI", {}); }
  void ReportProgress(std::string_view achievementId, double progress, Result done) override;
  void ReportScore(std::int64_t score, std::string_view leaderboardId, Result done) override;

 private:
  void Record(std::string method, std::vector<std::string> args) { calls_.push_back({std::move(method), std::move(args)}); }
  void Answer(bool success, Result done);

  std::vector<ServiceCall> calls_;
  bool signedIn_ = false;
  bool signInSucceeds_ = true;
  int delayFrames_ = 1;
};

}  // namespace engine

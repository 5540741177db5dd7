/*
 * Other code reaches the one live controller through the static handle and asks it to sign in,
 * show a screen or report progress.
 */
#pragma once
// Sign-in to the game services, the leaderboard and the ten achievements by level.
#include <array>
#include <string>
#include <vector>

#include "platform/core/core.h"

class PlayServicesController : public engine::Behaviour {
 public:
  static inline engine::Handle<PlayServicesController> instance;

  std::vector<int> UnlockAchievementsInLvls;  // entry i: the level that earns achievement i
  // Empty until Start fills it; an empty id is never reported.
  std::array<std::string, 10> AchievementIds;
  bool IsCheckedSignIn = false;

  // Makes these methods callable by name; a renamed method needs its string kept in step with the
  // callers.
  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("CheckAutoSignIn", &PlayServicesController::CheckAutoSignIn);
    t.Add("ShowLeaderBoards", &PlayServicesController::ShowLeaderBoards);
    t.Add("ShowAchievements", &PlayServicesController::ShowAchievements);
    t.Add("Check_UnlockAchievement", &PlayServicesController::Check_UnlockAchievement);
    t.Add("SubmitScoreToLB", &PlayServicesController::SubmitScoreToLB);
  }

  void Awake() override;
  void Start() override;

  void CheckAutoSignIn();
  void SignIn();
  void ShowLeaderBoards();
  void ShowAchievements();
  void Check_UnlockAchievement(int LvlNo);
  void SubmitScoreToLB(int score);

 private:
  // Both sign-in paths end here; silent is true once an earlier sign-in has been stored.
  void Authenticate(bool silent);
};

/*
 * Signs the player in to the game services, then reports achievements and scores and opens the
 * services' own screens. A successful sign-in is stored in the preferences, and on later runs
 * CheckAutoSignIn reads it to choose a silent attempt. Without a signed-in player the two show
 * methods start a sign-in instead, while the two reporting methods drop their report. Start must
 * run before achievements are reported, since it fills in their ids.
 */
#include "ads/playservicescontroller.h"

#include <algorithm>

#include "ads/adhubpeers.h"
#include "ads/servicesettings.h"
#include "platform/prefs/playerprefs.h"
#include "platform/services/services.h"

using namespace engine;

namespace {
constexpr const char* kAuthenticated = "IsGoogleAuthenticate";
}

void PlayServicesController::Awake() {
  instance = this;
  AdHubPeers::Publish(HubPeer::PlayServices, this);
  IsCheckedSignIn = false;
}

void PlayServicesController::Start() {
  auto games = Services::Games();
  games->Configure(true);
  games->Activate();
  games->SetDefaultLeaderboard(ServiceSettings::kLeaderboardId);
  // The loop runs over this object's ten slots, so the settings table needs at least that many
  // entries.
  for (size_t i = 0; i < AchievementIds.size(); ++i) AchievementIds[i] = ServiceSettings::kAchievementIds[i];
}

void PlayServicesController::CheckAutoSignIn() {
  if (IsCheckedSignIn) return;
  if (PlayerPrefs::GetString(kAuthenticated, "false") == "false") SignIn();
  else Authenticate(true);
  // Set whatever the outcome, so a failed attempt is not repeated by this method until Awake
  // clears the flag.
  IsCheckedSignIn = true;
}

void PlayServicesController::SignIn() {
  if (Services::Games()->IsAuthenticated()) return;
  Authenticate(false);
}

void PlayServicesController::Authenticate(bool silent) {
  Services::Games()->Authenticate(silent, [](bool success) {
    if (success) PlayerPrefs::SetString(kAuthenticated, "true");
    else Debug::Log("------- game services sign-in failed");
  });
}

void PlayServicesController::ShowLeaderBoards() {
  if (Services::Games()->IsAuthenticated()) Services::Games()->ShowLeaderboardUI();
  else SignIn();
}

void PlayServicesController::ShowAchievements() {
  if (Services::Games()->IsAuthenticated()) Services::Games()->ShowAchievementsUI();
  else SignIn();
}

void PlayServicesController::Check_UnlockAchievement(int LvlNo) {
  // The position of the level in the list picks the id: with levels {5, 10}, level 10 gives index
  // 1 and so AchievementIds[1]. If a level is listed twice, the first entry counts.
  auto it = std::find(UnlockAchievementsInLvls.begin(), UnlockAchievementsInLvls.end(), LvlNo);
  if (it == UnlockAchievementsInLvls.end()) return;
  const auto i = static_cast<size_t>(it - UnlockAchievementsInLvls.begin());
  // More levels listed than there are achievements: the extra levels earn none.
  if (i >= AchievementIds.size() || AchievementIds[i].empty()) return;
  if (!Services::Games()->IsAuthenticated()) return;
  Services::Games()->ReportProgress(AchievementIds[i], 100.0, [](bool ok) {
    Debug::Log(std::string("------- achievement reported: ") + (ok ? "ok" : "failed"));
  });
}

void PlayServicesController::SubmitScoreToLB(int score) {
  if (!Services::Games()->IsAuthenticated()) return;
  Services::Games()->ReportScore(score, ServiceSettings::kLeaderboardId, [](bool ok) {
    Debug::Log(std::string("------- score reported: ") + (ok ? "ok" : "failed"));
  });
}

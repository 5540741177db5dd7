#include "scenes/game/autopilot.h"

#include "ads/coinsaddedpopup.h"
#include "ads/menuadpage.h"
#include "ads/ratepage.h"
#include "ads/sharepage.h"
#include "combat/scenenames.h"
#include "combat/uicontrol.h"
#include "menus/welcomegiftpage.h"
#include "platform/input/inputsystem.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/uidriver.h"
#include "scenes/game/levelreport.h"
#include "scenes/game/loginautopilot.h"
#include "scenes/game/onlinereport.h"
#include "scenes/gameplay/combatautopilot.h"
#include "scenes/gameplay/gameplaycontrols.h"
#include "scenes/menu/menuautopilot.h"
#include "scenes/menu/onlineautopilot.h"

using namespace engine;
namespace controls = scenes::gameplaycontrols;

namespace scenes {

namespace {

constexpr double kResultReading = 2.0;  // seconds spent on the result page before going home

// What the autopilot keeps of the level being played; each new level starts afresh.
struct LevelPlay {
  Handle<UIcontrol> hud;
  int videoForDeath = -1;  // the death whose resume video was asked for
  double resultSince = -1.0;
  CombatAutopilot combat;
};
LevelPlay level;

LevelPlay& Level(UIcontrol* hud) {
  if (level.hud.Get() != hud) {
    level = {};
    level.hud = hud;
  }
  return level;
}

// A popup is read once it has slid in.
bool Settled(const Handle<GameObject>& panel) { return !panel || Tween::Count(*panel.Get()) == 0; }
// The resume offer (one video asked per death) and the result page.
std::string LevelPage(UIcontrol& hud) {
  LevelPlay& play = Level(&hud);
  if (IsShown(hud.Resumepageset) && play.videoForDeath != hud.Resumecount &&
      UiDriver::CanClick(controls::kWatchVideoButton)) {
    play.videoForDeath = hud.Resumecount;
    return controls::kWatchVideoButton;
  }
  // A level the player gave up on is left by the pause page's home button.
  if (IsShown(hud.Pauseset) && play.combat.GivenUp())
    return UiDriver::CanClick(controls::kPauseHomeButton) ? controls::kPauseHomeButton : std::string();
  const bool match = IsShown(hud.Levelcomplete_multiplayerset);
  if (!IsShown(hud.Levelcompleteset) && !match) return {};
  const double now = Time::UnscaledTime();
  if (play.resultSince < 0.0) play.resultSince = now;
  const char* home = match ? controls::kMatchHomeButton : controls::kHomeButton;
  return now - play.resultSince >= kResultReading && UiDriver::CanClick(home) ? home : std::string();
}

}  // namespace

std::string NextAutopilotClick() {
  if (WelcomeGiftPage* gift = WelcomeGiftPage::instance.Get()) {
    Button* claim = gift->ClaimBtn.Get();
    if (gift->GetGameObject().ActiveInHierarchy() && claim && claim->IsInteractable() && Settled(gift->PopUp))
      return claim->Name();
  }
  if (CoinsAddedPopUp* coins = CoinsAddedPopUp::instance.Get()) {
    GameObject* close = coins->CloseBtn.Get();
    if (coins->GetGameObject().ActiveInHierarchy() && close && Settled(coins->CloseBtn) && Settled(coins->PopUp))
      return close->Name();
  }
  // The cross-promotion and the prompts are closed once their close button is in.
  if (MenuAdPage* ad = MenuAdPage::instance.Get(); ad && ad->GetGameObject().ActiveInHierarchy()) {
    GameObject* close = ad->CloseBtn.Get();
    return close && Settled(ad->CloseBtn) ? close->Name() : std::string();
  }
  if (RatePage* rate = RatePage::instance.Get(); rate && rate->GetGameObject().ActiveInHierarchy())
    return Settled(rate->PopUp) ? "RateCloseBtn" : std::string();
  if (SharePage* share = SharePage::instance.Get(); share && share->GetGameObject().ActiveInHierarchy()) {
    GameObject* close = share->CloseBtn.Get();
    return close && Settled(share->CloseBtn) ? close->Name() : std::string();
  }
  if (UIcontrol* hud = UIcontrol::Obj.Get(); hud && !hud->GetGameObject().IsDestroying()) return LevelPage(*hud);
  if (std::optional<std::string> login = LoginPageClick()) return *login;
  return NextMenuAutopilotClick();
}

void AutopilotFrame(bool playLevel) {
  if (AutopilotWorld() > 0) {
    WatchOnlineMatch();
    // Home after the match result (or the match failed), or back from a road that
    // could not go on: the run is over.
    if (OnlineRunOver() || OnlineRoadGivenUp()) {
      Application::Quit();
      return;
    }
  }
  WatchLevel();
  if (LevelBegun() && SceneManager::GetActiveScene().name == SceneNames::MENU) {
    // One level played, to its result or left for the menu by whoever plays it: a
    // player home from a level has ended the run, never starts another by themselves.
    if (!LevelResultShown()) Debug::Log("autopilot: the level was left for the menu before its result; the run ends there");
    Application::Quit();
    return;
  }
  if (playLevel) Level(UIcontrol::Obj.Get()).combat.Frame(Engine::Current().Service<InputSystem>().State());
  const std::string button = NextAutopilotClick();
  if (!button.empty()) UiDriver::Click(button);
}

void WatchFrame() {
  if (AutopilotWorld() > 0) WatchOnlineMatch();
  WatchLevel();
}

void ResetAutopilot() {
  level = {};
  ResetLevelReport();
}

}  // namespace scenes

#pragma once
// The combat scene as a run reaches it: the ad hub alive from the first scene over
// scripted networks, the economy's keys in the store, and "2-GamePlay" loaded at a
// level. Fingers are put on the screen through the input service's device state.
#include <functional>

#include "combat/aiproperties.h"
#include "combat/createaifromchopper.h"
#include "combat/playercontroller.h"
#include "combat/playerflycontroller.h"
#include "combat/uicontrol.h"
#include "menus/upgradepage.h"
#include "multiplayer/m_ingamehandler.h"
#include "platform/input/inputsystem.h"
#include "platform/ui/eventsystem.h"
#include "platform/ui/uidriver.h"
#include "scenes/gameplay/gameplaycontrols.h"
#include "scenes/gameplay/gameplayscene.h"
#include "tests/ads/adsfixture.h"
#include "tests/gamesupport/combatstate.h"

namespace gameplaytest {

inline constexpr int kMenuIndex = 3;
inline constexpr int kGameplayIndex = 4;

class GameplayFixture : public adstest::AdsFixture {
 protected:
  GameplayFixture() {
    gametest::ResetCombatState();
    M_IngameHandler::GameStarted = false;
    M_IngameHandler::ChopperPos = 3;
  }

  void StartLevel(int level, bool withHub = true) {
    if (withHub && !hub_) BuildHub([](AdManager& hub) { hub.IsMenuLoaded = true; });
    scenes::RegisterGameplayTemplates();
    engine::SceneManager::Register(kMenuIndex, "Menu", [] { engine::GameObject::Create("MenuRoot"); });
    engine::SceneManager::Register(kGameplayIndex, "2-GamePlay", [] { scenes::BuildGameplayScene(); });
    Upgradepage::Initializedata();
    UIcontrol::Levelselected = level;
    engine::SceneManager::LoadScene(kGameplayIndex);
    Step();
    levelStarted_ = Now();
  }

  // Jumps from the helicopter at once and falls until the first-person player takes
  // over. Unless asked to keep them, the enemy soldiers are taken out of the level first,
  // so a test of the player alone sees no shots but its own.
  bool Land(bool keepEnemies = false) {
    // The match handler starts the flight on the scene's first frame.
    StepUntil([] { return static_cast<bool>(CreateAIfromchopper::Obj); }, 1.0);
    if (!keepEnemies) ClearEnemies();
    if (Playerflycontroller* flyer = Playerflycontroller::Obj.Get()) flyer->Jumpnow();
    const bool landed = StepUntil(
        [] {
          playercontroller* p = playercontroller::Obj.Get();
          return p && p->GetGameObject().ActiveInHierarchy() && p->_Joystickinput;
        },
        30.0);
    if (!keepEnemies) ClearEnemies();
    return landed;
  }

  // No more drops, and every paratrooper and soldier gone.
  static void ClearEnemies() {
    if (CreateAIfromchopper* drops = CreateAIfromchopper::Obj.Get()) {
      drops->CancelInvoke("CreateAIplayersNow");
      drops->Noofplayerstoinstantiate = 0;
      drops->Playerstogerneratefornextwave = 0;
      for (const auto& trooper : drops->Parchute_Aiplayer)
        if (engine::GameObject* o = trooper.Get()) engine::Destroy(o);
    }
    for (AIproperties* soldier : engine::GameObject::FindObjectsOfType<AIproperties>(true))
      engine::Destroy(&soldier->GetGameObject());
  }

  // Every rewarded video of the networks is ready and ends as told.
  void VideosEnd(bool rewarded) {
    for (auto* net : {&admob_, &iron_, &vireo_}) {
      (*net)->SetDefaultShow(engine::AdFormat::Rewarded, {engine::AdShowOutcome::Completes, rewarded});
      (*net)->Fill(engine::AdFormat::Rewarded);
    }
  }

  engine::InputState& Device() { return engine_.Service<engine::InputSystem>().State(); }
  UIcontrol& Hud() { return *UIcontrol::Obj.Get(); }
  playercontroller& Player() { return *playercontroller::Obj.Get(); }
  bool Shown(const engine::Handle<engine::GameObject>& o) const { return engine::IsShown(o); }

  double levelStarted_ = 0.0;
};

}  // namespace gameplaytest

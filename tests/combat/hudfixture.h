/*
 * Builds a playable HUD out of bare objects, so a test can press its buttons by calling methods
 * and read the results straight off its fields. The constructor resets the combat state, StartHud
 * registers the menu and combat scenes and loads the latter, and the scene's loader fills hud_.
 * StartHud therefore has to come before anything that uses hud_, and calling it again replaces the
 * HUD. Tests that need a first-person player add one themselves, and rewarded videos are scripted
 * through the networks of the base fixture.
 */
#pragma once
// A combat scene with the HUD and every widget its level flow touches, loaded after the
// ad hub's first scene (over scripted networks) unless a test wants no hub. The level
// tables are the test's own; clip k of the HUD is named "Clip_k".
#include <functional>
#include <string>
#include <vector>

#include "combat/playercontroller.h"
#include "combat/uicontrol.h"
#include "platform/animation/animatorcontroller.h"
#include "platform/audio/audioclips.h"
#include "platform/prefs/playerprefs.h"
#include "tests/ads/adsfixture.h"
#include "tests/gamesupport/combatstate.h"

namespace combattest {

inline constexpr int kCombatIndex = 2;
inline constexpr int kMenuIndex = 3;

class HudFixture : public adstest::AdsFixture {
 protected:
  // Part of the combat state is static, such as UIcontrol::CheckCrouch, and so lives longer than
  // one test. The reset comes first, so that Initializedata works on cleared state.
  HudFixture() {
    gametest::ResetCombatState();
    Upgradepage::Initializedata();
  }

  // The optional configure callback runs inside the scene loader, after every widget is in place
  // and before the HUD's first frame. It can thus replace a widget or table and add further
  // objects to the same scene.
  void StartHud(int level, std::function<void(UIcontrol&)> configure = {}, bool withHub = true) {
    using namespace engine;
    // The hub is built at most once per test, so a second StartHud keeps the existing one.
    if (withHub && !hub_) BuildHub([](AdManager& hub) { hub.IsMenuLoaded = true; });
    // The level is static and has to be chosen before the load, since the HUD sets the level up in
    // its first frame.
    UIcontrol::Levelselected = level;
    SceneManager::Register(kMenuIndex, "Menu", [] { GameObject::Create("MenuRoot"); });
    // The callback is captured by value because the loader stays registered and runs again on any
    // later load of this scene, even after StartHud has returned.
    SceneManager::Register(kCombatIndex, "2-GamePlay", [this, configure] {
      GameObject* root = GameObject::Create("HUD");
      hud_ = root->AddComponent<UIcontrol>();
      // Values differ within each table, so a result shows which entry was used. The reward table
      // has five entries, starting with 0, where the others have four.
      hud_->LevelTargetValues = {5, 8, 10, 12};
      hud_->LevelEnemycountvalues = {7, 9, 11, 14};
      hud_->LevelHealthvalues = {100, 110, 120, 130};
      hud_->LevelRewardvalues = {0, 100, 200, 300, 400};
      Transform* at = &root->GetTransform();
      // The list holds addresses of the HUD's own fields, so each assignment fills a field. These
      // widgets stay active. Note that pauseset here and Pauseset in the next list are two fields
      // that differ only in case.
      for (auto* o : {&hud_->Allcontrols, &hud_->MainControls, &hud_->WaitingControls, &hud_->Flycontrolset,
                      &hud_->Shootingcontrolset, &hud_->GraphicsMap, &hud_->ChoperObj, &hud_->TargetObj,
                      &hud_->pauseset, &hud_->Jumpbutton, &hud_->Launcherobj, &hud_->Weaponobj,
                      &hud_->Chopperalertmessageobj, &hud_->Mapset, &hud_->Levelcompletstarset, &hud_->Levelfailstarset,
                      &hud_->WinObject, &hud_->FailObject})
        *o = GameObject::Create("Widget", at);
      // Pages start switched off, so a page that a test finds shown was opened by the HUD.
      for (auto* o : {&hud_->MainEnvironment, &hud_->Pauseset, &hud_->Headshotobj, &hud_->Levelcompleteset,
                      &hud_->Levelcomplete_multiplayerset, &hud_->Resumepageset, &hud_->Loadingset,
                      &hud_->Aliveenemieslesstext}) {
        *o = GameObject::Create("Page", at);
        (*o)->SetActive(false);
      }
      for (auto* t : {&hud_->Totalkills, &hud_->Totalheadshots, &hud_->Totalreward, &hud_->Nextbuttontext,
                      &hud_->Totalcoinstext, &hud_->Targettext, &hud_->Alivetext, &hud_->Availablegrenadestext,
                      &hud_->Loadingtext})
        *t = GameObject::Create("Text", at)->AddComponent<Text>();
      for (auto* i : {&hud_->Crosshair, &hud_->Healthvalue, &hud_->Resumefillimg, &hud_->Hiteffect, &hud_->Sniperscope})
        *i = GameObject::Create("Image", at)->AddComponent<Image>();
      hud_->Bloodlevel1 = "Blood_1";
      hud_->Bloodlevel2 = "Blood_2";
      hud_->Bloodlevel3 = "Blood_3";
      hud_->Ambiencesource = GameObject::Create("Ambience", at)->AddComponent<AudioSource>();
      // Neither source plays by itself, so any sound comes from a call made by the HUD.
      hud_->Ambiencesource->SetPlayOnAwake(false);
      hud_->Ambiencesource->SetLoop(true);
      hud_->Ambiencesource->SetClip(AudioClips::Register("Ambience", 30.0f));
      hud_->Othersoundsource = GameObject::Create("Othersounds", at)->AddComponent<AudioSource>();
      hud_->Othersoundsource->SetPlayOnAwake(false);
      // Clips are added in order, which keeps the number in a name equal to its index, 0 to 6.
      for (int k = 0; k < 7; ++k)
        hud_->Othersoundclips.push_back(AudioClips::Register("Clip_" + std::to_string(k), 0.5f));
      hud_->RandomLoadingtexts = {"Loading the level"};
      if (configure) configure(*hud_);
    });
    SceneManager::LoadScene(kCombatIndex);
    Step(2);  // loaded, then its first frame: the level is set up
  }

  // A first-person player as the combat scene creates it: switched off until it lands.
  playercontroller* AddPlayer() {
    using namespace engine;
    GameObject* o = GameObject::Create("Player");
    GameObject* holder = GameObject::Create("Cameraholder", &o->GetTransform());
    auto* cam = holder->AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    for (const char* t : {"Shake", "Crouchmode", "Normalmode"}) controller->AddTrigger(t);
    controller->AddState("Normal", 1.0f, 1.0f, true);
    cam->SetController(controller);
    auto* player = o->AddComponent<playercontroller>();
    // The animator is assigned after the component is added but before another frame runs, so the
    // player has it by its first frame.
    player->Playercamanim = cam;
    return player;
  }

  // Gives the name of the clip last set on the source, whether or not it is still playing, and an
  // empty string when none has been set.
  std::string LastClip() const {
    const engine::AudioClip* c = hud_->Othersoundsource->Clip();
    return c ? c->name : std::string();
  }
  bool Shown(const engine::Handle<engine::GameObject>& o) const { return engine::IsShown(o); }
  int Cash() const { return Upgradepage::CheckCash(); }
  int Unlocked() const { return engine::PlayerPrefs::GetInt(Upgradepage::Totalmissionsunlocked); }
  // Every rewarded video of the networks is ready and ends as told.
  void VideosEnd(bool rewarded) {
    // The networks are dereferenced unchecked, so they must exist before this is called. The
    // outcome is set before the fill, so the video that becomes ready already has its ending.
    for (auto* net : {&admob_, &iron_, &vireo_}) {
      (*net)->SetDefaultShow(engine::AdFormat::Rewarded, {engine::AdShowOutcome::Completes, rewarded});
      (*net)->Fill(engine::AdFormat::Rewarded);
    }
  }
  // Steps until every video asked for has ended (its callback delivered or dropped).
  void FinishVideo() { Step(6); }

  // Set by the scene loader and owned by the scene: null before StartHud, replaced by each load,
  // and not to be used once the combat scene is gone.
  UIcontrol* hud_ = nullptr;
};

}  // namespace combattest

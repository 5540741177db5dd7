/*
 * Sets up the combat HUD and carries a level from its start to its result. Awake publishes the
 * instance and clears the static counters, then Start hides the panels, loads the level's numbers
 * and queues later steps by name through Invoke. Deaths reach CheckAliveCountfunc, which lowers
 * the alive count through SetAlive and, online, shares it with the room. A player death can open
 * the resume offer, whose countdown in FixedUpdate ends in ShowLevelFail unless Resumegame closes
 * it first. One-time flags keep each result from showing or paying twice. The fire and zoom
 * buttons only set static flags, which the gun reads every frame.
 */
#include "combat/uicontrol.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "ads/admanager.h"
#include "combat/online/droppedcall.h"
#include "combat/cameracontrollesassaults.h"
#include "combat/leveltable.h"
#include "combat/matchlink.h"
#include "combat/playercontroller.h"
#include "combat/playerflycontroller.h"
#include "combat/scenenames.h"
#include "combat/virtualjoystick.h"
#include "menus/menupage.h"
#include "menus/missionselectionpage.h"
#include "menus/upgradepage.h"
#include "menus/vkt_roomselection.h"
#include "platform/prefs/playerprefs.h"
#include "platform/rooms/roomsservice.h"

using namespace engine;

namespace {

// The handle points to a component, but the switch is made on its game object, so the whole widget
// goes on or off. An unset or expired handle is skipped, which lets a scene leave widgets out.
template <class W>
void SetWidgetShown(const Handle<W>& widget, bool on) {
  if (W* w = widget.Get()) w->GetGameObject().SetActive(on);
}

void SetLabel(const Handle<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}

void Report(AdManager::PageType page, int level, int score) {
  if (AdManager* hub = AdManager::instance.Get()) hub->RunActions(page, level, score);
}

}  // namespace

void UIcontrol::Awake() {
  Obj = this;
  // The counters are static and outlive this object, so without the reset a new level would start
  // with the kills of the last one. Levelselected is left alone because it carries the menu's
  // choice into the scene.
  Leveltarget = 0;
  Noofenemieskilled = 0;
  Noofheadshots = 0;
  Numberofenemiesalive = 0;
  Noofenemiesdead = 0;
  CheckCrouch = false;
  Enablezoom = false;
  Enableshoot = false;
}

void UIcontrol::Start() {
  SetWidgetShown(Sniperscope, false);
  // Invoke finds the method by its name, so a method started this way must be listed in
  // RegisterMethods. The delay also matters: Leveltarget is filled further down in this method and
  // is ready when the label is written.
  Invoke("Settarget", 1.0f);
  ShowScopeSprite(Upgradepage::Gunindexvalue);

  if (AudioSource* ambience = Ambiencesource.Get()) ambience->Play();
  SetShown(Chopperalertmessageobj, false);
  SetShown(Launcherobj, false);
  SetShown(Weaponobj, false);
  SetShown(Levelcompletstarset, false);
  SetShown(Levelfailstarset, false);
  SetShown(WinObject, false);
  SetShown(FailObject, false);
  SetShown(WaitingControls, false);
  SetShown(Flycontrolset, false);
  SetShown(Shootingcontrolset, false);
  SetLabel(Availablegrenadestext, std::to_string(PlayerPrefs::GetInt(Upgradepage::Grenadesavailable)));

  if (Menupage::IsMultiplayer) {
    Invoke("ShowWaitingcontrolsnow", 3.0f);
    SetShown(MainEnvironment, true);
    SetShown(pauseset, false);
  } else {
    SetShown(GraphicsMap, true);
    Invoke("ShowFlycontrolsnow", 3.0f);
  }

  // Levels count from 1 and this table from 0, so level 1 reads entry 0.
  const int enemies = LevelTable::Entry(LevelEnemycountvalues, Levelselected - 1, "LevelEnemycountvalues");
  Leveltarget = LevelTable::Entry(LevelTargetValues, Levelselected - 1, "LevelTargetValues");
  SetLabel(Alivetext, std::to_string(enemies));
  if (Menupage::IsMultiplayer) {
    const int players = MatchLink::Players();
    SetAlive(players);
    // Online the target is everyone but oneself: 10 players in the room give a target of 9.
    Leveltarget = players - 1;
  } else {
    // The limit has to be in place before SetAlive, which clamps to it. Online it keeps its
    // initial maximum, so there only the lower bound has an effect.
    aliveAtMost_ = enemies;
    SetAlive(enemies);
  }

  Report(AdManager::PageType::InGame, Levelselected, 0);
}

void UIcontrol::FixedUpdate() {
  // The countdown moves only while the offer is open, so closing the page is enough to stop it.
  if (!Isresumepageopened) return;
  timervalue -= Time::DeltaTime();
  // The offer lasts 5 seconds, so the ring is full at 5, half full at 2.5 and empty at 0.
  if (Image* ring = Resumefillimg.Get()) ring->SetFillAmount(timervalue / 5.0f);
  if (timervalue <= 0.0f) {
    timervalue = 5.0f;
    HideResumepage();
    ShowLevelFail();
  }
}

// ---------------------------------------------------------------- level flow

void UIcontrol::CheckAliveCountfunc(GameObject* DeadObject) {
  // The count drops here first, so the value sent below already leaves out the dead one. What goes
  // out is the new total, not a step of one, so the sender, which RpcTarget::All includes, can
  // apply it again without counting the death twice.
  SetAlive(Numberofenemiesalive - 1);
  if (!Menupage::IsMultiplayer) return;
  if (const NetworkView* view = PV.Get(); view && view->InstantiationData.empty())
    view->RPC("checkLives", RpcTarget::All, {static_cast<int32_t>(Numberofenemiesalive)});
  // Only the client that controls the dead object's view may take it out of the room.
  if (DeadObject)
    if (const NetworkView* dead = DeadObject->GetComponent<NetworkView>(); dead && dead->IsMine())
      RoomsService::Client().Destroy(DeadObject);
  if (MatchLink* match = MatchLink::Current()) match->RoomCheck();
}

// std::clamp needs its lower bound to be no greater than its upper one, so a negative limit is
// raised to 0 first. With 8 enemies a count of 9 becomes 8 and a count of -1 becomes 0.
void UIcontrol::SetAlive(int count) {
  // A death counted twice or a count from outside never shows fewer than none or more
  // enemies than the level has.
  Numberofenemiesalive = std::clamp(count, 0, std::max(aliveAtMost_, 0));
  SetLabel(Alivetext, std::to_string(Numberofenemiesalive));
}

void UIcontrol::ShowFlycontrolsnow() {
  SetShown(GraphicsMap, true);
  SetShown(MainEnvironment, false);
  SetShown(MainControls, true);
  SetShown(ChoperObj, true);
  SetShown(Flycontrolset, true);
  // The room may have changed since Start counted it, so the alive count is read again when the
  // flight begins.
  if (Menupage::IsMultiplayer) {
    SetShown(TargetObj, false);
    UpdateTxt();
  }
}

// Does nothing in a solo level, where the count comes from the enemy table and the deaths, not
// from a room.
void UIcontrol::UpdateTxt() {
  if (Menupage::IsMultiplayer) SetAlive(MatchLink::Players());
}

void UIcontrol::ShowWaitingcontrolsnow() {
  SetShown(MainControls, false);
  SetShown(WaitingControls, true);
}

void UIcontrol::checkLives(int Numm) { SetAlive(Numm); }

void UIcontrol::checkLives() {
  // Kept before SetAlive overwrites the static count, so the log shows the value from before the
  // refresh.
  const int before = Numberofenemiesalive;
  SetAlive(MatchLink::Players());
  Debug::Log(" Check Lives from room  " + std::to_string(before));
}

void UIcontrol::checkLives(const RpcCall& call) {
  const RoomsClient& client = RoomsService::Client();
  const RoomState* room = client.CurrentRoom();
  const auto count = ArgAt<int32_t>(call.args, 0);
  // The room test comes first because the last test reads through the pointer. SetAlive has no
  // tight upper bound online, so the range is checked here: with maxPlayers at 10, counts 0 to 10
  // pass, while 11 or a missing argument is reported and dropped.
  if (!room || !count || *count < 0 || *count > room->maxPlayers) {
    droppedcall::Warn(call, "a count the room cannot hold");
    return;
  }
  checkLives(*count);
}

void UIcontrol::ShowLevelComplete_Multiplayer() {
  if (matchResultShown_) return;  // one result, paid once, per match
  matchResultShown_ = true;
  SetShown(Allcontrols, false);
  // The players still in the room give the rank: with 4 left this one is fourth, with 1 left it
  // has won. The number is read once, so label, payment and log agree.
  const int players = MatchLink::Players();
  SetLabel(RankTxt, "Rank #" + std::to_string(players));
  SetShown(Levelcomplete_multiplayerset, true);
  SetLabel(M_Totalkills, std::to_string(Noofenemieskilled));
  SetLabel(M_Totalheadshots, std::to_string(Noofheadshots));
  SetLabel(M_Totalreward, "0");
  // 3 kills and 1 headshot pay 3 * 200 + 1 * 100 = 700. The winner gets the room reward on top,
  // and the label shows the two parts separately.
  const int reward = kPayPerKill * Noofenemieskilled + kPayPerHeadshot * Noofheadshots;
  if (players == 1) {
    SetShown(WinObject, true);
    SetLabel(M_Totalreward, std::to_string(Vkt_RoomSelection::RoomReward) + "+" + std::to_string(reward));
    Upgradepage::Addcash(reward + Vkt_RoomSelection::RoomReward);
  } else {
    SetLabel(M_Totalreward, std::to_string(reward));
    Upgradepage::Addcash(reward);
    SetShown(FailObject, true);
  }
  Debug::Log("Show match result: rank " + std::to_string(players) + ", paid " +
             std::to_string(players == 1 ? reward + Vkt_RoomSelection::RoomReward : reward));
  Playothersoundsource(3);
  if (AudioSource* ambience = Ambiencesource.Get()) ambience->Stop();
  // Read after Addcash, so the label includes what was just paid.
  SetLabel(TotalCoinsTxt, std::to_string(Upgradepage::CheckCash()));
  // The result stays up for a second before the room is left. Gotohomenow can leave earlier.
  Invoke("DisconnectPlayerFromRoom", 1.0f);
  // The hand camera stays where the match ended while the body goes.
  if (const NetworkView* view = PV.Get(); view && view->IsMine() && view->InstantiationData.empty())
    if (playercontroller* player = playercontroller::Obj.Get())
      if (Animator* hands = player->Cameranim.Get()) hands->GetTransform().SetParent(nullptr);
}

// Both the delayed call from the match result and the home button come here. The flag lets the
// first one leave the room and turns the second into a no-op.
void UIcontrol::DisconnectPlayerFromRoom() {
  if (leftRoom_) return;
  leftRoom_ = true;
  if (MatchLink* match = MatchLink::Current()) match->LeaveRoom();
}

void UIcontrol::ShowLevelComplete() {
  // An online match has its own result; the solo page and its rewards never show there.
  if (Menupage::IsMultiplayer) return;
  // RunOnce covers a repeated completion, and resultShown_ also blocks a completion that arrives
  // after the level has failed.
  if (!RunOnce || resultShown_) return;  // one result per level
  RunOnce = false;
  resultShown_ = true;
  // An offer still counting down must not fail the level afterwards.
  if (Isresumepageopened) HideResumepage();
  SetShown(Levelfailstarset, false);
  SetShown(Levelcompletstarset, true);
  // Also sets the time scale back to 1, so the result page does not come up on a stopped clock.
  Hidepauseset();
  SetShown(Allcontrols, false);
  SetShown(Levelcompleteset, true);
  Debug::Log("Show levelcomplete page...");

  SetLabel(Nextbuttontext, "NEXT");
  SetLabel(Totalkills, std::to_string(Noofenemieskilled));
  SetLabel(Totalheadshots, std::to_string(Noofheadshots));
  // The rewards are indexed by the level number itself: level 3 reads entry 3 here but entry 2 in
  // the enemy and target tables.
  const int reward = LevelTable::Entry(LevelRewardvalues, Levelselected, "LevelRewardvalues");
  SetLabel(Totalreward, std::to_string(reward));
  // Only the first clear of the highest open level pays and opens the next one.
  const int unlocked = Missionselectionpage::PlayableLevels();
  // With 4 playable levels, clearing level 4 stores 5 and pays the reward, while replaying level 2
  // changes neither the progress nor the cash.
  if (Levelselected >= unlocked) {
    PlayerPrefs::SetInt(Upgradepage::Totalmissionsunlocked, unlocked + 1);
    Upgradepage::Addcash(reward);
  }

  Playothersoundsource(2);
  if (AudioSource* ambience = Ambiencesource.Get()) ambience->Stop();
  CheckCash();
  Report(AdManager::PageType::LC, Levelselected, Upgradepage::CheckCash());
}

// Reached when the resume offer runs out, or by name. It shares the page object with
// ShowLevelComplete, so everything that differs, such as the star sets, the button text and the
// reward, has to be set in both methods.
void UIcontrol::ShowLevelFail() {
  if (resultShown_) return;  // one result per level
  resultShown_ = true;
  if (Isresumepageopened) HideResumepage();
  SetShown(Levelfailstarset, true);
  SetShown(Levelcompletstarset, false);
  Hidepauseset();
  DisEngageallAgents();
  SetShown(Allcontrols, false);
  SetShown(Levelcompleteset, true);

  SetLabel(Nextbuttontext, "RETRY");
  SetLabel(Totalkills, std::to_string(Noofenemieskilled));
  SetLabel(Totalheadshots, std::to_string(Noofheadshots));
  SetLabel(Totalreward, "0");

  Playothersoundsource(3);
  if (AudioSource* ambience = Ambiencesource.Get()) ambience->Stop();
  CheckCash();
  Report(AdManager::PageType::LF, Levelselected, 0);
}

void UIcontrol::ShowResuemPage() {
  if (resultShown_) return;  // a death after the result changes nothing
  DisEngageallAgents();
  timervalue = 5.0f;
  SetShown(Resumepageset, true);
  Isresumepageopened = true;
  // Gives this offer its own number. Watchvideobuttonclicked remembers it, and ResumeFromVideo
  // compares it to tell a video of this offer from one started under an earlier offer.
  ++offer_;
  Playothersoundsource(4);
  Report(AdManager::PageType::PreLF, Levelselected, 0);
}

void UIcontrol::HideResumepage() {
  SetShown(Resumepageset, false);
  Isresumepageopened = false;
}

void UIcontrol::ShowLiveplayersless() {
  Hidepauseset();
  DisEngageallAgents();
  SetShown(Allcontrols, false);
  SetShown(Aliveenemieslesstext, true);
}

void UIcontrol::Hidecontrols() { SetShown(Allcontrols, false); }

void UIcontrol::DisEngageallAgents() {
  // Online, only the master client runs the soldiers.
  if (Menupage::IsMultiplayer && !RoomsService::Client().IsMasterClient()) return;
  for (const Handle<Component>& agent : AllAIagents)
    if (Component* c = agent.Get()) c->CallMethod("Disableallcomponents");
}

void UIcontrol::EnableEngageallAgents() {
  if (Menupage::IsMultiplayer && !RoomsService::Client().IsMasterClient()) return;
  for (const Handle<Component>& agent : AllAIagents)
    if (Component* c = agent.Get()) c->CallMethod("Enableallcomponents");
}

// After 3 kills with a target of 10 the label reads "3 / 10".
void UIcontrol::Settarget() {
  if (Menupage::IsMultiplayer) return;
  SetLabel(Targettext, std::to_string(Noofenemieskilled) + " / " + std::to_string(Leveltarget));
}

void UIcontrol::Playothersoundsource(int indexvalue) {
  AudioSource* source = Othersoundsource.Get();
  // An index outside the clip list plays nothing, so a scene may be set up with fewer clips.
  if (!source || indexvalue < 0 || indexvalue >= static_cast<int>(Othersoundclips.size())) return;
  source->SetClip(Othersoundclips[static_cast<size_t>(indexvalue)]);
  source->Play();
}

void UIcontrol::CheckCash() { SetLabel(Totalcoinstext, std::to_string(Upgradepage::CheckCash())); }

void UIcontrol::ShowScopeSprite(int index) {
  Image* scope = Sniperscope.Get();
  if (!scope || index < 0 || index >= static_cast<int>(Allsniperscopes.size())) return;
  scope->SetSprite(Allsniperscopes[static_cast<size_t>(index)]);
  // The size comes from the sprite, so this has to follow SetSprite.
  scope->SetNativeSize();
}

// ---------------------------------------------------------------- resume offer and results

void UIcontrol::Watchvideobuttonclicked() {
  AdManager* hub = AdManager::instance.Get();
  if (!hub) return;
  // The callback runs when the video ends, and the HUD may be gone by then. It therefore holds a
  // handle that it checks, not a bare pointer, and a copy of the offer number as it was at the
  // click.
  Handle<UIcontrol> self(this);
  const int offer = offer_;
  hub->ShowRewardVideoWithCallback(this, [self, offer](bool isRewarded) {
    if (!isRewarded) return;  // the countdown goes on
    if (UIcontrol* hud = self.Get()) hud->ResumeFromVideo(offer);
  });
}

void UIcontrol::ResumeFromVideo(int offer) {
  // A video that ends after its offer closed revives nobody.
  if (!Isresumepageopened || offer != offer_) {
    Debug::Log("------- Resume video ended after the offer closed");
    return;
  }
  Resumegame();
}

void UIcontrol::Resumegame() {
  // Closing the offer first stops the countdown, which would otherwise still fail the level of the
  // revived player.
  HideResumepage();
  EnableEngageallAgents();
  if (playercontroller* player = playercontroller::Obj.Get()) {
    player->IsDead = false;
    // The player comes back with 50 hitpoints, and the bar below is set to match: 50 / 100 fills
    // half of it. Change both together.
    player->hitpoints = 50.0f;
  }
  if (Image* health = Healthvalue.Get()) health->SetFillAmount(50.0f / 100.0f);
  Report(AdManager::PageType::InGame, Levelselected, 0);
}

void UIcontrol::Fortest() { Resumegame(); }

void UIcontrol::WatchvideGetReward() {
  AdManager* hub = AdManager::instance.Get();
  if (!hub) return;
  Handle<UIcontrol> self(this);
  hub->ShowRewardVideoWithCallback(this, [self](bool isRewarded) {
    if (!isRewarded) return;
    // The cash goes to the saved balance before the HUD is looked up, so the reward is paid even
    // if the scene has closed. Only the label refresh needs the HUD.
    Upgradepage::Addcash(1000);
    if (UIcontrol* hud = self.Get()) hud->CheckCash();
  });
}

void UIcontrol::Gotohomenow() {
  // Home pressed within the second after the match result: the room is left now.
  if (matchResultShown_) DisconnectPlayerFromRoom();
  // The menu needs the clock running, also when home is pressed on the pause page.
  Time::SetTimeScale(1.0f);
  // An empty list has no valid index to draw, so the label then keeps its text.
  if (!RandomLoadingtexts.empty())
    SetLabel(Loadingtext, RandomLoadingtexts[static_cast<size_t>(
                              Random::RangeInt(0, static_cast<int>(RandomLoadingtexts.size())))]);
  SetShown(Loadingset, true);
  SceneManager::LoadSceneAsync(SceneNames::MENU);
}

// ---------------------------------------------------------------- touch buttons

void UIcontrol::Shootnow() {
  // Stays set until Stopshootnow, and the gun's Update reads it every frame, so holding the button
  // keeps asking for shots.
  Enableshoot = true;
  Virtualjoystick::StoreFingerId1();
  playercontroller::Isshootingstopped = false;
}

void UIcontrol::Stopshootnow() {
  playercontroller::Isshootingstopped = true;
  Enableshoot = false;
  Virtualjoystick::Fingerid1 = -1;
}

void UIcontrol::CheckZoomstatus() {
  // The button is a toggle: one press starts aiming and the next ends it. The gun reads the flag
  // in Aiming, and the crosshair is hidden as long as it is on.
  Enablezoom = !Enablezoom;
  if (Enablezoom) {
    SetWidgetShown(Crosshair, false);
    Playothersoundsource(1);
  } else {
    Playothersoundsource(0);
    SetWidgetShown(Crosshair, true);
  }
}

void UIcontrol::CheckCrouchStatus() {
  CheckCrouch = !CheckCrouch;
  Animator* camera = nullptr;
  if (playercontroller* player = playercontroller::Obj.Get()) camera = player->Playercamanim.Get();
  MatchLink* match = MatchLink::Current();  // online the networked body crouches along
  if (match) match->BodyCrouch(CheckCrouch);
  if (CheckCrouch) {
    if (camera) camera->SetTrigger("Crouchmode");
    Playothersoundsource(5);
  } else {
    if (camera) camera->SetTrigger("Normalmode");
    Playothersoundsource(6);
  }
}

void UIcontrol::CheckJumpfunc() {
  // While crouched, the jump button only stands the player up. A jump takes another press.
  if (CheckCrouch) CheckCrouchStatus();
  else CheckJump = true;
}

void UIcontrol::DisableJumpe() { CheckJump = false; }

void UIcontrol::Throwgrenade() {
  const int grenades = PlayerPrefs::GetInt(Upgradepage::Grenadesavailable);
  if (grenades <= 0) return;
  playercontroller* player = playercontroller::Obj.Get();
  // All refusals come before the count is lowered, so a press during a running throw costs no
  // grenade.
  if (!player || player->IsThrowingGrenade) return;
  player->EnableGrenadeset();
  PlayerPrefs::SetInt(Upgradepage::Grenadesavailable, grenades - 1);
  SetLabel(Availablegrenadestext, std::to_string(grenades - 1));
}

void UIcontrol::EnableLauncher() {
  if (playercontroller* player = playercontroller::Obj.Get()) player->EnableLauncher();
  SetShown(Launcherobj, false);
  SetShown(Weaponobj, false);
}

void UIcontrol::DisableLauncher() {
  if (playercontroller* player = playercontroller::Obj.Get()) player->DisableLauncher();
  SetShown(Launcherobj, false);
  SetShown(Weaponobj, false);
}

void UIcontrol::Showpauseset() {
  Time::SetTimeScale(0.0f);
  SetShown(Pauseset, true);
}

// The result pages call this too, so it must work when the pause page is not open.
void UIcontrol::Hidepauseset() {
  Time::SetTimeScale(1.0f);
  SetShown(Pauseset, false);
}

void UIcontrol::Jumpfromchopper() {
  if (Playerflycontroller* flyer = Playerflycontroller::Obj.Get()) {
    flyer->CallMethod("Jumpnow");
    Invoke("Openaireffect", 2.0f);
  }
  SetShown(Jumpbutton, false);
}

void UIcontrol::Openaireffect() {
  // The flyer is looked up again because it may have gone in the two seconds since the jump.
  if (Playerflycontroller* flyer = Playerflycontroller::Obj.Get()) flyer->CallMethod("Openaireffect");
}

void UIcontrol::Showmoregamesfunc() {
  if (AdManager* hub = AdManager::instance.Get()) hub->ShowMoreGames();
}

void UIcontrol::CheckSlidervalue() {
  const Slider* slider = _slidervalue.Get();
  Debug::Log(fmt::format("Sensitivityvalue{}", slider ? slider->Value() : 0.0f));
}

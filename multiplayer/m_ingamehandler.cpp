/*
 * Runs a match scene from the player's creation to the start of the flight. Solo, it makes the
 * player from a template and shows the chopper. Online, it needs a room keeper and a player name
 * before it asks to join; Start_Joined then creates the networked body and starts the waiting
 * timer. Each client counts TimeLeft down for itself, but the master supplies the time and drop
 * point and adds the bots. The countdown ends in BeginFlightScene, which sets GameStarted. Shots
 * and crouches are passed on to this client's BlockController.
 */
#include "multiplayer/m_ingamehandler.h"

#include <cmath>
#include <string>

#include "combat/createaifromchopper.h"
#include "combat/online/droppedcall.h"
#include "combat/online/hitclaims.h"
#include "combat/commonloading.h"
#include "combat/levelshandler.h"
#include "combat/scenenames.h"
#include "combat/uicontrol.h"
#include "menus/menupage.h"
#include "menus/vkt_roomselection.h"
#include "multiplayer/blockcontroller.h"
#include "multiplayer/botnames.h"
#include "multiplayer/objectrules.h"
#include "multiplayer/photonmanager.h"
#include "multiplayer/roommanager.h"
#include "platform/prefs/playerprefs.h"
#include "platform/rooms/roomsservice.h"
#include "platform/tween/tween.h"

using namespace engine;

namespace {

constexpr const char* kMatchCount = "MplayCount";

// The cast cuts the fraction off: 59.9 is shown as "59".
std::string Whole(float seconds) { return std::to_string(static_cast<int>(seconds)); }

void SetText(const Handle<Text>& t, const std::string& s) {
  if (Text* text = t.Get()) text->SetText(s);
}

}  // namespace

// The wait grows with the room: 100 seats or more give 200 seconds, 50 to 99 give 150, fewer give
// 60. TimeleftFromMaster uses the same figure as the longest time it accepts, so both uses must
// keep agreeing.
float M_IngameHandler::WaitingTimeOfSize(int size) {
  if (size >= 100) return 200.0f;
  if (size >= 50) return 150.0f;
  return 60.0f;
}

int M_IngameHandler::DropPointCount() {
  Levelshandler* levels = Levelshandler::Obj.Get();
  // Without a level handler the count still covers 0 to kLastDropPoint, the range the master draws
  // from in WaitingAreaStart.
  return levels ? static_cast<int>(levels->Alllevels.size()) : kLastDropPoint + 1;
}

void M_IngameHandler::Awake() {
  mee = this;  // never the last match's handler, even before the first frame
  // A view that is already set is kept; the lookup on this object only fills a gap.
  if (!_photonview) _photonview = GetComponent<NetworkView>();
  MatchLink::Install(this);
}

void M_IngameHandler::Start() {
  mee = this;
  if (Menupage::IsMultiplayer) {
    StartOnline();
  } else {
    StartSolo();
  }
}

void M_IngameHandler::OnDestroy() {
  // If a newer handler has taken mee, the object check is left in place, since clearing it here
  // would take it from that handler's match.
  if (mee.Get() == this) {
    mee = nullptr;
    RoomsService::Client().SetObjectCheck(nullptr);
  }
  MatchLink::Uninstall(this);
}

void M_IngameHandler::StartSolo() {
  Debug::Log("------- Solo level: creating the player");
  GameObject* player = Instan_PlayerObj.IsSet() ? Templates::Instantiate(Instan_PlayerObj.name) : nullptr;
  MyPlayer_Ref = player ? player->GetComponent<playercontroller>() : nullptr;
  // Covers three failures at once: no template set, nothing instantiated, or an object without a
  // playercontroller. The chopper is not switched on in any of them.
  if (!MyPlayer_Ref) {
    ReturnHome("the solo player template has no playercontroller");
    return;
  }
  if (GameObject* chopper = ChopperObject.Get()) chopper->SetActive(true);
}

// The HUD's own way home is preferred; the direct scene load covers a scene where no HUD exists.
void M_IngameHandler::ReturnHome(const std::string& why) {
  Debug::LogError("------- No player and no online match (" + why + "): back to " + SceneNames::MENU);
  if (UIcontrol* hud = UIcontrol::Obj.Get()) hud->Gotohomenow();
  else SceneManager::LoadSceneAsync(SceneNames::MENU);
}

void M_IngameHandler::StartOnline() {
  // Set before the join below, so the check is in place by the time the room's objects arrive.
  RoomsService::Client().SetObjectCheck(&objectrules::Check);
  PlayerPrefs::AddInt(kMatchCount, 1);
  if (Photonmanager* connection = Photonmanager::mee.Get()) connection->getSomeNames();
  RoomManager::comingFrom_NotMaster = false;
  // The online setup needs the scene's room keeper and a player name from the lobby
  // join; the room keeper connects first when the connection is not ready.
  RoomManager* rooms = RoomManager::mee.Get();
  if (!rooms) {
    ReturnHome("the online flag is set and there is no room keeper to join a room with");
    return;
  }
  if (Photonmanager::PlayerName.empty()) {
    CommonLoading::showToastMsg("Player Name Error..!");
    ReturnHome("the online flag is set and the lobby was never reached: no player name");
    return;
  }
  rooms->JoinRoom(RoomManager::RoomSizeOfWorld(Vkt_RoomSelection::Mworld));
}

void M_IngameHandler::Start_Joined() {
  const Vector3 at{static_cast<float>(Random::RangeIntInclusive(-265, 49)), 18.0f,
                   static_cast<float>(Random::RangeIntInclusive(-276, 55))};
  GameObject* body = RoomsService::Client().Instantiate(kOnlineBodyTemplate, at, Quaternion(1, 0, 0, 0), 0);
  Player_Mobj = body;
  MyPlayer_Ref = body ? body->GetComponent<playercontroller>() : nullptr;
  if (body) body->SetActive(true);
  // The joystick lives in the scene and the body is created at run time, so the two are linked
  // here; an empty list leaves the body without one.
  if (playercontroller* player = MyPlayer_Ref.Get(); player && !M_joyStick.empty()) player->_Joystickinput = M_joyStick[0];
  if (!body) Debug::LogError("------- The networked body could not be created");
  CommonLoading::hideLoading();
  WaitingAreaStart();
  Get_ConnectedPlayers();
}

void M_IngameHandler::WaitingAreaStart() {
  GameStarted = false;
  // TLeftt keeps its former value when the player number is zero.
  if (RoomManager::CurrentPlayerNum > 0) TLeftt = WaitingTimeOfSize(RoomManager::MaxplayersInRoom);
  RoomsClient& client = RoomsService::Client();
  if (client.IsMasterClient()) {
    TimeLeft = TLeftt;
    ChopperPos = Random::RangeIntInclusive(0, kLastDropPoint);
    Debug::Log("drop point " + std::to_string(ChopperPos));
  } else if (NetworkView* view = _photonview.Get()) {
    // The question carries this client's actor number, but the answer goes to the call's real
    // sender. Until it comes, this client counts from the TimeLeft it already has.
    view->RPC("WhatIsCurrenTTimeLeft", RpcTarget::MasterClient, {client.LocalActor()});
  }
  GetDataOnConnect();
}

void M_IngameHandler::Get_ConnectedPlayers() {
  MultipLyer_objects = GameObject::FindGameObjectsWithTag("Player");
  if (NetworkView* view = _photonview.Get()) view->RPC("UpdateArrayPlayers", RpcTarget::Others);
}

// The first tick comes after one second and then one each second, which is why RunnTimer takes
// exactly 1 off TimeLeft.
void M_IngameHandler::GetDataOnConnect() { InvokeRepeating("RunnTimer", 1.0f, 1.0f); }

void M_IngameHandler::RunnTimer() {
  if (TimeLeft <= 0.0f) return;
  RoomsClient& client = RoomsService::Client();
  const int n = RoomManager::CurrentPlayersInRoom();
  const int max = RoomManager::MaxplayersInRoom;
  TimeLeft -= 1.0f;
  SetText(MyLeftTimeTxt, "Game Starts in " + Whole(TimeLeft) + " Seconds");
  // The exact comparison relies on whole seconds: the waiting times are whole, each tick takes 1,
  // and TimeleftFromMaster rounds down. ShowCountDownEffect closes the room as well, should a
  // quick start jump past this value.
  if (TimeLeft == static_cast<float>(kCloseAt) && client.IsMasterClient()) {
    client.SetRoomOpen(false);
    Debug::Log("10 s left: the room is closed for joining");
  }
  if (TimeLeft <= static_cast<float>(kCountdownAt)) {
    // The timer is stopped before the coroutine starts, so a later tick can't start a second
    // countdown. The rest of this tick still runs.
    CancelInvoke("RunnTimer");
    StartCoroutine("ShowCountDownEffect");
  } else if (n == 1) {
    if (!readyShown_) SetText(PlayersConnectedTxt, "waiting for players");
  } else {
    if (!readyShown_) SetText(PlayersConnectedTxt, std::to_string(n) + " Players Connected ");
    UIcontrol::Leveltarget = n;
  }
  SetText(AllplayersCountTxt, " Players Alive : " + std::to_string(n) + " / " + std::to_string(max));
  FillWithBots(n, max);
  // A full room doesn't wait for the timer: StartGameTemp runs a second later, and the master's
  // copy of it shortens the time for everyone. With 5 seconds or less left there is nothing worth
  // shortening.
  if (n >= max && TimeLeft > 5.0f) {
    if (!readyShown_) SetText(PlayersConnectedTxt, "Room Full - Game starts in 3 sec");
    Invoke("StartGameTemp", 1.0f);
  }
}

void M_IngameHandler::FillWithBots(int headCount, int roomSize) {
  const auto seconds = static_cast<int>(TimeLeft);
  // At most one bot is added per tick, and only on ticks whose whole seconds divide by kBotEvery.
  // The master alone does it, as otherwise each client would add its own bots to the same room.
  if (TimeLeft > kBotsFrom || seconds % kBotEvery != 0 || !RoomsService::Client().IsMasterClient() ||
      TempNum > kMaxBots || headCount >= roomSize)
    return;
  const Vector3 at{static_cast<float>(Random::RangeIntInclusive(-206, 49)), 0.0f,
                   static_cast<float>(Random::RangeIntInclusive(-276, -18))};
  createAIPhotonPlayers(kBotTemplate, at);
}

void M_IngameHandler::createAIPhotonPlayers(const std::string& templateName, const Vector3& position) {
  const std::vector<std::string>& names = Photonmanager::roboNamesForAI;
  // TempNum counts from 1 while the list counts from 0. With 16 names, 16 takes the last entry and
  // 17 ends the filling.
  if (TempNum < 1 || TempNum > static_cast<int>(names.size())) return;  // the names ran out
  const std::string name = botnames::DisplayName(names[static_cast<size_t>(TempNum - 1)]);
  // The name travels as instantiation data, which CommonPlayerScript::Start reads on each client
  // to set the tag and object name.
  GameObject* bot =
      RoomsService::Client().InstantiateRoomObject(templateName, position, Quaternion(1, 0, 0, 0), 0, {name});
  if (bot) bot->GetTransform().SetPosition(position);
  // The number moves on even when no bot was created, so a failed attempt uses up its name.
  ++TempNum;
}

void M_IngameHandler::AddBot(GameObject& bot) { allAIs.emplace_back(&bot); }

GameObject* M_IngameHandler::BotAt(int index) const {
  // A negative index or one past the end gives null, so callers must check the result.
  if (index < 0 || index >= static_cast<int>(allAIs.size())) return nullptr;
  return allAIs[static_cast<size_t>(index)].Get();
}

void M_IngameHandler::RoomCheck() {
  if (RoomManager* rooms = RoomManager::mee.Get()) rooms->roomOpenCloseCheck();
}

int M_IngameHandler::PlayersInRoom() const { return RoomManager::CurrentPlayersInRoom(); }

void M_IngameHandler::LeaveRoom() { RoomManager::ResetGameAndLeaveRoom(); }

void M_IngameHandler::PlayersChanged() {
  if (NetworkView* view = _photonview.Get()) view->RPC("UpdateArrayPlayers", RpcTarget::Others);
}

void M_IngameHandler::BodyShoot() {
  if (BlockController* body = BlockController::mee.Get()) body->ShootNow();
}

void M_IngameHandler::BodyReload() {
  if (BlockController* body = BlockController::mee.Get()) body->ReloadNow();
}

void M_IngameHandler::BodyCrouch(bool down) {
  BlockController* body = BlockController::mee.Get();
  if (!body) return;
  if (down) body->CrouchDown();
  else body->CrouchUp();
}

void M_IngameHandler::ShowFire(const Vector3& at, int32_t bot) {
  // The bot's number goes with the position because showFire needs it to credit the shot to that
  // bot.
  if (NetworkView* view = _photonview.Get()) view->RPC("showFire", RpcTarget::Others, {at, bot});
}

void M_IngameHandler::StartGameTemp() {
  // From here RunnTimer no longer writes to the same text, so "Be Ready..!" isn't replaced on the
  // next tick.
  readyShown_ = true;
  SetText(PlayersConnectedTxt, "Be Ready..!");
  if (!RoomsService::Client().IsMasterClient()) return;
  // RpcTarget::All includes the master itself, so its own timer jumps along with the others.
  if (NetworkView* view = _photonview.Get()) view->RPC("quickstartGame", RpcTarget::All);
}

void M_IngameHandler::ForceStart() {
  if (!RoomsService::Client().IsMasterClient()) return;
  if (NetworkView* view = _photonview.Get()) view->RPC("quickstartGame", RpcTarget::All);
}

void M_IngameHandler::CountdownStep(size_t index) {
  // A missing step is skipped without ending the countdown, so the flight still starts with fewer
  // texts set.
  if (index >= CountdownObj.size() || !CountdownObj[index]) return;
  Text* text = CountdownObj[index].Get();
  GameObject& object = text->GetGameObject();
  Tween::ScaleTo(object, {1, 1, 1}, {.time = 0.5f, .easeType = EaseType::linear});
  // The tween outlives this call, so its functions hold a handle and test it at each use; a plain
  // pointer could dangle once the text is destroyed.
  Handle<Text> handle(text);
  ColorBinding colour{[handle] { return handle ? handle->GetColor() : Color::White(); },
                      [handle](const Color& c) {
                        if (handle) handle->SetColor(c);
                      },
                      text};
  Tween::FadeTo(object, colour, 0.0f, {.time = 1.0f});
}

void M_IngameHandler::FadeFromTo(GameObject& owner, float from, float to) {
  // The colour is stored before the tween starts because updateFromValue builds each step from it
  // and changes only the alpha.
  if (Image* fade = FadeObj.Get()) tempColor = fade->GetColor();
  Tween::ValueTo(owner, from, to, nullptr,
                 {.time = 1.0f, .onUpdateTarget = this, .onUpdateMethod = "updateFromValue"});
}

// Steps 0 to 2 show at 0, 0.9 and 1.8 seconds and step 3 at 2.7. The fade to full alpha starts at
// 3.2, the flight at 4.2, and the fade back at 5.2.
Routine M_IngameHandler::ShowCountDownEffect() {
  if (RoomsService::Client().InRoom()) RoomsService::Client().SetRoomOpen(false);
  for (size_t i = 0; i < 3; ++i) {
    CountdownStep(i);
    co_await WaitForSeconds(0.9f);
  }
  CountdownStep(3);
  if (UIcontrol* hud = UIcontrol::Obj.Get()) SetShown(hud->WaitingControls, false);
  co_await WaitForSeconds(0.5f);
  if (Image* fade = FadeObj.Get()) FadeFromTo(fade->GetGameObject(), 0.0f, 1.0f);
  co_await WaitForSeconds(1.0f);
  // The chopper is moved only after the one-second fade has had its time, so the jump is hidden
  // behind the image. A drop point outside the level list leaves the chopper where it is.
  if (Levelshandler* levels = Levelshandler::Obj.Get()) {
    GameObject* chopper = levels->Chopperobj.Get();
    GameObject* point = ChopperPos >= 0 && ChopperPos < static_cast<int>(levels->Alllevels.size())
                            ? levels->Alllevels[static_cast<size_t>(ChopperPos)].Get()
                            : nullptr;
    if (chopper && point) chopper->GetTransform().SetPosition(point->GetTransform().Position());
  }
  Debug::Log("the flight starts at drop point " + std::to_string(ChopperPos));
  BeginFlightScene();
  co_await WaitForSeconds(1.0f);
  FadeFromTo(GetGameObject(), 1.0f, 0.0f);
}

void M_IngameHandler::BeginFlightScene() {
  Debug::Log("bots in the room " + std::to_string(allAIs.size()));
  // CommonPlayerScript::EnableData reads this flag: bots set up after this point are sent
  // searching at once.
  GameStarted = true;
  if (UIcontrol* hud = UIcontrol::Obj.Get()) hud->ShowFlycontrolsnow();
  if (CreateAIfromchopper* drop = CreateAIfromchopper::Obj.Get())
    drop->Noofplayerstoinstantiate = static_cast<int>(allAIs.size());
}

void M_IngameHandler::updateFromValue(float value) {
  Image* fade = FadeObj.Get();
  if (!fade) return;
  Color c = tempColor;
  c.a = value;
  fade->SetColor(c);
}

void M_IngameHandler::HideGunFire() { SetShown(GunFire, false); }

void M_IngameHandler::WhatIsCurrenTTimeLeft(const RpcCall& call) {
  RoomsClient& client = RoomsService::Client();
  if (!client.IsMasterClient()) return;
  // A client asks once as it joins: an asker gets one answer a second at most.
  if (!timeAsks_.Allow(call.sender, Time::UnscaledTime())) {
    droppedcall::Warn(call, "asked again within a second");
    return;
  }
  // The answer goes to whoever really asked, whatever actor the question names.
  if (NetworkView* view = _photonview.Get())
    view->RPC("TimeleftFromMaster", call.sender, {TimeLeft, RoomManager::CurrentPlayersInRoom(), ChopperPos});
}

void M_IngameHandler::TimeleftFromMaster(const RpcCall& call) {
  auto seconds = ArgAt<float>(call.args, 0);
  auto heads = ArgAt<int32_t>(call.args, 1);
  auto drop = ArgAt<int32_t>(call.args, 2);
  // The finite test is needed beside the limits: NaN compares false with both and would pass them.
  // In a room of 50, 150 seconds is accepted and 151 is dropped. The head count must be present
  // but is only logged.
  if (!seconds || !heads || !drop || !std::isfinite(*seconds) || *seconds < 0.0f ||
      *seconds > WaitingTimeOfSize(RoomManager::MaxplayersInRoom) || *drop < 0 || *drop >= DropPointCount()) {
    droppedcall::Warn(call, "values out of range");
    return;
  }
  // The master answers a question once; an answer each frame is not logged each frame.
  if (!timeAnswers_.Allow(call.sender, Time::UnscaledTime())) return;
  // Rounding down, 42.7 to 42 for instance, keeps TimeLeft whole for the exact comparison in
  // RunnTimer.
  TimeLeft = std::floor(*seconds);
  ChopperPos = *drop;
  Debug::Log("time from the master " + Whole(TimeLeft) + ", players " + std::to_string(*heads));
}

// Only the time is set; the next tick of RunnTimer goes on from it and starts the countdown when
// the limit is reached.
void M_IngameHandler::quickstartGame(const RpcCall&) { TimeLeft = kQuickStartTime; }

void M_IngameHandler::UpdateArrayPlayers(const RpcCall&) {
  MultipLyer_objects = GameObject::FindGameObjectsWithTag("Player");
}

void M_IngameHandler::showFire(const RpcCall& call) {
  auto at = ArgAt<Vector3>(call.args, 0);
  GameObject* fire = GunFire.Get();
  // The bots shoot on the master only: only the master comes this far. Its word names
  // the bot that fires: that bot may hurt players, at its gun's rate.
  if (const auto bot = ArgAt<int32_t>(call.args, 1)) HitClaims::Match().HeardBotShot(call.sender, *bot, Time::UnscaledTime());
  // The shot has been counted by now, so a call without a position, or a scene without a fire
  // object, loses only the flash.
  if (!at || !fire) return;
  fire->GetTransform().SetPosition(*at);
  fire->SetActive(true);
  Invoke("HideGunFire", 0.5f);
}

void M_IngameHandler::OnPlayerEnteredRoom(const RoomPlayer& player) {
  Debug::Log("player entered the room: " + player.nickName);
  // The toast is for the others; this client's own entry is only logged.
  if (player.actorNumber != RoomsService::Client().LocalActor()) CommonLoading::showToastMsg(player.nickName + " Joined");
}

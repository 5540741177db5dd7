#pragma once
// The match handler of the combat scene. In solo play it only creates the local player
// on its first frame and starts the helicopter. Online it joins the room through the
// room keeper, creates the player's networked body, runs the waiting area's clock and
// countdown and starts the flight. A level that can set up neither goes back to the
// menu, so no road ends on a screen nobody can leave.
#include <string>
#include <vector>

#include "combat/matchlink.h"
#include "combat/playercontroller.h"
#include "combat/online/senderrate.h"
#include "combat/virtualjoystick.h"
#include "platform/core/core.h"
#include "platform/rooms/networkview.h"
#include "platform/rooms/roomsbehaviour.h"
#include "platform/rooms/rpccall.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class M_IngameHandler : public engine::RoomsBehaviour, public engine::RpcReceiver, public MatchLink {
 public:
  static inline engine::Handle<M_IngameHandler> mee;
  static inline bool GameStarted = false;  // true from the start of the flight
  static inline int ChopperPos = 3;        // the drop point of a match, 0..24

  static constexpr const char* kOnlineBodyTemplate = "Mplayer_ragdol";
  static constexpr int kLastDropPoint = 24;
  static constexpr int kCloseAt = 10;      // seconds left when the master closes the room
  static constexpr int kCountdownAt = 4;
  static constexpr float kQuickStartTime = 3.0f;
  // The master fills the room with bots while the clock shows at most 170 s, every
  // third second, up to 24 of its own.
  static constexpr const char* kBotTemplate = "New_multiplayerAi";
  static constexpr float kBotsFrom = 170.0f;
  static constexpr int kBotEvery = 3;
  static constexpr int kMaxBots = 24;

  engine::Template Instan_PlayerObj;  // the solo player
  engine::Handle<engine::GameObject> Player_Mobj;
  engine::Handle<playercontroller> MyPlayer_Ref;
  engine::Handle<engine::NetworkView> _photonview;
  // The on-screen sticks: the first for the waiting area, the second for the ground.
  std::vector<engine::Handle<Virtualjoystick>> M_joyStick;
  engine::Handle<engine::GameObject> ChopperObject;  // the helicopter of the solo start
  std::vector<engine::Handle<engine::GameObject>> allAIs;  // the room's bots, filled by themselves
  std::vector<engine::GameObject*> MultipLyer_objects;    // the objects tagged "Player", on demand
  engine::Handle<engine::Text> PlayersConnectedTxt, AllplayersCountTxt, MyLeftTimeTxt;
  float TLeftt = 50.0f;    // the waiting time of this room size
  float TimeLeft = 50.0f;  // seconds left in the waiting area
  int TempNum = 1;         // the next bot's number
  engine::Handle<engine::GameObject> GunFire;
  std::vector<engine::Handle<engine::Text>> CountdownObj;  // four texts
  engine::Handle<engine::Image> FadeObj;
  engine::Color tempColor;

  // The waiting time of a room of `size` players.
  static float WaitingTimeOfSize(int size);

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("RunnTimer", &M_IngameHandler::RunnTimer);
    t.Add("StartGameTemp", &M_IngameHandler::StartGameTemp);
    t.Add("ShowCountDownEffect", &M_IngameHandler::ShowCountDownEffect);
    t.Add("updateFromValue", &M_IngameHandler::updateFromValue);
    t.Add("HideGunFire", &M_IngameHandler::HideGunFire);
  }
  static void RegisterRpcs(engine::RpcTable& t) {
    using engine::From;
    using engine::ToldTo;
    t.Add("WhatIsCurrenTTimeLeft", &M_IngameHandler::WhatIsCurrenTTimeLeft, From::Member);
    t.Add("TimeleftFromMaster", &M_IngameHandler::TimeleftFromMaster, From::Master);
    t.Add("quickstartGame", &M_IngameHandler::quickstartGame, From::Master);
    t.Add("UpdateArrayPlayers", &M_IngameHandler::UpdateArrayPlayers, From::Member);
    // A bot's fire pays for its hits on every member's ledger: each must have heard it.
    t.Add("showFire", &M_IngameHandler::showFire, From::Master, ToldTo::EveryOther);
  }
  const engine::RpcTable& RemoteCalls() const override { return engine::RpcTableOf<M_IngameHandler>(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Start_Joined();
  void WaitingAreaStart();
  void Get_ConnectedPlayers();
  void GetDataOnConnect();
  void RunnTimer();
  void StartGameTemp();
  engine::Routine ShowCountDownEffect();
  void BeginFlightScene();
  void ForceStart() override;
  bool FightStarted() const override { return GameStarted; }
  void updateFromValue(float value);
  void HideGunFire();
  // One bot as a room object at `position`, named after list entry TempNum; nothing
  // when the names have run out.
  void createAIPhotonPlayers(const std::string& templateName, const engine::Vector3& position);

  // ---- what the combat code asks of the match ----
  void AddBot(engine::GameObject& bot) override;
  engine::GameObject* BotAt(int index) const override;
  int BotCount() const override { return static_cast<int>(allAIs.size()); }
  int PlayerObjectCount() const override { return static_cast<int>(MultipLyer_objects.size()); }
  void RoomCheck() override;
  void ShowFire(const engine::Vector3& at, int32_t bot) override;
  int PlayersInRoom() const override;
  void LeaveRoom() override;
  void PlayersChanged() override;
  void BodyShoot() override;
  void BodyReload() override;
  void BodyCrouch(bool down) override;

  void WhatIsCurrenTTimeLeft(const engine::RpcCall& call);
  void TimeleftFromMaster(const engine::RpcCall& call);
  void quickstartGame(const engine::RpcCall& call);
  void UpdateArrayPlayers(const engine::RpcCall& call);
  void showFire(const engine::RpcCall& call);

  void OnPlayerEnteredRoom(const engine::RoomPlayer& player) override;

  // Logs why the level cannot be played and loads the menu.
  void ReturnHome(const std::string& why);

 private:
  void StartSolo();
  void StartOnline();
  void CountdownStep(size_t index);
  void FillWithBots(int headCount, int roomSize);
  void FadeFromTo(engine::GameObject& owner, float from, float to);
  static int DropPointCount();
  // "Be Ready..!" is up: a tick that falls in the same frame as the quick start (its
  // one-second delay ends with the next tick) leaves it there.
  bool readyShown_ = false;
  SenderRate timeAsks_{1.0, 1.0};     // one answer a second per asker
  SenderRate timeAnswers_{1.0, 2.0};  // and as many taken from the master
};

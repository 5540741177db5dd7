/*
 * Drives an online match's room from the random join to leaving. JoinRoom either asks for a room
 * at once or reconnects first and is issued again by OnConnectedToMaster; when no room is found,
 * CreateNamedRoom makes one. OnJoinedRoom starts the match handler, and every arrival or departure
 * runs roomOpenCloseCheck, which recounts players and bots. Failures are raised through
 * connectionFailedEvent, where each enabled manager has a subscription that leads back to the
 * menu.
 */
#include "multiplayer/roommanager.h"

#include "ads/admanager.h"
#include "combat/aiproperties.h"
#include "combat/commonloading.h"
#include "combat/extensionspirnqx.h"
#include "combat/scenenames.h"
#include "combat/smoothsceneloader.h"
#include "combat/uicontrol.h"
#include "menus/menupage.h"
#include "menus/vkt_roomselection.h"
#include "multiplayer/commonplayerscript.h"
#include "multiplayer/m_ingamehandler.h"
#include "multiplayer/photonmanager.h"
#include "platform/core/cleantext.h"
#include "platform/rooms/roomsservice.h"

using namespace engine;

int RoomManager::CurrentPlayersInRoom() {
  RoomsClient& client = RoomsService::Client();
  if (!client.InRoom()) return 0;
  // Bots take up places like people: 6 players and 10 living bots count as 16.
  return client.PlayerCount() + AIproperties::AICount;
}

int RoomManager::RoomSizeOfWorld(int world) {
  switch (world) {
    case 2: return 50;
    case 3: return 100;
    default: return 20;
  }
}

std::string RoomManager::NewRoomName() {
  // Room names reach log lines, here and on every client: the name as a log line has it.
  return CleanText(Photonmanager::StoredName()) + "_" + std::to_string(Random::RangeIntInclusive(1, 9)) +
         std::to_string(Random::RangeIntInclusive(1, 9));
}

void RoomManager::Awake() {
  PV = GetComponent<NetworkView>();
  mee = this;  // never the last match's manager, even before the first frame
}

void RoomManager::Start() { mee = this; }

void RoomManager::OnEnable() {
  RoomsBehaviour::OnEnable();
  static int next = 0;
  // Each enabling gets a fresh number, starting at 1, so OnDisable erases exactly its own
  // subscription.
  failureHandler_ = ++next;
  // RaiseConnectionFailed calls a copy of the map, so this function can still run after the
  // manager has unsubscribed or been destroyed. The handle is therefore checked at the call
  // instead of capturing a bare pointer.
  Handle<RoomManager> self(this);
  connectionFailedEvent[failureHandler_] = [self] {
    if (RoomManager* r = self.Get()) r->OnConnectionFailed();
  };
}

void RoomManager::OnDisable() {
  connectionFailedEvent.erase(failureHandler_);
  RoomsBehaviour::OnDisable();
}

void RoomManager::OnDestroy() {
  // A newer manager may already have put itself in mee, and its handle must survive this one's
  // end.
  if (mee.Get() == this) mee = nullptr;
}

void RoomManager::RaiseConnectionFailed() {
  auto handlers = connectionFailedEvent;  // a handler may switch scenes and unsubscribe
  for (auto& [id, fn] : handlers) fn();
}

void RoomManager::JoinRoom(int MaxPlayers) {
  RoomsClient& client = RoomsService::Client();
  client.SetNickName(Photonmanager::PlayerName);
  if (!client.OnMasterServer() || !client.IsConnectedAndReady()) {
    // Remembers that a join is owed. If the client is in the middle of connecting or leaving, no
    // second connect is started; the OnConnectedToMaster that follows picks the join up.
    comingFrom_NotMaster = true;
    Debug::Log("reconnecting To MasterServer..!");
    if (client.State() == ClientState::PeerCreated || client.State() == ClientState::Disconnected)
      client.Connect(Photonmanager::versionNum);
    return;
  }
  comingFrom_NotMaster = false;
  if (Photonmanager::PlayerName.empty()) {
    CommonLoading::showToastMsg("Player Name Error..!");
    return;
  }
  // The size is kept because the callbacks carry none: CreateNamedRoom, OnJoinRoomFailed and
  // roomOpenCloseCheck all read it. The attempt count restarts with each new join.
  MaxplayersInRoom = MaxPlayers;
  createAttempts_ = 0;
  client.JoinRandomRoom(MaxPlayers);
}

void RoomManager::CreateNamedRoom() {
  RoomsClient& client = RoomsService::Client();
  client.SetAutoCleanUpPlayerObjects(true);
  std::string name = NewRoomName();
  Debug::Log("no open room of " + std::to_string(MaxplayersInRoom) + ": creating " + name);
  client.CreateRoom(name, {MaxplayersInRoom, true});
}

void RoomManager::OnJoinRandomFailed() { CreateNamedRoom(); }

void RoomManager::OnJoinRoomFailed(const std::string& reason) {
  Debug::Log("joining the room failed (" + reason + "): another random join");
  RoomsService::Client().JoinRandomRoom(MaxplayersInRoom);
}

void RoomManager::OnCreateRoomFailed(bool nameTaken, const std::string& reason) {
  // 81 names per player name: a taken one gets new digits a few times first.
  if (nameTaken && ++createAttempts_ < kCreateAttempts) {
    Debug::Log("room name taken: trying new digits");
    CreateNamedRoom();
    return;
  }
  Debug::Log("connection room failed: " + reason);
  RaiseConnectionFailed();
}

void RoomManager::OnJoinedRoom() {
  RoomsClient& client = RoomsService::Client();
  Debug::Log("joined room " + client.CurrentRoom()->name + " with " + std::to_string(client.PlayerCount()) +
             " players");
  if (Photonmanager* pm = Photonmanager::mee.Get()) SetShown(pm->Init_obj, false);
  CurrentPlayerNum = client.PlayerCount();
  // Runs before Start_Joined so that a room this client has just filled is closed before the
  // handler begins its work.
  roomOpenCloseCheck();
  client.SetNickName(Photonmanager::StoredName());
  if (M_IngameHandler* handler = M_IngameHandler::mee.Get()) handler->Start_Joined();
  if (NetworkView* view = PV.Get()) view->RPC("UpdatePlayerCount", RpcTarget::All, {true});
}

void RoomManager::OnLeftRoom() { Debug::Log("left the room"); }

void RoomManager::roomOpenCloseCheck() {
  RoomsClient& client = RoomsService::Client();
  const int n = CurrentPlayersInRoom();
  const int max = MaxplayersInRoom;
  Debug::Log("room check: " + std::to_string(n) + " / " + std::to_string(max));
  // Closing goes by the total with bots, so in a room of 20, 12 players and 8 bots are enough.
  // Nothing here opens the room again when the number falls.
  if (client.InRoom() && n >= max) client.SetRoomOpen(false);
  M_IngameHandler* handler = M_IngameHandler::mee.Get();
  if (handler) {
    if (NetworkView* view = handler->_photonview.Get()) view->RPC("UpdateArrayPlayers", RpcTarget::Others);
    if (Text* t = handler->AllplayersCountTxt.Get()) t->SetText("Alive : " + std::to_string(n) + " / " + std::to_string(max));
  }
  UIcontrol* hud = UIcontrol::Obj.Get();
  // Before the flight a change in numbers only updates the text and tells the other clients. The
  // win test below belongs to a running match, where a player leaving can make this client the
  // last one alive.
  if (!M_IngameHandler::GameStarted || !hud) return;
  hud->checkLives();
  // Read after checkLives, so that any change the call makes to the count is seen here.
  if (UIcontrol::Numberofenemiesalive == 1) hud->ShowLevelComplete_Multiplayer();
}

void RoomManager::ResetGameAndLeaveRoom() {
  RoomsService::Client().LeaveRoom(true);
  // With this off, OnConnectedToMaster does not issue an owed join again after the player has
  // left.
  Menupage::IsMultiplayer = false;
  Photonmanager::FRomStartPage = true;
  if (M_IngameHandler* handler = M_IngameHandler::mee.Get()) handler->allAIs.clear();
  M_IngameHandler::GameStarted = false;
  // This count is static and outlives the scene. Left standing, it would add the old match's bots
  // to the next room and could close it too early.
  AIproperties::AICount = 0;
}

void RoomManager::UpdatePlayerCount(const RpcCall& call) {
  auto add = ArgAt<bool>(call.args, 0);
  // Nobody sends the false form (a leaving client is out of the room by then): the deaths
  // are counted where they happen, never on a member's word.
  if (!add || !*add) return;
  // A client announces itself once as it joins.
  if (!joins_.Allow(call.sender, Time::UnscaledTime())) return;
  Debug::Log("update count True");
}

void RoomManager::OnPlayerEnteredRoom(const RoomPlayer& player) {
  Debug::Log("player entered: " + player.nickName);
  roomOpenCloseCheck();
}

void RoomManager::OnPlayerLeftRoom(const RoomPlayer& player) {
  Debug::Log("player left: " + player.nickName);
  roomOpenCloseCheck();
}

void RoomManager::OnMasterClientSwitched(const RoomPlayer& master) {
  // The callback also reaches clients that did not become master, and they must not start the
  // bots' AI.
  if (!RoomsService::Client().IsMasterClient()) return;
  Debug::Log("this client is the master now (" + master.nickName + ")");
  // The bots think where the master is: their AI starts here now.
  M_IngameHandler* handler = M_IngameHandler::mee.Get();
  if (!handler) return;
  // Loops over a copy, so a change to allAIs during SetAiData cannot upset the iteration. Bots
  // already destroyed give a null handle and are skipped.
  for (const Handle<GameObject>& bot : std::vector<Handle<GameObject>>(handler->allAIs))
    if (GameObject* b = bot.Get())
      if (CommonPlayerScript* script = b->GetComponent<CommonPlayerScript>()) script->SetAiData();
}

void RoomManager::OnConnectedToMaster() {
  Debug::Log(std::string("connected to the master server; coming from not master: ") +
             (comingFrom_NotMaster ? "True" : "False"));
  // A join that had to reconnect first is issued again now.
  if (comingFrom_NotMaster && Menupage::IsMultiplayer) JoinRoom(RoomSizeOfWorld(Vkt_RoomSelection::Mworld));
}

void RoomManager::OnFailedToConnect(DisconnectCause) {
  Debug::Log("connection failed");
  RaiseConnectionFailed();
}

void RoomManager::OnConnectionLost() {
  Debug::Log("connection failed");
  RaiseConnectionFailed();
}

void RoomManager::ShowNetworkError() {
  CommonLoading::showToastMsg("Network Error..!");
  if (AdManager* hub = AdManager::instance.Get()) hub->ShowToast(Photonmanager::kNetworkError);
}

void RoomManager::OnConnectionFailed() {
  ShowNetworkError();
  // During the tutorial the player sees the toasts but stays in the scene.
  if (SmoothSceneLoader::NeedTutorial) return;
  ExtensionsPirnQX::LoadSceneZvr(SceneNames::MENU);
}

/*
 * Takes a player from the name screen or a stored name to the lobby and, once per scene switch, on
 * to the world page. Start_PhotonManger picks the branch from a stored flag, ConnectToPhoton
 * checks the network and connects, and the service's callbacks continue through
 * OnConnectedToMaster to OnJoinedLobby, where the name is settled. Failures go back to the menu
 * unless a RoomManager exists to handle them. The bots' names are downloaded separately by a
 * coroutine.
 */
#include "multiplayer/photonmanager.h"

#include "ads/admanager.h"
#include "ads/servicesettings.h"
#include "combat/commonloading.h"
#include "combat/smoothsceneloader.h"
#include "menus/allpages.h"
#include "menus/menupage.h"
#include "menus/pageflow.h"
#include "multiplayer/playername.h"
#include "multiplayer/roommanager.h"
#include "platform/core/cleantext.h"
#include "platform/net/http.h"
#include "platform/prefs/playerprefs.h"
#include "platform/rooms/roomsservice.h"
#include "platform/services/device.h"

using namespace engine;

namespace {

constexpr const char* kFreshUser = "freshUser";
constexpr const char* kPlayerNameKey = "MyplayerName";

std::string Flag(bool b) { return b ? "True" : "False"; }

}  // namespace

void Photonmanager::Awake() {
  // The menu builds one on every visit; the first one, kept alive, stays the manager.
  if (mee && mee.Get() != this) {
    // Start reads this mark, so a duplicate that still gets there neither takes over mee nor asks
    // to outlive the scene.
    duplicate_ = true;
    SetEnabled(false);
    Destroy(&GetGameObject());
  }
}

void Photonmanager::Start() {
  if (duplicate_) return;
  mee = this;
  DontDestroyOnLoad(&GetGameObject());
}

void Photonmanager::OnDestroy() {
  // A duplicate being destroyed must leave the first manager's handle alone, hence the comparison.
  if (mee.Get() == this) mee = nullptr;
}

void Photonmanager::Update() {
  if (!IsFreshUser) return;
  Button* button = ConectButton.Get();
  InputField* field = NameInput.Get();
  // The length is that of the cleaned name, so the button stays locked for three typed spaces. A
  // missing input field locks it too.
  if (button) button->SetInteractable(field && playername::Length(field->GetText()) >= kMinNameLength);
}

void Photonmanager::ShowLoginGroup(size_t index, bool on) {
  if (index < LoginObj.size()) SetShown(LoginObj[index], on);
}

std::string Photonmanager::StoredName() { return playername::Clean(PlayerPrefs::GetString(kPlayerNameKey)); }

void Photonmanager::Start_PhotonManger() {
  // The flag is the text "true" or "false", and a missing key means a first visit. It turns
  // "false" only in OnJoinedLobby, so a player who quits at the name screen is asked again next
  // time.
  if (PlayerPrefs::HasKey(kFreshUser) && PlayerPrefs::GetString(kFreshUser) != "true") {
    ShowLoginGroup(0, false);
    ShowLoginGroup(1, true);
    Debug::Log("returning player: connecting");
    ConnectToPhoton();
    return;
  }
  SetShown(Init_obj, true);
  ShowLoginGroup(0, true);
  ShowLoginGroup(1, false);
  PlayerPrefs::SetString(kFreshUser, "true");
  IsFreshUser = true;
}

void Photonmanager::ConnectToPhoton() {
  if (Device::InternetReachability() == NetworkReachability::NotReachable) {
    CommonLoading::showToastMsg("No Internet..!");
    if (AdManager* hub = AdManager::instance.Get()) hub->ShowToast(kNetworkError);
    CommonLoading::showToastMsg("Please switch on Wifi or Mobile data..!");
    // One retry waits at a time, however often the player presses connect.
    CancelInvoke("ConnectToPhoton");
    Invoke("ConnectToPhoton", kOfflineRetry);
    Debug::Log("offline: trying again in 5 s");
    return;
  }
  // A retry may still be waiting from an earlier offline attempt. Without this it would run the
  // whole connect step again after the player got through.
  CancelInvoke("ConnectToPhoton");
  SetShown(Init_obj, false);
  if (PlayerPrefs::GetString(kFreshUser) == "true") CommonLoading::showLoading();
  RoomsClient& client = RoomsService::Client();
  Debug::Log(std::string("state : ") + ClientStateName(client.State()));
  // With a connection already up, no connect is started whose callbacks would lead to the lobby
  // step, so it is called directly.
  if (client.IsConnectedAndReady()) {
    OnJoinedLobby();
    return;
  }
  // Still connecting or leaving a room: the lobby join that follows finishes the road.
  if (client.State() == ClientState::PeerCreated || client.State() == ClientState::Disconnected)
    client.Connect(versionNum);
}

void Photonmanager::DisconnectFromPhoton() {
  Debug::LogError("DisconnectFromPhoton");
  RoomsService::Client().Disconnect();
}

void Photonmanager::getSomeNames() { StartCoroutine(DownloadNames()); }

Routine Photonmanager::DownloadNames() {
  auto request = Http::Get(ServiceSettings::NamesServer() + botnames::kQuery, 30.0, botnames::kMaxAnswerBytes);
  // The coroutine waits here while the game runs on. The name list is replaced in one move at the
  // end, so until then other code sees the complete old list.
  co_await WaitFor(request);
  if (!request->Error().empty()) {
    Debug::LogWarning("bot names: " + CleanText(request->Error()) + ", keeping " +
                      std::to_string(roboNamesForAI.size()));
    co_return;
  }
  auto names = botnames::FromAnswer(request->Text());
  if (!names) {
    Debug::LogWarning("bot names: not a list of names, keeping " + std::to_string(roboNamesForAI.size()));
    co_return;
  }
  roboNamesForAI = std::move(*names);
  Debug::Log("bot names from the names service: " + std::to_string(roboNamesForAI.size()));
}

void Photonmanager::OnConnectedToMaster() {
  Debug::Log("connected to the master server: joining the lobby");
  RoomsService::Client().JoinLobby();
}

void Photonmanager::OnJoinedLobby() {
  Debug::Log("IsMultiplayer " + Flag(Menupage::IsMultiplayer));
  // A boot that ended on the login scene asks for the name there, outside the online mode.
  if (!Menupage::IsMultiplayer && !SmoothSceneLoader::NeedTutorial) return;
  Debug::Log("NeedTutorial " + Flag(SmoothSceneLoader::NeedTutorial) + " joined lobby " + Flag(FRomStartPage));
  if (PlayerPrefs::GetString(kFreshUser) == "true") {
    InputField* field = NameInput.Get();
    // The name is stored before it is read back below, so new and returning players share one
    // path. A missing field stores an empty name, which RoomManager::JoinRoom later refuses with a
    // toast.
    PlayerPrefs::SetString(kPlayerNameKey, playername::Clean(field ? field->GetText() : std::string()));
  }
  PlayerName = StoredName();
  IsFreshUser = false;
  PlayerPrefs::SetString(kFreshUser, "false");
  SetShown(Init_obj, false);
  // Only the first lobby join after a scene switch opens the page. A later reconnect in the same
  // scene refreshes the name and stops here, until OnSceneSwitch or ResetGameAndLeaveRoom sets the
  // flag again.
  if (!FRomStartPage) return;
  FRomStartPage = false;
  if (Allpages* pages = Allpages::mee.Get()) {
    if (GameObject* page = pages->MultiplayerPage.Get()) {
      page->SetActive(true);
      page->SendMessage("Openpage");
    }
  }
  CommonLoading::hideLoading();
}

void Photonmanager::OnDisconnected(DisconnectCause) {
  Debug::Log("disconnected; players in the room " + std::to_string(RoomManager::CurrentPlayersInRoom()));
  RoomsClient& client = RoomsService::Client();
  if (!client.IsMasterClient()) return;
  auto players = client.PlayerList();
  // Picks the first listed player whose number is above the master's, otherwise the front of the
  // list. With players 1, 2 and 5 in that order, master 2 hands over to 5 and master 5 to 1. A
  // master alone in the list hands over to nobody.
  for (const RoomPlayer& p : players)
    if (p.actorNumber > client.MasterActor()) {
      client.SetMasterClient(p.actorNumber);
      return;
    }
  if (!players.empty() && players.front().actorNumber != client.MasterActor())
    client.SetMasterClient(players.front().actorNumber);
}

void Photonmanager::OnPlayerLeftRoom(const RoomPlayer& player) {
  CommonLoading::showToastMsg(player.nickName + " Left");
  if (RoomManager* rooms = RoomManager::mee.Get()) rooms->roomOpenCloseCheck();
  const RoomState* room = RoomsService::Client().CurrentRoom();
  Debug::Log("left: " + (room ? room->name : std::string()) + " " + std::to_string(RoomManager::CurrentPlayersInRoom()) +
             " " + player.nickName);
}

void Photonmanager::OnFailedToConnect(DisconnectCause) { BackToMenuIfNoRoomKeeper(); }

void Photonmanager::OnConnectionLost() { BackToMenuIfNoRoomKeeper(); }

void Photonmanager::BackToMenuIfNoRoomKeeper() {
  // A RoomManager gets the same two callbacks and shows the same toasts itself, so acting here as
  // well would report the failure twice.
  if (RoomManager::mee) return;
  Debug::Log("connection failed");
  RoomManager::ShowNetworkError();
  CommonLoading::hideLoading();
  if (Menupage* menu = Menupage::Obj.Get()) PageFlow::CallLater(menu, "Menupageup", PageFlow::kNextPageDelay);
  else if (IsFreshUser) SetShown(Init_obj, true);  // the login scene's name entry: try again
}

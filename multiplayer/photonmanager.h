#pragma once
// The connection manager: asks a first-time online player for a name, connects to the
// rooms service with the game version, joins the default lobby, keeps the player's
// name and opens the world page. It outlives scene loads, so one connection and one
// name serve the menu and the match.
#include <string>
#include <vector>

#include "multiplayer/botnames.h"
#include "platform/core/core.h"
#include "platform/rooms/roomsbehaviour.h"
#include "platform/ui/button.h"
#include "platform/ui/inputfield.h"

class Photonmanager : public engine::RoomsBehaviour {
 public:
  static inline engine::Handle<Photonmanager> mee;
  static inline std::string versionNum = "2.0";
  static inline std::string PlayerName;
  static inline bool FRomStartPage = true;
  // The bots' display names, for the whole run; each online start downloads them again.
  static inline std::vector<std::string> roboNamesForAI = botnames::BuiltIn();

  static constexpr float kOfflineRetry = 5.0f;
  static constexpr size_t kMinNameLength = 3;
  static constexpr const char* kNetworkError = "Network Error! Please check your internet connection ";

  engine::Handle<engine::GameObject> Init_obj;               // the name-entry screen
  std::vector<engine::Handle<engine::GameObject>> LoginObj;  // 0: name entry, 1: returning player
  engine::Handle<engine::InputField> NameInput;
  engine::Handle<engine::Button> ConectButton;
  bool IsFreshUser = false;

  static void RegisterMethods(engine::MethodTable& t) { t.Add("ConnectToPhoton", &Photonmanager::ConnectToPhoton); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Start_PhotonManger();
  void ConnectToPhoton();
  void DisconnectFromPhoton();
  // Asks the names service for new bot names; a failed or empty answer keeps the list.
  void getSomeNames();

  void OnConnectedToMaster() override;
  void OnJoinedLobby() override;
  void OnDisconnected(engine::DisconnectCause cause) override;
  void OnPlayerLeftRoom(const engine::RoomPlayer& player) override;
  // Where no room keeper answers (the menu), a failed or lost connection still tells
  // the player and brings the main menu back instead of leaving the overlay up.
  void OnFailedToConnect(engine::DisconnectCause cause) override;
  void OnConnectionLost() override;

  // Every scene switch: the next lobby join opens the world page.
  static void OnSceneSwitch() { FRomStartPage = true; }
  // The stored name as it may be shown and sent.
  static std::string StoredName();

 private:
  void ShowLoginGroup(size_t index, bool on);
  void BackToMenuIfNoRoomKeeper();
  engine::Routine DownloadNames();
  bool duplicate_ = false;
};

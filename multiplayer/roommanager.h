#pragma once
// The combat scene's room keeper in an online match: joins a random room of exactly
// the chosen world's size or creates one, closes it when it fills, refreshes the alive
// texts, leaves it after the result and answers every failure of the service.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "combat/online/senderrate.h"
#include "platform/core/core.h"
#include "platform/rooms/networkview.h"
#include "platform/rooms/roomsbehaviour.h"
#include "platform/rooms/rpccall.h"

class RoomManager : public engine::RoomsBehaviour, public engine::RpcReceiver {
 public:
  static inline engine::Handle<RoomManager> mee;
  static inline int MaxplayersInRoom = 20;
  static inline int CurrentPlayerNum = 0;
  static inline bool comingFrom_NotMaster = false;
  // Raised on a failed connect, a lost connection and a failed room creation.
  static inline std::map<int, std::function<void()>> connectionFailedEvent;  // by subscription

  // A name collision is tried again with new digits this many times before it fails.
  static constexpr int kCreateAttempts = 5;

  engine::Handle<engine::NetworkView> PV;

  // Players in the room plus the bots alive here; 0 outside a room.
  static int CurrentPlayersInRoom();
  // The room size of world 1, 2 or 3 (any other world counts as 1).
  static int RoomSizeOfWorld(int world);
  // The stored name, "_" and two digits each from 1 to 9.
  static std::string NewRoomName();

  static void RegisterRpcs(engine::RpcTable& t) { t.Add("UpdatePlayerCount", &RoomManager::UpdatePlayerCount, engine::From::Member); }
  const engine::RpcTable& RemoteCalls() const override { return engine::RpcTableOf<RoomManager>(); }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void JoinRoom(int MaxPlayers);
  void roomOpenCloseCheck();
  static void ResetGameAndLeaveRoom();
  void UpdatePlayerCount(const engine::RpcCall& call);

  void OnJoinedRoom() override;
  void OnLeftRoom() override;
  void OnJoinRoomFailed(const std::string& reason) override;
  void OnJoinRandomFailed() override;
  void OnPlayerEnteredRoom(const engine::RoomPlayer& player) override;
  void OnPlayerLeftRoom(const engine::RoomPlayer& player) override;
  void OnMasterClientSwitched(const engine::RoomPlayer& master) override;
  void OnConnectedToMaster() override;
  void OnFailedToConnect(engine::DisconnectCause cause) override;
  void OnConnectionLost() override;
  void OnCreateRoomFailed(bool nameTaken, const std::string& reason) override;

  static void RaiseConnectionFailed();
  // The two toasts of a failed connection.
  static void ShowNetworkError();

 private:
  void CreateNamedRoom();
  void OnConnectionFailed();
  int createAttempts_ = 0;
  SenderRate joins_{0.2, 2.0};  // a client announces itself once a join
  int failureHandler_ = 0;
};

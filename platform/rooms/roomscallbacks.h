#pragma once
// What the rooms client reports, always on the main thread at the start of a frame.
#include "platform/rooms/roomtypes.h"
#include "platform/rooms/rpccall.h"

namespace engine {

class RoomsCallbacks {
 public:
  virtual ~RoomsCallbacks() = default;
  virtual void OnConnectedToMaster() {}
  virtual void OnJoinedLobby() {}
  virtual void OnJoinedRoom() {}
  virtual void OnLeftRoom() {}
  virtual void OnJoinRoomFailed(const std::string& /*reason*/) {}
  virtual void OnJoinRandomFailed() {}
  // `nameTaken`: a room of that name exists; anything else is the service's own failure.
  virtual void OnCreateRoomFailed(bool /*nameTaken*/, const std::string& /*reason*/) {}
  virtual void OnPlayerEnteredRoom(const RoomPlayer&) {}
  virtual void OnPlayerLeftRoom(const RoomPlayer&) {}
  virtual void OnMasterClientSwitched(const RoomPlayer&) {}
  virtual void OnFailedToConnect(DisconnectCause) {}
  virtual void OnConnectionLost() {}
  virtual void OnDisconnected(DisconnectCause) {}
  // Every remote call this client receives, also those no object of the scene takes.
  virtual void OnRemoteCall(const RpcCall&) {}
};

}  // namespace engine

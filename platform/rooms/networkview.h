#pragma once
// The network identity of an object: its view id, its owner as the service records it,
// and the way its remote calls go out and come in. Views placed in a scene carry an
// authored id below 1000; views of network-created objects get theirs from the client.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/rooms/rpcargs.h"
#include "platform/rooms/roomtypes.h"

namespace engine {

class RoomsClient;

class NetworkView : public Component {
 public:
  int32_t ViewID = 0;
  int32_t OwnerActor = 0;    // 0: the scene or the room
  int32_t CreatorActor = 0;
  bool IsRoomObject = false;
  RpcArgs InstantiationData;

  bool IsSceneView() const { return ViewID > 0 && ViewID < kViewsPerActor; }
  bool IsMine() const;
  const RoomPlayer* Owner() const;

  bool RPC(const std::string& method, RpcTarget target, const RpcArgs& args = {}) const;
  bool RPC(const std::string& method, int32_t actor, const RpcArgs& args = {}) const;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine

#pragma once
// Keeps every copy of a network object where the client that controls it has it: that
// client sends the object's position and turn a few times a second while it moves (and
// now and then while it stands, for those who came later); the other copies take them
// from that client only.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/rooms/networkview.h"
#include "platform/rooms/rpccall.h"

namespace engine {

class NetworkTransform : public Behaviour, public RpcReceiver {
 public:
  static constexpr const char* kCall = "NetTransform";
  float SendInterval = 0.2f;   // seconds between two sends while moving
  float StandInterval = 1.0f;  // seconds between two sends while standing

  static void RegisterRpcs(RpcTable& t) { t.Add(kCall, &NetworkTransform::NetTransform, From::Runner); }
  const RpcTable& RemoteCalls() const override { return RpcTableOf<NetworkTransform>(); }

  void Awake() override;
  void LateUpdate() override;
  void NetTransform(const RpcCall& call);

 private:
  Handle<NetworkView> view_;
  float lastSend_ = -1.0e9f;
  Vector3 sentPosition_{0.0f};
  Vector3 sentAngles_{0.0f};
};

}  // namespace engine

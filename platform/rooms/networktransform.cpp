#include "platform/rooms/networktransform.h"

#include <cmath>

#include "platform/core/gameobject.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/rooms/roomsservice.h"

namespace engine {

namespace {

constexpr float kMoved = 0.01f;   // metres
constexpr float kTurned = 1.0f;   // degrees

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void NetworkTransform::Awake() { view_ = GetComponent<NetworkView>(); }

void NetworkTransform::LateUpdate() {
  const NetworkView* view = view_.Get();
  RoomsClient& client = RoomsService::Client();
  // An object taken off the network this frame goes at its end: it sends nothing more.
  if (!view || !client.InRoom() || !view->IsMine() || client.OwnerOf(view->ViewID) < 0) return;
  const float now = Time::UnscaledTime();
  const Vector3 at = GetTransform().Position();
  const Vector3 angles = GetTransform().EulerAngles();
  const bool moved = Vec3::Distance(at, sentPosition_) > kMoved || Vec3::Distance(angles, sentAngles_) > kTurned;
  if (now - lastSend_ < (moved ? SendInterval : StandInterval)) return;
  lastSend_ = now;
  sentPosition_ = at;
  sentAngles_ = angles;
  view->RPC(kCall, RpcTarget::Others, {at, angles});
}

void NetworkTransform::NetTransform(const RpcCall& call) {
  const NetworkView* view = view_.Get();
  RoomsClient& client = RoomsService::Client();
  if (!view || view->IsMine()) return;
  // Only the client that moves the object comes this far: its owner, or the master for the room's own.
  const auto at = ArgAt<Vector3>(call.args, 0);
  const auto angles = ArgAt<Vector3>(call.args, 1);
  if (!at || !angles || !Finite(*at) || !Finite(*angles)) {
    client.Warn(client.DroppedLine(call.method, call.sender, "not a place"));
    return;
  }
  GetTransform().SetPositionAndRotation(*at, Quat::Euler(angles->x, angles->y, angles->z));
}

}  // namespace engine

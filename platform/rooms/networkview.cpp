/*
 * Passes an object's ownership questions and remote calls on to the engine's rooms client, and
 * keeps scene views registered there while they live.
 */
#include "platform/rooms/networkview.h"

#include "platform/core/log.h"
#include "platform/rooms/roomsservice.h"

namespace engine {

bool NetworkView::IsMine() const { return RoomsService::Client().Controls(OwnerActor); }

const RoomPlayer* NetworkView::Owner() const { return RoomsService::Client().FindPlayer(OwnerActor); }

bool NetworkView::RPC(const std::string& method, RpcTarget target, const RpcArgs& args) const {
  return RoomsService::Client().Rpc(ViewID, method, target, args);
}

bool NetworkView::RPC(const std::string& method, int32_t actor, const RpcArgs& args) const {
  return RoomsService::Client().RpcTo(ViewID, method, actor, args);
}

void NetworkView::Awake() {
  // RoomsClient::Spawn enters the view of a created object itself, so only authored ids are
  // registered here.
  if (IsSceneView()) RoomsService::Client().RegisterView(*this);
}

void NetworkView::OnDestroy() {
  if (RoomsClient* client = RoomsService::FindClient()) client->UnregisterView(*this);
}

}  // namespace engine

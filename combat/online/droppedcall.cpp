#include "combat/online/droppedcall.h"

#include "combat/online/matchrates.h"
#include "platform/core/cleantext.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/rooms/roomsservice.h"

using namespace engine;

namespace droppedcall {

std::string SenderOf(int32_t actor) {
  const RoomPlayer* from = RoomsService::Client().FindPlayer(actor);
  return "player " + std::to_string(actor) + " (" + (from ? CleanText(from->nickName, 64) : "not in the room") + ")";
}

void Warn(const RpcCall& call, const std::string& why) {
  if (!matchrates::Warnings().Allow(call.sender, Time::UnscaledTime())) return;
  Debug::LogWarning(CleanText(call.method, 64) + " from " + SenderOf(call.sender) + " dropped: " + why);
}

}  // namespace droppedcall

/*
 * Logs a warning for a refused remote call while the sender's bucket in matchrates can still pay
 * for one; otherwise the refusal passes without a line.
 */
#include "combat/online/droppedcall.h"

#include "combat/online/matchrates.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/rooms/roomsservice.h"

using namespace engine;

namespace droppedcall {

void Warn(const RpcCall& call, const std::string& why) {
  if (!matchrates::Warnings().Allow(call.sender, Time::UnscaledTime())) return;
  Debug::LogWarning(RoomsService::Client().DroppedLine(call.method, call.sender, why));
}

}  // namespace droppedcall

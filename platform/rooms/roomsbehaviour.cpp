/*
 * Enters the component among the rooms client's listeners when enabled and takes it out when
 * disabled.
 */
#include "platform/rooms/roomsbehaviour.h"

#include "platform/rooms/roomsservice.h"

namespace engine {

void RoomsBehaviour::OnEnable() { RoomsService::Client().AddCallbacks(this); }

void RoomsBehaviour::OnDisable() {
  if (RoomsClient* client = RoomsService::FindClient()) client->RemoveCallbacks(this);
}

}  // namespace engine

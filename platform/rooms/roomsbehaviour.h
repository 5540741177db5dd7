#pragma once
// Base of the components that hear the rooms client: while enabled they are told every
// report of the engine's client.
#include "platform/core/component.h"
#include "platform/rooms/roomscallbacks.h"

namespace engine {

class RoomsBehaviour : public Component, public RoomsCallbacks {
 public:
  // Subclasses that override these call them.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine

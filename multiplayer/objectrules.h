#pragma once
// Which network objects another client may make in a match: a player makes its one body,
// the master makes the bots as room objects, and every object starts at a sound place.
#include <string>

#include "platform/rooms/roommessages.h"

namespace objectrules {

// The waiting area and the map lie well within this far of the centre, on every axis.
inline constexpr float kPlaceLimit = 1000.0f;

// Empty if the match takes the object; otherwise why not.
std::string Check(const engine::evt::Instantiated& made);

}  // namespace objectrules

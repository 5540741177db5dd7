#pragma once
// Whose a network view is, as the game counts it: the client's own by the rooms rule,
// and every view while the first-run tutorial flag is set, but only outside a room, so
// that a flag of this device never lets it act for another client's body.
#include "platform/rooms/networkview.h"

bool IsLocalView(const engine::NetworkView& view);

#pragma once
// How often a body's place goes to one member: at the mover's own rate to members near
// it, less often to far ones, and at once when it jumps (a spawn, a death's fall, a
// teleport). A member whose own place is unknown gets every place.
#include "platform/core/mathf.h"

namespace engine::interest {

inline constexpr float kNearMetres = 30.0f;
inline constexpr float kMidMetres = 100.0f;
inline constexpr double kMidInterval = 0.5;  // seconds between two places, at most
inline constexpr double kFarInterval = 1.0;
inline constexpr float kJumpMetres = 10.0f;  // a move this long since the last one sent goes at once

// The least time between two places sent to a member `metres` away.
double IntervalAt(float metres);
// Whether the place `now` is due for a member at `member` (nullptr: unknown), given the
// place last sent and the seconds since.
bool Due(const Vector3* member, const Vector3& now, const Vector3& lastSent, double sinceSent);

}  // namespace engine::interest

#pragma once
// The kit's motorbike on a flat track with a wall at its far end, followed by the
// vehicle camera and ridden from the hold buttons "Accel", "Brake", "Left" and "Right"
// and the drag joystick.
#include "platform/core/mathf.h"

namespace QVX::Twinwheel {
class MotorbikeController;
}

namespace scenes {

inline constexpr int KitBikeTrackSceneIndex = 32;
void BuildKitBikeTrack();
// The motorbike as the track authors it (axles, wheels, sounds, the rider with its
// ragdoll, IK targets and crash point) standing at `start`; for any scene that has a ride.
QVX::Twinwheel::MotorbikeController* BuildKitMotorbike(const engine::Vector3& start);

}  // namespace scenes

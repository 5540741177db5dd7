#pragma once
// The kit's motorbike on a flat track with a wall at its far end, followed by the
// vehicle camera and ridden from the hold buttons "Accel", "Brake", "Left" and "Right"
// and the drag joystick.
namespace scenes {

inline constexpr int KitBikeTrackSceneIndex = 32;
void BuildKitBikeTrack();

}  // namespace scenes

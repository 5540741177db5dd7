#pragma once
// The kit's air vehicles, one scene each: a heliport with the helicopter on its pad and
// an airstrip with the plane at the end of its runway, each followed by the air camera
// and flown from the air buttons and the drag joystick.
namespace engine {
class Transform;
}

namespace scenes {

inline constexpr int KitHeliportSceneIndex = 30;
inline constexpr int KitAirstripSceneIndex = 31;
void RegisterKitAirScenes();

// The air controls: the drag joystick (lower left) and the four hold buttons
// "AirAccel", "AirBrake", "AirLeft" and "AirRight" (lower right).
void BuildKitAirControls();

}  // namespace scenes

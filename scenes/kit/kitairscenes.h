#pragma once
// The kit's air vehicles, one scene each: a heliport with the helicopter on its pad and
// an airstrip with the plane at the end of its runway, each followed by the air camera
// and flown from the air buttons and the drag joystick.
#include "platform/core/mathf.h"

namespace QVX::Skyworks {
class HelicopterController;
}

namespace scenes {

inline constexpr int KitHeliportSceneIndex = 30;
inline constexpr int KitAirstripSceneIndex = 31;
void RegisterKitAirScenes();
// The helicopter as the heliport authors it (rotors, skids, engine sound, focus point),
// standing on its skids on the pad at `pad`; for any scene that has a ride.
QVX::Skyworks::HelicopterController* BuildKitHelicopter(const engine::Vector3& pad);


}  // namespace scenes

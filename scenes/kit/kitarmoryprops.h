#pragma once
// What the demo level's armory leaves lying about: the decal ring and hit particles,
// pickup boxes on the walk to the pit, a chain of mines and an oil barrel on the far
// ground where a grenade thrown from the near ground lands, a damage trigger off the
// path and an invisible wall at the far end.
#include "platform/core/mathf.h"

namespace scenes {

void RegisterKitArmoryPropsTemplates();
void BuildKitArmoryProps();
// A box that reloads every weapon of the hero who walks into it, back 4 s after.
void BuildKitAmmunitionBox(const engine::Vector3& at);

// Authored places the tour relies on.
inline constexpr float kKitAmmunitionBoxZ = 12.0f;
inline constexpr float kKitMedicamentBoxZ = 24.0f;
inline constexpr float kKitGrenadeThrowZ = 16.0f;  // a grenade thrown from here lands by the first mine

}  // namespace scenes

#pragma once
// Surface response of a collider. Two touching colliders use the average of their
// values, as the engine does by default.
namespace engine {

struct PhysicMaterial {
  float friction = 0.6f;    // Coulomb coefficient, 0 = ice
  float bounciness = 0.0f;  // 0 = no bounce, 1 = keeps all its speed
};

}  // namespace engine

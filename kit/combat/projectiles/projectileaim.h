#pragma once
// How the hero's projectiles pick their direction: a ray from the view camera through
// the screen centre, and a random offset of the aimed point by the weapon's dispersion.
#include <optional>

#include "platform/core/core.h"
#include "platform/render/ray.h"

namespace engine {
class Camera;
class Collider;
}

namespace QVX::Armory {

class MainCharacter;

class ProjectileAim {
 public:
  // The kit's real camera, else the scene's main camera; null when there is none.
  static engine::Camera* AimCamera();
  // From the aim camera through the middle of the screen; none without a camera.
  static std::optional<engine::Ray> ScreenCentreRay();
  // (v, v, v) with v = 2d k / 1000 - d for a whole k drawn from 0 to 999, times the
  // handicap.
  static engine::Vector3 AimOffset(float dispersion, float handicap = 1.0f);
  // The dispersion multiplier of an AI soldier's shots (1 for the player's hero).
  static float HandicapOf(const MainCharacter& shooter);
  // Third-person aim: every hit of the screen-centre ray that is not on `ignored` and
  // lies closer than `maxDistance` to `from` redirects `direction` from `origin` toward
  // the hit point + offset; the last such hit decides.
  static void AimAlongAllHits(const engine::Ray& ray, const engine::Collider* ignored, const engine::Vector3& from,
                              float maxDistance, const engine::Vector3& origin, const engine::Vector3& offset,
                              engine::Vector3& direction);
};

}  // namespace QVX::Armory

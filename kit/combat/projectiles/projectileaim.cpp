/*
 * Turns the view into a flight direction for bullets, grenades and missiles. The callers take the
 * screen-centre ray, draw an offset from dispersion and handicap, and aim from the launch zone at
 * the hit point moved by that offset.
 */
#include "kit/combat/projectiles/projectileaim.h"

#include "kit/combat/maincharacter.h"
#include "kit/foundations/wearethemaincamera.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace QVX::Armory {

using engine::Vector3;

engine::Camera* ProjectileAim::AimCamera() { return QVX::Basics::WeAreTheMainCamera::RealCamera(); }

std::optional<engine::Ray> ProjectileAim::ScreenCentreRay() {
  engine::Camera* camera = AimCamera();
  if (!camera) return std::nullopt;
  return camera->ScreenPointToRay(
      {static_cast<float>(camera->PixelWidth()) * 0.5f, static_cast<float>(camera->PixelHeight()) * 0.5f, 0.0f});
}

Vector3 ProjectileAim::AimOffset(float dispersion, float handicap) {
  const int k = engine::Random::RangeIntInclusive(0, 999);
  // With dispersion 0.5, k = 0 gives -0.5, k = 750 gives 0.25 and k = 999 gives 0.499. The three
  // axes share the one value, so the offset lies along the (1, 1, 1) diagonal.
  const float v = 2.0f * dispersion * static_cast<float>(k) / 1000.0f - dispersion;
  return Vector3{v} * handicap;
}

float ProjectileAim::HandicapOf(const MainCharacter& shooter) {
  return shooter.AIEnabled() ? shooter.AIDispersionHandicap : 1.0f;
}

void ProjectileAim::AimAlongAllHits(const engine::Ray& ray, const engine::Collider* ignored, const Vector3& from,
                                    float maxDistance, const Vector3& origin, const Vector3& offset,
                                    Vector3& direction) {
  // When no hit qualifies, direction keeps the caller's value, so it must be set beforehand. The
  // hits are not sorted here: the last one in the order RaycastAll gives them wins, which need not
  // be the nearest.
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray.origin, ray.direction)) {
    if (ignored && hit.collider.Get() == ignored) continue;
    if (!(glm::distance(hit.point, from) < maxDistance)) continue;
    direction = engine::Vec3::Normalize(hit.point + offset - origin);
  }
}

}  // namespace QVX::Armory

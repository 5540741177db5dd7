/*
 * Builds a pool of physics spheres, works out a throw direction and launches the spheres in turn.
 * The caller owns both the list and the index and passes them to ThrowNextSphere for each throw.
 * Once the ring has gone round, the next throw takes back the sphere thrown longest ago, wherever
 * it is by then.
 */
#include "kit/foundations/killerspheres.h"

#include "platform/physics/physics.h"
#include "platform/physics/raycasthit.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/camera.h"
#include "platform/render/primitive.h"

namespace QVX::Basics {

using engine::Vector3;

KillerSphereList MakeKillerSpheres(int count, std::optional<float> mass,
                                   const std::function<void(engine::GameObject&)>& arm) {
  KillerSphereList ring;
  for (int n = 0; n < count; ++n) {
    engine::GameObject* sphere = engine::Primitive::Create(engine::PrimitiveType::Sphere);
    sphere->AddComponent<engine::SphereCollider>();  // run-time primitives are made without one
    auto* body = sphere->AddComponent<engine::Rigidbody>();
    if (mass) body->SetMass(*mass);
    if (arm) arm(*sphere);
    sphere->SetActive(false);
    ring.emplace_back(sphere);
  }
  return ring;
}

Vector3 AimThroughScreenCentre(const engine::Camera& viewer, const Vector3& from, const Vector3& forward,
                               float reach) {
  const engine::Ray ray = viewer.ScreenPointToRay(Vector3(static_cast<float>(viewer.PixelWidth()) * 0.5f,
                                                          static_cast<float>(viewer.PixelHeight()) * 0.5f, 0.0f));
  engine::RaycastHit hit;
  // The reach is measured from the throwing point, not from the camera that casts the ray.
  if (!engine::Physics::Raycast(ray.origin, ray.direction, hit) || engine::Vec3::Distance(hit.point, from) >= reach)
    return forward;
  const Vector3 toHit = engine::Vec3::Normalize(hit.point - from);
  return toHit == Vector3(0.0f) ? forward : toHit;
}

void ThrowNextSphere(KillerSphereList& ring, int& index, const Vector3& at, const Vector3& direction, float speed) {
  if (ring.empty()) return;
  const int size = static_cast<int>(ring.size());
  // Brings any index into range, negative ones included: with 5 spheres, -1 becomes 4 and 7
  // becomes 2.
  index = ((index % size) + size) % size;
  engine::GameObject* sphere = ring[static_cast<size_t>(index)].Get();
  // Advancing before the null test means a destroyed sphere costs one throw, and the next call
  // moves on to its neighbour.
  index = (index + 1) % size;
  if (!sphere) return;
  sphere->SetActive(true);
  sphere->GetTransform().SetPosition(at);
  if (auto* body = sphere->GetComponent<engine::Rigidbody>()) {
    // A reused sphere may still be spinning from its last throw.
    body->SetAngularVelocity(Vector3(0.0f));
    body->SetVelocity(speed * direction);
  }
}

}  // namespace QVX::Basics

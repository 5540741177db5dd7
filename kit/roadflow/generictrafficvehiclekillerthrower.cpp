#include "kit/roadflow/generictrafficvehiclekillerthrower.h"

#include "kit/foundations/wearethemaincamera.h"
#include "kit/roadflow/generictrafficvehiclekiller.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycasthit.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/camera.h"
#include "platform/render/primitive.h"

namespace QVX::Roadflow {

void GenericTrafficVehicleKillerThrower::StartExtended() {
  GenericObject::StartExtended();
  for (int n = 0; n < kSpheres; ++n) {
    engine::GameObject* sphere = engine::Primitive::Create(engine::PrimitiveType::Sphere);
    sphere->AddComponent<engine::SphereCollider>();  // run-time primitives are made without one
    sphere->AddComponent<engine::Rigidbody>()->SetMass(kMass);
    sphere->AddComponent<GenericTrafficVehicleKiller>()->damage = kDamage;
    sphere->SetActive(false);
    killerList.emplace_back(sphere);
  }
}

void GenericTrafficVehicleKillerThrower::Update() {
  engine::Camera* viewer = QVX::Basics::WeAreTheMainCamera::RealCamera();
  if (!viewer || !engine::VirtualInput::GetButtonUp("ShootButton") || killerList.empty()) return;
  const engine::Vector3 from = GetTransform().Position();
  engine::Vector3 direction = GetTransform().Forward();
  const engine::Ray ray = viewer->ScreenPointToRay(
      engine::Vector3(viewer->PixelWidth() * 0.5f, viewer->PixelHeight() * 0.5f, 0.0f));
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(ray.origin, ray.direction, hit) && engine::Vec3::Distance(hit.point, from) < kAimReach) {
    const engine::Vector3 toHit = engine::Vec3::Normalize(hit.point - from);
    if (toHit != engine::Vector3(0.0f)) direction = toHit;
  }
  actualKillerIndex %= static_cast<int>(killerList.size());
  engine::GameObject* sphere = killerList[static_cast<size_t>(actualKillerIndex)].Get();
  actualKillerIndex = (actualKillerIndex + 1) % static_cast<int>(killerList.size());
  if (!sphere) return;
  sphere->SetActive(true);
  sphere->GetTransform().SetPosition(from + 0.2f * GetTransform().Forward());
  if (auto* body = sphere->GetComponent<engine::Rigidbody>()) {
    body->SetAngularVelocity(engine::Vector3(0.0f));
    body->SetVelocity(kSpeed * direction);
  }
}

}  // namespace QVX::Roadflow

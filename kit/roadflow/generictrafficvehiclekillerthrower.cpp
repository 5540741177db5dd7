/*
 * Prepares its spheres once at start, each marked as a killer with its damage, then throws from
 * that list when the shoot button is released. Without a main camera there is nothing to aim
 * through, so the release is ignored.
 */
#include "kit/roadflow/generictrafficvehiclekillerthrower.h"

#include "kit/foundations/killerspheres.h"
#include "kit/foundations/wearethemaincamera.h"
#include "kit/roadflow/generictrafficvehiclekiller.h"
#include "platform/input/virtualinput.h"

namespace QVX::Roadflow {

void GenericTrafficVehicleKillerThrower::StartExtended() {
  // The base call registers the thrower with the traffic handler, like other Roadflow objects.
  GenericObject::StartExtended();
  killerList = QVX::Basics::MakeKillerSpheres(kSpheres, kMass, [](engine::GameObject& sphere) {
    sphere.AddComponent<GenericTrafficVehicleKiller>()->damage = kDamage;
  });
}

void GenericTrafficVehicleKillerThrower::Update() {
  engine::Camera* viewer = QVX::Basics::WeAreTheMainCamera::RealCamera();
  if (!viewer || !engine::VirtualInput::GetButtonUp("ShootButton")) return;
  const engine::Vector3 from = GetTransform().Position();
  const engine::Vector3 forward = GetTransform().Forward();
  const engine::Vector3 direction = QVX::Basics::AimThroughScreenCentre(*viewer, from, forward, kAimReach);
  QVX::Basics::ThrowNextSphere(killerList, actualKillerIndex, from + 0.2f * forward, direction, kSpeed);
}

}  // namespace QVX::Roadflow

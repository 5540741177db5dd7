/*
 * Prepares a ring of killer spheres at start-up, then throws one per release of the shoot button.
 * The handles and actualIndex persist between throws, so spheres are reused, not created per shot.
 * StartExtended has to run before the first throw, since it fills the ring.
 */
#include "kit/crowdsim/genericindividualkillerthrower.h"

#include "kit/crowdsim/genericindividualkiller.h"
#include "kit/foundations/killerspheres.h"
#include "kit/foundations/wearethemaincamera.h"
#include "platform/input/virtualinput.h"

namespace QVX::Crowdsim {

using engine::Vector3;

void GenericIndividualKillerThrower::StartExtended() {
  GenericObject::StartExtended();
  objetctsToThrowList = QVX::Basics::MakeKillerSpheres(SPHERES, std::nullopt, [this](engine::GameObject& sphere) {
    auto* killer = sphere.AddComponent<GenericIndividualKiller>();
    killer->damage = DAMAGE;
    // Credits this thrower, not the sphere, as the real killer.
    killer->realKillerTransform.Reset(&GetGameObject());
  });
}

void GenericIndividualKillerThrower::Update() {
  engine::Camera* viewer = QVX::Basics::WeAreTheMainCamera::RealCamera();
  // The aim is computed from the main camera, so without one nothing is thrown.
  if (!viewer || !engine::VirtualInput::GetButtonUp(SHOOT_BUTTON)) return;
  Throw(QVX::Basics::AimThroughScreenCentre(*viewer, GetTransform().Position(), GetTransform().Forward(), AIM_RANGE));
}

void GenericIndividualKillerThrower::Throw(const Vector3& direction) {
  QVX::Basics::ThrowNextSphere(objetctsToThrowList, actualIndex,
                               GetTransform().Position() + AHEAD * GetTransform().Forward(), direction, THROW_SPEED);
}

}  // namespace QVX::Crowdsim

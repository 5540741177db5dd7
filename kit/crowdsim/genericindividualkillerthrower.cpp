#include "kit/crowdsim/genericindividualkillerthrower.h"

#include "kit/crowdsim/genericindividualkiller.h"
#include "kit/foundations/wearethemaincamera.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycasthit.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/primitive.h"

namespace QVX::Crowdsim {

using engine::Vector3;

void GenericIndividualKillerThrower::StartExtended() {
  GenericObject::StartExtended();
  for (int n = 0; n < SPHERES; ++n) {
    engine::GameObject* sphere = engine::Primitive::Create(engine::PrimitiveType::Sphere);
    sphere->AddComponent<engine::Rigidbody>();
    auto* killer = sphere->AddComponent<GenericIndividualKiller>();
    killer->damage = DAMAGE;
    killer->realKillerTransform.Reset(&GetGameObject());
    sphere->SetActive(false);
    objetctsToThrowList.emplace_back(sphere);
  }
}

void GenericIndividualKillerThrower::Update() {
  engine::Camera* viewer = QVX::Basics::WeAreTheMainCamera::RealCamera();
  if (!viewer || !engine::VirtualInput::GetButtonUp(SHOOT_BUTTON)) return;
  const Vector3 from = GetTransform().Position();
  Vector3 direction = GetTransform().Forward();
  const engine::Ray ray = viewer->ScreenPointToRay(
      {static_cast<float>(viewer->PixelWidth()) * 0.5f, static_cast<float>(viewer->PixelHeight()) * 0.5f, 0.0f});
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(ray.origin, ray.direction, hit) && engine::Vec3::Distance(hit.point, from) < AIM_RANGE)
    direction = engine::Vec3::Normalize(hit.point - from);
  Throw(direction);
}

void GenericIndividualKillerThrower::Throw(const Vector3& direction) {
  if (objetctsToThrowList.empty()) return;
  actualIndex %= static_cast<int>(objetctsToThrowList.size());
  engine::GameObject* sphere = objetctsToThrowList[static_cast<size_t>(actualIndex)].Get();
  actualIndex = (actualIndex + 1) % static_cast<int>(objetctsToThrowList.size());
  if (!sphere) return;
  sphere->SetActive(true);
  sphere->GetTransform().SetPosition(GetTransform().Position() + AHEAD * GetTransform().Forward());
  if (auto* body = sphere->GetComponent<engine::Rigidbody>()) {
    body->SetAngularVelocity(Vector3(0.0f));
    body->SetVelocity(THROW_SPEED * direction);
  }
}

}  // namespace QVX::Crowdsim

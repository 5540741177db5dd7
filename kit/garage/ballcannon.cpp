/*
 * Finds its two parts by name among its children, then polls the mouse each frame to turn the base
 * and fire. A missing base only stops the turning, a missing zone only the firing.
 */
#include "kit/garage/ballcannon.h"

#include "kit/foundations/basicfunctions.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/primitive.h"

namespace QVX::Garage {

void BallCannon::Awake() {
  Base.Reset(QVX::Basics::BasicFunctions::GetGameObjectInChildsByName(&GetTransform(), "Base"));
  BallThrowingZone.Reset(QVX::Basics::BasicFunctions::GetGameObjectInChildsByName(&GetTransform(), "BallThrowingZone"));
}

void BallCannon::Update() {
  if (engine::GameObject* base = Base.Get())
    base->GetTransform().Rotate(engine::Vec3::Up(), 4.0f * engine::Input::GetAxis("Mouse X"));
  engine::GameObject* zone = BallThrowingZone.Get();
  if (!zone || !engine::Input::GetMouseButtonDown(0)) return;
  engine::GameObject* ball = engine::Primitive::Create(engine::PrimitiveType::Sphere);
  ball->AddComponent<engine::SphereCollider>();
  // The ball takes the zone's pose before it gets its velocity, which follows the zone's forward
  // axis.
  ball->GetTransform().SetPositionAndRotation(zone->GetTransform().Position(), zone->GetTransform().Rotation());
  ball->GetTransform().SetLocalScale(engine::Vec3::One() * kBallScale);
  ball->AddComponent<engine::Rigidbody>()->SetVelocity(zone->GetTransform().Forward() * kBallSpeed);
  // Each ball removes itself, so repeated fire does not fill the scene. At speed 100 and a life of
  // 2 it covers about 200 units at most.
  engine::Destroy(ball, kBallLife);
}

}  // namespace QVX::Garage

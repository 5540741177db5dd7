/*
 * Takes a grenade from the pool, places it and gives it one starting velocity; gravity does the
 * rest.
 */
#include "platform/soldiers/grenadetoss.h"

#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/soldiers/soldierworld.h"

using namespace engine;

namespace soldiers {

bool GrenadeToss::Throw(const Vector3& target) {
  GameObject* grenade = SoldierWorld::Of().Game().GetPoolobject(grenadePoolIndex);
  if (!grenade) return false;
  currentGrenade = grenade;
  Vector3 from = GetTransform().Position() + Vector3{0.0f, 1.8f, 0.0f};
  Quaternion turn = GetTransform().Rotation();
  if (const GameObject* spawn = spawnPoint.Get()) {
    from = spawn->GetTransform().Position();
    turn = spawn->GetTransform().Rotation();
  }
  grenade->GetTransform().SetPositionAndRotation(from, turn);
  if (!grenade->ActiveSelf()) grenade->SetActive(true);
  if (Rigidbody* body = grenade->GetComponent<Rigidbody>()) {
    // The start speed that lands on the target after the flight time under gravity.
    const float t = flightTime > 0.1f ? flightTime : 0.1f;
    const Vector3 g = body->UseGravity() ? Physics::Gravity() : Vec3::Zero();
    // A kinematic body would ignore the velocity set below.
    body->SetIsKinematic(false);
    body->SetPosition(from);
    // Solves target = from + v*t + g*t*t/2 for v. For a target 12 away on the level, t = 1.2 and
    // gravity of 9.81 downward give 10 along and about 5.9 up.
    body->SetVelocity((target - from) / t - 0.5f * g * t);
  }
  return true;
}

}  // namespace soldiers

/*
 * While the left button is held and the interval has run out, Update spawns a casing and gives it
 * a slightly random velocity in the ejector's own axes.
 */
#include "combat/rig/shelleject.h"

#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"

using namespace engine;

namespace rig {

void ShellEject::Update() {
  if (!Input::GetMouseButton(0) || Time::GameTimeAsDouble() <= nextFire) return;
  // Booked before the template check, so an unset casing also waits out the interval.
  nextFire = Time::GameTimeAsDouble() + fireRate;
  if (!bulletCasing.IsSet()) return;
  const Transform& t = GetTransform();
  GameObject* casing = bulletCasing.Instantiate(t.Position(), t.Rotation());
  if (!casing) return;
  const Vector3 local{-3.0f, static_cast<float>(Random::RangeIntInclusive(4, 5)),
                      static_cast<float>(Random::RangeIntInclusive(-1, 0))};
  if (Rigidbody* body = casing->GetComponent<Rigidbody>()) body->SetVelocity(t.TransformDirection(local));
}

}  // namespace rig

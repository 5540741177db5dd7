/*
 * Sets the follow speed from the body's velocity or the flyer's state, then moves the camera
 * before turning it, so that it looks from its new place.
 */
#include "combat/followplayercharacter.h"

#include "combat/playerflycontroller.h"

using namespace engine;

void Followplayercharacter::LateUpdate() {
  const Rigidbody* body = Playerrigidbody.Get();
  const Playerflycontroller* flyer = _playerflycontroller.Get();
  // A fall at 50 units per second gives 10; at 0.02 s per frame the camera then closes a fifth of
  // its gap each frame.
  if (body) speed = Vec3::Magnitude(body->Velocity()) / 5.0f;
  if (flyer && flyer->Flycount == 1) speed = 5.0f;
  else if (flyer && flyer->IsJumped && speed == 0.0f) speed = 0.5f;
  Transform& t = GetTransform();
  if (const GameObject* follow = Followobj.Get())
    t.SetPosition(Vec3::Lerp(t.Position(), follow->GetTransform().Position(), speed * Time::DeltaTime()));
  if (const GameObject* look = Lookobj.Get()) t.LookAt(look->GetTransform().Position());
}

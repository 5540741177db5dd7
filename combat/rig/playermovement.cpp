/*
 * Moves the body each frame in a fixed order: walk and run, then jump and gravity, then the
 * camera's crouch height. The state flags persist between frames, so the run test sees the zoom
 * flag as it stood before this frame's mouse buttons. Footsteps stands apart from Update and
 * shares only the body that Start looks up.
 */
#include "combat/rig/playermovement.h"

#include <algorithm>

#include "combat/rig/randomclip.h"
#include "combat/rig/rigkeys.h"
#include "platform/physics/physics.h"

using namespace engine;

namespace rig {

namespace {

constexpr float kFootRay = 3.0f;

}  // namespace

void PlayerMovement::Start() {
  playerControl = GetComponent<CharacterController>();
  if (const GameObject* c = cam.Get()) cameraStartPos = c->GetTransform().LocalPosition();
  // The offset is negative by default, so the crouched end lies below the start: from height 0 it
  // is -2.
  cameraEndPos = cameraStartPos + Vec3::Up() * cameraMaxPosY;
}

void PlayerMovement::Update() {
  CharacterController* body = playerControl.Get();
  const float dt = Time::DeltaTime();
  // 1: walk, and run on top of it.
  const float h = Input::GetAxis("Horizontal"), v = Input::GetAxis("Vertical");
  const Transform& t = GetTransform();
  const float speed = isCrouching ? crouchSpeed : walkSpeed;
  if (body) {
    body->SimpleMove(t.Right() * h * speed);
    body->SimpleMove(t.Forward() * v * speed);
    // Running adds its own moves to the walk rather than replacing it, so the defaults 4 and 4
    // make 8.
    if (Input::GetKey(KeyCode::LeftShift) && MovementKeyHeld() && !isCrouching && !isJumping && !isZooming) {
      body->SimpleMove(t.Right() * h * runSpeed);
      body->SimpleMove(t.Forward() * v * runSpeed);
    }
  }
  if (Input::GetMouseButtonDown(1)) isZooming = true;
  if (Input::GetMouseButtonUp(1)) isZooming = false;
  // 2: jump.
  if (Input::GetKeyDown(KeyCode::Space) && !isCrouching && !isZooming) isJumping = true;
  if (Input::GetKeyUp(KeyCode::Space)) isJumping = false;
  if (body && body->IsGrounded()) {
    moveDirection = Vec3::Zero();
    // The flag stays set while Space is held, so landing with the key down jumps again. By default
    // the launch speed is 20, and gravity of 20 uses it up in about a second.
    if (isJumping) moveDirection.y = 2.0f * jumpSpeed;
  }
  moveDirection.y -= gravity * dt;
  if (body) body->Move(moveDirection * dt);
  // 3: crouch.
  if (Input::GetKeyDown(KeyCode::C)) isCrouching = !isCrouching;
  GameObject* camera = cam.Get();
  if (!camera) return;
  Transform& ct = camera->GetTransform();
  if (isCrouching && ct.LocalPosition().y > cameraMaxPosY) {
    currentLerpTime2 = 0.0f;
    currentLerpTime1 = std::min(currentLerpTime1 + dt, lerpTime);
    // With a start height of 0, 0.05 s of a 0.2 s lerp is a quarter of the way, so -0.5. A
    // lerpTime of zero goes straight to the end and avoids dividing by zero.
    ct.SetLocalPosition(Vec3::Lerp(cameraStartPos, cameraEndPos, lerpTime > 0 ? currentLerpTime1 / lerpTime : 1.0f));
  } else if (!isCrouching && ct.LocalPosition().y < cameraStartPos.y) {
    // Back up to the start height, not to a fixed 0: they agree for a camera at the
    // body's origin, and a camera set higher (the eye) would stop short at 0.
    currentLerpTime1 = 0.0f;
    currentLerpTime2 = std::min(currentLerpTime2 + dt, lerpTime);
    ct.SetLocalPosition(Vec3::Lerp(cameraEndPos, cameraStartPos, lerpTime > 0 ? currentLerpTime2 / lerpTime : 1.0f));
  }
}

void PlayerMovement::Footsteps() {
  const CharacterController* body = playerControl.Get();
  if (!body || !body->IsGrounded()) return;
  RaycastHit hit;
  if (!Physics::Raycast(GetTransform().Position(), Vec3::Down(), hit, kFootRay)) return;
  const Transform* ground = hit.GetTransform();
  if (!ground) return;
  if (ground->GetGameObject().CompareTag("Concrete")) PlayRandomClip(randomSound.Get(), concreteSurface);
  else if (ground->GetGameObject().CompareTag("Grass")) PlayRandomClip(randomSound.Get(), grassSurface);
}

}  // namespace rig

/*
 * Turns the pointer's movement since the last frame into rotation and the held keys into a move
 * scaled by frame time.
 */
#include "kit/foundations/genericflyingcamera.h"

#include "platform/input/input.h"

namespace QVX::Generic {

using engine::Input;
using engine::KeyCode;
using engine::Mathf::Clamp;

void GenericFlyingCamera::Update() {
  const engine::Vector3 mouse = Input::MousePosition();
  const engine::Vector3 delta = mouse - lastMouse;
  const engine::Vector3 angles = GetTransform().EulerAngles();
  // At 0.25 a pointer move of 40 to the right turns the camera 10 degrees; roll is held at 0.
  GetTransform().SetEulerAngles({angles.x - delta.y * camSens, angles.y + delta.x * camSens, 0.0f});
  lastMouse = mouse;

  engine::Vector3 direction{0.0f};
  if (Input::GetKey(KeyCode::W)) direction += engine::Vector3(0.0f, 0.0f, 1.0f);
  if (Input::GetKey(KeyCode::S)) direction += engine::Vector3(0.0f, 0.0f, -1.0f);
  if (Input::GetKey(KeyCode::A)) direction += engine::Vector3(-1.0f, 0.0f, 0.0f);
  if (Input::GetKey(KeyCode::D)) direction += engine::Vector3(1.0f, 0.0f, 0.0f);
  engine::Vector3 motion;
  if (Input::GetKey(KeyCode::LeftShift)) {
    totalRun += engine::Time::DeltaTime();
    // From totalRun 1, one second of Shift gives 2 × 250 = 500 units per second, and after three
    // the 1000 limit is reached.
    motion = direction * (totalRun * shiftAdd);
    motion = {Clamp(motion.x, -maxShift, maxShift), Clamp(motion.y, -maxShift, maxShift),
              Clamp(motion.z, -maxShift, maxShift)};
  } else {
    // Without Shift the run time halves each frame down to 1: 4, 2, 1.
    totalRun = Clamp(totalRun * 0.5f, 1.0f, 1000.0f);
    motion = direction * mainSpeed;
  }
  motion *= engine::Time::DeltaTime();
  // Taken before the move so that Space can put it back.
  const float height = GetTransform().Position().y;
  GetTransform().Translate(motion);
  if (Input::GetKey(KeyCode::Space)) {
    engine::Vector3 p = GetTransform().Position();
    p.y = height;
    GetTransform().SetPosition(p);
  }
}

}  // namespace QVX::Generic

#include "kit/foundations/qvxfirstpersoncontroller.h"

#include "kit/foundations/keyactionmanager.h"
#include "platform/input/input.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/charactercontroller.h"
#include "platform/physics/physicsworld.h"

namespace QVX::Characters::FirstPerson {

using engine::Vector3;
using QVX::Generic::KeyActionManager;

void QVXFirstPersonController::Start() {
  m_CharacterController.Reset(GetGameObject().GetComponent<engine::CharacterController>());
  m_PreviouslyGrounded = IsGrounded();
  RestartRotations();
}

bool QVXFirstPersonController::IsGrounded() const {
  engine::CharacterController* cc = m_CharacterController.Get();
  return cc && cc->IsGrounded();
}

void QVXFirstPersonController::RestartRotations() { m_CharacterTargetRot = GetTransform().LocalRotation(); }

void QVXFirstPersonController::Update() {
  if (!m_Jump && !AIEnabled)
    m_Jump = engine::VirtualInput::GetButtonUp("Jump") ||
             engine::Input::GetKeyDown(KeyActionManager::KeyOr(&KeyActionManager::jumpKey, jumpKeyCode));
  const bool grounded = IsGrounded();
  if (!m_PreviouslyGrounded && grounded) {
    m_MoveDir.y = 0.0f;
    m_Jumping = false;
  }
  if (!grounded && !m_Jumping && m_PreviouslyGrounded) m_MoveDir.y = 0.0f;
  m_PreviouslyGrounded = grounded;
}

void QVXFirstPersonController::FixedUpdate() {
  engine::CharacterController* cc = m_CharacterController.Get();
  if (!cc) return;
  const float step = engine::Time::DeltaTime();
  engine::Vector2 input{engine::VirtualInput::GetAxis("Horizontal"), engine::VirtualInput::GetAxis("Vertical")};
  const bool walking = !engine::Input::GetKey(KeyActionManager::KeyOr(&KeyActionManager::runKey, runKeyCode));
  const float speed = walking ? m_WalkSpeed : m_RunSpeed;
  if (engine::Vec2::Magnitude(input) > 1.0f) input = engine::Vec2::Normalize(input);
  movementVector = input;
  Vector3 desired = GetTransform().Forward() * input.y + GetTransform().Right() * input.x;
  if (automaticForwardMovement) {
    movementVector.y = 0.1f;
    desired = GetTransform().Forward();
  }
  desired.y = 0.0f;
  desired = engine::Vec3::Normalize(desired) * speed;
  m_MoveDir.x = desired.x;
  m_MoveDir.z = desired.z;
  if (cc->IsGrounded()) {
    m_MoveDir.y = -m_StickToGroundForce;
    if (m_Jump) {
      m_MoveDir.y = m_JumpSpeed;
      m_Jump = false;
      m_Jumping = true;
    }
  } else {
    const Vector3 gravity = engine::Engine::Current().Service<engine::PhysicsWorld>().Gravity();
    m_MoveDir += gravity * m_GravityMultiplier * step;
  }
  cc->Move(m_MoveDir * step);
}

}  // namespace QVX::Characters::FirstPerson

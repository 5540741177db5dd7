#pragma once
// The hero's walking body: moves the character controller from the virtual axes (or
// the keyboard), with walking and running speeds, gravity and jumps, and tells the
// hero whether it stands on ground. The hero copies its input flags in every frame.
#include "platform/core/core.h"
#include "platform/input/keycode.h"

namespace engine {
class CharacterController;
}

namespace QVX::Characters::FirstPerson {

class QVXFirstPersonController : public engine::Behaviour {
 public:
  static inline float XSENSITIBITY = 2.0f;
  static inline float YSENSITIBITY = 2.0f;

  bool enableManualJoystickToMoveCamera = true;
  bool enableGyroscopeToMoveCamera = false;
  bool AIEnabled = false;  // no look and no jump input
  bool enableManualJoystickToMoveCharacter = true;
  bool automaticShootOnEnemies = false;
  bool automaticForwardMovement = false;
  engine::KeyCode jumpKeyCode = engine::KeyCode::Space;
  engine::KeyCode runKeyCode = engine::KeyCode::LeftShift;
  float m_WalkSpeed = 5.0f;
  float m_RunSpeed = 10.0f;
  float m_JumpSpeed = 10.0f;
  float m_StickToGroundForce = 10.0f;
  float m_GravityMultiplier = 2.0f;
  engine::Vector2 movementVector{0.0f};

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Whether the character controller stood on ground after its last move.
  virtual bool IsGrounded() const;
  bool IsJumping() const { return m_Jump; }
  engine::Vector2 LastMovementVector() const { return movementVector; }
  void RestartRotations();

 private:
  engine::Handle<engine::CharacterController> m_CharacterController;
  engine::Vector3 m_MoveDir{0.0f};
  bool m_Jump = false;
  bool m_Jumping = false;
  bool m_PreviouslyGrounded = false;
  engine::Quaternion m_CharacterTargetRot{1, 0, 0, 0};
};

}  // namespace QVX::Characters::FirstPerson

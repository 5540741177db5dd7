#pragma once
// The hero's walking body on a character controller: moves along the ground under it
// from the drag joystick, the virtual axes or the keyboard, walks or runs, jumps and
// falls, plays footsteps, bobs the view and kicks the field of view while running,
// looks around with QVXMouseLook and pushes loose rigid bodies it walks into. The hero
// copies its input flags in every frame.
#include <vector>

#include "kit/foundations/qvxmouselook.h"
#include "platform/core/core.h"
#include "platform/input/keycode.h"
#include "platform/physics/charactercontroller.h"
#include "platform/render/curvecontrolledbob.h"
#include "platform/render/fovkick.h"
#include "platform/render/lerpcontrolledbob.h"

namespace engine {
class AudioSource;
class Camera;
struct AudioClip;
}  // namespace engine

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
  engine::Handle<engine::Camera> m_Camera;
  engine::KeyCode jumpKeyCode = engine::KeyCode::Space;
  engine::KeyCode forwardKeyCode = engine::KeyCode::W;
  engine::KeyCode backwardKeyCode = engine::KeyCode::S;
  engine::KeyCode leftKeyCode = engine::KeyCode::A;
  engine::KeyCode rightKeyCode = engine::KeyCode::D;
  engine::KeyCode runKeyCode = engine::KeyCode::LeftShift;

  bool m_UseFovKick = true;
  bool m_IsWalking = true;
  float m_WalkSpeed = 5.0f;
  float m_RunSpeed = 10.0f;
  float m_RunstepLenghten = 0.7f;
  float m_JumpSpeed = 10.0f;
  float m_StickToGroundForce = 10.0f;
  float m_GravityMultiplier = 2.0f;
  bool m_UseHeadBob = true;
  float m_StepInterval = 5.0f;
  QVXMouseLook m_MouseLook;
  engine::FOVKick m_FovKick;
  engine::CurveControlledBob m_HeadBob;
  engine::LerpControlledBob m_JumpBob;
  std::vector<const engine::AudioClip*> m_FootstepSounds;
  const engine::AudioClip* m_JumpSound = nullptr;
  const engine::AudioClip* m_LandSound = nullptr;

  engine::Vector2 movementVector{0.0f};

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

  // Whether the character controller stood on ground after its last move.
  virtual bool IsGrounded() const;
  bool IsJumping() const { return m_Jump; }
  engine::Vector2 LastMovementVector() const { return movementVector; }
  QVXMouseLook& GetMouseLook() { return m_MouseLook; }
  void RestartRotations();

 private:
  float GetInput();  // reads this step's input and answers the speed
  void ProgressStepCycle(float speed);
  void PlayFootStepAudio();
  void PlayOnce(const engine::AudioClip* clip);
  void UpdateCameraPosition(float speed);
  float StrideFactor() const { return m_IsWalking ? 1.0f : m_RunstepLenghten; }

  bool m_Jump = false;
  engine::Vector2 m_Input{0.0f};
  engine::Vector3 m_MoveDir{0.0f};
  engine::Handle<engine::CharacterController> m_CharacterController;
  engine::CollisionFlags m_CollisionFlags = engine::CollisionFlags::None;
  bool m_PreviouslyGrounded = false;
  engine::Vector3 m_OriginalCameraPosition{0.0f};
  float m_StepCycle = 0.0f;
  float m_NextStep = 0.0f;
  bool m_Jumping = false;
  engine::Handle<engine::AudioSource> m_AudioSource;
  engine::RoutineId fovKickRoutine_ = 0;
  engine::Vector3 velocityBeforeMove_{0.0f};
};

}  // namespace QVX::Characters::FirstPerson

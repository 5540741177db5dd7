/*
 * Update handles the look, the jump press and the landing; FixedUpdate turns the input into
 * m_MoveDir, moves the character controller, then advances footsteps and head bob from the
 * resulting velocity. The two share m_Jump, which Update sets and a grounded physics step clears,
 * and m_MoveDir.y, which carries the vertical speed from step to step. Start has to find the
 * character controller first, since FixedUpdate does nothing without it.
 */
#include "kit/foundations/qvxfirstpersoncontroller.h"

#include <utility>

#include "kit/foundations/keyactionmanager.h"
#include "kit/foundations/qvxnewjoystick.h"
#include "platform/audio/audiosource.h"
#include "platform/input/input.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace QVX::Characters::FirstPerson {

using engine::Vector3;
using QVX::Generic::KeyActionManager;

void QVXFirstPersonController::Start() {
  m_CharacterController.Reset(GetGameObject().GetComponent<engine::CharacterController>());
  m_AudioSource.Reset(GetGameObject().GetComponent<engine::AudioSource>());
  if (engine::Camera* camera = m_Camera.Get()) {
    // Taken before any bob moves the camera: its y is the rest height the view returns to when the
    // character stops.
    m_OriginalCameraPosition = camera->GetTransform().LocalPosition();
    m_FovKick.Setup(camera);
    m_HeadBob.Setup(camera->GetTransform(), m_StepInterval);
  }
  m_StepCycle = 0.0f;
  m_NextStep = m_StepCycle / 2.0f;
  m_Jumping = false;
  // Seeded from the real state, so a character that starts on the ground does not count as landing
  // in its first Update.
  m_PreviouslyGrounded = IsGrounded();
  RestartRotations();
}

bool QVXFirstPersonController::IsGrounded() const {
  engine::CharacterController* cc = m_CharacterController.Get();
  return cc && cc->IsGrounded();
}

// Takes the look targets from the current rotations. Call it after turning the character or camera
// from elsewhere, or the next look would turn them back to the old targets.
void QVXFirstPersonController::RestartRotations() {
  if (engine::Camera* camera = m_Camera.Get()) m_MouseLook.Init(GetTransform(), camera->GetTransform());
}

void QVXFirstPersonController::Update() {
  if (!AIEnabled)
    if (engine::Camera* camera = m_Camera.Get())
      m_MouseLook.LookRotation(GetTransform(), camera->GetTransform(), enableGyroscopeToMoveCamera,
                               enableManualJoystickToMoveCamera, XSENSITIBITY, YSENSITIBITY);
  // A press is kept until a grounded physics step uses it, because frames and physics steps do not
  // run in pairs and a press seen for one frame could be missed. One made in the air waits for the
  // landing.
  if (!m_Jump && !AIEnabled)
    m_Jump = engine::VirtualInput::GetButtonUp("Jump") ||
             engine::Input::GetKeyDown(KeyActionManager::KeyOr(&KeyActionManager::jumpKey, jumpKeyCode));
  const bool grounded = IsGrounded();
  if (!m_PreviouslyGrounded && grounded) {
    StartCoroutine(m_JumpBob.DoBobCycle());
    PlayOnce(m_LandSound);
    // The next footstep waits until the cycle has advanced by another 0.5, so it does not fall
    // right on the landing sound.
    m_NextStep = m_StepCycle + 0.5f;
    m_MoveDir.y = 0.0f;
    m_Jumping = false;
  }
  // Leaving the ground without a jump, as off a ledge: the downward pull used for sticking to the
  // ground (10 by default) is dropped, so the fall starts from zero vertical speed.
  if (!grounded && !m_Jumping && m_PreviouslyGrounded) m_MoveDir.y = 0.0f;
  m_PreviouslyGrounded = grounded;
}

// A joystick, when there is one, replaces the axes outright, even when it reads zero. The walking
// flag is updated before the speed is chosen, so a run key pressed now counts in this same step.
float QVXFirstPersonController::GetInput() {
  m_Input = {engine::VirtualInput::GetAxis("Horizontal"), engine::VirtualInput::GetAxis("Vertical")};
  if (QVXNewJoystick* joystick = QVXNewJoystick::Singleton.Get()) m_Input = joystick->JoystickInput;
  const bool wasWalking = m_IsWalking;
  m_IsWalking = !engine::Input::GetKey(KeyActionManager::KeyOr(&KeyActionManager::runKey, runKeyCode));
  const float speed = m_IsWalking ? m_WalkSpeed : m_RunSpeed;
  // Only input longer than 1 is cut: a joystick at (2, 0) becomes (1, 0) and (1, 1) about (0.71,
  // 0.71), while (0.3, 0) stays.
  if (engine::Vec2::Magnitude(m_Input) > 1.0f) m_Input = engine::Vec2::Normalize(m_Input);
  engine::CharacterController* cc = m_CharacterController.Get();
  // The kick starts only on the step where walking and running swap, and only while moving, so
  // pressing the run key at rest leaves the view alone.
  if (m_IsWalking != wasWalking && m_UseFovKick && cc && engine::Vec3::SqrMagnitude(cc->Velocity()) > 0.0f) {
    // Only the kick restarts: a landing bob in progress finishes its cycle.
    StopCoroutine(fovKickRoutine_);
    fovKickRoutine_ = StartCoroutine(m_IsWalking ? m_FovKick.FOVKickDown() : m_FovKick.FOVKickUp());
  }
  return speed;
}

void QVXFirstPersonController::FixedUpdate() {
  engine::CharacterController* cc = m_CharacterController.Get();
  if (!cc) return;
  const float step = engine::Time::DeltaTime();
  const float speed = GetInput();
  const engine::Transform& self = GetTransform();
  Vector3 desiredMove = self.Forward() * m_Input.y + self.Right() * m_Input.x;
  movementVector = m_Input;
  if (automaticForwardMovement) {
    // The direction now ignores the input; movementVector reports a slight forward motion to its
    // readers.
    movementVector.y = 0.1f;
    desiredMove = self.Forward();
  }
  // Walk along the ground under the feet, so slopes neither slow nor launch the walk.
  engine::RaycastHit ground;
  if (engine::Physics::SphereCast(self.Position(), cc->Radius(), engine::Vec3::Down(), ground, cc->Height() / 2.0f,
                                  engine::Physics::kAllLayers, engine::QueryTriggerInteraction::Ignore))
    desiredMove = engine::Vec3::ProjectOnPlane(desiredMove, ground.normal);
  // Only the direction of the input survives this: a deflection of 0.3 moves as fast as a full
  // one.
  desiredMove = engine::Vec3::Normalize(desiredMove);
  m_MoveDir.x = desiredMove.x * speed;
  m_MoveDir.z = desiredMove.z * speed;
  if (cc->IsGrounded()) {
    // A steady downward speed holds the character on the ground over dips and downhill stretches;
    // a jump replaces it.
    m_MoveDir.y = -m_StickToGroundForce;
    if (m_Jump) {
      m_MoveDir.y = m_JumpSpeed;
      PlayOnce(m_JumpSound);
      m_Jump = false;
      m_Jumping = true;
    }
  } else {
    // The sideways parts are assigned afresh each step, so only the vertical speed builds up
    // during a fall.
    m_MoveDir += engine::Physics::Gravity() * m_GravityMultiplier * step;
  }
  // A body run into is pushed with the speed the character came at, not the little
  // that is left of it once the body stopped the move.
  velocityBeforeMove_ = cc->Velocity();
  m_CollisionFlags = cc->Move(m_MoveDir * step);
  ProgressStepCycle(speed);
  UpdateCameraPosition(speed);
}

// The cycle grows by actual speed plus chosen speed times the stride factor. With the defaults,
// walking at 5 adds 5 + 5 = 10 a second and passes the interval of 5 about every 0.5 s; running at
// 10 adds 10 + 7 = 17, a step about every 0.29 s.
void QVXFirstPersonController::ProgressStepCycle(float speed) {
  engine::CharacterController* cc = m_CharacterController.Get();
  const float velocity = engine::Vec3::Magnitude(cc->Velocity());
  if (velocity > 0.0f && (m_Input.x != 0.0f || m_Input.y != 0.0f))
    m_StepCycle += (velocity + speed * StrideFactor()) * engine::Time::DeltaTime();
  if (!(m_StepCycle > m_NextStep)) return;
  m_NextStep = m_StepCycle + m_StepInterval;
  PlayFootStepAudio();
}

// A step that falls due in the air is dropped, not delayed, since the caller has already moved
// m_NextStep on.
void QVXFirstPersonController::PlayFootStepAudio() {
  if (!IsGrounded() || m_FootstepSounds.empty()) return;
  // The clip at 0 is the one just played; the next one is drawn from the others. A
  // single clip has no others and simply plays again.
  const int n = m_FootstepSounds.size() < 2
                    ? 0
                    : engine::Random::RangeInt(1, static_cast<int>(m_FootstepSounds.size()));
  if (engine::AudioSource* source = m_AudioSource.Get()) source->PlayOneShot(m_FootstepSounds[static_cast<size_t>(n)]);
  std::swap(m_FootstepSounds[static_cast<size_t>(n)], m_FootstepSounds[0]);
}

void QVXFirstPersonController::PlayOnce(const engine::AudioClip* clip) {
  engine::AudioSource* source = m_AudioSource.Get();
  if (!source || !clip) return;
  source->SetClip(clip);
  source->Play();
}

// Runs after the move because it reads the new velocity and ground state. Moving on the ground,
// the head bob supplies the position; otherwise x and z stay and y goes back to the rest height.
// Both subtract the landing bob: a rest height of 0.8 with an offset of 0.1 puts the view at 0.7.
void QVXFirstPersonController::UpdateCameraPosition(float speed) {
  engine::Camera* camera = m_Camera.Get();
  if (!m_UseHeadBob || !camera) return;
  engine::Transform& view = camera->GetTransform();
  engine::CharacterController* cc = m_CharacterController.Get();
  const float velocity = engine::Vec3::Magnitude(cc->Velocity());
  Vector3 position;
  if (velocity > 0.0f && cc->IsGrounded()) {
    view.SetLocalPosition(m_HeadBob.DoHeadBob(velocity + speed * StrideFactor()));
    position = view.LocalPosition();
    position.y = view.LocalPosition().y - m_JumpBob.Offset();
  } else {
    position = view.LocalPosition();
    position.y = m_OriginalCameraPosition.y - m_JumpBob.Offset();
  }
  view.SetLocalPosition(position);
}

void QVXFirstPersonController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  engine::CharacterController* cc = m_CharacterController.Get();
  // What the character stands on is never pushed away under its feet.
  if (!cc || cc->Flags() == engine::CollisionFlags::Below) return;
  engine::Rigidbody* body = hit.GetRigidbody();
  if (!body || body->IsKinematic()) return;
  // Running into a body at 10 gives an impulse of 1, applied at the contact point so an off-centre
  // hit also turns it.
  body->AddForceAtPosition(velocityBeforeMove_ * 0.1f, hit.point, engine::ForceMode::Impulse);
}

}  // namespace QVX::Characters::FirstPerson

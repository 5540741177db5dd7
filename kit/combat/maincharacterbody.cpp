// The hero's third-person body: a child "ThirdPersonCharacter" animated on two layers
// (legs on 0, arms and torso on 1) from movement, weapon and hits, a ragdoll at death,
// and a spine that follows the look pitch after the animation.
#include "kit/combat/genericweapon.h"
#include "kit/combat/maincharacter.h"
#include "kit/foundations/animatedmodeleventreceiver.h"
#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/qvxfirstpersoncontroller.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/physics/charactercontroller.h"

namespace QVX::Armory {

using QVX::Characters::FirstPerson::QVXFirstPersonController;

// Without a first-person controller the movement reads as zero, so neither strafing, forward nor
// backward movement is reported.
engine::Vector2 MainCharacter::LastMovement() const {
  QVXFirstPersonController* fpc = FirstPersonController();
  return fpc ? fpc->LastMovementVector() : engine::Vector2(0.0f);
}

bool MainCharacter::GetMovingStrafeLeft() const { return LastMovement().x < 0.0f; }
bool MainCharacter::GetMovingStrafeRight() const { return LastMovement().x > 0.0f; }
bool MainCharacter::GetMovingBackward() const { return LastMovement().y < 0.0f; }
bool MainCharacter::GetMovingForward() const { return LastMovement().y > 0.0f; }
// Running and walking forward are told apart on the same axis, by a threshold.
// UpdateThirdPersonBody therefore asks for running first and takes plain forward movement only
// when that fails.
bool MainCharacter::GetRunning() const { return LastMovement().y >= RUNNING_INPUT; }

// A layer other than the two body layers is ignored. The name holds only until
// UpdateThirdPersonBody next runs for a living hero, because that sets both names anew.
void MainCharacter::SetAnimationNameByLayer(int layer, const std::string& name) {
  if (layer == UP_PART_LAYER) upPartAnimationName = name;
  if (layer == DOWN_PART_LAYER) downPartAnimationName = name;
}

bool MainCharacter::GetMeshAnimationPlaying() const {
  const engine::Animation* clips = weaponAnimation.Get();
  return clips && clips->IsPlaying();
}

bool MainCharacter::GetMeshAnimationPlaying(const std::string& name) const {
  const engine::Animation* clips = weaponAnimation.Get();
  return clips && clips->IsPlaying(name);
}

void MainCharacter::SetUpThirdPersonBody() {
  // Set before the body is looked up, so both names are valid even for a hero without a
  // third-person body.
  downPartAnimationName = upPartAnimationName = ANIMATION_IDLE_NORMAL;
  engine::GameObject* body = ThirdPersonCharacter.Get();
  if (!body) return;
  ThirdPersonCharacterModel.Reset(
      QVX::Basics::BasicFunctions::GetGameObjectInChildsByName(&body->GetTransform(), "Model"));
  if (!body->GetComponent<QVX::Basics::AnimatedModelEventReceiver>())
    body->AddComponent<QVX::Basics::AnimatedModelEventReceiver>();
  thirdPersonAnimator.Reset(body->GetComponent<engine::Animator>());
  // While the animator poses the body its child rigid bodies stay off; UpdateThirdPersonBody turns
  // them on at death to make the ragdoll.
  QVX::Basics::BasicFunctions::DeactivateChildsRigidBody(&body->GetTransform());
  // Must be read before LateUpdate first bends the bone, since that pose is the starting point of
  // every later bend.
  if (engine::GameObject* spine = MainSpine.Get()) spineRestRotation_ = spine->GetTransform().LocalRotation();
}

void MainCharacter::UpdateThirdPersonBody() {
  engine::GameObject* body = ThirdPersonCharacter.Get();
  if (!body) return;
  // Everything that could still move or pose the hero is switched off before the ragdoll wakes, so
  // that nothing pulls against the physics. The branch runs again on each call while the hero is
  // dead.
  if (deadState) {
    if (auto* agent = GetGameObject().GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
    if (engine::Animator* animator = thirdPersonAnimator.Get()) animator->SetEnabled(false);
    if (QVXFirstPersonController* fpc = FirstPersonController()) fpc->SetEnabled(false);
    if (auto* controller = GetGameObject().GetComponent<engine::CharacterController>()) controller->SetEnabled(false);
    if (engine::GameObject* hitBody = CharacterRigidBody.Get()) hitBody->SetActive(false);
    QVX::Basics::BasicFunctions::ActivateChildsRigidBody(&body->GetTransform());
    return;
  }
  body->SetActive(true);
  downPartAnimationName = upPartAnimationName = ANIMATION_IDLE_NORMAL;
  // Each later condition wins over the ones before it.
  if (GetMovingStrafeLeft()) downPartAnimationName = ANIMATION_WALKING_LEFT_NORMAL;
  if (GetMovingStrafeRight()) downPartAnimationName = ANIMATION_WALKING_RIGHT_NORMAL;
  if (GetRunning())
    downPartAnimationName = ANIMATION_RUNNING_FORWARD_NORMAL;
  else if (GetMovingForward())
    downPartAnimationName = ANIMATION_WALKING_FORWARD_NORMAL;
  // Tested last so that backing away beats strafing: a movement of (-1, -1) first picks the left
  // walk and then ends as the backward walk.
  if (GetMovingBackward()) downPartAnimationName = ANIMATION_WALKING_BACKWARD_NORMAL;
  upPartAnimationName = UpperBodyPose();
  PlayThirdPersonLayers();
}

// The rifle pose is the fallback for whatever the three tests do not claim, so a new weapon type
// gets it unless it is added here.
const char* MainCharacter::UpperBodyPose() const {
  if (GetBasicGunSelected()) return ANIMATION_PISTOL_ARMED;
  if (GetBazookaSelected()) return ANIMATION_BAZOOKA_ARMED;
  if (GetNoWeaponSelected()) return GetRunning() ? ANIMATION_RUNNING_FORWARD_NORMAL : ANIMATION_IDLE_NORMAL;
  return ANIMATION_RIFLE_ARMED;
}

void MainCharacter::PlayThirdPersonLayers() {
  engine::Animator* animator = thirdPersonAnimator.Get();
  if (!animator) return;
  animator->SetApplyRootMotion(false);
  animator->SetEnabled(!deadState);
  // The order sets the priority: a hit replaces the weapon pose, and falling, tested further down,
  // replaces both the hit and the leg animation.
  if (receivingShoot) upPartAnimationName = ANIMATION_RECEIVING_HIT;
  if (QVXFirstPersonController* fpc = FirstPersonController(); fpc && fpc->IsJumping())
    downPartAnimationName = ANIMATION_FALLING;
  if (GetFalling()) downPartAnimationName = upPartAnimationName = ANIMATION_FALLING;
  animator->SetSpeed(animationSpeed);
  // A cross-fade starts only when none is running and the wanted state is not yet current;
  // otherwise each frame would begin it afresh and the legs would never get past its start.
  if (!animator->IsInTransition(DOWN_PART_LAYER) &&
      !animator->GetCurrentAnimatorStateInfo(DOWN_PART_LAYER).IsName(downPartAnimationName))
    animator->CrossFade(downPartAnimationName, transitionDuration, DOWN_PART_LAYER, normalizedTime);
  // The hit reaction ends once it has played through; a looping pose long past its
  // first turn must not cut it short.
  const engine::AnimatorStateInfo upper = animator->GetCurrentAnimatorStateInfo(UP_PART_LAYER);
  if (upper.IsName(ANIMATION_RECEIVING_HIT) && upper.normalizedTime > 0.99f) {
    receivingShoot = false;
    upPartAnimationName = UpperBodyPose();
  }
  animator->Play(upPartAnimationName, UP_PART_LAYER);
}

void MainCharacter::LateUpdate() {
  engine::GameObject* spine = MainSpine.Get();
  if (!ThirdPersonCameraEnabled() || deadState || AIEnabled() || !spine || needsToBeLoaded) return;
  QVXFirstPersonController* fpc = FirstPersonController();
  const float pitch = fpc ? fpc->GetMouseLook().CameraRotation().x : 0.0f;
  // The enumerator's number serves directly as the index of a vector component, so it has to stay
  // within 0 to 2.
  const int axis = static_cast<int>(MainSpineRotationType);
  MainSpineRotation = engine::Vector3(0.0f);
  MainSpineRotation[axis] = -pitch;
  float fix = spineFixForForward;
  // Strafing is tested before running here, whereas the leg animation lets running win. With a
  // pitch of 20 and a correction of 5 the component becomes -20 and the bend -15;
  // MainSpineRotation keeps the value without the correction.
  if (GetMovingBackward())
    fix = spineFixForForward;
  else if (GetMovingStrafeLeft() || GetMovingStrafeRight())
    fix = spineFixForLateral;
  else if (GetRunning())
    fix = spineFixForRunning;
  engine::Vector3 bend = MainSpineRotation;
  bend[axis] += fix;
  // Headless, nothing poses the bone between frames: the bend starts from its rest pose.
  engine::Transform& bone = spine->GetTransform();
  // Without this reset Rotate would add to the previous frame's bend: a steady -15 degrees would
  // stand at -45 after three frames.
  bone.SetLocalRotation(spineRestRotation_);
  bone.Rotate(bend, engine::Space::Self);
}

}  // namespace QVX::Armory

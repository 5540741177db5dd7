/*
 * Drives a pedestrian's animation, hit reaction, death and return to life. The state hooks only
 * store a name in actualAnimation, and UpdateExtended hands it to the animator each frame unless a
 * flinch or a transition is under way. GoToDeadExtended and ResurrectExtended are opposites: one
 * gives the body to the ragdoll, the other gives it back to the animator and controller. A missing
 * animator, controller or handler is tolerated throughout.
 */
#include "kit/crowdsim/pedestrianindividual.h"

#include "kit/crowdsim/ignorepedestrianscollider.h"
#include "kit/crowdsim/individualhandler.h"
#include "kit/foundations/basicfunctions.h"
#include "platform/animation/animator.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/charactercontroller.h"

namespace QVX::Crowdsim {

using QVX::Basics::BasicFunctions;

void PedestrianIndividual::AwakeExtended() {
  engine::GameObject& object = GetGameObject();
  Character.Reset(BasicFunctions::GetGameObjectInChildsByName(&GetTransform(), CHARACTER_NAME));
  if (engine::GameObject* character = Character.Get()) actualAnimator.Reset(character->GetComponent<engine::Animator>());
  actualController.Reset(object.GetComponent<engine::CharacterController>());
  BasicFunctions::DeactivateChildsRigidBody(&GetTransform());
  // Kept so that ResurrectExtended scales from the same base each time: a multiplier of 1.2
  // applied over two lives stays 1.2, not 1.44.
  originalScale = GetTransform().LocalScale();
}

bool PedestrianIndividual::AnimatorInTransition() const {
  const engine::Animator* animator = actualAnimator.Get();
  return animator && animator->IsInTransition(0);
}

void PedestrianIndividual::UpdateExtended() {
  const bool inTransition = AnimatorInTransition();
  // The timer pauses during a transition. With frames of 0.2 s, the 0.3 s reaction has 0.1 left
  // after one counted frame and ends on the second, when the earlier animation returns.
  if (handlingHitReceivement > 0.0f && !inTransition) {
    handlingHitReceivement -= engine::Time::DeltaTime();
    if (handlingHitReceivement <= 0.0f) {
      handlingHitReceivement = 0.0f;
      actualAnimation = animationBeforeHit;
    }
  }
  engine::Animator* animator = actualAnimator.Get();
  if (handlingHitReceivement <= 0.0f && !inTransition && animator && animator->IsActiveAndEnabled())
    animator->Play(actualAnimation);
}

void PedestrianIndividual::DoOnBraveStateExtended() {
  engine::GameObject* attacker = targetToAttack.Get();
  if (!attacker) return;
  const float d = engine::Vec3::Distance(attacker->GetTransform().Position(), GetTransform().Position());
  // Both limits are exclusive. If they were 10 and 2, a target at 12 is run to, one at 10 walked
  // to and one at 2 attacked.
  actualAnimation = d > braveRunningDistance ? "Run" : d > braveWalkingDistance ? "Walk" : "Attack_1";
}

void PedestrianIndividual::ReceiveHitExtended(QVX::Generic::GenericKiller* /*killer*/, const engine::Vector3& /*origin*/,
                                              const engine::Vector3& /*direction*/, float /*damage*/, float /*speed*/) {
  // Ignoring hits during a flinch also keeps animationBeforeHit from being overwritten with a hit
  // animation, which would then be restored as the normal one.
  if (GetDead() || handlingHitReceivement > 0.0f) return;
  handlingHitReceivement = HIT_REACTION_TIME;
  animationBeforeHit = actualAnimation;
  actualAnimation = Roll(100) < 50 ? "Shooted_1" : "Shooted_2";
  // From its first frame, whatever was playing.
  if (engine::Animator* animator = actualAnimator.Get()) animator->Play(actualAnimation, -1, 0.0f);
}

void PedestrianIndividual::GoToDeadExtended() {
  if (IndividualHandler* handler = IndividualHandler::Singleton.Get()) {
    handler->NewIndividualKilling(&GetGameObject(), hudName);
    handler->PlayScreamSoundByGender(gender);
  }
  BasicFunctions::ActivateChildsRigidBody(&GetTransform());
  if (engine::Animator* animator = actualAnimator.Get()) {
    animator->SetCullingMode(engine::AnimatorCullingMode::AlwaysAnimate);
    // An enabled animator would keep posing the bones that the ragdoll's bodies now move.
    animator->SetEnabled(false);
  }
  if (engine::CharacterController* controller = actualController.Get()) controller->SetEnabled(false);
  IgnoreMarkedColliders();
}

void PedestrianIndividual::ResurrectExtended() {
  BasicFunctions::DeactivateChildsRigidBody(&GetTransform());
  if (engine::Animator* animator = actualAnimator.Get()) {
    animator->SetCullingMode(engine::AnimatorCullingMode::CullCompletely);
    animator->SetEnabled(true);
  }
  IndividualHandler* handler = IndividualHandler::Singleton.Get();
  if (handler) GetTransform().SetLocalScale(originalScale * handler->individualsScaleMultiplier);
  if (handler && handler->specialCollisionsMode) {
    // The object may be resurrected many times, so an existing trigger box is looked for first;
    // otherwise another would pile up with each life.
    bool hasTriggerBox = false;
    for (engine::BoxCollider* box : GetGameObject().GetComponents<engine::BoxCollider>())
      hasTriggerBox = hasTriggerBox || box->IsTrigger();
    if (!hasTriggerBox) {
      auto* box = GetGameObject().AddComponent<engine::BoxCollider>();
      box->SetSize({1.0f, 4.0f, 1.0f});
      box->SetIsTrigger(true);
    }
  }
  // The controller comes on only with pedestrian collisions enabled and special mode off, or
  // whenever there is no handler.
  if (engine::CharacterController* controller = actualController.Get())
    controller->SetEnabled(handler ? handler->pedestrianCollisionsEnabled && !handler->specialCollisionsMode : true);
  IgnoreMarkedColliders();
}

void PedestrianIndividual::IgnoreMarkedColliders() {
  IndividualHandler* handler = IndividualHandler::Singleton.Get();
  if (!handler || !handler->ignorePedestriansCollidersEnabled) return;
  // Markers are searched for afresh on each call, so those added or enabled since the last death
  // or resurrection count too.
  for (IgnorePedestriansCollider* marker : engine::GameObject::FindObjectsOfType<IgnorePedestriansCollider>()) {
    if (!marker->ignoreEnabled) continue;
    BasicFunctions::IgnoreCollisionsWith(&GetTransform(), marker->GetGameObject().GetComponent<engine::Collider>(), true);
  }
}

}  // namespace QVX::Crowdsim

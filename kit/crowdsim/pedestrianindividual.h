#pragma once
// The animated pedestrian: its "Character" child's animator plays the state it is in,
// a hit makes it flinch for a moment on the spot, and death turns it into a ragdoll
// that screams and tells the handler.
#include <string>

#include "kit/crowdsim/genericindividual.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

namespace QVX::Crowdsim {

class PedestrianIndividual : public GenericIndividual {
 public:
  static constexpr float HIT_REACTION_TIME = 0.3f;
  static inline const std::string CHARACTER_NAME = "Character";

  engine::Handle<engine::GameObject> Character;
  engine::Handle<engine::Animator> actualAnimator;
  engine::Handle<engine::CharacterController> actualController;
  std::string actualAnimation = "Idle";
  std::string animationBeforeHit = "Idle";
  float handlingHitReceivement = 0.0f;
  engine::Vector3 originalScale{1.0f};

  void AwakeExtended() override;
  void UpdateExtended() override;
  void GoToIdleExtended() override { actualAnimation = "Idle"; }
  void GoToWalkExtended() override { actualAnimation = "Walk"; }
  void GoToRunExtended() override { actualAnimation = "Run"; }
  void GoToScaredExtended() override { actualAnimation = "Run"; }
  void DoOnFearFulStateExtended() override { actualAnimation = "Run"; }
  void DoOnBraveStateExtended() override;
  void GoToDeadExtended() override;
  void ResurrectExtended() override;
  void ReceiveHitExtended(QVX::Generic::GenericKiller* killer, const engine::Vector3& origin,
                          const engine::Vector3& direction, float damage, float speed) override;
  // It stands still while it flinches.
  bool GetSpecialNoMovementState() override { return handlingHitReceivement > 0.0f; }

  // Every collider of the pedestrian passes through the scene's marked colliders.
  void IgnoreMarkedColliders();

 private:
  bool AnimatorInTransition() const;
};

}  // namespace QVX::Crowdsim

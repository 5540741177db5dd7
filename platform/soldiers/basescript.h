#pragma once
// A soldier's behaviour cycle. While nothing is in sight it follows its idle behaviour
// (stand, search round a place, patrol its nodes, wander round its start, or move to a
// key object); once its target script chooses an enemy it engages: it closes to its
// fighting range, faces the enemy and lets its gun fire, seeks cover when its cover
// finder finds some, and sidesteps when hit. It decides a few times a second, and not
// at all while its target script is switched off (a frozen soldier).
#include <vector>

#include "platform/core/core.h"

namespace soldiers {

class AnimationScript;
class CoverFinder;
class CoverNode;
class GrenadeToss;
class NavigationInterface;
class TargetScript;

enum class IdleBehaviour : int { Stand = 0, Search = 1, Patrol = 2, Wander = 3, MoveToTransform = 4 };
enum class AIState { Idle, Engage, Cover, Dodge, Dead };

class BaseScript : public engine::Behaviour {
 public:
  // ---- idle ----
  IdleBehaviour idleBehaviour = IdleBehaviour::Wander;
  engine::Handle<engine::GameObject> keyTransform;  // what move-to and search head for
  std::vector<engine::Handle<engine::GameObject>> patrolNodes;
  float OffsetXvalue = 0.0f;  // added to the key object's position
  float OffsetZvalue = 0.0f;
  bool Runnow = false;        // runs instead of walking while idle
  float idleSpeed = 2.0f;
  float runSpeed = 5.0f;
  float wanderRadius = 25.0f;
  float wanderRepickDistance = 2.0f;  // a new wander point once this near the last one
  float searchRadius = 15.0f;
  float closeDistance = 3.0f;  // how near a soldier that sees nothing walks up to its key
  float blindWait = 3.0f;      // seconds arrived and seeing nothing before it closes in

  // ---- fighting ----
  float engageRange = 45.0f;  // fights from here without closing in
  float coverChance = 0.6f;   // odds of seeking cover when an engagement starts
  float coverSeconds = 6.0f;  // then it steps out and looks again
  float dodgeChance = 0.3f;
  float dodgeDistance = 4.0f;
  float dodgeSeconds = 1.2f;
  float thinkInterval = 0.25f;
  // Followers that join this soldier's fights.
  std::vector<engine::Handle<BaseScript>> squadMembers;

  // ---- death ----
  engine::Handle<engine::GameObject> bodyObject;  // the body left lying a while
  float bodyTime = 10.0f;

  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- operations ----
  // Ends a sidestep or any other behaviour that overrides the cycle.
  void KillOverrideBehaviour();
  // Starts the idle behaviour afresh (it takes over at once while idle, else after the fight).
  void GetDefaultBehaviours();
  // Fights the target script's choice.
  void StartEngage();
  // Hit: maybe sidestep.
  void CheckToSeeIfWeShouldDodge();
  void KillAI();
  void ThrowGrenade(const engine::Vector3& target);

  AIState State() const { return state_; }
  bool IsEngaging() const { return state_ == AIState::Engage || state_ == AIState::Cover || state_ == AIState::Dodge; }
  bool IsDead() const { return state_ == AIState::Dead; }
  // Engaging an enemy in sight and not on the move to cover or sideways.
  bool WantsToFire() const;
  TargetScript* Targets() const { return targets_.Get(); }
  NavigationInterface* Navigation() const { return navigation_.Get(); }
  CoverNode* Cover() const { return cover_.Get(); }
  engine::Vector3 Home() const { return home_; }

 private:
  void Think();
  void ThinkIdle();
  void ThinkEngage();
  void ThinkCover();
  void ThinkDodge();
  void EndEngage();
  void LeaveCover();
  bool TrySeekCover();
  void RestartIdle();
  bool WalkTo(const engine::Vector3& place, float stopWithin);
  bool RandomPlaceNear(const engine::Vector3& centre, float radius, engine::Vector3& out) const;
  engine::Vector3 KeyPlace() const;
  bool Frozen() const;
  float IdleSpeed() const { return Runnow ? runSpeed : idleSpeed; }
  void SetSpeed(float speed);

  engine::Handle<TargetScript> targets_;
  engine::Handle<NavigationInterface> navigation_;
  engine::Handle<CoverFinder> coverFinder_;
  engine::Handle<GrenadeToss> grenadeToss_;
  engine::Handle<AnimationScript> animation_;
  engine::Handle<CoverNode> cover_;

  AIState state_ = AIState::Idle;
  AIState beforeDodge_ = AIState::Engage;
  engine::Vector3 home_{0.0f};
  float thinkClock_ = 0.0f;
  float stateTime_ = 0.0f;     // seconds in the current state
  float arrivedTime_ = 0.0f;   // seconds arrived at the key while seeing nothing
  int patrolIndex_ = 0;
  bool idlePlanned_ = false;   // the idle behaviour has a trip (or nothing to do)
  bool closingIn_ = false;
  bool coverTried_ = false;    // once per engagement
};

}  // namespace soldiers

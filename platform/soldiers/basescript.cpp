/*
 * Runs a soldier as a state machine with the states Idle, Engage, Cover, Dodge and Dead. Update
 * gathers time and calls Think at intervals, and Think passes control to the method of the current
 * state. StartEngage begins a fight, TrySeekCover and LeaveCover move between Engage and Cover,
 * and EndEngage goes back to Idle when the target is gone. A dodge interrupts Engage and then
 * returns to it, while Dead is final. Walking goes through NavigationInterface and knowledge of
 * the enemy comes from TargetScript.
 */
#include "platform/soldiers/basescript.h"

#include "platform/navigation/navmesh.h"
#include "platform/soldiers/animationscript.h"
#include "platform/soldiers/coverfinder.h"
#include "platform/soldiers/covernode.h"
#include "platform/soldiers/grenadetoss.h"
#include "platform/soldiers/navigationinterface.h"
#include "platform/soldiers/soldierworld.h"
#include "platform/soldiers/soundscript.h"
#include "platform/soldiers/targetscript.h"

using namespace engine;

namespace soldiers {

// Any of these components may be missing, so the methods below check a handle's pointer before
// using it.
void BaseScript::Awake() {
  targets_ = GetComponent<TargetScript>();
  navigation_ = GetComponent<NavigationInterface>();
  coverFinder_ = GetComponent<CoverFinder>();
  grenadeToss_ = GetComponent<GrenadeToss>();
  animation_ = GetComponent<AnimationScript>();
}

void BaseScript::Start() {
  // Must come first: the idle behaviour started on the next line may already need home_ as the
  // centre of its walk.
  home_ = GetTransform().Position();
  GetDefaultBehaviours();
}

void BaseScript::Update() {
  if (state_ == AIState::Dead) return;
  const SoldierGame& game = SoldierWorld::Of().Game();
  // Online only the master client thinks. On the others the clocks stand still as well, so they do
  // not build up time to spend later.
  if (game.IsMultiplayer() && !game.IsMasterClient()) return;
  const float dt = Time::DeltaTime();
  stateTime_ += dt;
  thinkClock_ += dt;
  if (thinkClock_ < thinkInterval) return;
  // The real time gathered, not thinkInterval: with an interval of 0.2 and frames of 0.15 the
  // soldier thinks after 0.30, and 0.30 is what the waiting time below must grow by.
  const float elapsed = thinkClock_;
  thinkClock_ = 0.0f;
  // The clock is already back at zero, so a frozen soldier is looked at again one interval later.
  // stateTime_ keeps running meanwhile.
  if (Frozen()) return;
  // A negative arrivedTime_ means "not there yet", so it grows only after ThinkIdle has set it to
  // 0.
  if (state_ == AIState::Idle && arrivedTime_ >= 0.0f) arrivedTime_ += elapsed;
  Think();
}

// Switching off the TargetScript is what freezes a soldier; one without that component is never
// frozen.
bool BaseScript::Frozen() const {
  const TargetScript* targets = targets_.Get();
  return targets && !targets->Enabled();
}

void BaseScript::SetSpeed(float speed) {
  if (NavigationInterface* navigation = navigation_.Get()) navigation->SetSpeed(speed);
}

bool BaseScript::WalkTo(const Vector3& place, float stopWithin) {
  NavigationInterface* navigation = navigation_.Get();
  return navigation && navigation->MoveTo(place, stopWithin);
}

// Picks a point in a flat circle, using the offset's y as world z, and snaps it to the nav mesh.
// The snap may carry it slightly beyond `radius`. `out` is written only on success.
bool BaseScript::RandomPlaceNear(const Vector3& centre, float radius, Vector3& out) const {
  const Vector2 offset = Random::InsideUnitCircle() * radius;
  NavMeshHit hit;
  if (!NavMesh::SamplePosition(centre + Vector3{offset.x, 0.0f, offset.y}, hit, 5.0f, NavMesh::AllAreas)) return false;
  out = hit.position;
  return true;
}

// The offsets are added to home_ too when there is no key object.
Vector3 BaseScript::KeyPlace() const {
  const GameObject* key = keyTransform.Get();
  const Vector3 p = key ? key->GetTransform().Position() : home_;
  return p + Vector3{OffsetXvalue, 0.0f, OffsetZvalue};
}

// ---------------------------------------------------------------- operations

void BaseScript::KillOverrideBehaviour() {
  if (state_ != AIState::Dodge) return;
  // Back to the state saved when the dodge began, with its time starting anew. The side step's
  // trip is stopped so that the next think can plan its own.
  state_ = beforeDodge_;
  stateTime_ = 0.0f;
  if (NavigationInterface* navigation = navigation_.Get()) navigation->Stop();
}

void BaseScript::GetDefaultBehaviours() {
  // Forgets the plan of the previous idle behaviour, so the next ThinkIdle makes a new one. During
  // a fight only this part happens, and RestartIdle calls the method again afterwards.
  idlePlanned_ = false;
  closingIn_ = false;
  arrivedTime_ = -1.0f;
  patrolIndex_ = 0;
  if (state_ != AIState::Idle) return;  // the fight goes on; the new idle behaviour follows it
  // Online a copy on a client that is not the master never walks by itself: the
  // master's thinking starts its behaviour once this client becomes the master.
  const SoldierGame& game = SoldierWorld::Of().Game();
  if (game.IsMultiplayer() && !game.IsMasterClient()) return;
  SetSpeed(IdleSpeed());
  ThinkIdle();
}

void BaseScript::StartEngage() {
  if (state_ == AIState::Dead) return;
  const TargetScript* targets = targets_.Get();
  // Without a current target there is nothing to fight, and the next think would end the
  // engagement again.
  if (!targets || !targets->CurrentTarget()) return;
  if (!IsEngaging()) {
    state_ = AIState::Engage;
    stateTime_ = 0.0f;
    coverTried_ = false;
    SetSpeed(runSpeed);
    if (NavigationInterface* navigation = navigation_.Get()) navigation->Stop();
    if (SoundScript* voice = GetComponent<SoundScript>()) voice->OnSpotted();
  }
  // The squad joins the leader's fight.
  for (const Handle<BaseScript>& member : squadMembers) {
    BaseScript* m = member.Get();
    TargetScript* theirs = m ? m->Targets() : nullptr;
    if (!m || m == this || m->IsEngaging() || !theirs) continue;
    theirs->CheckForLOSAwareness();
  }
}

void BaseScript::CheckToSeeIfWeShouldDodge() {
  if (state_ != AIState::Engage || Frozen()) return;
  // Rolled on every call, so how often a soldier dodges depends on the caller as well as on
  // dodgeChance.
  if (Random::Value() >= dodgeChance) return;
  const TargetScript* targets = targets_.Get();
  const TargetScript* enemy = targets ? targets->CurrentTarget() : nullptr;
  const Vector3 here = GetTransform().Position();
  Vector3 away = enemy ? enemy->GetTransform().Position() - here : GetTransform().Forward();
  away.y = 0.0f;
  // The cross product with up is level and at right angles to the enemy: with the enemy at (0, 0,
  // 5) from here it is (5, 0, 0), normalized to (1, 0, 0).
  Vector3 side = Vec3::Normalize(Vec3::Cross(Vec3::Up(), away));
  // A unit vector has a squared length of 1, so less than 0.5 means no direction was found, as
  // when the enemy is straight overhead.
  if (Vec3::SqrMagnitude(side) < 0.5f) side = GetTransform().Right();
  if (Random::Value() < 0.5f) side = -side;
  NavMeshHit hit;
  if (!NavMesh::SamplePosition(here + side * dodgeDistance, hit, 2.0f, NavMesh::AllAreas)) return;
  if (!WalkTo(hit.position, 0.3f)) return;
  // The state changes only once the walk is accepted; a failure above leaves the soldier in Engage
  // with its timers untouched.
  beforeDodge_ = state_;
  state_ = AIState::Dodge;
  stateTime_ = 0.0f;
  SetSpeed(runSpeed);
}

void BaseScript::ThrowGrenade(const Vector3& target) {
  if (GrenadeToss* toss = grenadeToss_.Get(); toss && state_ != AIState::Dead) toss->Throw(target);
}

void BaseScript::KillAI() {
  if (state_ == AIState::Dead) return;
  // Set before the message goes out, so a receiver that calls KillAI again returns at once and
  // nothing is released or destroyed twice.
  state_ = AIState::Dead;
  if (NavigationInterface* navigation = navigation_.Get()) navigation->Stop();
  if (CoverFinder* finder = coverFinder_.Get()) finder->ReleaseCover();
  GetGameObject().SendMessage("OnAIDeath", {}, SendMessageOptions::DontRequireReceiver);
  // The body lies a while on its own; the soldier goes at once (online, the others
  // need half that time to follow the death).
  if (GameObject* body = bodyObject.Get()) {
    // Detached first, since a child would be destroyed along with the soldier.
    body->GetTransform().SetParent(nullptr);
    Destroy(body, bodyTime);
  }
  const bool online = SoldierWorld::Of().Game().IsMultiplayer();
  // With a bodyTime of 10 the soldier goes after 5 online and without delay offline.
  Destroy(&GetGameObject(), online ? bodyTime * 0.5f : 0.0f);
}

// ---------------------------------------------------------------- the cycle

void BaseScript::Think() {
  switch (state_) {
    case AIState::Idle: ThinkIdle(); break;
    case AIState::Engage: ThinkEngage(); break;
    case AIState::Cover: ThinkCover(); break;
    case AIState::Dodge: ThinkDodge(); break;
    case AIState::Dead: break;
  }
}

void BaseScript::RestartIdle() {
  state_ = AIState::Idle;
  stateTime_ = 0.0f;
  // Needs the state to be Idle already, as GetDefaultBehaviours starts no walk in any other state.
  GetDefaultBehaviours();
}

// Carries out the idle behaviour one step per think. idlePlanned_ records whether the last walk
// was accepted, so a refused one is tried again on the next think.
void BaseScript::ThinkIdle() {
  NavigationInterface* navigation = navigation_.Get();
  if (!navigation || !navigation->IsOnNavMesh()) return;
  switch (idleBehaviour) {
    case IdleBehaviour::Stand:
      if (navigation->HasTrip()) navigation->Stop();
      return;
    case IdleBehaviour::MoveToTransform: {
      const Vector3 key = KeyPlace();
      // Small shifts of the key are ignored; only one of more than 2 from the current destination
      // plans the walk again.
      const bool keyMoved = Vec3::Distance(navigation->Destination(), key) > 2.0f;
      if (!idlePlanned_ || keyMoved) {
        idlePlanned_ = closingIn_ ? WalkTo(key, closeDistance) : navigation->MoveTo(key);
        // A new first approach restarts the wait. Once closing in, the soldier follows the key
        // without waiting again.
        if (!closingIn_) arrivedTime_ = -1.0f;
        return;
      }
      // There and still nothing in sight: walk right up to it.
      if (!closingIn_ && navigation->HasArrived()) {
        // The first think after arrival starts the wait at 0 and Update adds to it. With a
        // blindWait of 3 and thinks 0.5 apart, the final approach begins six thinks later.
        if (arrivedTime_ < 0.0f) arrivedTime_ = 0.0f;
        if (arrivedTime_ >= blindWait) {
          closingIn_ = true;
          idlePlanned_ = WalkTo(key, closeDistance);
        }
      }
      return;
    }
    case IdleBehaviour::Patrol:
      if (!patrolNodes.empty()) {
        if (idlePlanned_ && !navigation->HasArrived()) return;
        const size_t count = patrolNodes.size();
        for (size_t tries = 0; tries < count; ++tries) {
          const GameObject* node = patrolNodes[static_cast<size_t>(patrolIndex_) % count].Get();
          // Moves on even if this node is missing or unreachable, so one bad node cannot hold up
          // the patrol. With three nodes and index 2, the order of tries is 2, 0, 1, and the loop
          // ends after one round.
          patrolIndex_ = static_cast<int>((static_cast<size_t>(patrolIndex_) + 1) % count);
          if (node && WalkTo(node->GetTransform().Position(), 1.0f)) {
            idlePlanned_ = true;
            return;
          }
        }
        return;
      }
      [[fallthrough]];  // no nodes: wander
    case IdleBehaviour::Wander:
    case IdleBehaviour::Search: {
      // Tested against Search rather than Wander so that a patrol without nodes, which falls
      // through to here, counts as wandering.
      const bool wander = idleBehaviour != IdleBehaviour::Search;
      if (idlePlanned_) {
        // A wanderer picks its next place while still wanderRepickDistance away; a searcher has to
        // arrive first.
        const bool near = wander ? navigation->RemainingDistance() <= wanderRepickDistance : navigation->HasArrived();
        if (!near && !navigation->HasArrived()) return;
      }
      Vector3 centre = home_;
      float radius = wanderRadius;
      if (!wander) {
        const TargetScript* targets = targets_.Get();
        // Searches around where the target was last known to be, or around the key place if there
        // is no such position.
        centre = targets && targets->HasLastKnownPosition() ? targets->LastKnownPosition() : KeyPlace();
        radius = searchRadius;
      }
      Vector3 place;
      idlePlanned_ = RandomPlaceNear(centre, radius, place) && WalkTo(place, 1.0f);
      return;
    }
  }
}

void BaseScript::EndEngage() {
  // Both ThinkEngage and ThinkCover end up here, so cover is given up whether or not the soldier
  // was using it.
  if (CoverFinder* finder = coverFinder_.Get()) finder->ReleaseCover();
  cover_.Reset();
  if (AnimationScript* animation = animation_.Get()) animation->SetCrouch(false);
  RestartIdle();
}

bool BaseScript::TrySeekCover() {
  // Set before any check, so that a failed try also counts and ThinkEngage does not repeat it
  // until the state has lasted coverSeconds.
  coverTried_ = true;
  CoverFinder* finder = coverFinder_.Get();
  const TargetScript* targets = targets_.Get();
  const TargetScript* enemy = targets ? targets->CurrentTarget() : nullptr;
  if (!finder || !finder->IsActiveAndEnabled() || !enemy || Random::Value() >= coverChance) return false;
  CoverNode* node = finder->FindCover(enemy->EyePosition(), &enemy->GetGameObject());
  if (!node) return false;
  if (!WalkTo(node->GetTransform().Position(), 0.5f)) {
    // The finder's choice has to be given back, because the soldier stays in Engage and will not
    // go there.
    finder->ReleaseCover();
    return false;
  }
  cover_ = node;
  state_ = AIState::Cover;
  stateTime_ = 0.0f;
  SetSpeed(runSpeed);
  return true;
}

void BaseScript::ThinkEngage() {
  const TargetScript* targets = targets_.Get();
  const TargetScript* enemy = targets ? targets->CurrentTarget() : nullptr;
  if (!enemy || !enemy->IsTargetable()) {
    EndEngage();
    return;
  }
  if (coverTried_ && stateTime_ >= coverSeconds) coverTried_ = false;  // time to look for cover again
  if (!coverTried_ && TrySeekCover()) return;
  NavigationInterface* navigation = navigation_.Get();
  if (!navigation) return;
  const Vector3 enemyAt = enemy->GetTransform().Position();
  const bool inSight = targets->HasTargetInSight();
  const float distance = Vec3::Distance(enemyAt, GetTransform().Position());
  if (inSight && distance <= engageRange) {
    // Close enough and in sight: it stands still to fight.
    if (navigation->HasTrip()) navigation->Stop();
    return;
  }
  // Out of range or out of sight: close in on where it was last seen.
  const Vector3 goal = inSight ? enemyAt : targets->LastKnownPosition();
  // Plans again only when the goal has moved more than 2, not on every think. With the enemy in
  // sight and an engageRange of 20 it stops within 16, which leaves some room before a small move
  // puts the enemy out of range again.
  if (!navigation->HasTrip() || Vec3::Distance(navigation->Destination(), goal) > 2.0f)
    WalkTo(goal, inSight ? engageRange * 0.8f : closeDistance);
}

void BaseScript::LeaveCover() {
  if (CoverFinder* finder = coverFinder_.Get()) finder->ReleaseCover();
  cover_.Reset();
  if (AnimationScript* animation = animation_.Get()) animation->SetCrouch(false);
  // coverTried_ stays as TrySeekCover left it, true, so the soldier normally fights in the open
  // for coverSeconds before it looks for cover again.
  state_ = AIState::Engage;
  stateTime_ = 0.0f;
}

void BaseScript::ThinkCover() {
  const TargetScript* targets = targets_.Get();
  const TargetScript* enemy = targets ? targets->CurrentTarget() : nullptr;
  const CoverNode* node = cover_.Get();
  if (!enemy || !enemy->IsTargetable()) {
    EndEngage();
    return;
  }
  NavigationInterface* navigation = navigation_.Get();
  CoverFinder* finder = coverFinder_.Get();
  // The node can vanish while it is in use, so it is looked up anew on each think.
  if (!node || !navigation || !finder) {
    LeaveCover();
    return;
  }
  if (!navigation->HasArrived()) {
    // Counted from the moment the cover was chosen.
    if (stateTime_ > 10.0f) LeaveCover();  // cannot get there
    return;
  }
  // Behind low cover it ducks between shots; flanked or after a while it steps out.
  if (AnimationScript* animation = animation_.Get())
    animation->SetCrouch(node->Isshort && !targets->HasTargetInSight());
  // Asked before LeaveCover, which resets cover_ and gives up the node.
  const bool flanked = !finder->IsHidden(*node, enemy->EyePosition(), &enemy->GetGameObject());
  // stateTime_ includes the walk to the cover, so a long way there shortens the stay.
  if (flanked || stateTime_ >= coverSeconds) {
    LeaveCover();
    coverTried_ = !flanked;  // flanked: straight to another cover
  }
}

void BaseScript::ThinkDodge() {
  const NavigationInterface* navigation = navigation_.Get();
  // Ends on arrival, after dodgeSeconds at the latest, or at once without navigation, so a blocked
  // side step cannot hold the soldier in Dodge.
  if (stateTime_ < dodgeSeconds && navigation && !navigation->HasArrived()) return;
  KillOverrideBehaviour();
}

// Fire needs a target in sight and the Engage or Cover state. In Cover the soldier must also have
// arrived, so it holds its fire on the run there, and it does not fire while dodging.
bool BaseScript::WantsToFire() const {
  if (state_ != AIState::Engage && state_ != AIState::Cover) return false;
  const TargetScript* targets = targets_.Get();
  if (!targets || !targets->HasTargetInSight()) return false;
  if (state_ == AIState::Cover) {
    const NavigationInterface* navigation = navigation_.Get();
    return navigation && navigation->HasArrived();
  }
  return true;
}

}  // namespace soldiers

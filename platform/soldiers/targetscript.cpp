/*
 * Lets a soldier find and pick its enemies: registered targets pass the team, range, cone and ray
 * checks into visible_, and the best of those becomes current_. Two coroutines with separate
 * intervals drive this, one rebuilding the list and the other choosing from it, so a choice may
 * rest on a slightly old list and each entry is checked again on use. Choose stores the result and
 * starts the base script's engagement.
 */
#include "platform/soldiers/targetscript.h"

#include <algorithm>

#include "platform/soldiers/basescript.h"
#include "platform/soldiers/controllerscript.h"
#include "platform/soldiers/lineofsight.h"
#include "platform/soldiers/soldierworld.h"

using namespace engine;

namespace soldiers {

namespace {

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

// Registered from Awake to OnDestroy, not by the enabled flag, so other soldiers can still see a
// target whose component is switched off.
void TargetScript::Awake() { SoldierWorld::Of().AddTarget(*this); }

void TargetScript::OnDestroy() { SoldierWorld::Of().RemoveTarget(*this); }

void TargetScript::Start() {
  const SoldierGame& game = SoldierWorld::Of().Game();
  if (game.IsMultiplayer() && !game.IsMasterClient()) {
    Debug::Log("Not Master");
    return;
  }
  if (!GetComponent<BaseScript>()) return;  // a player or a dummy: seen, never looking
  layerMask = ControllerScript::LayerMaskOr(layerMask);
  StartLoops();
}

void TargetScript::Multiplayer_CheckForEnemyTargets() { StartLoops(); }

// loopsRunning_ is not cleared here again, so a takeover after Start cannot leave two copies of
// each loop running.
void TargetScript::StartLoops() {
  if (loopsRunning_) return;
  loopsRunning_ = true;
  StartCoroutine("LoSLoop");
  StartCoroutine("TargetSelectionLoop");
}

Routine TargetScript::LoSLoop() {
  for (;;) {
    // Switched off (frozen), the loop keeps its place and looks again once switched on.
    if (Enabled()) UpdateLineOfSight();
    // A zero or negative interval falls back to 0.1 s, so the loop does not run again without a
    // pause.
    co_await WaitForSeconds(losInterval > 0.0f ? losInterval : 0.1f);
  }
}

Routine TargetScript::TargetSelectionLoop() {
  for (;;) {
    if (Enabled()) SelectTarget();
    co_await WaitForSeconds(selectionInterval > 0.0f ? selectionInterval : 0.1f);
  }
}

void TargetScript::SetNewTeam(int teamId) {
  myTeamID = teamId;
  if (!IsAlliedTeam(teamId)) alliedTeamsIDs.push_back(teamId);
  // Old choices that are no longer enemies are dropped at once.
  std::erase_if(visible_, [this](const Handle<TargetScript>& h) { return !h || !IsEnemyTeam(h->myTeamID); });
  if (const TargetScript* t = current_.Get(); t && !IsEnemyTeam(t->myTeamID)) current_.Reset();
}

// An alliance wins over enmity: a team listed in both is no enemy. SetNewTeam relies on this when
// it adds the soldier's own team to the allies.
bool TargetScript::IsEnemyTeam(int teamId) const { return Contains(enemyTeamsIDs, teamId) && !IsAlliedTeam(teamId); }

bool TargetScript::IsAlliedTeam(int teamId) const { return Contains(alliedTeamsIDs, teamId); }

bool TargetScript::IsTargetable() const {
  const GameObject& o = GetGameObject();
  if (!o.ActiveInHierarchy() || o.IsDestroying()) return false;
  const BaseScript* base = GetComponent<BaseScript>();
  return !(base && base->IsDead());
}

Vector3 TargetScript::AimPoint() const {
  if (const GameObject* point = targetObjectTransform.Get()) return point->GetTransform().Position();
  return GetTransform().Position() + Vector3{0.0f, aimHeight, 0.0f};
}

Vector3 TargetScript::EyePosition() const { return GetTransform().Position() + Vector3{0.0f, eyeHeight, 0.0f}; }

// The cheap tests come first and the ray last. Looking all round takes the larger of the two
// ranges, 150 with the defaults.
bool TargetScript::CanSee(const TargetScript& other, bool allRound) const {
  if (&other == this || !other.IsTargetable()) return false;
  const Vector3 eye = EyePosition();
  const Vector3 aim = other.AimPoint();
  const Vector3 line = aim - eye;
  const float range = allRound ? std::max(sightRange, awarenessRange) : sightRange;
  if (Vec3::SqrMagnitude(line) > range * range) return false;
  if (!allRound) {
    Vector3 flat{line.x, 0.0f, line.z};
    Vector3 ahead = GetTransform().Forward();
    ahead.y = 0.0f;
    // Half the cone lies on each side, so 150 degrees allows 75 either way. Height is ignored, and
    // a target almost straight above or below passes because its flat direction is too short to
    // give an angle.
    if (Vec3::SqrMagnitude(flat) > 1e-4f && Vec3::Angle(ahead, flat) > fieldOfView * 0.5f) return false;
  }
  return ClearLine(eye, aim, layerMask, &RootOf(GetGameObject()), &RootOf(other.GetGameObject()));
}

void TargetScript::Remember(const TargetScript& target) {
  lastKnown_ = target.GetTransform().Position();
  hasLastKnown_ = true;
  lastSeen_ = Time::GameTimeAsDouble();
}

void TargetScript::UpdateLineOfSight() {
  visible_.clear();
  for (TargetScript* other : SoldierWorld::Of().Targets()) {
    if (other == this || !IsEnemyTeam(other->myTeamID)) continue;
    if (!CanSee(*other)) continue;
    visible_.emplace_back(other);
    // Only the current target's memory is refreshed, so memorySeconds counts from the last check
    // that saw it.
    if (other == current_.Get()) Remember(*other);
  }
}

// Adds to visible_ without clearing it. The next regular check rebuilds the list with the cone, so
// an attacker behind the soldier has to be chosen here at once; after that the memory in
// SelectTarget can hold it.
void TargetScript::CheckForLOSAwareness() {
  for (TargetScript* other : SoldierWorld::Of().Targets()) {
    if (other == this || !IsEnemyTeam(other->myTeamID) || IsInSight(*other)) continue;
    if (CanSee(*other, true)) visible_.emplace_back(other);
  }
  SelectTarget();
}

bool TargetScript::IsInSight(const TargetScript& other) const {
  return std::any_of(visible_.begin(), visible_.end(),
                     [&](const Handle<TargetScript>& h) { return h.Get() == &other; });
}

bool TargetScript::HasTargetInSight() const {
  const TargetScript* t = current_.Get();
  // Asked again now, since the target may have died after the last line-of-sight check.
  return t && t->IsTargetable() && IsInSight(*t);
}

void TargetScript::SelectTarget() {
  // The nearest of the highest priority in sight; ties keep the order they joined in.
  const Vector3 here = GetTransform().Position();
  TargetScript* best = nullptr;
  float bestDistance = 0.0f;
  for (const Handle<TargetScript>& h : visible_) {
    TargetScript* t = h.Get();
    if (!t || !t->IsTargetable() || !IsEnemyTeam(t->myTeamID)) continue;
    const float d = Vec3::SqrMagnitude(t->GetTransform().Position() - here);
    // Priority outranks distance: priority 2 at 100 units beats priority 1 at 5. Squared distances
    // are enough for comparing.
    if (!best || t->targetPriority > best->targetPriority ||
        (t->targetPriority == best->targetPriority && d < bestDistance)) {
      best = t;
      bestDistance = d;
    }
  }
  if (best) {
    Choose(best);
    return;
  }
  // Nothing in sight: the current enemy is kept in mind a while, then given up.
  const TargetScript* current = current_.Get();
  if (current && current->IsTargetable() && Time::GameTimeAsDouble() - lastSeen_ < memorySeconds) return;
  Choose(nullptr);
}

void TargetScript::Choose(TargetScript* target) {
  const bool changed = target != current_.Get();
  current_ = target;
  if (target) Remember(*target);
  // Only "none before, none now" ends here. An unchanged target goes on, so a soldier that has
  // stopped engaging is started again.
  if (!changed && target == nullptr) return;
  BaseScript* base = GetComponent<BaseScript>();
  if (!base || base->IsDead()) return;
  if (target && !base->IsEngaging()) base->StartEngage();
}

}  // namespace soldiers

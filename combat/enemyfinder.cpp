/*
 * Gathers living targets from three sources into one flat list and picks from it by distance.
 * Everyone walks the scene and filters; the pickers take either a fresh list or one the caller
 * already holds, and do not check again who is alive. Entries hold raw object pointers, so a list
 * should not be kept past the frame that built it.
 */
#include "combat/enemyfinder.h"

#include <vector>

#include "combat/aiplayerflycontroller.h"
#include "combat/aiproperties.h"
#include "combat/createaifromchopper.h"
#include "combat/playercontroller.h"
#include "platform/physics/physics.h"
#include "platform/soldiers/lineofsight.h"

using namespace engine;

std::vector<Enemyfinder::Enemy> Enemyfinder::Everyone(const Vector3& from) {
  std::vector<Enemy> out;
  for (AIproperties* soldier : GameObject::FindObjectsOfType<AIproperties>()) {
    const soldiers::HealthScript* health = soldier->_Healthscriptref.Get();
    const soldiers::TargetScript* side = soldier->_Targetscriptref.Get();
    // A soldier without a target script has no aim point, so it is passed over just like a dead
    // one.
    if (!health || !health->IsAlive() || !side) continue;
    const Vector3 aim = side->AimPoint();
    out.push_back({&soldier->GetGameObject(), aim, Vec3::Distance(from, aim), false, health->health});
  }
  if (const CreateAIfromchopper* drops = CreateAIfromchopper::Obj.Get())
    for (const Handle<GameObject>& trooper : drops->Parchute_Aiplayer) {
      GameObject* o = trooper.Get();
      const AIplayerflycontroller* flyer = o ? o->GetComponent<AIplayerflycontroller>() : nullptr;
      // The drop list can still name troopers that are gone, dead or switched off; none of them
      // may be offered as a target.
      if (!flyer || flyer->IsDead || !o->ActiveInHierarchy()) continue;
      const Vector3 aim = o->GetTransform().Position();
      out.push_back({o, aim, Vec3::Distance(from, aim), true, static_cast<float>(flyer->Health)});
    }
  // Online, the other players' copies are enemies too.
  for (playercontroller* other : GameObject::FindObjectsOfType<playercontroller>()) {
    if (!other->IsRemoteCopy() || other->IsDead) continue;
    const Vector3 aim = other->GetTransform().Position();
    out.push_back({&other->GetGameObject(), aim, Vec3::Distance(from, aim), false, other->hitpoints});
  }
  return out;
}

Enemyfinder::Enemy Enemyfinder::NearestVisible(const Vector3& eye, const Transform* looker, float range) {
  return NearestVisible(Everyone(eye), eye, looker, range);
}

Enemyfinder::Enemy Enemyfinder::NearestVisible(const std::vector<Enemy>& everyone, const Vector3& eye,
                                               const Transform* looker, float range) {
  Enemy best;
  for (Enemy e : everyone) {
    // Measured again on the copy, because a shared list may have been built from another point
    // than this eye.
    e.distance = Vec3::Distance(eye, e.aimPoint);
    // The cheap distance tests come before the ray: with a visible enemy at 20 already found, one
    // at 30 costs no line check. On a tie the earlier entry stays.
    if (e.distance > range || (best.object && e.distance >= best.distance)) continue;
    if (!soldiers::ClearLine(eye, e.aimPoint, Physics::kDefaultRaycastLayers, looker, &soldiers::RootOf(*e.object)))
      continue;
    best = e;
  }
  return best;
}

Enemyfinder::Enemy Enemyfinder::Nearest(const Vector3& from) { return Nearest(Everyone(from), from); }

Enemyfinder::Enemy Enemyfinder::Nearest(const std::vector<Enemy>& everyone, const Vector3& from) {
  // An empty list returns this untouched, so callers must test object for null before using the
  // rest.
  Enemy best;
  for (Enemy e : everyone) {
    e.distance = Vec3::Distance(from, e.aimPoint);
    if (!best.object || e.distance < best.distance) best = e;
  }
  return best;
}

int Enemyfinder::AliveCount() { return static_cast<int>(Everyone(Vec3::Zero()).size()); }

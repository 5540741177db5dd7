/*
 * Steps a falling soldier through its poses on the physics tick. Timers and ground probes only
 * write the wanted state; the next FixedUpdate sees that it differs from the last one and runs its
 * entry actions once. A collision, a building underfoot or a long enough rest leads to Land, which
 * asks for the ground soldier, sets Created and destroys this object a second later. CheckHealth
 * is the other way out: IsDead then stops the stepping, so nothing lands. UpdateMe fills the
 * handles, and a handle that is empty skips just its own effect.
 */
#include "combat/aiplayerflycontroller.h"

#include <string>

#include "combat/aiproperties.h"
#include "combat/createaiplayer.h"
#include "combat/leveltable.h"
#include "combat/soldierhooks.h"
#include "combat/uicontrol.h"
#include "menus/menupage.h"
#include "platform/navigation/navmesh.h"
#include "platform/physics/bounds.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/rooms/roomsservice.h"

using namespace engine;

namespace {

// FindParameter gives an index, so 0 is a find and only a negative value a miss. No animator, or
// one without a controller, counts as a miss.
bool HasParameter(const Animator* animator, const char* name) {
  return animator && animator->Controller() && animator->Controller()->FindParameter(name) >= 0;
}

void Trigger(const Handle<Animator>& animator, const char* name) {
  if (Animator* a = animator.Get(); HasParameter(a, name)) a->SetTrigger(name);
}

// Only the single hit the ray reports is compared with the layer. A building that lies behind
// another collider of the mask is not looked for.
bool HitsLayer(const Vector3& from, const Vector3& direction, float length, int mask, int layer) {
  RaycastHit hit;
  if (!Physics::Raycast(from, direction, hit, length, mask)) return false;
  const Collider* c = hit.collider.Get();
  return c && c->GetGameObject().Layer() == layer;
}

}  // namespace

// _Prevstate still holds None here, so the first FixedUpdate enters Fly as well and sets its drag.
void AIplayerflycontroller::Start() {
  _Playeranimatestate = AIanimstate::Fly;
  Trigger(_AIplayeranim, "Fly");
  Invoke("MakeDownlean", static_cast<float>(Random::RangeIntInclusive(2, 5)));
  if (GameObject* parachute = Parachuteobj.Get()) parachute->GetTransform().SetLocalScale(Vec3::Zero());
  // All layers but bit 27: the downward and side rays start at the paratrooper itself and must not
  // report its own layer as ground.
  _Layermaskval = ~(1 << kOwnLayer);
  // Levels count from 1 and the table from 0, hence the minus one. Without a hud Health keeps its
  // default of 100.
  if (const UIcontrol* hud = UIcontrol::Obj.Get())
    Health = LevelTable::Entry(hud->LevelHealthvalues, UIcontrol::Levelselected - 1, "LevelHealthvalues");
  // RangeInt leaves out its upper bound, so the size can be passed as it is; an empty list has no
  // valid index and is ruled out first.
  if (Renderer* r = Parchutematobj.Get(); r && !Allparachutemats.empty())
    r->SetSharedMaterial(
        Allparachutemats[static_cast<size_t>(Random::RangeInt(0, static_cast<int>(Allparachutemats.size())))]);
}

void AIplayerflycontroller::MakeDownlean() {
  _Playeranimatestate = AIanimstate::Downlean;
  // 49 of the 99 draws (51 to 99) lead back to Fly. On the others no timer is set and the lean
  // lasts until the parachute opens.
  if (Random::RangeIntInclusive(1, 99) > 50) Invoke("MakeFly", static_cast<float>(Random::RangeIntInclusive(4, 5)));
}

void AIplayerflycontroller::MakeFly() {
  _Playeranimatestate = AIanimstate::Fly;
  Invoke("MakeDownlean", static_cast<float>(Random::RangeIntInclusive(3, 4)));
}

void AIplayerflycontroller::StopMotion() {
  if (Rigidbody* body = _Playerrigidbody.Get()) {
    body->SetVelocity(Vec3::Zero());
    body->SetAngularVelocity(Vec3::Zero());
  }
}

// Runs once for each change of state, from FixedUpdate. Setting _Playeranimatestate alone has no
// effect on drag, chute or animator before that.
void AIplayerflycontroller::Enter(AIanimstate state) {
  ++entries_;
  Rigidbody* body = _Playerrigidbody.Get();
  GameObject* parachute = Parachuteobj.Get();
  switch (state) {
    case AIanimstate::Fly:
      Trigger(_AIplayeranim, "Fly");
      if (body) body->SetDrag(0.5f);
      break;
    case AIanimstate::Downlean:
      Trigger(_AIplayeranim, "Downlean");
      if (body) body->SetDrag(0.0f);
      break;
    case AIanimstate::Parachute:
      // A timer still pending would write a falling pose over the parachute state.
      CancelInvoke("MakeDownlean");
      CancelInvoke("MakeFly");
      Trigger(_AIplayeranim, "Parachute");
      StopMotion();
      if (body) body->SetDrag(1.0f);
      if (parachute) parachute->GetTransform().SetLocalScale(Vector3{kParachuteScale});
      // Keeps the heading and drops pitch and roll. This comes before the constraints, which would
      // otherwise hold whatever tilt the fall had left.
      GetTransform().SetRotation(Quat::Euler(0.0f, GetTransform().EulerAngles().y, 0.0f));
      if (body) body->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
      // RagdollstatusA(true) switches these colliders off; from the opened chute on they are on
      // again.
      for (const Handle<Rigidbody>& part : _Allbodyparts)
        if (Rigidbody* p = part.Get())
          for (Collider* c : p->GetGameObject().GetComponents<Collider>()) c->SetEnabled(true);
      break;
    case AIanimstate::Createplayer:
      CancelInvoke("MakeDownlean");
      CancelInvoke("MakeFly");
      if (body) body->SetDrag(0.0f);
      if (parachute) parachute->GetTransform().SetLocalScale(Vec3::Zero());
      break;
    case AIanimstate::None:
      break;
  }
}

void AIplayerflycontroller::FixedUpdate() {
  if (IsDead) return;
  // Checked at the top, so a state chosen further down in this tick is entered on the next one.
  if (_Playeranimatestate != _Prevstate) {
    _Prevstate = _Playeranimatestate;
    Enter(_Playeranimatestate);
  }
  const Vector3 at = GetTransform().Position();
  Rigidbody* body = _Playerrigidbody.Get();
  if (_Playeranimatestate == AIanimstate::Fly || _Playeranimatestate == AIanimstate::Downlean) {
    // Either a low world height or anything close below opens the chute. At y = 180 over a roof at
    // 90 the first test fails, but the ray meets the roof after 90 and the second one holds.
    if (at.y < kParachuteHeight || Physics::Raycast(at, Vec3::Down(), kParachuteHeight, _Layermaskval)) {
      _Playeranimatestate = AIanimstate::Parachute;
    } else if (body && HitsLayer(at, Vec3::Down(), 150.0f, _Layermaskval, kBuildingLayer)) {
      // Reached only when the shorter ray found nothing, so this pushes off a building between 100
      // and 150 below, once a tick.
      body->AddForce(GetTransform().Right(), ForceMode::Impulse);
    }
  } else if (_Playeranimatestate == AIanimstate::Parachute) {
    RaycastHit near;
    // Nothing within 1 below means still in the air: steer or brake. A hit is ground or a roof,
    // told apart by its layer.
    if (!Physics::Raycast(at, Vec3::Down(), near, 1.0f, _Layermaskval)) {
      if (HitsLayer(at, Vec3::Down(), kParachuteHeight, _Layermaskval, kBuildingLayer)) {
        // Over a building: steer off it, the way the side probes find clear.
        float side = 1.0f;
        const GameObject* left = Leftpoint.Get();
        const GameObject* right = Rightpoint.Get();
        // Something on the left pushes right. The right probe is asked only when the left one
        // found nothing, so with both sides blocked, or both clear, it goes right.
        if (left &&
            Physics::Raycast(left->GetTransform().Position(), left->GetTransform().Forward(), 15.0f, _Layermaskval))
          side = 1.0f;
        else if (right && Physics::Raycast(right->GetTransform().Position(), right->GetTransform().Forward(), 15.0f,
                                           _Layermaskval))
          side = -1.0f;
        if (body) body->AddForce(GetTransform().Right() * side, ForceMode::Impulse);
      } else if (body && Vec3::Magnitude(body->Velocity()) > 10.0f) {
        // The speed is cut to zero, not to 10. It is measured in all directions, so a fast
        // sideways drift is stopped too.
        StopMotion();
        body->SetPosition(GetTransform().Position());
      }
    } else if (const Collider* c = near.collider.Get(); c && c->GetGameObject().Layer() != kBuildingLayer) {
      // Only the state changes here. The soldier is made by Land, which the collision or the rest
      // check below calls.
      _Playeranimatestate = AIanimstate::Createplayer;
    } else if (c) {
      LandBeside(*c);
      return;
    }
  }
  // Whatever holds it still (a ledge, a hit box, another paratrooper) is where it lands.
  if (Created == 0 && body && Vec3::Magnitude(body->Velocity()) < kRestSpeed) {
    // The rest must be unbroken: one tick at 0.5 or faster sets the count back to zero.
    still_ += Time::DeltaTime();
    if (still_ >= kRestSeconds) {
      RaycastHit below;
      // What lies below picks the kind of landing: a building sends it to the foot of the wall,
      // other ground gives its name, and nothing within reach lands as "rest".
      const Collider* c = Physics::Raycast(at, Vec3::Down(), below, kParachuteHeight, _Layermaskval)
                              ? below.collider.Get()
                              : nullptr;
      if (c && c->GetGameObject().Layer() == kBuildingLayer)
        LandBeside(*c);
      else
        Land(c ? c->GetGameObject().Name() : std::string("rest"));
      return;
    }
  } else {
    still_ = 0.0f;
  }
  const Vector3 now = GetTransform().Position();
  // Only x and z are held in the area: (2100, 50, -1000) becomes (2000, 50, -940). The height is
  // left to the fall.
  const Vector3 kept{Mathf::Clamp(now.x, kMinX, kMaxX), now.y, Mathf::Clamp(now.z, kMinZ, kMaxZ)};
  if (kept != now) GetTransform().SetPosition(kept);
}

void AIplayerflycontroller::OnCollisionEnter(const Collision& collision) {
  const Collider* other = collision.collider.Get();
  if (IsDead || !other) return;
  const GameObject& o = other->GetGameObject();
  // Roofs are left to FixedUpdate, which takes them to LandBeside; landing here would put the
  // soldier on top.
  if (o.Layer() == kBuildingLayer || o.Layer() == kOwnLayer || o.CompareTag("HitBox")) return;
  // Two paratroopers that touch in the air have not landed.
  if (IsParatrooper(o)) return;
  Land(o.Name());
}

bool AIplayerflycontroller::IsParatrooper(const GameObject& o) {
  // Looks up the parents, inactive ones too, so a hit on a limb finds the controller at the root.
  return o.GetComponentInParent<AIplayerflycontroller>(true) != nullptr;
}

void AIplayerflycontroller::Land(const std::string& what) {
  _Playeranimatestate = AIanimstate::Createplayer;
  // Contact and rest can both report the same landing during the second this object still exists;
  // only the first makes a soldier.
  if (Created == 1) return;
  CreateAIplayer* maker = GetComponent<CreateAIplayer>();
  const bool made = maker && maker->Createplayernow(what);
  if (maker) {
    const Vector3 p = GetTransform().Position();
    Debug::Log(what + "---- " + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
               "---obj " + GetGameObject().Name());
  }
  // Set even when no soldier was made, so a failed landing is not tried again. It also shuts out
  // damage in CheckHealth.
  Created = 1;
  Destroy(&GetGameObject(), 1.0f);
  // No soldier takes its place: it leaves the level's count.
  if (!made) Soldierhooks::EnemyNotMade("the soldier of " + GetGameObject().Name());
  // Online only the master client steers the soldiers.
  if (Menupage::IsMultiplayer && !RoomsService::Client().IsMasterClient()) return;
  // Walks a copy of the list, since a called method that adds or removes an agent would upset a
  // loop over the list itself.
  if (const UIcontrol* hud = UIcontrol::Obj.Get())
    for (const Handle<Component>& agent : std::vector<Handle<Component>>(hud->AllAIagents))
      if (Component* c = agent.Get()) c->CallMethod("SetSearchbehaviournow");
}

void AIplayerflycontroller::LandBeside(const Collider& building) {
  if (Created == 1) return;
  // Off the nearest side of its footprint, a step clear of the wall, on the ground there.
  const Bounds box = building.GetBounds();
  const Vector3 at = GetTransform().Position();
  const Vector3 lo = box.Min(), hi = box.Max();
  // Distances to the low x, high x, low z and high z sides. With x 0 to 20, z 0 to 40 and a
  // position of (17, 10) they are 17, 3, 10 and 30: side 1 wins and the foot is at x 21.5, z 10.
  // Equal distances keep the earlier side.
  const float toSide[4] = {at.x - lo.x, hi.x - at.x, at.z - lo.z, hi.z - at.z};
  int side = 0;
  for (int i = 1; i < 4; ++i)
    if (toSide[i] < toSide[side]) side = i;
  constexpr float kClear = 1.5f;
  Vector3 foot{Mathf::Clamp(at.x, lo.x, hi.x), lo.y, Mathf::Clamp(at.z, lo.z, hi.z)};
  if (side == 0) foot.x = lo.x - kClear;
  if (side == 1) foot.x = hi.x + kClear;
  if (side == 2) foot.z = lo.z - kClear;
  if (side == 3) foot.z = hi.z + kClear;
  NavMeshHit ground;
  // The navigation mesh may move the foot by up to 1.5; if it has no point that near, the computed
  // one stands.
  if (NavMesh::SamplePosition(foot, ground, kClear, NavMesh::AllAreas)) foot = ground.position;
  StopMotion();
  // Transform and body are both moved, and before Land, which reads the position.
  GetTransform().SetPosition(foot);
  if (Rigidbody* body = _Playerrigidbody.Get()) body->SetPosition(foot);
  Land(building.GetGameObject().Name());
}

void AIplayerflycontroller::CheckHealth(int Damagevalue) {
  if (IsDead || Created == 1) return;
  Debug::Log(GetGameObject().Name() + "  Damagevalue " + std::to_string(Damagevalue));
  // Reaching exactly 0 is a death: 30 health less 30 damage ends it. Later hits stop at IsDead, so
  // the kill is counted once.
  Health -= Damagevalue;
  if (Health > 0) return;
  Debug::Log("Ai Dead " + GetGameObject().Name());
  IsDead = true;
  CancelInvoke("MakeDownlean");
  CancelInvoke("MakeFly");
  if (GameObject* parachute = Parachuteobj.Get()) parachute->SetActive(false);
  if (Rigidbody* body = _Playerrigidbody.Get()) {
    body->SetConstraints(RigidbodyConstraints::None);
    body->SetDrag(0.0f);
  }
  if (Animator* anim = _AIplayeranim.Get()) anim->SetEnabled(false);
  // It stays where it died, with neither its collider nor its body.
  if (Collider* own = GetComponent<Collider>()) Destroy(own);
  if (Rigidbody* body = _Playerrigidbody.Get()) Destroy(body);
  Debug::Log(" KILLED A");
  ++UIcontrol::Noofenemieskilled;
  if (UIcontrol* hud = UIcontrol::Obj.Get()) {
    hud->Settarget();
    hud->CheckAliveCountfunc(nullptr);
  }
  // The next wave and the level's end are looked at after a death in the air as after
  // one on the ground.
  Soldierhooks::OnEnemyGone();
}

void AIplayerflycontroller::UpdateMe() {
  if (!Assignvaluesnow) return;
  Assignvaluesnow = false;
  _AIplayeranim = GetGameObject().GetComponentInChildren<Animator>(true);
  _Playerrigidbody = GetComponent<Rigidbody>();
  if (Transform* l = GetTransform().FindDeep("Leftpoint")) Leftpoint = &l->GetGameObject();
  if (Transform* r = GetTransform().FindDeep("Rightpoint")) Rightpoint = &r->GetGameObject();
  // Emptied first, so that running this again does not list parts twice. The search covers the
  // object itself, hence the test that leaves out the main body.
  _Allbodyparts.clear();
  for (Rigidbody* part : GetGameObject().GetComponentsInChildren<Rigidbody>(true))
    if (part != _Playerrigidbody.Get()) _Allbodyparts.emplace_back(part);
  if (Transform* pelvis = GetTransform().FindDeep("Pelvis"))
    if (Transform* parachute = pelvis->Find("parachute")) Parachuteobj = &parachute->GetGameObject();
}

// True makes the parts kinematic with their colliders off, false lets them move and collide. The
// tag is set either way.
void AIplayerflycontroller::RagdollstatusA(bool status) {
  for (const Handle<Rigidbody>& part : _Allbodyparts) {
    Rigidbody* p = part.Get();
    if (!p) continue;
    p->GetGameObject().SetTag("AIhitbox");
    p->SetIsKinematic(status);
    for (Collider* c : p->GetGameObject().GetComponents<Collider>()) c->SetEnabled(!status);
  }
}

void AIplayerflycontroller::Resetcharacter() {
  IsDead = false;
  if (GameObject* parachute = Parachuteobj.Get()) parachute->SetActive(false);
}

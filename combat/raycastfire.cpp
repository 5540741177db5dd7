/*
 * Casts projectilecount rays per shot from the object's position along its forward axis.
 * FireOneRay leaves each result in hit, which Bleed and ShowImpact read for the place and the
 * surface direction. The tag or layer of what was struck picks a single branch: a message, hit-box
 * damage or an impact effect. Start fills the effect pools that the impact branch searches, and
 * Update ends the shooting state that fire begins.
 */
#include "combat/raycastfire.h"

#include <string>

#include "combat/aiproperties.h"
#include "combat/finalbullet.h"
#include "combat/hitnames.h"
#include "combat/playercontroller.h"
#include "combat/uicontrol.h"
#include "menus/menupage.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/soldiers/hitbox.h"

using namespace engine;

namespace {

void Fill(std::vector<Handle<GameObject>>& pool, const Template& made, int count) {
  // An unset template leaves the pool empty; the searches then return null and ShowImpact does
  // nothing.
  if (!made.IsSet()) return;
  for (int i = 0; i < count; ++i) {
    GameObject* o = Templates::Instantiate(made.name, Vec3::Zero(), Quat::Identity());
    if (!o) return;
    o->SetActive(false);
    pool.emplace_back(o);
  }
}

// Turns an effect's up axis onto the surface normal: a floor with normal (0, 1, 0) leaves it
// unturned, an upright wall tips it over by 90 degrees.
Quaternion UpAlong(const Vector3& normal) { return Quat::FromToRotation(Vec3::Up(), normal); }

}  // namespace

void raycastfire::Start() {
  if (Menupage::IsMultiplayer) Damagevalue = 1;
  Fill(Allbulletshots, impactnormal, kEffectPool);
  Fill(Allbulletimpactparticle, impactnormalparticle, kEffectPool);
  if (const playercontroller* player = playercontroller::Obj.Get()) Damagevalue = player->Assignweapondamagevalue;
  _UIcontrolref = UIcontrol::Obj;
}

void raycastfire::Update() {
  // A timeval of zero means that no shooting state is running.
  if (!IsShooting || timeval == 0.0f) return;
  timeval += Time::DeltaTime();
  if (timeval > Maxtimeval) {
    IsShooting = false;
    timeval = 0.0f;
    playercontroller::Isshootingstopped = false;
  }
}

void raycastfire::fire() {
  for (int i = 0; i < projectilecount; ++i) FireOneRay();
  IsShooting = true;
  // Both start from the game clock: a shot at 20 s sets 20 and 21.5, and Update adds frame time
  // until the first passes the second. Another shot meanwhile starts the hold anew.
  timeval = Time::GameTime();
  Maxtimeval = Time::GameTime() + kShootingHold;
}

GameObject* raycastfire::Poolimpactobjs() const {
  for (const Handle<GameObject>& h : Allbulletshots)
    if (GameObject* o = h.Get(); o && !o->ActiveSelf()) return o;
  return nullptr;
}

GameObject* raycastfire::Poolimpactparticles() const {
  for (const Handle<GameObject>& h : Allbulletimpactparticle)
    if (GameObject* o = h.Get(); o && !o->ActiveSelf()) return o;
  return nullptr;
}

void raycastfire::FireOneRay() {
  const Vector3 forward = GetTransform().Forward();
  if (!Physics::Raycast(GetTransform().Position(), forward, hit, kRange)) return;
  Collider* collider = hit.collider.Get();
  Transform* struck = hit.GetTransform();
  if (!collider || !struck) return;
  GameObject& colliderObject = collider->GetGameObject();
  GameObject& struckObject = struck->GetGameObject();

  // A head is tested before the layers, so a head on a player layer takes this branch and not the
  // body's.
  if (colliderObject.CompareTag(Hitnames::Head)) {
    const Transform* parent = collider->GetTransform().Parent();
    Debug::Log((parent ? parent->Name() : std::string()) + "head :::: " + colliderObject.Tag());
    struckObject.SendMessageUpwards("CheckHeadShot", {}, SendMessageOptions::DontRequireReceiver);
    Bleed();
  } else if (colliderObject.Layer() == Hitnames::PlayerLayer2 || colliderObject.Layer() == Hitnames::PlayerLayer) {
    Debug::Log("layer :::: " + colliderObject.Name());
    struckObject.SendMessageUpwards("CheckHealth", Damagevalue, SendMessageOptions::DontRequireReceiver);
    // With the launcher in hand this fails, and the damage is left to the rocket's own collision
    // and blast.
    Bleed();
  } else if (struckObject.CompareTag(Hitnames::HitBox) && !CheckIsLauncher) {
    Bleed();
    // Recorded first: a kill that ends the level launches the last-kill bullet at once,
    // and that bullet measures its way to this soldier.
    RecordLastHit(*struck);
    soldiers::HitBox* box = struckObject.GetComponent<soldiers::HitBox>();
    // Asked before the damage, so that a killing hit is still reported and can count as a
    // headshot.
    const bool living = box && box->HasLivingSoldier();
    // A Damagevalue of 10 gives 2 * 10 = 20, before the box's damageMultiplier.
    const float damage = kHitBoxDamageScale * static_cast<float>(Damagevalue);
    if (box) box->ApplyDamage(damage, kHitBoxForce, forward, true, false);
    if (living) AIproperties::TellHit(box->Health(), damage * box->damageMultiplier);
    if (living && struckObject.Name() == Hitnames::NeckHead) CountHeadshot(*struck);
  } else if (struckObject.CompareTag(Hitnames::AIhitbox)) {
    Debug::Log("Hit shot...");
    Bleed();
    RecordLastHit(*struck);
    // A paratrooper answers with its own health check.
    struck->Root().GetGameObject().SendMessage("CheckHealth", Damagevalue, SendMessageOptions::DontRequireReceiver);
    if (struckObject.Name() == Hitnames::NeckHead) {
      Debug::Log("Head shot...");
      CountHeadshot(*struck);
    }
  } else if (struckObject.CompareTag(Hitnames::Untagged)) {
    ShowImpact(Poolimpactobjs());
    ShowImpact(Poolimpactparticles());
  }
}

void raycastfire::Bleed() const {
  if (BloodPart2.IsSet()) Templates::Instantiate(BloodPart2.name, hit.point, UpAlong(hit.normal));
}

void raycastfire::ShowImpact(GameObject* effect) const {
  if (!effect) return;  // all ten still showing: no effect this time
  // Once switched on it counts as taken: the pool searches pass over active objects.
  effect->SetActive(true);
  effect->GetTransform().SetPositionAndRotation(hit.point, UpAlong(hit.normal));
}

void raycastfire::RecordLastHit(Transform& struck) const {
  Finalbullet::Finalcharacterpos = struck.Root().Position();
}

void raycastfire::CountHeadshot(Transform& neck) const {
  if (const UIcontrol* hud = UIcontrol::Obj.Get())
    if (GameObject* badge = hud->Headshotobj.Get()) badge->SetActive(true);
  ++UIcontrol::Noofheadshots;
  // The same neck counts once.
  neck.GetGameObject().SetName(std::string(Hitnames::NeckHeadshot));
}

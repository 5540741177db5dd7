/*
 * Runs one flight in a fixed order: OnEnable prepares cameras and guns and schedules
 * Enablemovenow, FixedUpdate then drives the body and casts a ray ahead of it, and LateUpdate aims
 * the follow camera. A ray hit, a trigger contact or the time limit can end the flight. Each goes
 * through EndFlight, whose ended_ flag lets only the first one count, so the level is completed
 * once. Nothing here sets that flag back, so an instance serves a single flight.
 */
#include "combat/finalbullet.h"

#include <algorithm>

#include "combat/playercontroller.h"
#include "combat/poolmanager.h"
#include "combat/uicontrol.h"
#include "menus/upgradepage.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/soldiers/healthscript.h"
#include "platform/soldiers/hitbox.h"

using namespace engine;

namespace {

// Gives null both for an index outside the list and for an object that is gone, so callers need a
// single test.
template <class T>
T* At(const std::vector<Handle<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].Get();
}

void PlayOnce(AudioSource* source, const std::vector<const AudioClip*>& clips, size_t index) {
  if (source && index < clips.size() && clips[index]) source->PlayOneShot(clips[index]);
}

}  // namespace

void Finalbullet::OnEnable() {
  // The bullet leaves the player's view: it flies on its own from here.
  GetTransform().SetParent(nullptr, true);
  for (Camera* blank : {Maincamera.Get(), Weaponcamera.Get()})
    if (blank) blank->SetCullingMask(0);
  // Hides every gun first, then shows the chosen one; a gun number outside the list leaves them
  // all hidden.
  for (const Handle<GameObject>& gun : Allweapons)
    if (GameObject* g = gun.Get()) g->SetActive(false);
  if (GameObject* gun = At(Allweapons, Upgradepage::Gunindexvalue)) gun->SetActive(true);
  if (Animator* shrunk = At(Allanimators, 0)) shrunk->GetTransform().SetLocalScale(Vec3::Zero());
  if (Camera* follow = Followcamera.Get()) follow->SetFieldOfView(kNarrowFieldOfView);
  if (Rigidbody* body = Bulletobj.Get()) body->SetIsKinematic(false);
  Invoke("Enablemovenow", kStartDelay);
  // Half this distance caps the bullet's speed: a target 40 units away allows 20 units per second.
  // Without a player it keeps its preset 0 and the speed floor applies.
  if (const playercontroller* player = playercontroller::Obj.Get())
    distance = Vec3::Distance(player->GetTransform().Position(), Finalcharacterpos);
  PlayOnce(Source.Get(), Clips, 0);
}

void Finalbullet::Enablemovenow() { Movenow = true; }

void Finalbullet::FixedUpdate() {
  if (!Movenow) return;
  const float dt = Time::DeltaTime();
  if (Camera* follow = Followcamera.Get())
    follow->SetFieldOfView(
        Mathf::Clamp(follow->FieldOfView() + kFieldOfViewGain, kNarrowFieldOfView, kWideFieldOfView));
  if (GameObject* model = Bullettransform.Get()) model->GetTransform().Rotate(Vec3::Forward(), kSpin, Space::Self);
  // Only the flight stops here; the lines above go on widening the view after the hit until it
  // reaches its limit.
  if (ended_) return;

  flightSeconds_ += dt;
  if (flightSeconds_ > kMaxFlightSeconds) {
    Debug::Log("Final bullet met nothing");
    EndFlight();
    CompleteLevelLater();
    return;
  }
  const Vector3 forward = GetTransform().Forward();
  // Taken before speed rises below, so the ray matches the velocity set in this step. With a 0.02
  // s step, speed 20 travels 0.4 and the ray keeps its minimum of 0.5, while speed 50 travels 1.0
  // and the ray grows to that.
  const float travel = speed * dt;  // how far this step's velocity carries the bullet
  if (Rigidbody* body = Bulletobj.Get()) body->SetVelocity(forward * speed);
  // Never slower than the floor, also when the target stood (almost) at the player.
  speed = Mathf::Clamp(speed + kSpeedGain, kSpeedFloor, std::max(kSpeedFloor, distance * 0.5f));

  RaycastHit found;
  if (Physics::Raycast(GetTransform().Position(), forward, found, std::max(kRayLength, travel))) {
    hit = found;
    rayHit_ = true;
    if (Transform* struck = found.GetTransform()) {
      HandleHit(*struck, found.point);
      // It stops where it struck, not a step short of it.
      GetTransform().SetPosition(found.point);
    }
  }
}

void Finalbullet::OnTriggerEnter(Collider& other) {
  // A trigger contact counts only with a hit box, whereas the ray in FixedUpdate accepts whatever
  // it strikes.
  if (ended_ || !other.GetComponent<soldiers::HitBox>()) return;
  HandleHit(other.GetTransform(), rayHit_ ? hit.point : GetTransform().Position());
}

void Finalbullet::HandleHit(Transform& struck, const Vector3& point) {
  if (ended_) return;
  // Scenery has no hit box: nobody is pushed or killed then, but the flight still ends and the
  // level still completes.
  if (soldiers::HitBox* box = struck.GetGameObject().GetComponent<soldiers::HitBox>()) {
    box->AddForceVector(GetTransform().Forward() * kPush);
    if (soldiers::HealthScript* soldier = box->Health()) soldier->DeathCheck(false);
  }
  EndFlight();
  Lookcharacternow = true;
  Characterobj = &struck.GetGameObject();
  if (Poolmanager* pools = Poolmanager::Obj.Get()) {
    if (GameObject* impact = pools->GetPoolobject(Poolindex::Bullethit)) impact->GetTransform().SetPosition(point);
    PlayOnce(Source.Get(), Clips, 1);
  }
  CompleteLevelLater();
}

void Finalbullet::EndFlight() {
  ended_ = true;
  // The velocity is cleared while the body is still dynamic, then physics is told to stop moving
  // it.
  if (Rigidbody* body = Bulletobj.Get()) {
    body->SetVelocity(Vec3::Zero());
    body->SetIsKinematic(true);
  }
  if (GameObject* model = Bullettransform.Get()) model->SetActive(false);
}

void Finalbullet::CompleteLevelLater() {
  // The delayed call is scheduled on the HUD, not on the bullet, so it does not depend on this
  // object staying active.
  if (UIcontrol* hud = UIcontrol::Obj.Get()) hud->Invoke("ShowLevelComplete", kCompleteDelay);
}

void Finalbullet::LateUpdate() {
  Camera* follow = Followcamera.Get();
  if (!follow) return;
  // Falls back to the bullet's own position before a hit, or when the struck object no longer
  // exists.
  const GameObject* struck = Lookcharacternow ? Characterobj.Get() : nullptr;
  follow->GetTransform().LookAt(struck ? struck->GetTransform().Position() : GetTransform().Position());
}

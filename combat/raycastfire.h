#pragma once
// The player's gun barrel on the first-person camera: each shot asked of it by the gun in
// hand becomes instant rays along the camera's view, and what each ray hit decides what
// happens: a soldier's hit box takes damage (a neck counts a headshot, once), a
// paratrooper or another player's copy is told its damage, a head collider only bleeds,
// and walls and ground get a bullet hole from its own pools of ten. Its short shooting
// state slows the player and drives the camera hands.
#include <vector>

#include "platform/core/core.h"
#include "platform/physics/raycasthit.h"

class UIcontrol;

class raycastfire : public engine::Behaviour {
 public:
  static constexpr float kRange = 1000.0f;
  static constexpr float kShootingHold = 1.5f;  // seconds the shooting state outlasts a shot
  static constexpr int kEffectPool = 10;        // bullet holes, and impact particles
  static constexpr float kHitBoxDamageScale = 2.0f;
  static constexpr float kHitBoxForce = 50.0f;

  // A shot was fired within the last 1.5 s; there is one local shooter.
  static inline bool IsShooting = false;

  int projectilecount = 1;  // rays per shot, all along the view: no spread
  int Damagevalue = 10;     // per ray; the selected gun's on the first frame
  bool CheckIsLauncher = false;  // the launcher is in hand: soldier hit boxes ignore the rays
  engine::Template impactnormal;          // bullet hole
  engine::Template impactnormalparticle;  // impact particles
  engine::Template BloodPart2;            // removes itself
  std::vector<engine::Handle<engine::GameObject>> Allbulletshots, Allbulletimpactparticle;
  engine::Handle<UIcontrol> _UIcontrolref;
  float timeval = 0.0f;
  float Maxtimeval = 0.0f;
  engine::RaycastHit hit;  // the last hit

  static void RegisterMethods(engine::MethodTable& t) { t.Add("fire", &raycastfire::fire); }

  void Start() override;
  void Update() override;

  void fire();
  // The first switched-off bullet hole or impact particle; null while all ten show.
  engine::GameObject* Poolimpactobjs() const;
  engine::GameObject* Poolimpactparticles() const;

 private:
  void FireOneRay();
  void Bleed() const;
  void RecordLastHit(engine::Transform& struck) const;
  void CountHeadshot(engine::Transform& neck) const;
  void ShowImpact(engine::GameObject* effect) const;
};

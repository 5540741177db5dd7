#pragma once
// A soldier's gun: while its soldier fights an enemy in sight and faces it, it fires at
// its rate, each shot a spread of pooled bullets turned to the enemy, with a magazine
// and a reload. A ray from the muzzle first tries the falling player. Now and then,
// when the odds, the angle and the distance allow, the soldier throws a grenade instead.
#include <vector>

#include "platform/audio/audioclip.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"

namespace soldiers {

class GunScript : public engine::Behaviour {
 public:
  // ---- firing ----
  float fireRate = 3.0f;      // shots per second
  float spread = 2.0f;        // degrees off the aim, at most, for each bullet
  int pelletsPerShot = 1;
  int bulletsPerClip = 30;
  float reloadTime = 2.0f;
  engine::Handle<engine::GameObject> bulletSpawn;  // null: the soldier's chest
  engine::Handle<engine::GameObject> flashSpawn;   // null: the bullet spawn
  engine::Handle<engine::GameObject> Guneffects;   // muzzle effects shown while firing
  engine::Handle<engine::AudioSource> shotSource;
  const engine::AudioClip* shotClip = nullptr;
  int layerMask = engine::Physics::kDefaultRaycastLayers;
  std::string friendlyTag = "HitBox";

  // ---- what the game sets ----
  int Bullettypevalue = 0;            // pool of its bullets
  int flashPool = 12;                 // pool of its muzzle flashes
  float Applydamagevalue = 5.0f;      // damage of each bullet
  float Applydamagetoplayer = 0.5f;   // damage of the muzzle ray on the falling player
  bool IsAITeam = false;              // handed to each bullet
  bool isRocketLauncher = false;      // its bullets home on the enemy
  float rocketDetonationDistance = 2.0f;
  engine::Handle<engine::Component> _AIpropertiesref;  // the game's setup of this soldier

  // ---- grenades ----
  float timer = 30.0f;            // counts down while fighting; a throw is tried at 0
  float grenadeInterval = 30.0f;  // the count after each try
  float grenadeChance = 0.5f;
  float grenadeMinDistance = 8.0f;
  float grenadeMaxDistance = 30.0f;
  float grenadeMaxAngle = 30.0f;  // degrees between the facing and the enemy

  // ---- state ----
  bool M_canShoot = false;  // a shot happened
  bool runonce = false;     // online: the shot effect went out within the last second
  engine::Handle<engine::GameObject> bullet;  // the last bullet and flash taken
  engine::Handle<engine::GameObject> flash;

  static void RegisterMethods(engine::MethodTable& t) { t.Add("StopFire", &GunScript::StopFire); }

  void Start() override;
  void Update() override;

  void FireOneShot();
  // True when a grenade was thrown.
  bool FireOneGrenade();
  void StopFire() { runonce = false; }

  int AmmoInClip() const { return ammo_; }
  bool IsReloading() const { return reloading_; }
  int ShotsFired() const { return shots_; }

 private:
  engine::Vector3 Muzzle() const;

  int ammo_ = 0;
  bool reloading_ = false;
  double nextShot_ = 0.0;
  double reloadDone_ = 0.0;
  int shots_ = 0;
};

}  // namespace soldiers

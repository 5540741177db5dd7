#pragma once
// The first-person player of the ground phase: walks with the on-screen stick, jumps,
// carries the gun slots, takes damage and dies, throws grenades, takes the launcher in
// hand and drives the minimap camera. In solo play it is created switched off; the
// helicopter drop switches it on at the landing point.
#include <string>
#include <vector>

#include "combat/online/bodytrail.h"
#include "combat/online/hitclaims.h"
#include "platform/animation/animator.h"
#include "platform/audio/audioclip.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"
#include "platform/physics/charactercontroller.h"
#include "platform/rooms/networkview.h"
#include "platform/rooms/roomtypes.h"
#include "platform/rooms/rpccall.h"

class UIcontrol;
class Virtualjoystick;
class Gunshooter;

class playercontroller : public engine::Behaviour, public engine::RpcReceiver {
 public:
  static constexpr int kLauncherSlot = 15;
  static constexpr int kLauncherScopeSprite = 22;
  static constexpr int kHighestGunSlot = 15;  // the desktop keys step through 0..15
  static constexpr float kMapEdge = 38.0f;     // another player's icon lies at most this far on the minimap

  // ---- class-wide state ----
  static inline engine::Handle<playercontroller> Obj;  // the local player
  static inline bool IsReloading = false;               // a reload runs (set by the gun)
  static inline bool Isshootingstopped = false;         // the fire button was released

  // ---- scene references ----
  engine::Handle<engine::NetworkView> _photonview;  // online: mine on the owning client
  engine::Handle<engine::Component> TargeScript_obj;  // what the soldiers aim at on this body
  std::vector<engine::Handle<engine::GameObject>> Player_Model;  // one body per character
  engine::Handle<engine::GameObject> mycamera;   // the first-person camera
  engine::Handle<engine::GameObject> TPS_Char;   // the third-person body in use
  engine::Handle<engine::GameObject> reference;  // holds the camera's yaw; made when the player wakes
  engine::Handle<engine::GameObject> weaponRoot;  // its animator takes "grounded", "speed", "jump"
  engine::Handle<engine::Animator> Playercamanim;  // triggers "Shake", "Crouchmode", "Normalmode"
  engine::Handle<engine::Animator> Cameranim;      // the hands: float "Speed", bools "Shoot", "Kickback"
  engine::Handle<UIcontrol> _UIcontrolref;
  engine::Handle<Virtualjoystick> _Joystickinput;  // without it the player does not move
  // Gun slots by gun number; slot 15 is the launcher. Each slot has at least one child.
  std::vector<engine::Handle<engine::GameObject>> Allguns;
  std::vector<int> WeaponDamagevalues;  // damage per gun number
  int Assignweapondamagevalue = 0;
  engine::Handle<engine::GameObject> MapCamera, Mapset;
  engine::Handle<engine::GameObject> Grenadeset;        // the throwing hand
  engine::Handle<engine::GameObject> Grenadescriptref;  // switched on, it throws one grenade
  engine::Handle<engine::GameObject> Finalset;          // the last-kill bullet camera

  // ---- movement ----
  float jumpHeight = 2.0f;    // upward speed of a jump
  float jumpinterval = 1.5f;  // seconds between jumps, and after a landing
  float nextjump = 1.2f;
  float hitpoints = 100.0f;
  // What each gun number deals, by which another member's hits on a body here are held;
  // the scene sets it from its guns.
  using Gunhit = ::Gunhit;
  std::vector<Gunhit> WeaponHits;
  static constexpr int kGrenadeThrow = kHighestGunSlot + 1;  // how the others hear of a throw
  float stepinterval = 0.3f;
  float nextstep = 0.5f;
  float gravity = 20.0f;
  float speed = 4.0f;
  float runspeed = 8.0f;
  float dampTime = 2.0f;
  engine::Vector3 forward{0.0f, 0.0f, 1.0f};
  engine::Vector3 right{1.0f, 0.0f, 0.0f};
  engine::Vector3 moveDirection{0.0f};
  engine::Vector3 targetDirection{0.0f};
  bool isenabled = true;
  bool mb_AutoMove = false;  // automatic forward walking, an authoring option
  float _walkspeed = 6.0f;
  bool OnGround = false;     // the last contact was not water

  // ---- sound ----
  std::vector<const engine::AudioClip*> footSounds, Normalfootsounds, Waterfootsounds;
  std::vector<const engine::AudioClip*> Jumpsounds;  // element 0 plays on landing from a jump
  std::vector<const engine::AudioClip*> Hurtsounds;
  std::vector<const engine::AudioClip*> Grenadeclips;  // 0 at the throw's start, 1 after 0.5 s
  engine::Handle<engine::AudioSource> myAudioSource, Hurtsoundsource, Grenadesource;

  // ---- state ----
  bool Finalbulletnow = false;  // the last-kill bullet camera runs: no damage
  bool IsDead = false;
  // Dead, or about to be: online the owner's health reaches none a round trip before its
  // own death word comes back, and a shot meanwhile would be told after that word.
  bool Down() const { return IsDead || hitpoints <= 0.0f; }
  bool IsThrowingGrenade = false;
  float prevfovvalue = 0.0f;
  engine::Vector3 scalevalue{1.0f};
  bool IsLauncherenabled = false;
  // On a remote copy: the local player's object, and whether this copy's icon is placed
  // relative to it on the minimap.
  engine::Handle<engine::GameObject> Playerobj;
  bool CheckMapPoint = false;
  engine::RoomPlayer KickPlayer;  // the local network player, recorded at death

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Showguns", &playercontroller::Showguns);
    t.Add("ResetcamerFieldofview", &playercontroller::ResetcamerFieldofview);
    t.Add("Thrownow", &playercontroller::Thrownow);
    t.Add("PlayThrowsound", &playercontroller::PlayThrowsound);
    t.Add("CheckHealth", &playercontroller::CheckHealth);
    t.Add("DamagePlayer", &playercontroller::DamagePlayer);
  }
  static void RegisterRpcs(engine::RpcTable& t) {
    using Call = void (playercontroller::*)(const engine::RpcCall&);
    using engine::From;
    using engine::ToldTo;
    t.Add("DamageRpc", static_cast<Call>(&playercontroller::DamageRpc), From::Owner);
    // A claim moves every member's ledger alike: told to fewer, it counts nowhere.
    t.Add("HitPlayer_RPC", &playercontroller::HitPlayer_RPC, From::Claimant, ToldTo::EveryOther);
    t.Add("SetTextureDress", static_cast<Call>(&playercontroller::SetTextureDress), From::Owner);
  }
  const engine::RpcTable& RemoteCalls() const override { return engine::RpcTableOf<playercontroller>(); }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

  // The one entry for damage; ignored while dead or during the last-kill bullet camera.
  // On another player's copy online it is a hit told to that player's client.
  void DamagePlayer(float damage);
  void CheckHealth(int Damagevalue);
  // A bot's bullet, fired by `shooter`, hit this body: on another player's copy online, a
  // hit told in that bot's name.
  void DamagePlayerFromBot(float damage, const engine::GameObject* shooter);
  // "DamageRpc" (health after a hit[, the member whose hit it was]): what a body's owner
  // tells every copy, the only word a copy takes. A hit only lowers it.
  void DamageRpc(const engine::RpcCall& call);
  // "HitPlayer_RPC" (float damage[, the bot whose hit it was]): another member's hit on its
  // copy of this body, told to every member; the body's own client decides.
  void HitPlayer_RPC(const engine::RpcCall& call);
  // Decides the claims on this body that wait for their claimant's next places.
  void DecideWaiting();
  void DamageRpc(float M_hitpoints, int32_t by = 0);
  // "SetTextureDress": the owner's character, 0..5, shown on this copy.
  void SetTextureDress(const engine::RpcCall& call);
  void SetTextureDress(int numm);
  // Another player's copy in an online match.
  bool IsRemoteCopy() const { return !IsLocalCopy(); }
  // Player `actor`'s body here; null without one.
  static playercontroller* BodyOf(int32_t actor);
  // What this client saw of player `actor`'s body, for a claim of its.
  static HitClaims::Body ClaimantOf(int32_t actor);
  // Another player's copy fired gun number `gun` (kGrenadeThrow: threw a grenade).
  void HeardShot(int gun);
  // On another player's copy: where it has been seen go, and whether it came down. A
  // place and a call may arrive in one frame: the place is followed before either is used.
  const BodyTrail& Trail() const { return trail_; }
  void FollowPlace();
  // The local body is in the fight: its player came down from the flight (until then it
  // waits, rides or falls far from every other body, and takes no hits).
  bool InFight() const;
  // What the local player holds: a grenade being thrown, the launcher or its gun.
  int GunInHand() const;
  // One hit of gun number `gun`; null for a number the scene gave no values.
  const Gunhit* HitOf(int gun) const;

  void EnableGrenadeset();
  void EnableLauncher();
  void DisableLauncher();
  void Hidegun();
  void Showguns();
  void ResetcamerFieldofview();
  void Thrownow();
  void PlayThrowsound();
  void Enablefinalbulletnow();

  // The shooters on a gun slot or on its first child.
  static std::vector<Gunshooter*> ShootersOn(engine::GameObject* slot);

 private:
  // The copy this client steers: every copy in solo play.
  bool IsLocalCopy() const;
  engine::GameObject* Slot(int index) const;
  void SelectShooters(engine::GameObject* slot, bool takeScale);
  void ShowScope(int sprite) const;
  void DampWeaponSpeed(engine::Animator* weapon, float target, float stepTime);
  void Footstep();
  void ShowHealth() const;
  void PlaceRemoteIcon();
  void ShowModel(int index);  // index within Player_Model
  void SetDeadAnim();

  // The local body takes a hit, `by` the member whose claim it was (0: this client's own).
  void TakeHit(float damage, int32_t by);
  // On another player's copy: tells every member of this client's hit (`bot`: the view
  // of the bot of this client's whose hit it was).
  void ClaimHit(float damage, int32_t bot = 0);
  // "HitPlayer_RPC" in a bot's name: why it does not count (empty if it does).
  std::string BotClaim(const engine::RpcCall& call, int32_t bot, float damage, bool decides) const;

  // On another's copy: when this client last told its owner of a hit, and how soon the
  // owner's word of the death that hit dealt comes.
  static constexpr double kKillAnswerWithin = 5.0;
  double toldHitAt_ = -1.0e9;
  double diedAt_ = -1.0e18;  // when this client heard the body's death
  BodyTrail trail_;
  engine::Vector3 seenAt_{0.0f};
  bool placeSeen_ = false;

  engine::Handle<engine::CharacterController> controller_;
  float weaponSpeedVelocity_ = 0.0f;  // of the damped "speed" value
  bool throwSavedFov_ = false;        // this throw lowered the look camera's field of view
};

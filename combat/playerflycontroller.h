#pragma once
// The player's skydiving body. It rides in the helicopter, jumps (the HUD's jump
// button, the end of a 15 s countdown, or the helicopter passing z = -800), falls with
// lean poses steered by the skydive joystick, opens its parachute by key or when an
// obstacle other than open ground comes within 100 below, and on its first contact
// with anything off its own layer hands over to the first-person player, switched on
// 5 above it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audioclip.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/ui/text.h"

class Enableallgraphics;
class Flycontroljoystick;
class Virtualjoystick;
class playercontroller;

class Playerflycontroller : public engine::Behaviour {
 public:
  static constexpr int kOwnLayer = 27;            // the player's own layer: rays and contacts skip it
  static constexpr int kCountdown = 15;           // seconds before the jump happens by itself
  static constexpr float kAutoJumpZ = -800.0f;    // the helicopter past here: the jump happens
  static constexpr float kJumpForce = 300.0f;
  static constexpr float kFlyDelay = 1.5f;        // from the jump to the free fall
  static constexpr float kAirEffectDelay = 2.0f;
  static constexpr float kChopperStopDelay = 10.0f;
  static constexpr float kGraphicsHeight = 300.0f;  // below it the full scene shows
  static constexpr float kObstacleRay = 100.0f;     // an obstacle this near below opens the parachute
  static constexpr float kGroundRay = 5.0f;         // the ground this near below is reached
  static constexpr float kHandOverHeight = 5.0f;
  static constexpr float kOnlineHandOverHeight = 10.0f;
  static constexpr float kParachuteScale = 0.36f;
  static constexpr float kDeadZone = 0.15f;

  static inline engine::Handle<Playerflycontroller> Obj;
  static inline bool IsinFlight = false;  // from its first frame until the landing

  engine::Handle<engine::Animator> Playeranim, Cameraanimator;
  engine::Handle<engine::Rigidbody> Playerrigidbody;
  bool IsJumped = false;         // the jump has turned into free fall
  bool Isreachedground = false;  // landed; the soldiers' bullets wait for it
  int Flycount = 0;              // 0 in free fall, 1 once the parachute is open
  engine::Handle<engine::GameObject> prachuteobj;
  engine::Handle<engine::Renderer> Parachuterenderobj;
  std::vector<std::shared_ptr<engine::Material>> Allparachutemats;
  engine::Handle<engine::GameObject> Camfollowobj, Camerobj, Mapcamera;
  engine::Handle<engine::GameObject> Aireffect, Windobj;
  engine::Handle<Flycontroljoystick> _Joystick;
  int _layermaskval = ~0;
  engine::Handle<engine::AudioSource> _Thissource;  // the fall sound
  std::vector<const engine::AudioClip*> Clips;      // 0 normal fall, 1 head-down dive
  engine::Handle<engine::AudioSource> _Jumpsoundsource;
  std::vector<const engine::AudioClip*> Jumpsounds;
  const engine::AudioClip* Parachuteopendclip = nullptr;
  engine::Handle<engine::Text> _Autodivetext;
  int temptimercont = kCountdown;
  engine::Handle<engine::GameObject> Targetobj;
  engine::Handle<engine::GameObject> Targetfpsview;
  std::vector<engine::Handle<engine::GameObject>> Allguns;
  engine::Handle<engine::GameObject> Chopper;
  engine::Handle<Enableallgraphics> _Enableallgraphicsref;
  bool IsEnabledgraphics = false;
  engine::Handle<playercontroller> _playercontroller;
  // The ground stick the first-person player takes at the landing: the match handler's second.
  engine::Handle<Virtualjoystick> Groundjoystick;
  float vertical = 0.0f;
  float horizontal = 0.0f;
  float diff = kDeadZone;
  float dragvalue = 0.5f;
  bool Iscontinuenow = false;
  bool Isbooster = false;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Jumpnow", &Playerflycontroller::Jumpnow);
    t.Add("OpenParachute", &Playerflycontroller::OpenParachute);
    t.Add("CheckDivetext", &Playerflycontroller::CheckDivetext);
    t.Add("Flynow", &Playerflycontroller::Flynow);
    t.Add("Openaireffect", &Playerflycontroller::Openaireffect);
    t.Add("Movechopperfalse", &Playerflycontroller::Movechopperfalse);
    t.Add("Makeidlenow", &Playerflycontroller::Makeidlenow);
    t.Add("Makecontinuenow", &Playerflycontroller::Makecontinuenow);
    t.Add("Makecamstable", &Playerflycontroller::Makecamstable);
    t.Add("Setdirectionobj", &Playerflycontroller::Setdirectionobj);
  }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Starts the jump; a second call does nothing.
  void Jumpnow();
  void OpenParachute();
  void CheckDivetext();
  void Flynow();
  void Openaireffect();
  void Movechopperfalse();
  // Animation-event targets.
  void Makeidlenow();
  void Makecontinuenow();
  void Makecamstable() {}
  void Setdirectionobj(float /*value*/) {}

  bool HasJumped() const { return jumpStarted_; }
  bool HasHandedOver() const { return handedOver_; }
  bool Pose(const std::string& name) const;

 private:
  void ClearPoses();
  void SetPose(const std::string& name, bool on);
  void SetFallClip(int index);
  void Poses(float dt);
  void SteerParachute(float dt);
  void ReachGround();
  void HandOver(const std::string& what);

  std::map<std::string, bool> poses_;
  int fallClip_ = -1;
  bool jumpStarted_ = false;
  bool handedOver_ = false;
};

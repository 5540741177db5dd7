#pragma once
// The last-kill bullet camera. Switched on once per level by the player when the kill
// that reaches the level's target happens: the player's cameras blank, and a bullet
// flies from the player's view along the view direction, filmed by a follow camera that
// widens as the bullet speeds up. The first thing it meets ends the flight: a soldier's
// hit box is pushed and that soldier's death handled, the camera turns to what was hit,
// and the level-complete page follows 3 s later. The bullet always arrives: its ray
// covers each step's whole travel, its speed never drops below its floor, and a flight
// that meets nothing ends after a bounded time and completes the level all the same.
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audioclip.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"
#include "platform/physics/raycasthit.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

class Finalbullet : public engine::Behaviour {
 public:
  static constexpr float kStartDelay = 0.15f;     // before the bullet moves
  static constexpr float kSpeedFloor = 0.5f;      // units per second
  static constexpr float kSpeedGain = 0.5f;       // per physics step
  static constexpr float kRayLength = 0.5f;       // at least; longer when a step travels further
  static constexpr float kNarrowFieldOfView = 15.0f;
  static constexpr float kWideFieldOfView = 80.0f;
  static constexpr float kFieldOfViewGain = 0.5f;  // degrees per physics step
  static constexpr float kSpin = 50.0f;            // degrees per physics step about the flight axis
  static constexpr float kPush = 50.0f;            // on the hit box struck
  static constexpr float kCompleteDelay = 3.0f;
  // The hitscan reaches 1000 units; at the bullet's gain that far takes under 10 s.
  static constexpr float kMaxFlightSeconds = 12.0f;

  // Where the root of the last soldier or paratrooper the player's hitscan hit stood.
  static inline engine::Vector3 Finalcharacterpos{0.0f};

  engine::Handle<engine::Rigidbody> Bulletobj;         // the flying bullet (this object's body)
  engine::Handle<engine::GameObject> Bullettransform;  // the bullet model, spun in flight, hidden at the hit
  engine::Handle<engine::Camera> Maincamera, Weaponcamera;  // blanked while the bullet flies
  engine::Handle<engine::Camera> Followcamera;
  std::vector<engine::Handle<engine::GameObject>> Allweapons;  // bullet-camera gun models by gun number
  std::vector<engine::Handle<engine::Animator>> Allanimators;  // element 0's object is shrunk away
  std::vector<const engine::AudioClip*> Clips;                 // 0 at launch, 1 at the hit
  engine::Handle<engine::AudioSource> Source;
  float speed = kSpeedFloor;
  float distance = 0.0f;  // from the player to the target, at launch
  bool Movenow = false;
  bool Lookcharacternow = false;
  engine::Handle<engine::GameObject> Characterobj;  // what the bullet hit
  engine::RaycastHit hit;                           // the bullet's last ray-cast hit

  static void RegisterMethods(engine::MethodTable& t) { t.Add("Enablemovenow", &Finalbullet::Enablemovenow); }

  void OnEnable() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void Enablemovenow();

  // The flight has ended, at a hit or by running out of time.
  bool FlightEnded() const { return ended_; }
  float FlightSeconds() const { return flightSeconds_; }

 private:
  void HandleHit(engine::Transform& struck, const engine::Vector3& point);
  void EndFlight();
  void CompleteLevelLater();

  bool ended_ = false;
  bool rayHit_ = false;  // `hit` holds a real hit
  float flightSeconds_ = 0.0f;
};

#pragma once
// A falling AI paratrooper: it switches between two falling poses on random timers,
// opens its parachute low above the ground, steers away from buildings and on its
// first contact with the ground asks its CreateAIplayer for the soldier that takes its
// place. Shot in the air it dies there, and its kill counts.
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/core.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

class AIplayerflycontroller : public engine::Behaviour {
 public:
  enum class AIanimstate { Fly = 0, Downlean = 1, Parachute = 2, None = 3, Createplayer = 4 };

  static constexpr int kOwnLayer = 27;       // the player's layer: never a landing
  static constexpr int kBuildingLayer = 31;  // buildings to steer away from
  static constexpr float kParachuteHeight = 100.0f;
  static constexpr float kParachuteScale = 2.0f;
  // Held this still this long, wherever it is, it has landed there.
  static constexpr float kRestSpeed = 0.5f;
  static constexpr float kRestSeconds = 2.0f;
  // The area paratroopers are kept in.
  static constexpr float kMinX = -1100.0f, kMaxX = 2000.0f, kMinZ = -940.0f, kMaxZ = 650.0f;

  engine::Handle<engine::Animator> _AIplayeranim;
  engine::Handle<engine::Rigidbody> _Playerrigidbody;
  engine::Handle<engine::GameObject> Parachuteobj;
  engine::Handle<engine::GameObject> Leftpoint, Rightpoint;
  int _Layermaskval = ~0;
  AIanimstate _Playeranimatestate = AIanimstate::Fly;
  AIanimstate _Prevstate = AIanimstate::None;
  std::vector<engine::Handle<engine::Rigidbody>> _Allbodyparts;
  std::vector<std::shared_ptr<engine::Material>> Allparachutemats;
  engine::Handle<engine::Renderer> Parchutematobj;
  int Created = 0;
  int Health = 100;
  bool IsDead = false;
  bool Assignvaluesnow = false;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("CheckHealth", &AIplayerflycontroller::CheckHealth);
    t.Add("MakeDownlean", &AIplayerflycontroller::MakeDownlean);
    t.Add("MakeFly", &AIplayerflycontroller::MakeFly);
  }

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Damage in the air: the player's hitscan and a rocket's direct hit. Once its soldier
  // stands, the paratrooper is only what is left of the jump and takes none.
  void CheckHealth(int Damagevalue);
  void MakeDownlean();
  void MakeFly();

  // Authoring helpers.
  void UpdateMe();
  void RagdollstatusA(bool status);
  void Resetcharacter();
  void Ragdollstatus(bool /*status*/) {}

  // The entry actions of each state have run this many times (a state change runs them once).
  int EntryCount() const { return entries_; }

  // The object is part of a paratrooper (its body or a body part).
  static bool IsParatrooper(const engine::GameObject& o);

 private:
  void Enter(AIanimstate state);
  void Land(const std::string& what);
  // Come to rest on a building: no way leads up there and a soldier far in from the edge
  // shows to nobody on the ground, so it lands at the building's foot instead.
  void LandBeside(const engine::Collider& building);
  void StopMotion();

  int entries_ = 0;
  float still_ = 0.0f;  // seconds held still
};

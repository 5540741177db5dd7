#pragma once
// The helicopter: it flies along its forward axis and drops AI paratroopers one by one,
// 1 to 1.25 s apart, in waves of at most 15, their teams alternating. Paratroopers the
// first wave cannot take wait for later waves, which the soldiers' deaths ask for. A
// later wave adds to the drops still to come and never starts a second drop chain.
#include <vector>

#include "platform/core/core.h"

class CreateAIfromchopper : public engine::Behaviour {
 public:
  static constexpr int kWaveSize = 15;
  static constexpr int kParatrooperKinds = 6;  // "InitialCharacter1" .. "InitialCharacter6"

  static inline engine::Handle<CreateAIfromchopper> Obj;

  std::vector<engine::Handle<engine::GameObject>> Points;         // jump points
  std::vector<engine::Handle<engine::GameObject>> Charactersfly;  // the player's models, by character
  int Noofplayerstoinstantiate = 10;    // still to drop in this wave
  int Playerstogerneratefornextwave = 0;
  std::vector<engine::Handle<engine::GameObject>> Parchute_Aiplayer;  // every paratrooper dropped
  int SequenceNum = 0;
  int count = 1;          // team of the next paratrooper: 1 or 2
  float Speed = 2.0f;     // distance per physics step while moving
  bool Movechopper = false;
  engine::Vector3 Initilpos{0.0f};
  // The speeds the helicopter takes for a wave and after the player jumps.
  float Wavespeed = 2.0f;
  float Leavingspeed = 8.0f;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("CreateAIplayersNow", &CreateAIfromchopper::CreateAIplayersNow);
  }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void CreateAIplayersNow();
  void ResetChopperForMorePlayers();

  // Drops are on their way: one is due.
  bool IsDropping() const;

 private:
  engine::Transform* NextJumpPoint();
};

#pragma once
// The skydive's trailing camera: it trails a point behind the falling body, faster as
// the body falls faster, and keeps looking at the body.
#include "platform/core/core.h"
#include "platform/physics/rigidbody.h"

class Playerflycontroller;

class Followplayercharacter : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> Followobj;
  engine::Handle<engine::GameObject> Lookobj;
  engine::Handle<engine::Rigidbody> Playerrigidbody;
  engine::Handle<Playerflycontroller> _playerflycontroller;
  float speed = 5.0f;

  void LateUpdate() override;
};

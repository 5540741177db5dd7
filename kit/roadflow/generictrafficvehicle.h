#pragma once
// A pooled traffic car as the density slots see it: its impostor speed settings, the
// wait counter that makes it yield, and the hooks of the concrete car kinds.
#include <string>

#include "kit/roadflow/genericobject.h"
#include "platform/input/input.h"

namespace QVX::Roadflow {

class TrafficVehiclePath;

class GenericTrafficVehicle : public GenericObject {
 public:
  float impostorMaxSpeed = 20.0f;
  float impostorAceleration = 1.0f;
  float impostorDeceleration = 4.0f;
  float maxDistanceBeforeEnableSuperBrake = 5.5f;
  float timeBeforeContinueInTheSpline = 1.0f;  // seconds of wait per detection
  float offsetToFaceNormals = 0.0f;
  bool speedControledByKeys = false;
  int keysInDecreasingSpeed = 2;  // not read
  engine::KeyCode keyToIncreaseAcceleration = engine::KeyCode::W;
  engine::KeyCode keyToDecreaseAcceleration = engine::KeyCode::S;
  engine::KeyCode keyToIncreaseMaxSpeed = engine::KeyCode::M;
  engine::KeyCode keyToDecreaseMaxSpeed = engine::KeyCode::N;

  bool canBeEnabled = false;
  engine::Handle<TrafficVehiclePath> linkedTrafficVehiclePath;
  float actualImpostorSpeed = 0.0f;
  float actualImpostorAcceleration = 0.0f;
  float canotBeMovedBySplineCounter = 1.0f;
  engine::Vector3 moveDirection{0.0f};
  engine::Handle<engine::GameObject> lastDetectedThing;  // its transform in the kit's terms
  engine::Handle<engine::GameObject> AITarget;
  float totalDistanceToNextTarget = 0.0f;

  void Awake() override { AwakeExtended(); }
  void OnEnable() override;
  void OnDisable() override { OnDisableExtended(); }
  void OnDestroy() override { WakeSlot(); }
  void Update() override;
  void OnTriggerStay(engine::Collider& other) override { OnTriggerStayExtended(other); }
  // A killer object's hit reaches ReceiveHitExtended first; every contact then goes on
  // to OnCollisionEnterExtended.
  void OnCollisionEnter(const engine::Collision& collision) override;

  bool CanBeEnabled() override { return canBeEnabled; }
  void Resurrect(const std::string& /*zone*/) override {
    forceImpostorStoppedIfExists = false;
    ResurrectExtended();
  }
  virtual bool GetSplineMovementAllowed() { return !forceImpostorStoppedIfExists; }
  virtual void AwakeExtended() {}
  virtual void OnEnableExtended() {}
  virtual void OnDisableExtended() {}
  virtual void UpdateExtended() {}
  virtual void OnTriggerStayExtended(engine::Collider& /*other*/) {}
  virtual void OnCollisionEnterExtended(const engine::Collision& /*collision*/) {}
  virtual void ResurrectExtended() {}
  virtual void ReceiveHitExtended(const engine::Vector3& /*origin*/, const engine::Vector3& /*direction*/,
                                  float /*damage*/, float /*speed*/) {}
  virtual bool GetSpecialNoMovementState() { return false; }
  virtual void MakeItReal(const std::string& /*zone*/) {}

  float GetDistanceToNextTarget() const;
  // The slot that holds this car steps it again (it skips a switched-off car).
  void WakeSlot();
  float TotalDistanceToNextTarget() const { return totalDistanceToNextTarget; }
  bool CanBeMovedBySpline() const { return canotBeMovedBySplineCounter <= 0.0f; }
  void ReceiveHit(const engine::Vector3& origin, const engine::Vector3& direction, float damage, float speed) {
    ReceiveHitExtended(origin, direction, damage, speed);
  }
};

}  // namespace QVX::Roadflow

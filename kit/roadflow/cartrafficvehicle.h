#pragma once
// A traffic car with two bodies: the impostor that the density slots slide along the
// road, and an optional real body under a car controller. Contacts in the impostor's
// trigger make it yield; a driven car or a killer object makes it real, or, without a
// real body, leaves its impostor body loose and stopped.
#include <string>

#include "kit/roadflow/generictrafficvehicle.h"

namespace QVX::Garage {
class CarController;
}

namespace QVX::Roadflow {

class CarTrafficVehicle : public GenericTrafficVehicle {
 public:
  float firstDetectionTime = 2.0f;  // contacts only update the target until it runs out

  engine::Handle<engine::GameObject> Real;
  engine::Handle<QVX::Garage::CarController> carController;
  engine::Handle<engine::GameObject> Impostor;
  engine::Handle<engine::GameObject> ImpostorCarBody;

  void AwakeExtended() override;
  void OnEnableExtended() override;
  void UpdateExtended() override;
  void OnTriggerStayExtended(engine::Collider& other) override;
  bool GetSplineMovementAllowed() override;
  void MakeItReal(const std::string& zone) override;

  bool GetRealActive() const;
  void SetCannotBeMovedBySplineCounterByAngle(float angle);

 private:
  void SetImpostorKinematicTrigger();
};

}  // namespace QVX::Roadflow

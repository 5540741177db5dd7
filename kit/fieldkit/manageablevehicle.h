#pragma once
// A vehicle the hero can enter. It has two bodies: "Real", the driven vehicle with its
// controller, and "Impostor", the cheap body that stands for it while nobody drives;
// exactly one of them is active. Swapping copies the pose (and, but for motorbikes,
// the motion) from the body that was active to the other.
#include <string>

#include "kit/foundations/genericmanageablevehicle.h"

namespace QVX::Armory {
class GenericDecoy;
}
namespace QVX::Generic {
class GenericVehicleController;
}

namespace QVX::Fieldkit {

class VehicleMainCharacterPositionHandler;

class ManageableVehicle : public QVX::Generic::GenericManageableVehicle {
 public:
  enum class VehicleType { car = 0, motorbike = 1, copter = 2, plane = 3, boat = 4, submarine = 5, tank = 6, drone = 7 };
  static constexpr float EXIT_SIDE_DISTANCE = 4.0f;    // beside the vehicle when no exit point is free
  static constexpr float EXIT_HEIGHT_NO_POINTS = 2.0f;  // ...and this much higher when it has no exit points
  static constexpr float HERO_CLEARANCE_HEIGHT = 1.0f;  // where the hero's body is tested for room
  static constexpr float HERO_CLEARANCE_RADIUS = 0.4f;

  VehicleType vehicleType = VehicleType::car;
  bool isATrafficVehicle = false;
  float probabilityToBeARunner = 50.0f;  // percent
  bool vehicleCanRun = true;             // the runner draw's answer
  engine::Handle<engine::GameObject> Real, Impostor;
  engine::Handle<VehicleMainCharacterPositionHandler> actualVehicleMainCharacterPositionHandler;
  engine::Handle<QVX::Armory::GenericDecoy> actualVehicleDecoy;

  void Start() final;

  virtual void StartExtended() {}
  virtual void SetInsideVehicleExtended(bool /*inside*/, const std::string& /*zone*/) {}
  // A hit on the vehicle's body; only the traffic flavour reacts.
  virtual void ReceiveHit(const engine::Vector3& /*origin*/, const engine::Vector3& /*direction*/, float /*damage*/,
                          float /*speed*/, const std::string& /*zone*/) {}

  // `zone` names the caller, for log lines only.
  void SetInsideVehicle(bool inside, const std::string& zone);
  QVX::Generic::GenericVehicleController* GetVehicleController() const;
  // Where the hero is put when he leaves: the first free exit point by index; else beside
  // the exit points' owner; with no exit points beside the Real body and a little higher.
  // A fall-back spot taken by something solid gives way to the next one, the last being
  // the top of the vehicle itself.
  engine::Vector3 GetAvailablePosition() const;

 private:
  bool HasRoomForTheHero(const engine::Vector3& position) const;
  engine::Vector3 TopOfTheVehicle() const;
};

}  // namespace QVX::Fieldkit

#pragma once
// The scene's one vehicle handler: whether the hero is inside a vehicle, the swap of the
// hero for the vehicle (hero hidden, follow camera on) and back, and the HUD's button
// groups. The player enters with the HUD's "EnterVehicleButton" (shown while a vehicle
// is near), leaves with "LeaveVehicleButton" of the car and air groups, and toggles with
// the action key on a keyboard; a request with no vehicle near does nothing.
#include <string>

#include "platform/core/core.h"
#include "platform/input/keycode.h"

namespace QVX::Armory {
class MainCharacter;
class MainHUD;
}  // namespace QVX::Armory
namespace QVX::Generic {
class GenericVehicleCamera;
}

namespace QVX::Fieldkit {

class ManageableVehicle;

class VehicleHandler : public engine::Behaviour {
 public:
  static engine::Handle<VehicleHandler> Singleton;
  static constexpr float LAST_VEHICLE_SIDE_DISTANCE = 9.0f;
  static constexpr float CAMERA_SNAP_TIME = 9999.0f;
  static constexpr const char* ENTER_BUTTON = "EnterVehicleButton";
  static constexpr const char* LEAVE_BUTTON = "LeaveVehicleButton";

  bool superSpeedCars = true;
  bool insideVehicle = false;
  engine::Handle<ManageableVehicle> lastVehicleNear;  // the vehicle at hand, or the one driven
  engine::Handle<ManageableVehicle> lastUsedVehicle;  // the last vehicle at hand
  engine::Handle<QVX::Generic::GenericVehicleCamera> VehicleCamera;
  engine::Handle<engine::GameObject> EnterVehicleButton;
  bool forceToLeaveVehicleThisFrameWithoutNoRepositioning = false;
  engine::KeyCode enterOrLeaveKeyCode = engine::KeyCode::F;  // when the scene has no key manager

  bool InsideVehicle() const { return insideVehicle; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void NewVehicleNear(ManageableVehicle* vehicle);
  void LeaveVehicleNear();
  engine::Vector3 LastVehiclePosition() const;
  bool CheckIfWeHaveToLeaveThisVehicle(const ManageableVehicle* vehicle);

  // Puts the hero there, his body too.
  static void PutMainCharacterAt(QVX::Armory::MainCharacter& hero, const engine::Vector3& position);

 private:
  bool PlayerWantsToEnterOrLeave() const;
  void Toggle(QVX::Armory::MainCharacter& hero, QVX::Armory::MainHUD& hud, bool forced);
  void FollowTheVehicleWeAreIn(QVX::Armory::MainCharacter& hero, QVX::Armory::MainHUD& hud);
  void ShowHero(QVX::Armory::MainCharacter& hero, QVX::Armory::MainHUD& hud, bool shown);
  void UpdateButtonGroups(QVX::Armory::MainHUD& hud);

  engine::Vector3 lastDrivenPosition_{0.0f};  // where the driven vehicle was last seen
};

}  // namespace QVX::Fieldkit

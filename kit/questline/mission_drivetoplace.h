#pragma once
// Drive to a place in a vehicle of an allowed kind: the target shows only while the
// hero drives such a vehicle, the distance left counts down, and arriving within
// ARRIVAL_DISTANCE finishes the mission. Time spent in a vehicle of the wrong kind
// fails the mission once the hero is back on foot.
#include "kit/questline/genericmission.h"

namespace QVX::Questline {

class Mission_DriveToPlace : public GenericMission {
 public:
  enum class cOwnState { driving = 0, finishing = 1 };
  static constexpr float ARRIVAL_DISTANCE = 4.0f;
  static constexpr float WRONG_VEHICLE_TIME = 1.0f;  // in a wrong vehicle for longer fails on foot
  static constexpr float ON_FOOT_TEXT_TIME = 2.0f;
  static constexpr float DRIVING_TEXT_TIME = 1.0f;

  engine::Handle<engine::GameObject> placeToGo;  // carries a minimap indicator
  bool weCanUseACar = false;
  bool weCanUseAnHelicopter = false;
  bool weCanUseABike = false;
  bool weCanUseAPlane = false;
  float timeDrivingBeforeFinishing = 60.0f;  // not used
  bool weNeedAPlane = true;                  // not used
  cOwnState ownState = cOwnState::driving;
  float counterDriving = 0.0f;  // seconds in a vehicle of the wrong kind
  float counterBeforeRealFinish = 0.0f;

  void LoadGenericSpecifics() override;
  void Reset() override;
  void DoWorkingThings() override;

 private:
  void ShowPlaceToGo(bool shown);
  void ShowPlaceToGoIndicator(bool shown);
};

}  // namespace QVX::Questline

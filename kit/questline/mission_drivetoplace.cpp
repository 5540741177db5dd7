/*
 * Looks at the hero's vehicle on each working frame and takes one of three ways: on foot, in an
 * allowed vehicle or in a wrong one. The wrong way gathers time in counterDriving, which the
 * on-foot way judges and clears. The allowed way measures the distance to the place and calls
 * Finish on arrival. The texts are skipped when there is no HUD.
 */
#include "kit/questline/mission_drivetoplace.h"

#include <cmath>

#include "kit/combat/mainhud.h"
#include "kit/fieldkit/minimapindicator.h"
#include "kit/foundations/genericmaincharacter.h"

namespace QVX::Questline {

using QVX::Generic::GenericMainCharacter;
using Kind = GenericMainCharacter::cControllableType;

void Mission_DriveToPlace::LoadGenericSpecifics() { ShowPlaceToGoIndicator(false); }

void Mission_DriveToPlace::Reset() {
  counterBeforeRealFinish = 0.0f;
  // The place stays hidden until DoWorkingThings meets an allowed vehicle.
  ShowPlaceToGo(false);
  ownState = cOwnState::driving;
}

void Mission_DriveToPlace::ShowPlaceToGoIndicator(bool shown) {
  if (engine::GameObject* target = placeToGo.Get())
    if (auto* indicator = target->GetComponent<QVX::Fieldkit::MiniMapIndicator>()) indicator->isActive = shown;
}

void Mission_DriveToPlace::ShowPlaceToGo(bool shown) {
  if (engine::GameObject* target = placeToGo.Get()) target->SetActive(shown);
  ShowPlaceToGoIndicator(shown);
}

void Mission_DriveToPlace::DoWorkingThings() {
  if (ownState != cOwnState::driving) return;
  GenericMainCharacter* driver = GenericMainCharacter::GenericSingleton.Get();
  if (!driver) return;
  QVX::Armory::MainHUD* hud = QVX::Armory::MainHUD::Singleton.Get();
  auto show = [hud](const std::string& text, float seconds) {
    if (hud) hud->ShowMissionMinimalInformationText(text, seconds);
  };
  const Kind kind = driver->controllableType;
  if (kind == Kind::human) {
    // Wrong time adds up across vehicles until the hero is on foot. Two wrong rides of 0.6 seconds
    // without a step on foot between them make 1.2 and fail the mission; a single one is forgotten
    // here.
    if (counterDriving > WRONG_VEHICLE_TIME) {
      show("You need to drive more time", ON_FOOT_TEXT_TIME);
      ShowPlaceToGo(false);
      Fail();
    } else {
      show("Take a car", ON_FOOT_TEXT_TIME);
    }
    counterDriving = 0.0f;
    return;
  }
  // The type tells land from air and no more, so the car and bike flags both admit any land
  // vehicle, and the plane and helicopter flags any air one.
  const bool allowed = ((weCanUseACar || weCanUseABike) && kind == Kind::land) ||
                       ((weCanUseAPlane || weCanUseAnHelicopter) && kind == Kind::air);
  ShowPlaceToGo(allowed);
  if (allowed) {
    engine::GameObject* target = placeToGo.Get();
    if (!target) return;
    const engine::Vector3 from = driver->GetTransform().Position();
    const engine::Vector3 to = target->GetTransform().Position();
    // Height is left out: a plane 50 above the place and 3 to the side is at distance 3, which is
    // under 4 and counts as arrived.
    const double d = std::hypot(static_cast<double>(to.x) - from.x, static_cast<double>(to.z) - from.z);
    // The cap keeps the conversion to an integer in range, and fmin also turns a NaN distance into
    // the cap. Fractions are cut, so 12.9 shows as 12.
    show(std::to_string(static_cast<long long>(std::trunc(std::fmin(d, 1e15)))) + " yards left", DRIVING_TEXT_TIME);
    if (d < ARRIVAL_DISTANCE) {
      ShowPlaceToGo(false);
      // ownState stays at driving; the run ends because the base state leaves working, after which
      // Update no longer calls this method.
      Finish();
    }
    return;
  }
  // Each applies in turn; the last one shown is the one that stays.
  if (weCanUseACar) show("This is not a car", DRIVING_TEXT_TIME);
  if (weCanUseABike) show("This is not a bike", DRIVING_TEXT_TIME);
  if (weCanUseAPlane) show("This is not a plane", DRIVING_TEXT_TIME);
  if (weCanUseAnHelicopter) show("This is not an helicopter", DRIVING_TEXT_TIME);
  counterDriving += engine::Time::DeltaTime();
}

}  // namespace QVX::Questline

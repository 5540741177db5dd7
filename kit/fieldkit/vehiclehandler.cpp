/*
 * Runs the hero's entering and leaving of vehicles as a small state machine around insideVehicle.
 * Triggers report the vehicle at hand through lastVehicleNear; Update first checks that the driven
 * vehicle still exists, then handles a request or a forced exit, then refreshes the buttons.
 * lastUsedVehicle keeps the vehicle known when a trigger exit clears lastVehicleNear during a
 * drive. A forced exit needs the caller to place the hero, since Toggle then leaves his position
 * alone.
 */
#include "kit/fieldkit/vehiclehandler.h"

#include "kit/combat/maincharacter.h"
#include "kit/combat/mainhud.h"
#include "kit/fieldkit/manageablevehicle.h"
#include "kit/foundations/basicdefines.h"
#include "kit/foundations/genericobjectbase.h"
#include "kit/foundations/genericvehiclecamera.h"
#include "kit/foundations/genericvehiclecontroller.h"
#include "kit/foundations/keyactionmanager.h"
#include "platform/input/input.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"

namespace QVX::Fieldkit {

using engine::GameObject;
using QVX::Armory::MainCharacter;
using QVX::Armory::MainHUD;
using QVX::Generic::GenericVehicleCamera;
using QVX::Generic::GenericVehicleController;
using VehicleType = ManageableVehicle::VehicleType;

engine::Handle<VehicleHandler> VehicleHandler::Singleton;

void VehicleHandler::Awake() {
  Singleton.Reset(this);
  // Children of an object being woken may not be active in the hierarchy yet: their own flag tells.
  for (GenericVehicleCamera* camera : GetGameObject().GetComponentsInChildren<GenericVehicleCamera>(true))
    if (camera->GetGameObject().ActiveSelf()) {
      VehicleCamera.Reset(camera);
      break;
    }
  if (GenericVehicleCamera* camera = VehicleCamera.Get())
    camera->GetGameObject().SetActive(false);
  else
    engine::Debug::LogWarning("WARNING: There is no VehicleCamera as a child");
}

void VehicleHandler::OnDestroy() {
  // A handler that has since taken over the singleton must not be cleared by an older one going
  // away.
  if (Singleton == this) Singleton.Reset();
}

void VehicleHandler::Update() {
  MainCharacter* hero = MainCharacter::Singleton.Get();
  MainHUD* hud = MainHUD::Singleton.Get();
  GameObject* onFoot = hud ? hud->PlayerButtons.Get() : nullptr;
  if (!hero || !onFoot) return;
  engine::Transform* enter = onFoot->GetTransform().FindDeep(ENTER_BUTTON);
  EnterVehicleButton.Reset(enter ? &enter->GetGameObject() : nullptr);

  // This runs before any toggle: it restores a lost lastVehicleNear, or ends the drive when the
  // vehicle is gone, so the lines below work with a settled state.
  if (insideVehicle)
    FollowTheVehicleWeAreIn(*hero, *hud);
  else if (lastVehicleNear && !lastVehicleNear->GetGameObject().ActiveInHierarchy())
    lastVehicleNear.Reset();  // taken away while the hero stood at it: switching off raises no trigger exit
  const bool forced = insideVehicle && forceToLeaveVehicleThisFrameWithoutNoRepositioning;
  // The dead do not get in, and a driver who dies is put out beside his vehicle.
  const bool dead = hero->GetDeadState();
  // A dead driver requests an exit by himself; Toggle clears insideVehicle, so the request does
  // not repeat on the next frame.
  const bool request = insideVehicle ? dead || PlayerWantsToEnterOrLeave() : !dead && PlayerWantsToEnterOrLeave();
  if ((request || forced) && lastVehicleNear) Toggle(*hero, *hud, forced);
  UpdateButtonGroups(*hud);

  // Remembered after the toggle, and an empty handle is not copied, so the last vehicle survives
  // both an exit and a trigger exit.
  if (lastVehicleNear) lastUsedVehicle = lastVehicleNear;
  if (ManageableVehicle* used = lastUsedVehicle.Get())
    if (auto* working = used->GetComponent<QVX::Generic::GenericObjectBase>())
      working->temporalInfiniteWorkingDistance = true;
  // The flag is valid for one pass only; left set, it would throw the hero out of the next vehicle
  // he enters.
  forceToLeaveVehicleThisFrameWithoutNoRepositioning = false;
}

bool VehicleHandler::PlayerWantsToEnterOrLeave() const {
  using QVX::Generic::KeyActionManager;
  if (engine::Input::GetKeyDown(KeyActionManager::KeyOr(&KeyActionManager::actionKey, enterOrLeaveKeyCode)))
    return true;
  // Only the button that fits the current state counts, so releasing the enter button cannot also
  // trigger an exit.
  return engine::VirtualInput::GetButtonUp(insideVehicle ? LEAVE_BUTTON : ENTER_BUTTON);
}

void VehicleHandler::Toggle(MainCharacter& hero, MainHUD& hud, bool forced) {
  ManageableVehicle& vehicle = *lastVehicleNear;
  // Flipped first: everything below reads insideVehicle as the new state.
  insideVehicle = !insideVehicle;
  vehicle.SetInsideVehicle(insideVehicle, "weWantToEnterOrLeaveVehicle");
  GenericVehicleController* controller = vehicle.GetVehicleController();
  if (controller) controller->useSuperEasySettings = superSpeedCars;
  if (GenericVehicleCamera* camera = VehicleCamera.Get()) camera->vehicleController.Reset(controller);
  ShowHero(hero, hud, !insideVehicle);
  if (insideVehicle) {
    // Recorded at once, so that a vehicle lost before the next follow pass still leaves a place to
    // put the hero.
    if (GameObject* real = vehicle.Real.Get()) lastDrivenPosition_ = real->GetTransform().Position();
    return;
  }
  // In a forced exit the hero has already been placed, and the vehicle may since have been moved
  // out of the world, so its exit points are not asked.
  if (!forced) {
    hero.RepositionatePlayerDisabledThisFrame();
    PutMainCharacterAt(hero, vehicle.GetAvailablePosition());
  }
  // The hero must be reported near a vehicle again before he can enter one.
  lastVehicleNear.Reset();
}

void VehicleHandler::FollowTheVehicleWeAreIn(MainCharacter& hero, MainHUD& hud) {
  // LeaveVehicleNear clears the handle even during a drive; without this the driver would have no
  // vehicle to leave.
  if (!lastVehicleNear) lastVehicleNear = lastUsedVehicle;
  ManageableVehicle* vehicle = lastVehicleNear.Get();
  if (vehicle && vehicle->GetGameObject().ActiveInHierarchy()) {
    if (GameObject* real = vehicle->Real.Get()) lastDrivenPosition_ = real->GetTransform().Position();
    return;
  }
  // insideVehicle stays true here so that Update sees the forced exit and lets Toggle do the
  // bookkeeping.
  if (forceToLeaveVehicleThisFrameWithoutNoRepositioning) return;  // the kill zone has placed the hero
  // The vehicle was destroyed or switched off under the hero: he is out where it was.
  if (vehicle) vehicle->SetInsideVehicle(false, "FollowTheVehicleWeAreIn");
  insideVehicle = false;
  ShowHero(hero, hud, true);
  hero.RepositionatePlayerDisabledThisFrame();
  PutMainCharacterAt(hero, lastDrivenPosition_);
  lastVehicleNear.Reset();
}

void VehicleHandler::ShowHero(MainCharacter& hero, MainHUD& hud, bool shown) {
  if (GenericVehicleCamera* camera = VehicleCamera.Get()) {
    const bool wasActive = camera->GetGameObject().ActiveSelf();
    camera->GetGameObject().SetActive(!shown);
    // The camera's wanted state is the opposite of shown, so wasActive == shown means it has just
    // changed. On entering, shown is false and the camera was off: they match, and the camera gets
    // one update with the large snap time. A repeated call with the same state skips it.
    if (wasActive == shown) camera->NormalUpdate(CAMERA_SNAP_TIME);
  }
  hero.GetGameObject().SetActive(shown);
  hud.CrosshairAllowed(shown);
}

void VehicleHandler::UpdateButtonGroups(MainHUD& hud) {
  engine::SetShown(hud.PlayerButtons, !insideVehicle);
  if (GameObject* button = EnterVehicleButton.Get())
    if (auto* image = button->GetComponent<engine::Image>()) image->SetEnabled(!insideVehicle && lastVehicleNear);
  const ManageableVehicle* driven = insideVehicle ? lastVehicleNear.Get() : nullptr;
  // The boat value is only a filler when nothing is driven; both groups below test driven first. A
  // driven boat shows neither group.
  const VehicleType type = driven ? driven->vehicleType : VehicleType::boat;
  // A bike rides on the car's pedals and leaves by its button: without them a rider on a
  // touch screen could neither ride nor get off.
  engine::SetShown(hud.CarButtons, driven && (type == VehicleType::car || type == VehicleType::motorbike));
  engine::SetShown(hud.AirButtons, driven && (type == VehicleType::copter || type == VehicleType::plane));
}

void VehicleHandler::NewVehicleNear(ManageableVehicle* vehicle) {
  // The vehicle being driven stays the one the next toggle leaves.
  if (!insideVehicle) lastVehicleNear.Reset(vehicle);
}

void VehicleHandler::LeaveVehicleNear() {
  MainCharacter* hero = MainCharacter::Singleton.Get();
  // The position must be read before the handle is cleared, because LastVehiclePosition answers
  // the far-away position once no vehicle is at hand.
  if (insideVehicle && hero && lastVehicleNear) PutMainCharacterAt(*hero, LastVehiclePosition());
  lastVehicleNear.Reset();
}

engine::Vector3 VehicleHandler::LastVehiclePosition() const {
  const ManageableVehicle* vehicle = lastVehicleNear.Get();
  if (!vehicle) return QVX::Basics::BasicDefines::TOO_FAR_POSITION;
  // The offset follows the handler's own right axis. With that axis at (1, 0, 0), a vehicle at
  // (100, 0, 50) gives (109, 0, 50).
  return vehicle->GetTransform().Position() + GetTransform().Right() * LAST_VEHICLE_SIDE_DISTANCE;
}

bool VehicleHandler::CheckIfWeHaveToLeaveThisVehicle(const ManageableVehicle* vehicle) {
  // Only the vehicle the hero sits in can throw him out.
  if (!vehicle || !insideVehicle || lastUsedVehicle != vehicle) return false;
  // Answering true also arms the forced exit, which the next full Update carries out; the caller
  // has to place the hero itself.
  forceToLeaveVehicleThisFrameWithoutNoRepositioning = true;
  return true;
}

void VehicleHandler::PutMainCharacterAt(MainCharacter& hero, const engine::Vector3& position) {
  hero.GetTransform().SetPosition(position);
  if (auto* body = hero.GetComponent<engine::Rigidbody>()) body->SetPosition(position);
}

}  // namespace QVX::Fieldkit

/*
 * Turns wishes such as holding a pedal or steering left into touches at the centre of named HUD
 * pads, and finds the car being driven. Pedal and Steer each keep one finger and remember its
 * state, so a call begins, moves or ends a touch as needed.
 */
#include "scenes/kit/kitcarthumbs.h"

#include "kit/fieldkit/manageablevehicle.h"
#include "kit/fieldkit/vehiclehandler.h"
#include "kit/garage/carcontroller.h"
#include "platform/core/core.h"
#include "platform/ui/screen.h"

namespace scenes {

engine::Vector2 KitPadCentre(const char* name) {
  engine::GameObject* pad = name ? engine::GameObject::Find(name) : nullptr;
  if (!pad) return {0.0f, 0.0f};
  const engine::Vector3 p = pad->GetTransform().Position();
  // Pad positions are fractions of the screen: x = 0.5 on a width of 1280 gives 640.
  return {p.x * static_cast<float>(engine::Screen::Width()), p.y * static_cast<float>(engine::Screen::Height())};
}

// Any missing link in the chain from handler to vehicle to Real object gives null.
QVX::Garage::CarController* KitDrivenCar() {
  QVX::Fieldkit::VehicleHandler* handler = QVX::Fieldkit::VehicleHandler::Singleton.Get();
  QVX::Fieldkit::ManageableVehicle* vehicle =
      handler && handler->InsideVehicle() ? handler->lastVehicleNear.Get() : nullptr;
  engine::GameObject* real = vehicle ? vehicle->Real.Get() : nullptr;
  return real ? real->GetComponent<QVX::Garage::CarController>() : nullptr;
}

void KitCarThumbs::Pedal(engine::InputState& device, const char* name) {
  if (!name) {
    if (pedal) device.EndTouch(pedalFinger);
    pedal = false;
    return;
  }
  if (pedal)
    device.MoveTouch(pedalFinger, KitPadCentre(name));
  else
    device.BeginTouch(pedalFinger, KitPadCentre(name));
  pedal = true;
}

void KitCarThumbs::Steer(engine::InputState& device, int wanted) {
  // An unchanged side sends nothing, while Pedal repeats its move on each call.
  if (wanted == steer) return;
  if (steer == 0)
    device.BeginTouch(steerFinger, KitPadCentre(wanted > 0 ? "Right" : "Left"));
  else if (wanted == 0)
    device.EndTouch(steerFinger);
  else
    device.MoveTouch(steerFinger, KitPadCentre(wanted > 0 ? "Right" : "Left"));
  steer = wanted;
}

void KitCarThumbs::Release(engine::InputState& device) {
  Pedal(device, nullptr);
  Steer(device, 0);
}

}  // namespace scenes

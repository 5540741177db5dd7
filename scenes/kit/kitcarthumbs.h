#pragma once
// The two thumbs a person drives a kit car with on the touch screen: one on a pedal
// ("Accel" or "Brake"), one on a steering pad ("Left" or "Right").
#include "platform/core/mathf.h"
#include "platform/input/inputstate.h"

namespace QVX::Garage {
class CarController;
}

namespace scenes {

// The screen point at the centre of the HUD pad of that name ((0, 0) when none is shown).
engine::Vector2 KitPadCentre(const char* name);

// The car the hero drives now, or none.
QVX::Garage::CarController* KitDrivenCar();

struct KitCarThumbs {
  int pedalFinger = 1;
  int steerFinger = 2;
  bool pedal = false;
  int steer = 0;  // -1 left, 0 none, 1 right

  // Holds the pedal of that name; none lifts the thumb.
  void Pedal(engine::InputState& device, const char* name);
  // Holds the pad for `wanted`, sliding the thumb across when it changes side.
  void Steer(engine::InputState& device, int wanted);
  void Release(engine::InputState& device);
};

}  // namespace scenes

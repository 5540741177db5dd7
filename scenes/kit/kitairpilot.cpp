/*
 * Flies the helicopter by faking two touches and watching the engine force, height and ground
 * contact to decide when to move on. One call per frame runs one step of a stage machine, whose
 * state, fingers and result all live in the shared `ride`. Each stage sets up the touches that the
 * next one relies on. Once Done is reached it stays there, so a second ride needs a reset first.
 */
#include "scenes/kit/kitairpilot.h"

#include <cmath>

#include "kit/foundations/button2d.h"
#include "kit/foundations/qvxnewjoystick.h"
#include "kit/skyworks/helicoptercontroller.h"
#include "platform/core/core.h"
#include "platform/ui/screen.h"

namespace scenes {

namespace {

constexpr int kPedalFinger = 1;
constexpr int kStickFinger = 2;
constexpr float kClimbForce = 13.5f;    // engine force the pilot winds up to before letting go
constexpr float kCruiseHeight = 6.0f;   // metres: high enough to fly forward
constexpr float kForwardSeconds = 4.0f;
constexpr float kStickPush = 100.0f;    // pixels up from the stick's rest
constexpr float kDescentForce = 8.0f;   // below what holds it up near the ground
constexpr float kGiveUpSeconds = 90.0f;

// Rise and Sink hold no pedal: they wait for the height and for the ground. Stop brakes again
// after touchdown to bring the engine to zero.
enum class Stage { Find, Climb, Rise, Forward, Descend, Sink, Stop, Done };

struct Ride {
  Stage stage = Stage::Find;
  double since = 0.0;
  engine::Vector3 pad{0.0f};
  bool pedal = false, stick = false;
  KitAirRide result;
} ride;

double Now() { return engine::Time::GameTimeAsDouble(); }
void Enter(Stage s) {
  ride.stage = s;
  ride.since = Now();
}

// Gives a missing object {-1, -1}, a point just off the screen. A kit button at {0.9, 0.2} on a
// 1920 by 1080 screen becomes {1728, 216}; other objects are taken to be in pixels already.
engine::Vector2 OnScreen(const char* name) {
  engine::GameObject* o = engine::GameObject::Find(name);
  if (!o) return {-1.0f, -1.0f};
  const engine::Vector3 p = o->GetTransform().Position();
  if (o->GetComponent<QVX::Generic::Button2D>())  // kit buttons sit in viewport units
    return {p.x * static_cast<float>(engine::Screen::Width()), p.y * static_cast<float>(engine::Screen::Height())};
  return {p.x, p.y};
}

// Lifts the finger before pressing again, so the same finger is never down twice; a null button
// only lifts it.
void Pedal(engine::InputState& device, const char* button) {
  if (ride.pedal) device.EndTouch(kPedalFinger);
  ride.pedal = button != nullptr;
  if (ride.pedal) device.BeginTouch(kPedalFinger, OnScreen(button));
}

void Stick(engine::InputState& device, bool push) {
  // The finger goes down on the first call and moves from the second, so the joystick sees a press
  // before the drag.
  if (push && !ride.stick) {
    const engine::Vector2 rest = OnScreen("Joystick");
    device.BeginTouch(kStickFinger, rest);
    ride.stick = true;
  } else if (push) {
    auto* joystick = QVX::Characters::FirstPerson::QVXNewJoystick::Singleton.Get();
    const engine::Vector3 start = joystick ? joystick->startPos : engine::Vector3(0.0f);
    device.MoveTouch(kStickFinger, {start.x, start.y + kStickPush});
  } else if (ride.stick) {
    device.EndTouch(kStickFinger);
    ride.stick = false;
  }
}

}  // namespace

void ResetKitHelicopterRide() { ride = Ride{}; }
const KitAirRide& KitHelicopterRideResult() { return ride.result; }

bool KitHelicopterRideFrame(engine::InputState& device) {
  auto* heli = engine::GameObject::FindObjectOfType<QVX::Skyworks::HelicopterController>();
  // Without a helicopter the ride neither advances nor times out.
  if (!heli) return ride.stage == Stage::Done;
  const engine::Vector3 at = heli->GetTransform().Position();
  if (ride.stage != Stage::Find) {
    // The height is kept as a maximum, but the distance is simply the latest one. Both wait until
    // Find has recorded the pad.
    ride.result.topHeight = std::max(ride.result.topHeight, at.y - ride.pad.y);
    ride.result.distance = std::hypot(at.x - ride.pad.x, at.z - ride.pad.z);
  }
  // The limit applies to each stage separately, as Enter restarts the clock. Giving up lifts both
  // fingers and leaves `landed` false.
  if (ride.stage != Stage::Done && ride.stage != Stage::Find && Now() - ride.since > kGiveUpSeconds) {
    Pedal(device, nullptr);
    Stick(device, false);
    Enter(Stage::Done);
  }
  switch (ride.stage) {
    case Stage::Find:
      ride.pad = at;
      Pedal(device, "AirAccel");
      Enter(Stage::Climb);
      break;
    case Stage::Climb:
      if (heli->EngineForce() >= kClimbForce) {
        Pedal(device, nullptr);
        Enter(Stage::Rise);
      }
      break;
    case Stage::Rise:
      if (at.y - ride.pad.y >= kCruiseHeight) Enter(Stage::Forward);
      break;
    case Stage::Forward:
      Stick(device, true);
      if (Now() - ride.since >= kForwardSeconds) {
        Stick(device, false);
        Pedal(device, "AirBrake");
        Enter(Stage::Descend);
      }
      break;
    case Stage::Descend:
      if (heli->EngineForce() <= kDescentForce) {
        Pedal(device, nullptr);
        Enter(Stage::Sink);
      }
      break;
    case Stage::Sink:
      // Ground contact counts only after a full second in this stage.
      if (heli->IsOnGround() && Now() - ride.since > 1.0) {
        Pedal(device, "AirBrake");
        Enter(Stage::Stop);
      }
      break;
    case Stage::Stop:
      if (heli->EngineForce() <= 0.0f) {
        Pedal(device, nullptr);
        // Landing is judged when the engine has run down, not at first touch, so a helicopter that
        // is off the ground by then is not counted as landed.
        ride.result.landed = heli->IsOnGround();
        Enter(Stage::Done);
      }
      break;
    case Stage::Done:
      break;
  }
  return ride.stage == Stage::Done;
}

}  // namespace scenes

#include "scenes/kit/kitvehiclerides.h"

#include <cmath>

#include "kit/foundations/button2d.h"
#include "kit/foundations/qvxnewjoystick.h"
#include "kit/skyworks/helicoptercontroller.h"
#include "kit/skyworks/planecontroller.h"
#include "kit/twinwheel/motorbikecontroller.h"
#include "platform/physics/rigidbody.h"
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
constexpr float kBikeThrottleSeconds = 5.0f;
constexpr float kBikeLean = -40.0f;    // pixels left on the stick at the start
constexpr float kBikeLeanSeconds = 0.5f;
// Metres per second: off the brake there, or the bike shifts into reverse and backs up;
// an idle engine keeps it creeping at walking pace.
constexpr float kBikeSlow = 1.5f;
constexpr float kBikeCoastSeconds = 1.0f;
constexpr float kPlaneClimb = 25.0f;  // metres above the runway before the pilot lets go

enum class Stage { Find, Climb, Rise, Forward, Descend, Sink, Stop, Ride, Brake, Coast, TakeOff, Done };

struct Ride {
  Stage stage = Stage::Find;
  double since = 0.0;
  engine::Vector3 pad{0.0f};
  bool pedal = false, stick = false;
  KitRideResult result;
} ride;

double Now() { return engine::Time::GameTimeAsDouble(); }
void Enter(Stage s) {
  ride.stage = s;
  ride.since = Now();
}

engine::Vector2 OnScreen(const char* name) {
  engine::GameObject* o = engine::GameObject::Find(name);
  if (!o) return {-1.0f, -1.0f};
  const engine::Vector3 p = o->GetTransform().Position();
  if (o->GetComponent<QVX::Generic::Button2D>())  // kit buttons sit in viewport units
    return {p.x * static_cast<float>(engine::Screen::Width()), p.y * static_cast<float>(engine::Screen::Height())};
  return {p.x, p.y};
}

void Pedal(engine::InputState& device, const char* button) {
  if (ride.pedal) device.EndTouch(kPedalFinger);
  ride.pedal = button != nullptr;
  if (ride.pedal) device.BeginTouch(kPedalFinger, OnScreen(button));
}

// Puts a finger on the joystick, then holds it `offset` pixels from the stick's rest.
void Stick(engine::InputState& device, bool push, engine::Vector2 offset = {0.0f, kStickPush}) {
  if (push && !ride.stick) {
    const engine::Vector2 rest = OnScreen("Joystick");
    device.BeginTouch(kStickFinger, rest);
    ride.stick = true;
  } else if (push) {
    auto* joystick = QVX::Characters::FirstPerson::QVXNewJoystick::Singleton.Get();
    const engine::Vector3 start = joystick ? joystick->startPos : engine::Vector3(0.0f);
    device.MoveTouch(kStickFinger, {start.x + offset.x, start.y + offset.y});
  } else if (ride.stick) {
    device.EndTouch(kStickFinger);
    ride.stick = false;
  }
}

// Lifts both fingers and ends the ride when it has lasted too long.
bool GaveUp(engine::InputState& device) {
  if (ride.stage == Stage::Done || ride.stage == Stage::Find || Now() - ride.since <= kGiveUpSeconds) return false;
  Pedal(device, nullptr);
  Stick(device, false);
  Enter(Stage::Done);
  return true;
}

void Track(const engine::Vector3& at, const engine::Vector3& velocity) {
  if (ride.stage == Stage::Find) return;
  ride.result.topHeight = std::max(ride.result.topHeight, at.y - ride.pad.y);
  ride.result.distance = std::hypot(at.x - ride.pad.x, at.z - ride.pad.z);
  ride.result.topSpeed = std::max(ride.result.topSpeed, engine::Vec3::Magnitude(velocity));
}

// What every ride does each frame before its own steps: follow the vehicle's body, give
// up when it takes too long, and on the first frame note the start and put a finger on
// the throttle. False while there is no vehicle to ride.
bool Watch(engine::Rigidbody* body, engine::InputState& device, const char* throttle, Stage first) {
  if (!body) return false;
  Track(body->Position(), body->Velocity());
  GaveUp(device);
  if (ride.stage == Stage::Find) {
    ride.pad = body->Position();
    Pedal(device, throttle);
    Enter(first);
  }
  return true;
}

}  // namespace

void ResetKitRide() { ride = Ride{}; }
const KitRideResult& KitRideResultNow() { return ride.result; }

bool KitHelicopterRideFrame(engine::InputState& device) {
  auto* heli = engine::GameObject::FindObjectOfType<QVX::Skyworks::HelicopterController>();
  auto* body = heli ? heli->GetGameObject().GetComponent<engine::Rigidbody>() : nullptr;
  if (!Watch(body, device, "AirAccel", Stage::Climb)) return ride.stage == Stage::Done;
  const engine::Vector3 at = body->Position();
  switch (ride.stage) {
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
      if (heli->IsOnGround() && Now() - ride.since > 1.0) {
        Pedal(device, "AirBrake");
        Enter(Stage::Stop);
      }
      break;
    case Stage::Stop:
      if (heli->EngineForce() <= 0.0f) {
        Pedal(device, nullptr);
        ride.result.stopped = heli->IsOnGround();
        Enter(Stage::Done);
      }
      break;
    default:
      break;
  }
  return ride.stage == Stage::Done;
}

bool KitMotorbikeRideFrame(engine::InputState& device) {
  auto* bike = engine::GameObject::FindObjectOfType<QVX::Twinwheel::MotorbikeController>();
  engine::Rigidbody* body = bike ? bike->myRigidbody.Get() : nullptr;
  if (!Watch(body, device, "Accel", Stage::Ride)) return ride.stage == Stage::Done;
  switch (ride.stage) {
    case Stage::Ride:
      Stick(device, Now() - ride.since < kBikeLeanSeconds, {kBikeLean, 0.0f});
      if (Now() - ride.since >= kBikeThrottleSeconds) {
        Pedal(device, "Brake");
        Enter(Stage::Brake);
      }
      break;
    case Stage::Brake:
      if (engine::Vec3::Magnitude(body->Velocity()) < kBikeSlow) {
        Pedal(device, nullptr);
        Enter(Stage::Coast);
      }
      break;
    case Stage::Coast:
      if (Now() - ride.since >= kBikeCoastSeconds) {
        ride.result.stopped = engine::Vec3::Magnitude(body->Velocity()) < kBikeSlow && !bike->CrashState();
        Enter(Stage::Done);
      }
      break;
    default:
      break;
  }
  return ride.stage == Stage::Done;
}

bool KitPlaneRideFrame(engine::InputState& device) {
  auto* plane = engine::GameObject::FindObjectOfType<QVX::Skyworks::PlaneController>();
  auto* body = plane ? plane->GetGameObject().GetComponent<engine::Rigidbody>() : nullptr;
  if (!Watch(body, device, "AirAccel", Stage::TakeOff)) return ride.stage == Stage::Done;
  switch (ride.stage) {
    case Stage::TakeOff:
      if (body->Position().y - ride.pad.y >= kPlaneClimb) {
        Pedal(device, nullptr);
        ride.result.stopped = true;  // airborne, and left flying
        Enter(Stage::Done);
      }
      break;
    default:
      break;
  }
  return ride.stage == Stage::Done;
}

}  // namespace scenes

#include "scenes/kit/kitcitypilot.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "kit/combat/maincharacter.h"
#include "kit/crowdsim/pedestrianindividual.h"
#include "kit/fieldkit/manageablevehicle.h"
#include "kit/fieldkit/vehiclehandler.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/garage/carcontroller.h"
#include "kit/questline/missionhandler.h"
#include "kit/roadflow/cartrafficvehicle.h"
#include "kit/streetlife/catchableitem.h"
#include "platform/core/core.h"
#include "platform/core/runstats.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "platform/ui/screen.h"
#include "scenes/kit/kitautopilot.h"
#include "scenes/kit/kitcity.h"
#include "scenes/kit/kitcitymissionpilot.h"
#include "scenes/kit/kitwavefight.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;
using QVX::Armory::MainCharacter;
using QVX::Roadflow::CarTrafficVehicle;

namespace {

constexpr int kPedalFinger = 1;
constexpr int kSteerFinger = 2;
constexpr float kArrived = 1.0f;        // metres from a walking goal
constexpr float kWalkCone = 20.0f;      // degrees off the way at which the walk begins
constexpr float kOnTarget = 2.0f;       // degrees off a pedestrian at which the trigger goes down
constexpr float kBurst = 2.0f;          // seconds of fire among the pedestrians
constexpr float kShootReach = 30.0f;    // pedestrians farther than this are walked toward first
constexpr float kCarReach = 12.0f;      // a traffic car this near is walked up to
constexpr float kSteerDeadZone = 4.0f;  // degrees either side of the way where the pads rest
constexpr float kStoppedMph = 1.0f;
constexpr float kHuntReach = 60.0f;     // traffic cars this near are driven at after the two blocks
constexpr float kSettle = 1.0f;         // seconds in the city before the walk
constexpr float kThumbMoves = 0.5f;     // seconds from a pedal to the next button
constexpr double kStageGiveUp = 120.0;  // seconds on one step of the road before going home

enum class Stage { Menu, Arrive, Walk, Fire, ToLane, Board, Drive, Hunt, Stop, Leave, Money, Missions, Home, Back, Done };

struct Road {
  Stage stage = Stage::Menu;
  double since = 0.0;
  int leg = 0;  // waypoint of the walk or the drive
  bool pedal = false;
  int steer = 0;  // -1 left pad, 0 none, +1 right pad
  bool inside = false;
  std::string driving;  // the car the hero drives
  std::set<std::string> madeReal;
  int carsMost = 0, pedestriansMost = 0, entries = 0, money = 0;
  bool seen = false;
} road;

double Now() { return engine::Time::GameTimeAsDouble(); }
void Enter(Stage stage) {
  road.stage = stage;
  road.since = Now();
  road.leg = 0;
}
int ActiveScene() { return engine::SceneManager::GetActiveScene().buildIndex; }

KitCitySize City() { return KitCitySize{}; }

// The walk: up the first block's west sidewalk to its corner, then along its north side.
Vector3 WalkLeg(int leg) {
  const KitCitySize size = City();
  const Vector3 centre = KitCityBlockCentre(size, 0, 0);
  const float side = size.blockSize * 0.5f - KitCityWalkInset(size);
  const Vector3 legs[] = {centre + Vector3(-side, 0.0f, side), centre + Vector3(0.0f, 0.0f, side)};
  return legs[leg];
}
constexpr int kWalkLegs = 2;

// The first block's north lane, where the traffic runs east, and the drive along it.
Vector3 LaneSpot() {
  const KitCitySize size = City();
  return KitCityBlockCentre(size, 0, 0) + Vector3(0.0f, 0.0f, size.blockSize * 0.5f + KitCityLaneOffset(size));
}
Vector3 DriveLeg(int leg) { return LaneSpot() + Vector3(KitCityPitch(City()) * static_cast<float>(leg + 1), 0.0f, 0.0f); }
constexpr int kDriveLegs = 2;

float Flat(const Vector3& a, const Vector3& b) { return engine::Vec3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z}); }

void Walk(float forward) { engine::VirtualInput::SetAxis("Vertical", forward); }

void LetGo(engine::InputState& device) {
  Walk(0.0f);
  EndKitWaveFight();
  if (road.pedal) device.EndTouch(kPedalFinger);
  if (road.steer != 0) device.EndTouch(kSteerFinger);
  road.pedal = false;
  road.steer = 0;
}

// Turns toward the goal and walks once facing it; true on arrival.
bool WalkTo(MainCharacter& hero, const Vector3& goal) {
  GameObject* eyes = hero.FirstPersonCamera.Get();
  if (!eyes) return false;
  if (Flat(hero.GetTransform().Position(), goal) < kArrived) {
    Walk(0.0f);
    engine::VirtualInput::SetAxis("Mouse X", 0.0f);
    engine::VirtualInput::SetAxis("Mouse Y", 0.0f);
    return true;
  }
  const Vector3 ahead{goal.x, eyes->GetTransform().Position().y, goal.z};  // look ahead, not down
  Walk(TurnKitHeroToward(hero, eyes->GetTransform(), ahead) < kWalkCone ? 1.0f : 0.0f);
  return false;
}

QVX::Crowdsim::PedestrianIndividual* NearestPedestrian(const Vector3& from) {
  QVX::Crowdsim::PedestrianIndividual* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (auto* walker : GameObject::FindObjectsOfType<QVX::Crowdsim::PedestrianIndividual>()) {
    if (walker->GetDead()) continue;
    const float d = engine::Vec3::Distance(from, walker->GetTransform().Position());
    if (d < best) {
      best = d;
      nearest = walker;
    }
  }
  return nearest;
}

// Fires at the nearest pedestrian, walking toward it while it is out of reach.
void ShootPedestrian(engine::InputState& device, MainCharacter& hero) {
  GameObject* eyes = hero.FirstPersonCamera.Get();
  QVX::Crowdsim::PedestrianIndividual* target = eyes ? NearestPedestrian(eyes->GetTransform().Position()) : nullptr;
  if (!target) {
    LetGo(device);
    return;
  }
  const engine::Collider* body = target->GetGameObject().GetComponent<engine::Collider>();
  const Vector3 aim = body ? body->GetBounds().center : target->GetTransform().Position() + Vector3(0.0f, 1.0f, 0.0f);
  const float off = TurnKitHeroToward(hero, eyes->GetTransform(), aim);
  const bool near = engine::Vec3::Distance(eyes->GetTransform().Position(), aim) < kShootReach;
  Walk(near ? 0.0f : 1.0f);
  // An empty weapon: one notch of the wheel to the next, as the player would.
  const QVX::Armory::GenericWeapon* weapon = hero.GetActualWeapon();
  if (weapon && weapon->ActualBullets <= 0) {
    device.SetMouseButton(0, false);
    device.AddScroll({0.0f, 1.0f});
    return;
  }
  device.SetMouseButton(0, near && off < kOnTarget);
}

bool Shown(const char* name) {
  GameObject* o = GameObject::Find(name);
  auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
  return image && image->Enabled() && o->ActiveInHierarchy();
}

// The traffic car whose impostor rides nearest to `from`, within `reach`.
CarTrafficVehicle* NearestTrafficCar(const Vector3& from, float reach, const std::string& except = {}) {
  CarTrafficVehicle* nearest = nullptr;
  float best = reach;
  for (auto* car : GameObject::FindObjectsOfType<CarTrafficVehicle>()) {
    GameObject* impostor = car->Impostor.Get();
    if (!impostor || !impostor->ActiveInHierarchy() || car->GetGameObject().Name() == except) continue;
    const float d = Flat(from, impostor->GetTransform().Position());
    if (d < best) {
      best = d;
      nearest = car;
    }
  }
  return nearest;
}

engine::Vector2 PadCentre(const char* name) {
  GameObject* pad = GameObject::Find(name);
  if (!pad) return {0.0f, 0.0f};
  const Vector3 p = pad->GetTransform().Position();
  return {p.x * static_cast<float>(engine::Screen::Width()), p.y * static_cast<float>(engine::Screen::Height())};
}

void Pedal(engine::InputState& device, const char* name) {
  if (road.pedal) device.MoveTouch(kPedalFinger, PadCentre(name));
  else device.BeginTouch(kPedalFinger, PadCentre(name));
  road.pedal = true;
}

// The thumb on the steering pad that turns the car toward `goal`.
void SteerToward(engine::InputState& device, const QVX::Garage::CarController& car, const Vector3& goal) {
  const Vector3 local = car.GetTransform().InverseTransformPoint(goal);
  const float angle = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
  const int wanted = std::fabs(angle) <= kSteerDeadZone ? 0 : angle > 0.0f ? 1 : -1;
  if (wanted == road.steer) return;
  if (road.steer == 0)
    device.BeginTouch(kSteerFinger, PadCentre(wanted > 0 ? "Right" : "Left"));
  else if (wanted == 0)
    device.EndTouch(kSteerFinger);
  else
    device.MoveTouch(kSteerFinger, PadCentre(wanted > 0 ? "Right" : "Left"));
  road.steer = wanted;
}

QVX::Garage::CarController* DrivenCar() {
  QVX::Fieldkit::VehicleHandler* handler = QVX::Fieldkit::VehicleHandler::Singleton.Get();
  QVX::Fieldkit::ManageableVehicle* vehicle = handler && handler->InsideVehicle() ? handler->lastVehicleNear.Get() : nullptr;
  GameObject* real = vehicle ? vehicle->Real.Get() : nullptr;
  return real ? real->GetComponent<QVX::Garage::CarController>() : nullptr;
}

// What the city shows, whoever plays: cars riding and pedestrians out at most at once,
// entries into vehicles, cars made real and the purse.
void Watch() {
  if (ActiveScene() != KitCitySceneIndex) return;
  road.seen = true;
  if (QVX::Fieldkit::VehicleHandler* handler = QVX::Fieldkit::VehicleHandler::Singleton.Get()) {
    if (handler->InsideVehicle() && !road.inside) {
      ++road.entries;
      QVX::Fieldkit::ManageableVehicle* vehicle = handler->lastVehicleNear.Get();
      road.driving = vehicle ? vehicle->GetGameObject().Name() : "";
      road.madeReal.insert(road.driving);  // its real body is the one driven
      engine::Debug::Log("City: entered " + road.driving);
    }
    road.inside = handler->InsideVehicle();
  }
  int riding = 0;
  for (auto* car : GameObject::FindObjectsOfType<CarTrafficVehicle>()) {
    ++riding;
    const std::string& name = car->GetGameObject().Name();
    if (car->GetRealActive() && name != road.driving && road.madeReal.insert(name).second)
      engine::Debug::Log("City: " + name + " made real");
  }
  road.carsMost = std::max(road.carsMost, riding);
  road.pedestriansMost = std::max(
      road.pedestriansMost, static_cast<int>(GameObject::FindObjectsOfType<QVX::Crowdsim::PedestrianIndividual>().size()));
  if (QVX::Questline::MissionHandler* purse = QVX::Questline::MissionHandler::Singleton.Get()) {
    const int now = purse->GetPlayerMoney();
    if (now > road.money) engine::Debug::Log("City: money paid " + std::to_string(now - road.money));
    road.money = now;
  }
}

bool AnyMoneyLying(const Vector3& from, Vector3& at) {
  float best = std::numeric_limits<float>::max();
  for (auto* item : GameObject::FindObjectsOfType<QVX::Streetlife::CatchableItem>()) {
    const float d = Flat(from, item->GetTransform().Position());
    if (d < best) {
      best = d;
      at = item->GetTransform().Position();
    }
  }
  return best < std::numeric_limits<float>::max();
}

bool Step(engine::InputState& device) {
  const bool paused = QVX::Generic::GenericSceneConfiguration::PAUSE_MODE;
  MainCharacter* hero = MainCharacter::Singleton.Get();
  const bool inCity = ActiveScene() == KitCitySceneIndex && KitScreenClear();
  // A step of the road that never ends (no car comes, the car is stuck): home, saying so.
  if (road.stage >= Stage::Walk && road.stage <= Stage::Money && Now() - road.since > kStageGiveUp) {
    LetGo(device);
    device.SetMouseButton(0, false);
    engine::Debug::Log("City: the road got no further in " + std::to_string(static_cast<int>(kStageGiveUp)) +
                       " s; back to the menu");
    Enter(Stage::Home);
  }
  switch (road.stage) {
    case Stage::Menu:
      if (ActiveScene() == 1 && KitScreenClear() && TapKitButton(device, "PlayTheCityButton")) Enter(Stage::Arrive);
      break;
    case Stage::Arrive:
      // A restarted run goes straight on with the missions still to do.
      if (inCity && hero && Now() - road.since > kSettle) Enter(KitCityMissionsBegun() ? Stage::Missions : Stage::Walk);
      break;
    case Stage::Walk:
      if (hero && WalkTo(*hero, WalkLeg(road.leg)) && ++road.leg == kWalkLegs) Enter(Stage::Fire);
      break;
    case Stage::Fire:
      if (!hero) break;
      ShootPedestrian(device, *hero);
      if (Now() - road.since >= kBurst) {
        int fleeing = 0;
        for (auto* walker : GameObject::FindObjectsOfType<QVX::Crowdsim::PedestrianIndividual>())
          fleeing += walker->state == QVX::Crowdsim::GenericIndividual::cState::scared ? 1 : 0;
        engine::Debug::Log("City: " + std::to_string(fleeing) + " pedestrians flee");
        LetGo(device);
        Enter(Stage::ToLane);
      }
      break;
    case Stage::ToLane:
      // Into the lane, where the cars coming along it stop for him.
      if (hero && WalkTo(*hero, LaneSpot())) Enter(Stage::Board);
      break;
    case Stage::Board: {
      if (!hero) break;
      if (Shown(QVX::Fieldkit::VehicleHandler::ENTER_BUTTON)) {
        LetGo(device);
        if (TapKitButton(device, QVX::Fieldkit::VehicleHandler::ENTER_BUTTON)) Enter(Stage::Drive);
        break;
      }
      CarTrafficVehicle* car = NearestTrafficCar(hero->GetTransform().Position(), kCarReach);
      if (!car) {
        Walk(0.0f);  // waits for the next car
        break;
      }
      WalkTo(*hero, car->Impostor->GetTransform().Position());
      break;
    }
    case Stage::Drive: {
      // Two blocks east along the lane, whatever stands in the way.
      QVX::Garage::CarController* car = DrivenCar();
      if (!car) break;
      const Vector3 goal = DriveLeg(road.leg);
      if (Flat(car->GetTransform().Position(), goal) < 6.0f && ++road.leg == kDriveLegs) {
        Enter(road.madeReal.size() > 1 ? Stage::Stop : Stage::Hunt);
        break;
      }
      Pedal(device, "Accel");
      SteerToward(device, *car, goal);
      break;
    }
    case Stage::Hunt: {
      QVX::Garage::CarController* car = DrivenCar();
      if (!car) break;
      if (road.madeReal.size() > 1) {
        Enter(Stage::Stop);
        break;
      }
      CarTrafficVehicle* prey = NearestTrafficCar(car->GetTransform().Position(), kHuntReach, road.driving);
      Pedal(device, "Accel");
      SteerToward(device, *car, prey ? prey->GetTransform().Position() : DriveLeg(kDriveLegs - 1));
      break;
    }
    case Stage::Stop: {
      QVX::Garage::CarController* car = DrivenCar();
      if (!car) break;
      if (road.steer != 0) device.EndTouch(kSteerFinger);
      road.steer = 0;
      if (car->CurrentSpeed() > kStoppedMph) {
        Pedal(device, "Brake");
        break;
      }
      LetGo(device);
      Enter(Stage::Leave);
      break;
    }
    case Stage::Leave:
      // A moment after the pedal, as a thumb moves over: a press right after another reads as none.
      if (Now() - road.since > kThumbMoves && TapKitButton(device, QVX::Fieldkit::VehicleHandler::LEAVE_BUTTON)) Enter(Stage::Money);
      break;
    case Stage::Money: {
      if (!hero || !hero->GetGameObject().ActiveInHierarchy()) break;
      if (road.money > 0) {
        LetGo(device);
        Enter(Stage::Missions);
        break;
      }
      Vector3 at;
      if (AnyMoneyLying(hero->GetTransform().Position(), at)) {
        device.SetMouseButton(0, false);
        WalkTo(*hero, at);
      } else {
        ShootPedestrian(device, *hero);
      }
      break;
    }
    case Stage::Missions:
      if (KitCityMissionPilotFrame(device)) Enter(Stage::Home);
      break;
    case Stage::Home:
      // Out of the car first: the pause button is among the hero's own.
      if (DrivenCar()) {
        LetGo(device);
        if (Now() - road.since > kThumbMoves) TapKitButton(device, QVX::Fieldkit::VehicleHandler::LEAVE_BUTTON);
        break;
      }
      if (!paused) {
        if (Now() - road.since > 0.5) TapKitButton(device, "Pause");
      } else if (TapKitButton(device, "BackToMenu")) {
        Enter(Stage::Back);
      }
      break;
    case Stage::Back:
      if (ActiveScene() == 1 && KitScreenClear()) {
        Enter(Stage::Done);
        return true;
      }
      break;
    case Stage::Done:
      break;
  }
  return false;
}

}  // namespace

void ResetKitCityPilot() {
  road = Road{};
  ResetKitCityMissionPilot();
}

bool KitCityPilotFrame(engine::InputState& device) { return Step(device); }

void ReportKitCity() {
  Watch();
  ReportKitCityMissions();
  if (!road.seen) return;
  engine::RunStats::Set("traffic_cars", std::to_string(road.carsMost));
  engine::RunStats::Set("pedestrians", std::to_string(road.pedestriansMost));
  engine::RunStats::Set("vehicle_entries", std::to_string(road.entries));
  engine::RunStats::Set("kit_money", std::to_string(road.money));
}

}  // namespace scenes

#include "scenes/kit/kitracescene.h"

#include <cmath>

#include "kit/foundations/keyactionmanager.h"
#include "kit/foundations/wearethemaincamera.h"
#include "kit/garage/carcamera.h"
#include "kit/garage/carcontroller.h"
#include "kit/garage/carmanager.h"
#include "kit/garage/gameconfiguration.h"
#include "kit/garage/ingamehudmanager.h"
#include "kit/garage/simpleboostmanager.h"
#include "kit/garage/waypoint.h"
#include "kit/garage/waypointdetector.h"
#include "platform/audio/audiolistener.h"
#include "platform/physics/boxcollider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/meshfilter.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/primitive.h"
#include "scenes/kit/kitholdbutton.h"
#include "scenes/kit/kithud.h"
#include "scenes/kit/kitpauseclock.h"
#include "scenes/kit/kitracecar.h"
#include "scenes/kit/kitracereferee.h"
#include "scenes/kit/kitvirtualbutton.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;

namespace {

// Authored values of the circuit: two straights joined by half circles.
constexpr float kRadius = 45.0f;        // of the bends, from the middle of the track
constexpr float kStraightHalf = 50.0f;  // half the straights' length
constexpr float kGroundSize = 600.0f;
const Vector3 kDetectorSize{22.0f, 4.0f, 2.0f};  // across the track, up, along it
const char* const kCars[] = {"AICar1", "AICar2", "HeroCar", "AICar3", "AICar4"};

void Ground() {
  GameObject* ground = GameObject::Create("Ground");
  ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground->AddComponent<engine::BoxCollider>()->SetSize({kGroundSize, 1.0f, kGroundSize});
}

void WayPoints() {
  const std::vector<Vector3> points = KitCircuitPoints();
  const int n = static_cast<int>(points.size());
  auto marker = std::make_shared<engine::Material>("WayPointMarker");
  for (int i = 0; i < n; ++i) {
    const Vector3 next = points[static_cast<size_t>((i + 1) % n)];
    const Vector3 before = points[static_cast<size_t>((i + n - 1) % n)];
    GameObject* o = GameObject::Create("WayPoint" + std::to_string(i));
    o->GetTransform().SetPositionAndRotation(points[static_cast<size_t>(i)], engine::Quat::LookRotation(next - before));
    auto* point = o->AddComponent<QVX::Garage::WayPoint>();
    point->index = i;
    point->isACheckPoint = i == 0;
    o->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitive::SharedMesh(engine::PrimitiveType::Cube));
    o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(marker);
    GameObject* detector = GameObject::Create("WayPointDetector", &o->GetTransform());
    auto* box = detector->AddComponent<engine::BoxCollider>();
    box->SetSize(kDetectorSize);
    box->SetIsTrigger(true);
    detector->AddComponent<QVX::Garage::WayPointDetector>();
  }
}

void SceneObjects() {
  GameObject::Create("KeyActionManager")->AddComponent<QVX::Generic::KeyActionManager>();
  GameObject::Create("GameConfiguration")->AddComponent<QVX::Garage::GameConfiguration>();
  GameObject::Create("InGameHudManager")->AddComponent<QVX::Garage::InGameHudManager>()->mobileControls = true;
  // Twenty points are enough for the AI to hold the line: no spline copies here.
  GameObject::Create("CarManager")->AddComponent<QVX::Garage::CarManager>()->createAccurarateWaypoints = false;
  GameObject::Create("BoostManager")->AddComponent<QVX::Garage::SimpleBoostManager>();
  GameObject::Create("RaceReferee")->AddComponent<KitRaceReferee>();
  // The kit HUD's pause page and its pause and reload buttons; the clock stands still
  // while paused.
  BuildKitHud(KitHudButtons::PauseOnly);
  GameObject::Create("PauseClock")->AddComponent<KitPauseClock>();
}

// The pedals on the right, the steering pads on the left, the taps below the HUD's
// pause and reload buttons; the way out of a finished race clear of the pause page.
void Controls() {
  MakeKitHoldButton("Accel", 0.88f, 0.15f, 0.16f, 0.2f);
  MakeKitHoldButton("Brake", 0.7f, 0.15f, 0.16f, 0.2f);
  MakeKitHoldButton("Left", 0.1f, 0.15f, 0.16f, 0.2f);
  MakeKitHoldButton("Right", 0.28f, 0.15f, 0.16f, 0.2f);
  MakeKitHoldButton("Boost", 0.88f, 0.4f, 0.12f, 0.12f);
  MakeKitVirtualButton("ReloadCar", 0.9f, 0.78f, 0.12f, 0.1f);
  MakeKitVirtualButton("ChangeCamera", 0.75f, 0.78f, 0.12f, 0.1f);
  MakeKitVirtualButton("RaceBackToMenu", 0.5f, 0.75f, 0.3f, 0.1f);
}

void Camera(QVX::Garage::CarController* hero) {
  GameObject* eye = GameObject::Create("CarCamera");
  eye->SetTag("MainCamera");
  eye->GetTransform().SetPosition(hero->GetTransform().Position() + Vector3(0.0f, 4.0f, -12.0f));
  eye->AddComponent<engine::Camera>();
  eye->AddComponent<engine::AudioListener>();
  eye->AddComponent<QVX::Basics::WeAreTheMainCamera>();
  eye->AddComponent<QVX::Garage::CarCamera>()->vehicleController.Reset(hero);
}

}  // namespace

std::vector<Vector3> KitCircuitPoints() {
  std::vector<Vector3> points;
  // Up the right-hand straight, round the far bend, down the left-hand one, round the near bend.
  for (float z : {0.0f, 25.0f}) points.emplace_back(kRadius, 0.0f, z);
  for (int k = 0; k <= 4; ++k) {
    const float a = engine::Mathf::PI * static_cast<float>(k) / 4.0f;
    points.emplace_back(kRadius * std::cos(a), 0.0f, kStraightHalf + kRadius * std::sin(a));
  }
  for (float z : {25.0f, 0.0f, -25.0f}) points.emplace_back(-kRadius, 0.0f, z);
  for (int k = 0; k <= 4; ++k) {
    const float a = engine::Mathf::PI * (1.0f + static_cast<float>(k) / 4.0f);
    points.emplace_back(kRadius * std::cos(a), 0.0f, -kStraightHalf + kRadius * std::sin(a));
  }
  points.emplace_back(kRadius, 0.0f, -25.0f);
  return points;
}

Vector3 KitGridSlot(int slot) {
  // Two columns, staggered, behind the first waypoint.
  const float side = slot % 2 == 0 ? -3.5f : 3.5f;
  return {kRadius + side, 0.9f, -8.0f - 6.0f * static_cast<float>(slot)};
}

void BuildKitCircuit() {
  RegisterKitRaceCarTemplates();
  Ground();
  WayPoints();
  SceneObjects();
  Controls();
}

void BuildKitRaceScene() {
  BuildKitCircuit();
  QVX::Garage::CarController* hero = nullptr;
  for (int i = 0; i < 5; ++i) {
    const std::string name = kCars[i];
    QVX::Garage::CarController* car = BuildKitRaceCar(name, KitGridSlot(i), KitGridYaw, name != "HeroCar");
    if (name == "HeroCar") hero = car;
  }
  Camera(hero);
}

}  // namespace scenes

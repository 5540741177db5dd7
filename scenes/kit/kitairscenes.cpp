/*
 * Assembles the heliport and the airstrip in code and registers both under their scene indexes.
 * Each scene builder lays the ground, builds its vehicle with a camera that follows it, and then
 * adds the on-screen controls and the way back to the menu. Vehicles are put together from a root
 * with the body and the controller, and from named child parts placed relative to that root. The
 * helicopter can be built alone, without ground or camera, so another scene has to bring its own.
 */
#include "scenes/kit/kitairscenes.h"

#include "kit/foundations/genericrotator.h"
#include "kit/foundations/isgroundeddetector.h"
#include "kit/foundations/keyactionmanager.h"
#include "kit/foundations/kitsceneregistry.h"
#include "kit/skyworks/airvehiclecamera.h"
#include "kit/skyworks/helicoptercontroller.h"
#include "kit/skyworks/planecontroller.h"
#include "platform/audio/audioclips.h"
#include "platform/audio/audiolistener.h"
#include "platform/audio/audiosource.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheelcollider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "scenes/kit/kitvehiclecontrols.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;

namespace {

// Authored values of the air scenes.
constexpr float kGroundSize = 2000.0f;
constexpr float kHelicopterMass = 800.0f;
constexpr float kPlaneMass = 1.0f;  // light: the engine's 40 lifts it at about 85 m/s
constexpr float kRotorSpin = 360.0f;  // degrees per second at engine force 1
const Vector3 kPad{0.0f, 0.0f, 0.0f};
const Vector3 kRunwayStart{0.0f, 0.0f, -400.0f};

void Ground() {
  GameObject* ground = GameObject::Create("Ground");
  // The box is 1 thick and centred at -0.5, so the ground's surface is at y = 0 and the heights
  // used below can be read as clearances.
  ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground->AddComponent<engine::BoxCollider>()->SetSize({kGroundSize, 1.0f, kGroundSize});
  GameObject::Create("Sun")->AddComponent<engine::Light>()->SetType(engine::LightType::Directional);
  GameObject::Create("KeyActionManager")->AddComponent<QVX::Generic::KeyActionManager>();
}

void FollowCamera(QVX::Generic::GenericVehicleController* vehicle, const Vector3& behind) {
  GameObject* camera = GameObject::Create("AirVehicleCamera");
  camera->SetTag("MainCamera");
  camera->GetTransform().SetPosition(behind);
  camera->AddComponent<engine::Camera>();
  camera->AddComponent<engine::AudioListener>();
  camera->AddComponent<QVX::Skyworks::AirVehicleCamera>()->vehicleController.Reset(vehicle);
}

// The offset is local to the parent, so parts keep their place when the vehicle moves or turns.
GameObject* Part(const char* name, engine::Transform* parent, const Vector3& at) {
  GameObject* part = GameObject::Create(name, parent);
  part->GetTransform().SetLocalPosition(at);
  return part;
}

}  // namespace

QVX::Skyworks::HelicopterController* BuildKitHelicopter(const Vector3& pad) {
  GameObject* heli = GameObject::Create("Helicopter");
  // The skids' underside is 0.9 + 0.1 = 1.0 below the root, so at 1.2 the helicopter starts 0.2
  // above the pad and settles onto it. The hull reaches only 0.8 down, which lets the skids touch
  // first; keep that order when changing either box.
  heli->GetTransform().SetPosition(pad + Vector3(0.0f, 1.2f, 0.0f));
  engine::Transform* root = &heli->GetTransform();
  heli->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 1.6f, 6.0f});
  auto* body = heli->AddComponent<engine::Rigidbody>();
  body->SetMass(kHelicopterMass);
  body->SetAngularDrag(2.0f);
  body->SetDrag(0.5f);
  auto* rotorSound = heli->AddComponent<engine::AudioSource>();
  // The loop must not start with the scene, when the engine is still off.
  rotorSound->SetPlayOnAwake(false);
  rotorSound->SetLoop(true);
  rotorSound->SetClip(engine::AudioClips::Register("KitHelicopterRotor", 2.0f));
  // The skids touch the pad: while they touch anything the stick is left alone.
  GameObject* skids = Part("Skids", root, {0.0f, -0.9f, 0.0f});
  skids->AddComponent<engine::BoxCollider>()->SetSize({2.2f, 0.2f, 3.0f});
  skids->AddComponent<QVX::Basics::IsGroundedDetector>();
  Part("CameraFocusPoint", root, {0.0f, 1.0f, 0.0f});
  auto* controller = heli->AddComponent<QVX::Skyworks::HelicopterController>();
  controller->mainRigidBody.Reset(body);
  const struct {
    const char* name;
    // The axis carries the speed as well: the main rotor turns about the upright y axis, the tail
    // rotor about the sideways x axis.
    Vector3 at, axis;
  } rotors[] = {{"MainRotor", {0.0f, 1.0f, 0.0f}, {0.0f, kRotorSpin, 0.0f}},
                {"TailRotor", {0.3f, 0.6f, -3.2f}, {kRotorSpin, 0.0f, 0.0f}}};
  for (const auto& r : rotors) {
    auto* rotor = Part(r.name, root, r.at)->AddComponent<QVX::Generic::GenericRotator>();
    rotor->rotationVector = r.axis;
    // At zero the rotors stand still; the controller reaches them through rotorList, so a rotor
    // left out of that list would never be driven by it.
    rotor->multipler = 0.0f;
    controller->rotorList.emplace_back(rotor);
  }
  return controller;
}

namespace {

void BuildPlane() {
  GameObject* plane = GameObject::Create("Plane");
  // The wheels' centres start at 1.4 - 0.6 = 0.8. With 0.3 of suspension and a radius of 0.4 they
  // reach down to 0.1, which is exactly the runway's surface, so the plane starts without a drop
  // or an overlap.
  plane->GetTransform().SetPosition(kRunwayStart + Vector3(0.0f, 1.4f, 0.0f));
  engine::Transform* root = &plane->GetTransform();
  plane->AddComponent<engine::BoxCollider>()->SetSize({10.0f, 1.0f, 8.0f});
  auto* body = plane->AddComponent<engine::Rigidbody>();
  body->SetMass(kPlaneMass);
  body->SetDrag(0.1f);
  body->SetAngularDrag(0.05f);
  Part("CameraFocusPoint", root, {0.0f, 1.5f, 0.0f});
  const struct {
    const char* name;
    Vector3 at;
  } wheels[] = {{"NoseWheel", {0.0f, -0.6f, 3.0f}}, {"LeftWheel", {-1.5f, -0.6f, -0.5f}},
                {"RightWheel", {1.5f, -0.6f, -0.5f}}};
  for (const auto& w : wheels) {
    auto* wheel = Part(w.name, root, w.at)->AddComponent<engine::WheelCollider>();
    wheel->SetRadius(0.4f);
    wheel->SetSuspensionDistance(0.3f);
    // Wheel mass and springs go with a plane of mass 1; a change to kPlaneMass calls for new
    // values here too.
    wheel->SetMass(0.02f);
    wheel->SetSuspensionSpring({60.0f, 6.0f, 0.5f});
  }
  auto* controller = plane->AddComponent<QVX::Skyworks::PlaneController>();
  FollowCamera(controller, kRunwayStart + Vector3(0.0f, 5.0f, -15.0f));
}

void Heliport() {
  Ground();
  FollowCamera(BuildKitHelicopter(kPad), kPad + Vector3(0.0f, 4.0f, -12.0f));
  // The autopilot in kitairpilot.cpp finds the first two buttons by these names, so a rename has
  // to be made in both places.
  BuildKitStickAndPedals({"AirAccel", "AirBrake", "AirLeft", "AirRight"});
  BuildKitBackToMenu();
}

void Airstrip() {
  Ground();
  GameObject* runway = GameObject::Create("Runway");
  // The centre lies 400 past the start, at z = 0, so the 900 long strip runs from -450 to 450. The
  // plane at -400 has 50 behind it and 850 ahead. The surface is 0.1 above the ground.
  runway->GetTransform().SetPosition(kRunwayStart + Vector3(0.0f, 0.05f, 400.0f));
  runway->AddComponent<engine::BoxCollider>()->SetSize({30.0f, 0.1f, 900.0f});
  BuildPlane();
  BuildKitStickAndPedals({"AirAccel", "AirBrake", "AirLeft", "AirRight"});
  BuildKitBackToMenu();
}

}  // namespace

void RegisterKitAirScenes() {
  QVX::Basics::KitSceneRegistry::Register(KitHeliportSceneIndex, "KitHeliport", Heliport);
  QVX::Basics::KitSceneRegistry::Register(KitAirstripSceneIndex, "KitAirstrip", Airstrip);
}

}  // namespace scenes

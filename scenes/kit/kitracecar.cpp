/*
 * Puts a drivable car together from primitives, colliders and kit components. BuildKitRaceCar
 * makes and places a root object, then hands it to DressKitRaceCar, which does the real work and
 * can equally dress an object that already exists. The car refers to its smoke and skid mark
 * templates by name only, so those strings must match the ones RegisterKitRaceCarTemplates uses,
 * and the registration has to come before the templates are needed.
 */
#include "scenes/kit/kitracecar.h"

#include "kit/garage/caraicontrol.h"
#include "kit/garage/caraudio.h"
#include "kit/garage/carcontroller.h"
#include "kit/garage/carstats.h"
#include "kit/garage/destructibleobject.h"
#include "kit/garage/skidmark.h"
#include "kit/garage/wheelskidmark.h"
#include "platform/audio/audioclips.h"
#include "platform/audio/audiosource.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheelcollider.h"
#include "platform/render/meshfilter.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/particlesystem.h"
#include "platform/render/primitive.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;

namespace {

// Authored values of the circuit's cars.
constexpr float kMass = 1000.0f;
constexpr float kWheelRadius = 0.35f;
// The 0.35 radius plus 0.15 of travel; change it along with kWheelRadius. With the hubs at -0.3,
// the marks lie 0.8 below the root.
constexpr float kSkidDepth = 0.5f;  // below the hub: half the suspension travel and the radius
constexpr float kSkidSlip = 0.2f;  // sideways slip that marks the tarmac: the bends do
constexpr float kTopSpeed = 30.0f;  // mph; the AI's speed multiplier and the easy settings add a quarter
const Vector3 kBodySize{1.8f, 0.5f, 4.0f};
// Level with the hubs in kMounts; a low centre of mass makes the car harder to roll over.
const Vector3 kCentreOfMass{0.0f, -0.3f, 0.0f};
// These names, the mesh names and the mounts share one index: front right, front left, rear right,
// rear left. Reorder all three together.
const char* const kHubNames[] = {"WheelHubFrontRight", "WheelHubFrontLeft", "WheelHubRearRight", "WheelHubRearLeft"};
const char* const kMeshNames[] = {"CarWheelFrontRight", "CarWheelFrontLeft", "CarWheelRearRight", "CarWheelRearLeft"};
const Vector3 kMounts[] = {{0.9f, -0.3f, 1.5f}, {-0.9f, -0.3f, 1.5f}, {0.9f, -0.3f, -1.5f}, {-0.9f, -0.3f, -1.5f}};

// Gives the object a mesh and a renderer but no collider; the callers add one where they need it.
GameObject* Look(const char* name, engine::PrimitiveType shape, engine::Transform* parent) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitive::SharedMesh(shape));
  o->AddComponent<engine::MeshRenderer>();
  return o;
}

}  // namespace

void RegisterKitRaceCarTemplates() {
  engine::Templates::Register("KitTyreSmoke", [](GameObject& o) {
    auto* smoke = o.AddComponent<engine::ParticleSystem>();
    // Neither playing on awake nor emitting, the smoke stays invisible until something drives it.
    smoke->SetPlayOnAwake(false);
    smoke->SetEmissionRate(0.0f);
  });
  engine::Templates::Register("KitSkidmarks", [](GameObject& o) { o.AddComponent<QVX::Garage::Skidmark>(); });
}

QVX::Garage::CarController* BuildKitRaceCar(const std::string& name, const Vector3& position, float yaw, bool ai) {
  GameObject* root = GameObject::Create(name);
  // The root is placed first, so the parts are added to a car already standing at its spot.
  root->GetTransform().SetPositionAndRotation(position, engine::Quat::Euler(0.0f, yaw, 0.0f));
  return DressKitRaceCar(*root, ai, "Body", true);
}

QVX::Garage::CarController* DressKitRaceCar(GameObject& object, bool ai, const std::string& bodyName, bool raceFigures) {
  GameObject* root = &object;
  root->AddComponent<engine::Rigidbody>()->SetMass(kMass);
  GameObject* body = Look(bodyName.c_str(), engine::PrimitiveType::Cube, &root->GetTransform());
  // The scale sits on the body, not on the root, so the hubs and the focus point keep their
  // unscaled offsets.
  body->GetTransform().SetLocalScale(kBodySize);
  body->AddComponent<engine::BoxCollider>();
  GameObject* focus = GameObject::Create("CameraFocusPoint", &root->GetTransform());
  focus->GetTransform().SetLocalPosition({0.0f, 2.0f, -2.0f});
  GameObject::Create("Parts", &root->GetTransform());
  GameObject* hubs = GameObject::Create("WheelsHubs", &root->GetTransform());
  for (int i = 0; i < 4; ++i) {
    GameObject* hub = GameObject::Create(kHubNames[i], &hubs->GetTransform());
    hub->GetTransform().SetLocalPosition(kMounts[i]);
    hub->AddComponent<engine::WheelCollider>()->SetRadius(kWheelRadius);
    auto* skid = hub->AddComponent<engine::AudioSource>();
    skid->SetClip(engine::AudioClips::Register("KitTyreSkid", 1.0f));
    skid->SetLoop(true);
    auto* marks = hub->AddComponent<QVX::Garage::WheelSkidmark>();
    marks->skidmarksPrefab = "KitSkidmarks";
    // Below this sideways slip the wheel should leave no mark; a higher value means fewer marks in
    // the bends.
    marks->startSlipValue = kSkidSlip;
    // Where the tyre meets the ground at rest: the marks are laid there.
    Look("SkidMarkCreator", engine::PrimitiveType::Quad, &hub->GetTransform())
        ->GetTransform()
        .SetLocalPosition({0.0f, -kSkidDepth, 0.0f});
    // The visible wheel is a sibling of its hub, not a child, so it can be moved and turned
    // without disturbing the wheel collider.
    GameObject* wheel = Look(kMeshNames[i], engine::PrimitiveType::Cylinder, &hubs->GetTransform());
    wheel->GetTransform().SetLocalPosition(kMounts[i]);
  }
  // The AI control goes on first, so it is already there when the controller is added.
  if (ai) root->AddComponent<QVX::Garage::CarAIControl>();
  auto* car = root->AddComponent<QVX::Garage::CarController>();
  car->CentreOfMassOffset = kCentreOfMass;
  car->TopSpeed = kTopSpeed;
  // Tied to the same constant as TopSpeed, so the two limits change together.
  car->superSpeedSettings_maxSpeed = kTopSpeed;
  car->skidmarkSmokePrefab = "KitTyreSmoke";
  car->boostAllowed = true;
  car->boostTime = 1.0f;
  if (raceFigures) root->AddComponent<QVX::Garage::CarStats>();
  // The damage component sits on the root, beside the controller, not on the body's box.
  root->AddComponent<QVX::Garage::DestructibleObject>()->mainCarBody = true;
  auto* audio = root->AddComponent<QVX::Garage::CarAudio>();
  audio->lowAccelClip = engine::AudioClips::Register("KitEngineLowAccel", 2.0f);
  audio->lowDecelClip = engine::AudioClips::Register("KitEngineLowDecel", 2.0f);
  audio->highAccelClip = engine::AudioClips::Register("KitEngineHighAccel", 2.0f);
  audio->highDecelClip = engine::AudioClips::Register("KitEngineHighDecel", 2.0f);
  return car;
}

}  // namespace scenes

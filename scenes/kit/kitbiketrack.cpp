/*
 * Assembles the motorbike scene from plain game objects. BuildKitBikeTrack lays the ground, wall,
 * light, camera and controls, and calls BuildKitMotorbike, which puts the bike together and
 * returns its controller. Part, Sound and Rider create the children, whose pointers are then
 * stored in the handles of the controller and the IK component. The bike has to be built before
 * the camera, because the camera's handle is set to the returned controller. No state is kept
 * between calls, so each call makes a new bike.
 */
#include "scenes/kit/kitbiketrack.h"

#include "kit/foundations/genericvehiclecamera.h"
#include "kit/foundations/keyactionmanager.h"
#include "kit/foundations/qvxnewjoystick.h"
#include "kit/twinwheel/motorbikecontroller.h"
#include "kit/twinwheel/motorbikerik.h"
#include "platform/animation/animator.h"
#include "platform/audio/audioclips.h"
#include "platform/audio/audiolistener.h"
#include "platform/audio/audiosource.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "scenes/kit/kitvehiclecontrols.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// The ground is centred on z = 0, so it runs from -300 to 300; the start at z = -250 leaves 50
// behind the bike.
constexpr float kTrackLength = 600.0f;
constexpr float kBikeMass = 200.0f;
constexpr float kWheelMass = 20.0f;  // light wheels spin up quickly
// The ground's top is at y = 0. The axles hang 0.2 below the root, so they start at 0.55, higher
// than the 0.3 wheel radius, and the bike begins clear of the ground.
const Vector3 kStart{0.0f, 0.75f, -250.0f};

// The position is an offset in the parent's space, so the parts keep their places whatever start
// the bike is given.
GameObject* Part(const char* name, Transform* parent, const Vector3& at) {
  GameObject* part = GameObject::Create(name, parent);
  part->GetTransform().SetLocalPosition(at);
  return part;
}

// Play on awake is switched off, so a source built here stays silent until it is told to play.
engine::AudioSource* Sound(GameObject* holder, const char* clip, float length, bool loop) {
  auto* source = holder->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetLoop(loop);
  source->SetClip(engine::AudioClips::Register(clip, length));
  return source;
}

// The rider sits under the main body; its ragdoll bones lie still until a crash.
GameObject* Rider(Transform* seat) {
  GameObject* rider = Part("Rider", seat, {0.0f, 0.45f, -0.15f});
  rider->AddComponent<engine::Animator>();
  Transform* parent = &rider->GetTransform();
  // Each bone becomes the parent of the next, so the 0.3 offsets add up: 0.3, 0.6 and 0.9 above
  // the rider. The boxes are 0.3 high as well, so neighbours touch without overlapping.
  for (const char* bone : {"Hips", "Spine", "Head"}) {
    GameObject* b = Part(bone, parent, {0.0f, 0.3f, 0.0f});
    b->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.2f});
    b->AddComponent<engine::Rigidbody>()->SetMass(12.0f);
    parent = &b->GetTransform();
  }
  return rider;
}

}  // namespace

QVX::Twinwheel::MotorbikeController* BuildKitMotorbike(const Vector3& start) {
  GameObject* bikeObject = GameObject::Create("Motorbike");
  bikeObject->GetTransform().SetPosition(start);
  Transform* root = &bikeObject->GetTransform();
  bikeObject->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.5f, 1.6f});
  bikeObject->AddComponent<engine::Rigidbody>()->SetMass(kBikeMass);
  // This source sits on the bike object itself and, unlike the turbo, gear and crash sounds below,
  // is not stored in a controller field here.
  Sound(bikeObject, "KitMotorbikeEngine", 2.0f, true);
  GameObject* mainBody = Part("MainBody", root, {0.0f, 0.0f, 0.0f});
  GameObject* frontAxle = Part("BikeFrontal", root, {0.0f, -0.2f, 0.7f});
  GameObject* backAxle = Part("BikeBack", root, {0.0f, -0.2f, -0.7f});
  auto* bike = bikeObject->AddComponent<QVX::Twinwheel::MotorbikeController>();
  bike->wheelWeight = kWheelMass;
  bike->MainBody.Reset(mainBody);
  bike->bikeSteer.Reset(Part("BikeSteer", &mainBody->GetTransform(), {0.0f, 0.4f, 0.6f}));
  bike->bikeFrontal.Reset(frontAxle);
  bike->bikeBack.Reset(backAxle);
  // The first letter of the name picks the controller's field at the end of the loop: 'F' means
  // frontWheel, anything else backWheel. A renamed wheel must respect that.
  for (auto [wheel, axle] : {std::pair{"FrontWheel", frontAxle}, std::pair{"BackWheel", backAxle}}) {
    GameObject* mesh = Part(wheel, &axle->GetTransform(), {0.0f, 0.0f, 0.0f});
    auto* loose = mesh->AddComponent<engine::SphereCollider>();  // only while crashed
    loose->SetRadius(0.3f);
    loose->SetEnabled(false);
    (wheel[0] == 'F' ? bike->frontWheel : bike->backWheel).Reset(mesh);
  }
  bike->turboSound.Reset(Sound(Part("TurboSound", root, {}), "KitMotorbikeTurbo", 1.0f, true));
  bike->gearChangeSound.Reset(Sound(Part("GearSound", root, {}), "KitMotorbikeGear", 0.3f, false));
  bike->crashingSound.Reset(Sound(Part("CrashSound", root, {}), "KitMotorbikeCrash", 1.0f, false));
  // The returned object is not stored, so this point can be reached through its name or the bike's
  // children; keep the name.
  Part("CameraFocusPoint", root, {0.0f, 0.8f, 0.0f});

  GameObject* rider = Rider(&mainBody->GetTransform());
  auto* ik = bikeObject->AddComponent<QVX::Twinwheel::MotorbikerIK>();
  ik->myBike.Reset(bikeObject);
  ik->player.Reset(rider);
  // The bike's box reaches 0.8 ahead of its centre, half of 1.6, so this point at 0.85 lies just
  // in front of it.
  ik->CrashDetectionPoint.Reset(Part("CrashDetectionPoint", root, {0.0f, 0.1f, 0.85f}));
  // Hand and foot targets hang from the main body, as the rider does, so they stay in place
  // relative to him when that body moves against the root.
  ik->rightHandIK.Reset(Part("RightHandIK", &mainBody->GetTransform(), {0.3f, 0.5f, 0.5f}));
  ik->leftHandIK.Reset(Part("LeftHandIK", &mainBody->GetTransform(), {-0.3f, 0.5f, 0.5f}));
  ik->rightFootIK.Reset(Part("RightFootIK", &mainBody->GetTransform(), {0.2f, -0.1f, 0.0f}));
  ik->leftFootIK.Reset(Part("LeftFootIK", &mainBody->GetTransform(), {-0.2f, -0.1f, 0.0f}));
  ik->getHitSound.Reset(Sound(Part("HitSound", root, {}), "KitRiderHit", 0.5f, false));

  return bike;
}

void BuildKitBikeTrack() {
  GameObject* ground = GameObject::Create("Track");
  ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 1.0f, kTrackLength});
  GameObject* wall = GameObject::Create("TrackEndWall");
  // 300 - 5 puts the wall at z = 295, still on the ground, and half its height of 3 makes it stand
  // on y = 0.
  wall->GetTransform().SetPosition({0.0f, 1.5f, kTrackLength * 0.5f - 5.0f});
  wall->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 3.0f, 1.0f});
  GameObject::Create("Sun")->AddComponent<engine::Light>()->SetType(engine::LightType::Directional);
  GameObject::Create("KeyActionManager")->AddComponent<QVX::Generic::KeyActionManager>();
  auto* bike = BuildKitMotorbike(kStart);
  GameObject* camera = GameObject::Create("VehicleCamera");
  camera->SetTag("MainCamera");
  camera->GetTransform().SetPosition(kStart + Vector3(0.0f, 3.0f, -8.0f));
  camera->AddComponent<engine::Camera>();
  camera->AddComponent<engine::AudioListener>();
  camera->AddComponent<QVX::Generic::GenericVehicleCamera>()->vehicleController.Reset(bike);
  BuildKitStickAndPedals({"Accel", "Brake", "Left", "Right"});
  BuildKitBackToMenu();
}

}  // namespace scenes

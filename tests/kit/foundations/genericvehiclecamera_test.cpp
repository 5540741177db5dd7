/*
 * Drives the vehicle camera and its collision adapter through a live engine, and checks which view
 * is chosen, where the camera ends up and what makes it pull in. The vehicle fixture builds a car
 * and a camera together, then either runs whole frames or calls a camera method directly when a
 * test needs one exact step. The adapter tests feed colliders straight to the adapter, without
 * physics contacts. An accepted obstacle raises a counter on the vehicle camera, and that counter
 * turns the growth of its distance into shrinking.
 */
#include "kit/foundations/genericvehiclecamera.h"

#include "kit/foundations/genericbaseofall.h"
#include "kit/foundations/genericcameracollisionignorer.h"
#include "kit/foundations/genericmaincharacter.h"
#include "kit/foundations/genericpathpoint.h"
#include "kit/foundations/genericvehiclecontroller.h"
#include "kit/foundations/thirdpersoncameraadapter.h"
#include "kitfixture.h"
#include "platform/input/inputsystem.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/camera.h"

namespace {

using namespace engine;
using QVX::Generic::GenericVehicleCamera;
using QVX::Generic::GenericVehicleController;
using QVX::Generic::ThirdPersonCameraAdapter;
using Type = GenericVehicleCamera::CameraType;

// Counts in which phase the camera followed.
class PhaseCamera : public GenericVehicleCamera {
 public:
  int fixed = 0, late = 0;
  // The camera calls this from the physics step and also after the updates, whatever the name
  // says, so only InFixedStep tells which phase a call belongs to.
  void FixedUpdateExtended() override { (Time::InFixedStep() ? fixed : late)++; }
};

// Make has to run before a test touches the pointers below. Nothing assigns the vehicle to the
// camera here, so the tests also depend on the two finding each other once they wake.
class VehicleCameraTest : public KitTest {
 protected:
  // A vehicle with a focus point (unless told otherwise) and a camera following it.
  void Make(bool focusPoint = true, GenericVehicleController::cVehicleControllerType type =
                                         GenericVehicleController::cVehicleControllerType::car) {
    // Building as one batch delays waking until the car, its focus point and its controller type
    // are in place. Created one by one, the camera would wake before there was a car to follow.
    Build([&] {
      camera = GameObject::Create("VehicleCamera")->AddComponent<PhaseCamera>();
      camera->GetGameObject().AddComponent<Camera>();
      GameObject* car = GameObject::Create("Car");
      car->GetTransform().SetPosition({10, 0, 20});
      if (focusPoint) focus = GameObject::Create("CameraFocusPoint", &car->GetTransform());
      vehicle = car->AddComponent<GenericVehicleController>();
      vehicle->VehicleControllerType = type;
    });
  }
  InputState& Device() { return engine_.Service<InputSystem>().State(); }

  // Filled by Make. The focus pointer stays null when a test asks for a vehicle without a focus
  // point.
  PhaseCamera* camera = nullptr;
  GenericVehicleController* vehicle = nullptr;
  GameObject* focus = nullptr;
};

// The views form a ring: normal, lateral, flying, specialFixed, extraClose, then normal again. Key
// and button each advance it by one, so both in one frame take normal to flying, and specialFixed
// past extraClose to normal.
TEST_F(VehicleCameraTest, TheKeyAndTheButtonInOneFrameAdvanceTwiceAndFiveWrapsToNormal) {
  Make();
  Frames(1);
  struct Case {
    Type from;
    bool key, button;
    Type to;
  };
  for (const Case& c : {Case{Type::normal, true, false, Type::lateral}, Case{Type::normal, true, true, Type::flying},
                        Case{Type::extraClose, true, false, Type::normal},
                        Case{Type::specialFixed, true, true, Type::normal},
                        Case{Type::flying, false, true, Type::specialFixed},
                        Case{Type::lateral, false, false, Type::lateral}}) {
    SCOPED_TRACE(static_cast<int>(c.from) * 10 + static_cast<int>(c.to));
    camera->cameraType = c.from;
    Device().SetKey(KeyCode::C, c.key);
    if (c.button) {
      VirtualInput::RegisterButton("ChangeCamera");
      // Press and release fall between the same two frames, so the press has to be noticed even
      // though the button is already up when the frame runs.
      VirtualInput::SetButtonDown("ChangeCamera");
      VirtualInput::SetButtonUp("ChangeCamera");
    }
    // The frame is long enough for several physics steps (0.0625 / 0.02 gives three), which would
    // show up as extra advances if the input were handled once per step.
    Frames(1, 0.0625f);  // three physics steps, one advance
    EXPECT_EQ(camera->cameraType, c.to);
    // Releasing the key and running a frame lets the next case start with a fresh press instead of
    // a key that is still held.
    Device().SetKey(KeyCode::C, false);
    Frames(1);
  }
}

// The expected values are the lateral view's own plus the offsets: distance 0 + 3, minimum height
// 4 + 1, lateral distance 14 + 2. Five frames are run because adding to the previous result would
// already give a distance of 15. The field of view is taken from the vehicle as it is and reaches
// the Camera component.
TEST_F(VehicleCameraTest, TheVehicleOffsetsAddToTheTypeValuesWithoutAccumulating) {
  Make();
  vehicle->distanceOffset = 3;
  vehicle->minHeightOffset = 1;
  vehicle->lateralDistanceOffset = 2;
  vehicle->FOV = 60;
  camera->cameraType = Type::lateral;
  Frames(5);
  EXPECT_FLOAT_EQ(camera->distance, 3.0f);
  EXPECT_FLOAT_EQ(camera->minHeight, 5.0f);
  EXPECT_FLOAT_EQ(camera->maxHeight, 6.0f);
  EXPECT_FLOAT_EQ(camera->lateralDistance, 16.0f);
  EXPECT_FLOAT_EQ(camera->rotationDamping, 1.0f);
  EXPECT_FLOAT_EQ(camera->GetGameObject().GetComponent<Camera>()->FieldOfView(), 60.0f);
}

// Changing the controller type at run time moves the follow to the other phase from the next frame
// on. A motorbike gets one follow per frame, so two frames give two late calls and no fixed ones.
TEST_F(VehicleCameraTest, AMotorbikeIsFollowedAfterTheUpdatesEveryOtherVehicleInEachPhysicsStep) {
  Make(true, GenericVehicleController::cVehicleControllerType::motorbike);
  Frames(2);
  EXPECT_EQ(camera->fixed, 0);
  EXPECT_EQ(camera->late, 2);
  vehicle->VehicleControllerType = GenericVehicleController::cVehicleControllerType::copter;
  camera->late = 0;
  Frames(2);  // 0.25 s of 0.02 s steps
  EXPECT_EQ(camera->late, 0);
  // A lower bound, because time left over from the earlier frames can add a step: 0.25 s holds
  // twelve whole steps, and a carried remainder of 0.01 s makes it thirteen.
  EXPECT_GE(camera->fixed, 12);
}

// Without a focus point the vehicle itself becomes the target. The focus point is normally moved
// and turned by the camera, so the position check makes sure the same is not done to the vehicle.
TEST_F(VehicleCameraTest, AVehicleWithoutAFocusPointIsFollowedAtItsOriginAndNeverMoved) {
  Make(false);
  EXPECT_TRUE(log_.Contains("WARNING -> CameraFocusPoint not defined"));
  Frames(1);
  // The huge time step lets the smoothing finish in one call, so the camera's position can be
  // compared with its goal.
  camera->NormalUpdate(9999.0f);
  EXPECT_EQ(vehicle->GetTransform().Position(), Vector3(10, 0, 20));
  EXPECT_EQ(camera->target.Get(), &vehicle->GetGameObject());
  const Vector3 p = camera->GetTransform().Position();
  EXPECT_NEAR(p.x, 10.0f, 1e-4f);
  EXPECT_NEAR(p.y, 2.0f, 1e-4f);  // normal type: height 2 above the origin
  EXPECT_NEAR(p.z, 20.0f - camera->finalDistance, 1e-3f);
}

// Turning the car by 90 degrees makes it face +x, which separates "behind the vehicle" from a
// fixed world direction. With the focus percentage at 0.5 the focus point is expected at local
// height 1.75 and 1 unit forward, and the camera then takes its distance and height from that
// moved point.
TEST_F(VehicleCameraTest, ALargeStepSnapsBehindTheFocusPointAtTheFocusedLocalPosition) {
  Make();
  vehicle->GetTransform().SetEulerAngles({0, 90, 0});
  Frames(1);
  camera->focusPercetange = 0.5f;
  camera->NormalUpdate(9999.0f);
  const Vector3 local = focus->GetTransform().LocalPosition();
  EXPECT_NEAR(local.y, 2.0f - 0.25f, 1e-5f);
  EXPECT_NEAR(local.z, -2.0f + 3.0f, 1e-5f);
  const Vector3 f = focus->GetTransform().Position();
  const Vector3 p = camera->GetTransform().Position();
  EXPECT_NEAR(p.x, f.x - camera->finalDistance, 1e-3f);  // facing +x, the camera sits behind on -x
  EXPECT_NEAR(p.z, f.z, 1e-3f);
  EXPECT_NEAR(p.y, f.y + 2.0f, 1e-3f);
}

// The change per call is 9 * 0.02 = 0.18. Upwards, 11.95 + 0.18 = 12.13 is cut to 12, and after a
// collision warning 12 - 0.18 = 11.82. Downwards, 5.1 - 0.18 = 4.92 is raised to 5.
TEST_F(VehicleCameraTest, TheFinalDistanceRampsAtNineUnitsPerSecondWithinItsClamp) {
  Make();
  // This frame also sets the frame time that the direct calls below read, so its length decides
  // the 0.18.
  Frames(1, 0.02f);
  camera->finalDistance = 8.0f;
  camera->HandleCameraType();  // frame time 0.02 outside a step: +0.18
  EXPECT_NEAR(camera->finalDistance, 8.18f, 1e-4f);
  camera->finalDistance = 11.95f;
  camera->HandleCameraType();
  EXPECT_FLOAT_EQ(camera->finalDistance, 12.0f);  // normal type's distance
  camera->WarnSomethingCollidingWithCameraCounter();
  camera->HandleCameraType();
  EXPECT_NEAR(camera->finalDistance, 11.82f, 1e-4f);
  camera->finalDistance = 5.1f;
  camera->HandleCameraType();
  EXPECT_FLOAT_EQ(camera->finalDistance, 5.0f);  // the vehicle's minCameraDistance
  // Switching the object off and on drops the shortened distance and starts again from the full
  // one.
  camera->GetGameObject().SetActive(false);
  camera->GetGameObject().SetActive(true);
  EXPECT_FLOAT_EQ(camera->finalDistance, camera->distance);
}

// The car stands at (10, 0, 20) unrotated, so the holder at (10, 2, 17) is 2 above and 3 behind
// it. The adapter must already point at the camera, since nothing in the test connects them.
TEST_F(VehicleCameraTest, TheControllerAddsATriggerAdapterBehindAndAboveItself) {
  Make();
  Transform* holder = vehicle->GetTransform().Find("CameraAdapter");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Position(), Vector3(10, 2, 17));
  auto* sphere = holder->GetGameObject().GetComponent<SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(sphere->IsTrigger());
  EXPECT_FLOAT_EQ(sphere->Radius(), 1.0f);
  EXPECT_EQ(holder->GetGameObject().GetComponent<ThirdPersonCameraAdapter>()->cameraTransform.Get(),
            &camera->GetGameObject());
}

class AdapterIgnoreTest : public KitTest {};

// The kind of camera the adapter serves decides which list of exceptions applies, so every
// collider is asked about twice with only the camera swapped. The door has no marker of its own
// and is recognised through the car above it.
TEST_F(AdapterIgnoreTest, EachCameraIgnoresItsOwnListAndCountsTheRest) {
  GameObject* heroCamera = GameObject::Create("HeroCamera");
  heroCamera->AddComponent<Camera>();
  GameObject* vehicleCamera = GameObject::Create("VehicleCamera");
  vehicleCamera->AddComponent<GenericVehicleCamera>();
  auto* adapter = GameObject::Create("Adapter")->AddComponent<ThirdPersonCameraAdapter>();
  // The name matters as much as the components: the impostor and the hero get nothing beyond a
  // collider, yet they are judged differently from the wall.
  auto collider = [](const char* name, auto adder) {
    GameObject* o = GameObject::Create(name);
    adder(o);
    return o->AddComponent<BoxCollider>();
  };
  GameObject* car = GameObject::Create("Car");
  car->AddComponent<GenericVehicleController>();
  BoxCollider* door = GameObject::Create("Door", &car->GetTransform())->AddComponent<BoxCollider>();
  struct Case {
    const char* what;
    Collider* collider;
    // The expected IsObstacle result for each camera; false means that camera ignores the
    // collider.
    bool forVehicle, forHero;
  };
  const Case cases[] = {
      {"wall", collider("Wall", [](GameObject*) {}), true, true},
      {"impostor", collider("Impostor", [](GameObject*) {}), false, false},
      {"a camera", collider("Eye", [](GameObject* o) { o->AddComponent<Camera>(); }), false, false},
      {"a vehicle's part", door, false, true},
      {"a path point", collider("Point", [](GameObject* o) { o->AddComponent<QVX::Generic::GenericPathPoint>(); }),
       false, false},
      {"an ignorer",
       collider("Ignorer", [](GameObject* o) { o->AddComponent<QVX::Generic::GenericCameraCollisionIgnorer>(); }),
       false, true},
      {"a kit object", collider("Base", [](GameObject* o) { o->AddComponent<QVX::Generic::GenericBaseOfAll>(); }),
       true, false},
      {"the hero", collider("MainCharacter", [](GameObject*) {}), true, false},
      {"a character",
       collider("Soldier", [](GameObject* o) { o->AddComponent<QVX::Generic::GenericMainCharacter>(); }), true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    adapter->cameraTransform.Reset(vehicleCamera);
    EXPECT_EQ(adapter->IsObstacle(*c.collider), c.forVehicle);
    adapter->cameraTransform.Reset(heroCamera);
    EXPECT_EQ(adapter->IsObstacle(*c.collider), c.forHero);
  }
  // With no camera to move, even the plain wall is no obstacle.
  adapter->cameraTransform.Reset();
  EXPECT_FALSE(adapter->IsObstacle(*cases[0].collider));
  adapter->cameraTransform.Reset(heroCamera);
  adapter->actualCamera.Reset(vehicleCamera->GetComponent<GenericVehicleCamera>());
  // The switch on the actual camera overrides the lists, here even while the adapter serves the
  // hero camera.
  adapter->actualCamera->allowCameraAdapter = false;
  EXPECT_FALSE(adapter->IsObstacle(*cases[0].collider));
}

TEST_F(AdapterIgnoreTest, AnObstacleMakesTheVehicleCameraPullInAndTheHeroCameraSlideForward) {
  GameObject* vehicleCamera = GameObject::Create("VehicleCamera");
  auto* follow = vehicleCamera->AddComponent<GenericVehicleCamera>();
  GameObject* rig = GameObject::Create("Rig");
  GameObject* heroCamera = GameObject::Create("HeroCamera", &rig->GetTransform());
  heroCamera->GetTransform().SetLocalPosition({0, 1, -3});
  auto* heroAdapter = GameObject::Create("HeroAdapter")->AddComponent<ThirdPersonCameraAdapter>();
  heroAdapter->cameraTransform.Reset(heroCamera);
  // Outside Build the component has already woken inside AddComponent, before its camera was
  // assigned, so Awake is run again with the camera in place.
  heroAdapter->Awake();
  auto* carAdapter = GameObject::Create("CarAdapter")->AddComponent<ThirdPersonCameraAdapter>();
  carAdapter->cameraTransform.Reset(vehicleCamera);
  Collider* wall = GameObject::Create("Wall")->AddComponent<BoxCollider>();
  heroAdapter->OnTriggerStay(*wall);
  carAdapter->OnTriggerStay(*wall);
  Frames(1);
  EXPECT_GT(follow->somethingCollidingWithCameraCounter, 0.0f);
  EXPECT_GT(heroCamera->GetTransform().LocalPosition().z, -3.0f);
  // Another vehicle's adapter does not pull in the camera that follows somebody else.
  GameObject* other = GameObject::Create("OtherCar");
  GameObject* followed = GameObject::Create("FollowedCar");
  // The camera now follows one car while the adapter of the other car reports the wall. That
  // adapter was created by the other car's controller.
  follow->vehicleController.Reset(followed->AddComponent<GenericVehicleController>());
  other->AddComponent<GenericVehicleController>();
  auto* otherAdapter = other->GetComponentInChildren<ThirdPersonCameraAdapter>();
  ASSERT_NE(otherAdapter, nullptr);
  otherAdapter->cameraTransform.Reset(vehicleCamera);
  follow->somethingCollidingWithCameraCounter = 0.0f;
  // Switched off so that only the other car's adapter could raise the counter again.
  carAdapter->SetEnabled(false);
  otherAdapter->OnTriggerStay(*wall);
  Frames(1);
  EXPECT_LE(follow->somethingCollidingWithCameraCounter, 0.0f);
  // Five seconds without a new contact are enough for the hero camera to slide back to its resting
  // place.
  Frames(40);
  EXPECT_NEAR(heroCamera->GetTransform().LocalPosition().z, -3.0f, 1e-3f);
}

}  // namespace

namespace {

// The offset lifts the minimum to 2 + 5 = 7, above the maximum of 2. Limiting height 1 from above
// first leaves 1, and the minimum then raises it to 7; the opposite order would end at 2. The
// orbit angle goes to the focus point's local rotation, so looking around does not steer the car.
TEST_F(VehicleCameraTest, HeightIsClampedUpperBoundFirstAndTheOrbitTurnsOnlyTheFocusPoint) {
  Make();
  Frames(1);
  vehicle->minHeightOffset = 5.0f;  // normal type: min 7 above max 2
  camera->height = 1.0f;
  camera->NormalUpdate(0.02f);
  EXPECT_FLOAT_EQ(camera->height, 7.0f);  // the lower bound is applied last and wins
  camera->rotationAllowed = true;
  camera->actualRotation = {0, 30, 0};
  camera->NormalUpdate(0.02f);
  EXPECT_NEAR(focus->GetTransform().LocalEulerAngles().y, 30.0f, 1e-3f);
  EXPECT_EQ(vehicle->GetTransform().Rotation(), Quat::Identity());
}

}  // namespace

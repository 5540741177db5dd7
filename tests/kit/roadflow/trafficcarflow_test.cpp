#include "kit/roadflow/generictrafficlight.h"
#include "kit/roadflow/generictrafficvehiclekillerthrower.h"
#include "platform/input/inputsystem.h"
#include "platform/input/scriptedinput.h"
#include "trafficcarfixture.h"

using engine::GameObject;
using QVX::Roadflow::GenericTrafficVehicleKillerThrower;

// Traffic cars riding their slots in a small scene with real physics contacts.
class TrafficCarFlowTest : public TrafficCarTest {
 protected:
  // A handler, a camera looking at the sky, a flat ground and a square ring of side 40
  // with one slot.
  Path* Scene(const std::string& car) {
    Path* path = nullptr;
    Build([&] {
      MakeHandler();
      camera_ = &MakeCamera({0, 30, 0})->GetGameObject();
      camera_->GetTransform().SetRotation(engine::Quat::Euler({-90, 0, 0}));
      MakeGround({0, -0.5f, 0}, {400, 1, 400});
      path = MakePath("Road", {{-20, 2, -20}, {20, 2, -20}, {20, 2, 20}, {-20, 2, 20}});
      path->pathVehicledensity = 1;
      path->TrafficVehiclePrefabList = {{car}};
    });
    Frames(1);
    return path;
  }
  static TrafficCar* SlotCar(Path* path) {
    return static_cast<TrafficCar*>(Spline(path).linkedGenericTrafficVehicleList[0].Get());
  }
  GameObject* camera_ = nullptr;
};

TEST_F(TrafficCarFlowTest, AThrownKillerSphereMakesTheCarRealAndSendsItToTheNearestPoint) {
  RegisterTrafficCar("Sedan", true);
  Path* path = Scene("Sedan");
  TrafficCar* car = SlotCar(path);
  ASSERT_NE(car, nullptr);
  const Vector3 at = car->GetTransform().Position();
  GenericTrafficVehicleKillerThrower* thrower = nullptr;
  Build([&] {
    thrower = GameObject::Create("Thrower")->AddComponent<GenericTrafficVehicleKillerThrower>();
    thrower->GetTransform().SetPosition(at + Vector3(0, 0.9f, -8));
    thrower->GetTransform().SetForward({0, 0, 1});
  });
  Frames(1);
  auto script = std::make_unique<engine::ScriptedInput>();
  const uint64_t next = engine::Time::FrameCount() + 1;
  script->AtFrame(next).ButtonDown("ShootButton").AtFrame(next + 1).ButtonUp("ShootButton");
  engine_.Service<engine::InputSystem>().SetDriver(std::move(script));
  Frames(2);
  EXPECT_TRUE(thrower->killerList[0]->ActiveSelf());
  EXPECT_FALSE(car->GetRealActive());
  Frames(4);  // half a second: the sphere has crossed the 8
  ASSERT_TRUE(car->GetRealActive());
  EXPECT_FALSE(Part(car, "Impostor")->ActiveSelf());
  // The nearest normal point of the ring to where the car was hit.
  Point* nearest = nullptr;
  for (int n = 0; n < 4; ++n)
    if (!nearest || engine::Vec3::Distance(PointOf(path, n)->GetTransform().Position(), at) <
                        engine::Vec3::Distance(nearest->GetTransform().Position(), at))
      nearest = PointOf(path, n);
  EXPECT_EQ(car->carController->GetActualTarget(), &nearest->GetGameObject());
}

TEST_F(TrafficCarFlowTest, AMovingCarWaitsAtARedLightAndGoesOnAtGreen) {
  RegisterTrafficCar("Taxi", false, 20.0f);
  Path* path = Scene("Taxi");
  TrafficCar* car = SlotCar(path);
  ASSERT_NE(car, nullptr);
  // Beside the lane, out of the ground ray, where the impostor's trigger brushes it.
  QVX::Roadflow::GenericTrafficLight* light = nullptr;
  Build([&] {
    GameObject* o = MakeGround({27.0f - 1.2f, 1, 0}, {1, 2, 1}, "Light");
    light = o->AddComponent<QVX::Roadflow::GenericTrafficLight>();
    light->inversed = true;
    light->timeInRed = 100.0f;
  });
  Frames(80);  // 10 s: the car comes round to the light
  ASSERT_EQ(car->lastDetectedThing.Get(), &light->GetGameObject());
  const Vector3 stopped = car->GetTransform().Position();
  Frames(8);
  EXPECT_LT(engine::Vec3::Distance(car->GetTransform().Position(), stopped), 0.01f);
  EXPECT_GT(car->canotBeMovedBySplineCounter, 0.0f);

  light->state = QVX::Generic::GenericTrafficLightBase::cState::green;
  light->actualStateTime = 100.0f;
  Frames(16);
  EXPECT_GT(engine::Vec3::Distance(car->GetTransform().Position(), stopped), 5.0f);
}

TEST_F(TrafficCarFlowTest, ReEnablingACarResurrectsItsImpostor) {
  RegisterTrafficCar("Sedan", true);
  Path* path = Scene("Sedan");
  TrafficCar* car = SlotCar(path);
  ASSERT_NE(car, nullptr);
  auto awayAndBack = [&] {
    camera_->GetTransform().SetPosition({1000, 30, 0});
    Frames(2);
    EXPECT_FALSE(car->GetGameObject().ActiveSelf());
    camera_->GetTransform().SetPosition({0, 30, 0});
    Frames(2);
    ASSERT_TRUE(car->GetGameObject().ActiveSelf());
    EXPECT_EQ(SlotCar(path), car);
    EXPECT_FALSE(car->GetRealActive());
    EXPECT_FALSE(car->carController->Enabled());
    EXPECT_TRUE(Part(car, "Impostor")->ActiveSelf());
    EXPECT_TRUE(PartComponent<engine::Rigidbody>(car, "Impostor")->IsKinematic());
    EXPECT_TRUE(PartComponent<engine::BoxCollider>(car, "Impostor")->IsTrigger());
    EXPECT_FALSE(car->forceImpostorStoppedIfExists);
    EXPECT_TRUE(car->GetSplineMovementAllowed());
  };

  car->MakeItReal("test");
  ASSERT_TRUE(car->GetRealActive());
  awayAndBack();

  car->makeItRealAllowed = false;
  car->MakeItReal("test");
  ASSERT_FALSE(car->GetSplineMovementAllowed());
  awayAndBack();
  // The loosened body keeps its loose settings.
  auto* body = PartComponent<engine::Rigidbody>(car, "Impostor/CarBody");
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_FLOAT_EQ(body->Mass(), 4.0f);
}

TEST_F(TrafficCarFlowTest, ASlotWaitsWhileItsCarIsOffMovesOnWithItAndHandsItBackBeyondReach) {
  RegisterTrafficCar("Sedan", true, 10.0f);
  Path* path = Scene("Sedan");
  Handler* handler = Handler::Singleton.Get();
  ASSERT_NE(handler, nullptr);
  handler->workingDistance = 3000;
  TrafficCar* car = SlotCar(path);
  ASSERT_NE(car, nullptr);
  const std::vector<float>& length = Spline(path).lengthList;
  auto moves = [&] {
    const float before = length[0];
    Frames(8);
    return length[0] != before;
  };
  Frames(16);  // the first second's wait over
  ASSERT_TRUE(moves());

  // Beyond the car's own reach the handler switches it off; the slot waits with it.
  camera_->GetTransform().SetPosition({1000, 30, 0});
  Frames(2);
  ASSERT_FALSE(car->GetGameObject().ActiveSelf());
  EXPECT_FALSE(moves());
  // Switched on again, the car rides on at once.
  camera_->GetTransform().SetPosition({0, 30, 0});
  Frames(2);
  ASSERT_TRUE(car->GetGameObject().ActiveSelf());
  EXPECT_TRUE(moves());

  // Off again, then the camera goes beyond the slots' reach: the slot lets its car go.
  camera_->GetTransform().SetPosition({1000, 30, 0});
  Frames(2);
  ASSERT_FALSE(car->GetGameObject().ActiveSelf());
  ASSERT_EQ(SlotCar(path), car);
  camera_->GetTransform().SetPosition({4000, 30, 0});
  Frames(1);
  EXPECT_EQ(SlotCar(path), nullptr);
  EXPECT_FALSE(car->canBeEnabled);
}

TEST_F(TrafficCarFlowTest, ASlotWhoseSwitchedOffCarIsDestroyedTakesAnother) {
  RegisterTrafficCar("Sedan", true, 10.0f);
  Path* path = Scene("Sedan");
  TrafficCar* car = SlotCar(path);
  ASSERT_NE(car, nullptr);
  camera_->GetTransform().SetPosition({1000, 30, 0});
  Frames(2);
  ASSERT_FALSE(car->GetGameObject().ActiveSelf());
  engine::Destroy(&car->GetGameObject());
  Frames(2);
  TrafficCar* next = SlotCar(path);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->canBeEnabled);
}

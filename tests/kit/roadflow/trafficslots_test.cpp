#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/roadflow/trafficpathroad.h"
#include "roadflowfixture.h"

using QVX::Roadflow::TrafficPathSpline;
using engine::Vector3;

class TrafficSlotsTest : public RoadflowTest {
 protected:
  TrafficSlotsTest() { engine::Time::SetFixedDeltaTime(0.125f); }  // one physics step per frame

  // A handler, a camera at the origin and a square ring 2 above a flat ground.
  Path* Ring(Handler** handler = nullptr, bool camera = true) {
    Path* path = nullptr;
    Build([&] {
      Handler* h = MakeHandler();
      if (handler) *handler = h;
      if (camera) MakeCamera({0, 10, 0});
      MakeGround({0, -0.5f, 0}, {200, 1, 200});
      path = MakePath("Road", {{-20, 2, -20}, {20, 2, -20}, {20, 2, 20}, {-20, 2, 20}});
      path->pathVehicledensity = 2;
      path->TrafficVehiclePrefabList = {{"Taxi"}};
    });
    return path;
  }
  static Car* SlotCar(Path* path, size_t slot) { return Spline(path).linkedGenericTrafficVehicleList[slot].Get(); }
};

TEST_F(TrafficSlotsTest, PathsSharePoolsOfNineAndTheTenthSlotWaits) {
  RegisterCar("Taxi");
  Path* near = nullptr;
  Path* far = nullptr;
  engine::GameObject* camera = nullptr;
  Build([&] {
    MakeHandler();
    camera = &MakeCamera({0, 0, 0})->GetGameObject();
    near = MakePath("Near", {{0, 0, 0}, {30, 0, 0}, {30, 0, 30}});
    far = MakePath("Far", {{1000, 0, 0}, {1030, 0, 0}, {1030, 0, 30}});
    for (Path* p : {near, far}) {
      p->pathVehicledensity = 5;
      p->TrafficVehiclePrefabList = {{"Taxi"}};
    }
  });
  Frames(1);
  ASSERT_EQ(Path::GenericTrafficVehiclePoolList.size(), 1u);
  const auto& pool = *Path::GenericTrafficVehiclePoolList.front();
  ASSERT_EQ(pool.GenericTrafficVehicleList.size(), 9u);
  EXPECT_EQ(pool.linkedTrafficVehiclePath.size(), 2u);
  // The pool count is class-wide and never reset; this pool is the latest one.
  const int index = QVX::Roadflow::GenericTrafficVehiclePool::GENERIC_TRAFFIC_VEHICLE_POOL_INDEX;
  engine::GameObject* container =
      engine::GameObject::Find("TRAFFIC_VEHICLES_CONTAINER/Taxi_Pool_" + std::to_string(index));
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->GetTransform().GetChild(0)->Name(), "Taxi_1");
  EXPECT_EQ(container->GetTransform().GetChild(8)->Name(), "Taxi_9");

  // Forced steps at the build took cars for every slot until the pool ran dry.
  auto held = [&](Path* p) {
    int n = 0;
    for (size_t s = 0; s < 5; ++s) n += SlotCar(p, s) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(held(near), 5) << held(far);
  EXPECT_EQ(held(far), 4);
  EXPECT_EQ(SlotCar(near, 0)->linkedTrafficVehiclePath.Get(), near);
  EXPECT_TRUE(SlotCar(near, 0)->canBeEnabled);

  // The far cars are beyond the handler's 400 and get switched off, but their slots
  // still hold them: the empty slot must not take one of them.
  Frames(4);
  EXPECT_FALSE(SlotCar(far, 0)->GetGameObject().ActiveSelf());
  EXPECT_EQ(held(far), 4);
  EXPECT_EQ(SlotCar(far, 4), nullptr);

  // With the camera at the far path and a working distance of 500, the near path hands
  // its cars back and the waiting slot gets one.
  Handler::Singleton->workingDistance = 500;
  camera->GetTransform().SetPosition({1000, 0, 0});
  Frames(1);
  EXPECT_EQ(held(near), 0);
  EXPECT_EQ(held(far), 5);
  for (const auto& h : pool.GenericTrafficVehicleList) {
    EXPECT_EQ(h->canBeEnabled, h->linkedTrafficVehiclePath.Get() == far && h->GetGameObject().ActiveSelf()) << h->Name();
  }
}

TEST_F(TrafficSlotsTest, SpeedMultiplierAcceleratesBrakesAndSlowsDown) {
  RegisterCar("Taxi");
  Path* path = Ring();
  Frames(1);
  Car* car = SlotCar(path, 0);
  ASSERT_NE(car, nullptr);
  TrafficPathSpline& spline = Spline(path);
  engine::GameObject* thing = nullptr;
  Build([&] { thing = engine::GameObject::Create("Obstacle"); });

  struct Case {
    float wait;      // the car's wait counter before the step
    float distance;  // to its detected thing
    float before, after;
  };
  const Case cases[] = {
      {-1.0f, 0.0f, 0.5f, 0.625f},  // free: + 1 per second
      {-1.0f, 0.0f, 0.95f, 1.0f},   // clamped at 1
      {5.0f, 3.0f, 1.0f, 0.0f},     // within 5.5: a stop in one step
      {5.0f, 20.0f, 1.0f, 0.5f},    // beyond it: - 4 per second
  };
  for (const Case& c : cases) {
    spline.speedListMultiplier[0] = c.before;
    car->canotBeMovedBySplineCounter = c.wait + 0.125f;  // the car's own frame lowers it first
    car->lastDetectedThing.Reset(c.distance > 0.0f ? thing : nullptr);
    thing->GetTransform().SetPosition(car->GetTransform().Position() + Vector3(c.distance, 0, 0));
    const float length = spline.lengthList[0];
    Frames(1);
    EXPECT_FLOAT_EQ(spline.speedListMultiplier[0], c.after) << c.before << " " << c.distance;
    // speed = 0.025 x 50 x 20 x multiplier; the slot moves speed x dt.
    EXPECT_FLOAT_EQ(car->actualImpostorSpeed, 25.0f * c.after);
    EXPECT_NEAR(spline.lengthList[0], length + 25.0f * c.after * 0.125f, 1e-3f);
  }
  // The global super brake distance (9) takes over when switched on.
  Handler::Singleton->useGlobalSuperBrake = true;
  spline.speedListMultiplier[0] = 1.0f;
  car->canotBeMovedBySplineCounter = 5.0f;
  car->lastDetectedThing.Reset(thing);
  thing->GetTransform().SetPosition(car->GetTransform().Position() + Vector3(8, 0, 0));
  Frames(1);
  EXPECT_FLOAT_EQ(spline.speedListMultiplier[0], 0.0f);
}

TEST_F(TrafficSlotsTest, SlotsWrapAtTheEndOfTheCurve) {
  RegisterCar("Taxi");
  Path* path = Ring();
  Frames(1);
  TrafficPathSpline& spline = Spline(path);
  const float total = static_cast<float>(spline.movementSpline->TotalLength());
  spline.lengthList[0] = total - 1.0f;
  spline.speedListMultiplier[0] = 1.0f;
  SlotCar(path, 0)->canotBeMovedBySplineCounter = -10.0f;
  Frames(1);
  EXPECT_NEAR(spline.lengthList[0], total - 1.0f + 25.0f * 0.125f - total, 1e-3f);
}

TEST_F(TrafficSlotsTest, CarsAreGluedToTheHighestRoadBelowAndFaceTheirWay) {
  RegisterCar("Taxi");
  // The car carries a box of its own: the ground ray must not land on it.
  engine::Templates::Register("BoxedTaxi", [](engine::GameObject& root) {
    root.AddComponent<Car>();
    root.AddComponent<engine::BoxCollider>()->SetSize({2, 3, 4});
  });
  Path* path = Ring();
  path->TrafficVehiclePrefabList = {{"BoxedTaxi"}};
  Frames(16);  // the first second's wait over, the car under way
  Car* car = SlotCar(path, 0);
  ASSERT_NE(car, nullptr);
  EXPECT_NEAR(car->GetTransform().Position().y, 0.0f, 1e-4f);
  engine::GameObject* marker = Spline(path).positionListTransform[0].Get();
  EXPECT_NEAR(car->GetTransform().Position().x, marker->GetTransform().Position().x, 1e-4f);
  EXPECT_NEAR(engine::Vec3::Distance(car->GetTransform().Up(), Vector3(0, 1, 0)), 0.0f, 1e-3f);
  // Slot 0 starts on the first side, heading +x.
  EXPECT_GT(car->GetTransform().Forward().x, 0.9f);
  EXPECT_GT(car->moveDirection.x, 0.9f);
}

TEST_F(TrafficSlotsTest, RoadOnlyPathsRideBelowTheMarkerWithoutAMarkedRoad) {
  RegisterCar("Taxi");
  for (bool marked : {false, true}) {
    Path* path = nullptr;
    Build([&] {
      MakeHandler();
      MakeCamera({0, 10, 0});
      engine::GameObject* ground = MakeGround({0, -0.5f, 0}, {200, 1, 200});
      if (marked) ground->AddComponent<QVX::Roadflow::TrafficPathRoad>();
      path = MakePath("Road", {{-20, 2, -20}, {20, 2, -20}, {20, 2, 20}});
      path->pathVehicledensity = 1;
      path->useTrafficRoadComponent = true;
      path->TrafficVehiclePrefabList = {{"Taxi"}};
    });
    Frames(1);
    Car* car = SlotCar(path, 0);
    ASSERT_NE(car, nullptr);
    const float markerY = Spline(path).positionListTransform[0]->GetTransform().Position().y;
    EXPECT_NEAR(car->GetTransform().Position().y, marked ? 0.0f : markerY - 1.5f, 1e-3f) << marked;
    engine::Destroy(&path->GetGameObject());
    Frames(1);
  }
}

// Where its car stood each time it was switched on.
class EnablePlaces : public engine::Behaviour {
 public:
  std::vector<Vector3> at;
  void OnEnable() override { at.push_back(GetTransform().Position()); }
};

TEST_F(TrafficSlotsTest, ASlotSwitchesItsCarOnOnTheSlotNotInThePool) {
  // The pool keeps its cars at the origin, inside the ring: a car switched on there
  // would pair with every car switched on since the last physics step.
  engine::Templates::Register("RecordedTaxi", [](engine::GameObject& root) {
    root.AddComponent<Car>();
    root.AddComponent<engine::BoxCollider>()->SetSize({2, 3, 4});
    root.AddComponent<EnablePlaces>();
  });
  Path* path = Ring();
  path->TrafficVehiclePrefabList = {{"RecordedTaxi"}};
  Frames(1);
  for (size_t slot = 0; slot < 2; ++slot) {
    Car* car = SlotCar(path, slot);
    ASSERT_NE(car, nullptr);
    const std::vector<Vector3>& at = car->GetComponent<EnablePlaces>()->at;
    ASSERT_FALSE(at.empty());
    // Every point of the ring lies at least 20 from its centre across the ground.
    EXPECT_GE(std::hypot(at.front().x, at.front().z), 19.0f) << "slot " << slot;
  }
}

TEST_F(TrafficSlotsTest, WithoutACameraOnlyTheBuildStepsMoveCars) {
  RegisterCar("Taxi");
  Path* path = Ring(nullptr, false);
  Frames(1);
  Car* car = SlotCar(path, 0);
  ASSERT_NE(car, nullptr);  // taken and placed by the forced steps
  EXPECT_NEAR(car->GetTransform().Position().y, 0.0f, 1e-4f);
  const float length = Spline(path).lengthList[0];
  car->canotBeMovedBySplineCounter = -10.0f;
  Frames(4);
  EXPECT_EQ(Spline(path).lengthList[0], length);
}

TEST_F(TrafficSlotsTest, APointMovedLongAfterItWokeRebuildsTheCurveAtEveryMove) {
  Path* path = Ring();
  Frames(24);  // 3 s: past the grace, and at rest
  Point* first = PointOf(path, 0);
  const auto sampled = [&](const Vector3& p) {
    const auto& v = Spline(path).movementSpline->PathVector();
    return std::find(v.begin(), v.end(), p) != v.end();
  };
  // Frames shorter than a physics step: the second move comes before the next step.
  for (const Vector3& to : {Vector3(-25, 2, -20), Vector3(-30, 2, -20)}) {
    first->GetTransform().SetPosition(to);
    Frames(1, 0.005f);
    EXPECT_TRUE(sampled(to)) << to.x;
  }
}

TEST_F(TrafficSlotsTest, AMovedPointRebuildsTheCurveOnceTwoSecondsHavePassed) {
  Path* path = Ring();
  Frames(1);
  Point* first = PointOf(path, 0);
  const auto sampled = [&](const Vector3& p) {
    const auto& v = Spline(path).movementSpline->PathVector();
    return std::find(v.begin(), v.end(), p) != v.end();
  };
  ASSERT_TRUE(sampled({-20, 2, -20}));
  first->GetTransform().SetPosition({-25, 2, -20});
  Frames(2);  // 0.375 s after waking: too early
  EXPECT_TRUE(sampled({-20, 2, -20}));
  Frames(14);  // past 2 s: the next frame rebuilds
  EXPECT_FALSE(sampled({-20, 2, -20}));
  EXPECT_TRUE(sampled({-25, 2, -20}));
  EXPECT_EQ(Spline(path).SlotCount(), 2);
}

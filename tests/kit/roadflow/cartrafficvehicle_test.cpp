/*
 * Checks how a traffic car changes between its impostor, which is moved along a spline, and its
 * real body, which a car controller steers toward a target. The tests build a small scene inside
 * Build, then call the engine's trigger and collision hooks or MakeItReal by hand instead of
 * waiting for physics. They read the outcome from the car's counter, last detected thing, target
 * and active parts, and some also read the log. Frames matter in the contact test, where the car's
 * first two seconds of active life count differently. Tables of cases cover the variants, and the
 * case's name or value is printed when a check fails.
 */
#include "kit/roadflow/cartrafficvehicle.h"

#include <functional>

#include "kit/foundations/genericobstaclebase.h"
#include "kit/foundations/qvxfirstpersoncontroller.h"
#include "kit/roadflow/generictrafficlight.h"
#include "kit/roadflow/generictrafficvehicleimpostorcollisionhandler.h"
#include "kit/roadflow/generictrafficvehiclekiller.h"
#include "kit/roadflow/nonstopzone.h"
#include "kit/roadflow/scaryzone.h"
#include "platform/core/layers.h"
#include "platform/physics/collision.h"
#include "trafficcarfixture.h"

using engine::GameObject;

namespace {
// The collider is returned so that the zones can turn it into a trigger; the other callers need it
// just to be present on the object.
engine::BoxCollider* Solid(GameObject* o) { return o->AddComponent<engine::BoxCollider>(); }
}  // namespace

class CarTrafficVehicleTest : public TrafficCarTest {
 protected:
  // The two kinds that Spawn is given by name. A Sedan has a real body with a car controller to
  // switch to, while a Wreck has none and so stays an impostor whatever asks it to become real.
  CarTrafficVehicleTest() {
    RegisterTrafficCar("Sedan", true);
    RegisterTrafficCar("Wreck", false);
  }
};

TEST_F(CarTrafficVehicleTest, WakingSplitsTheBodiesAndEnablingMakesAKinematicTriggerImpostor) {
  TrafficCar* car = nullptr;
  Build([&] { car = Spawn("Sedan", {0, 0, 0}); });
  ASSERT_NE(car, nullptr);
  EXPECT_FALSE(car->GetRealActive());
  EXPECT_FALSE(car->carController->Enabled());
  EXPECT_TRUE(Part(car, "Impostor")->ActiveSelf());
  EXPECT_TRUE(PartComponent<engine::Rigidbody>(car, "Impostor")->IsKinematic());
  EXPECT_TRUE(PartComponent<engine::BoxCollider>(car, "Impostor")->IsTrigger());
  EXPECT_TRUE(PartComponent<engine::Rigidbody>(car, "Impostor/CarBody")->IsKinematic());
  EXPECT_NE(PartComponent<QVX::Roadflow::GenericTrafficVehicleImpostorCollisionHandler>(car, "Impostor/CarBody"), nullptr);
  EXPECT_EQ(Part(car, "Impostor/CarBody")->Layer(), engine::LayerMask::kIgnoreRaycast);
  // The counter starts at exactly zero, and a car at zero may already move along its spline.
  EXPECT_EQ(car->canotBeMovedBySplineCounter, 0.0f);
  EXPECT_TRUE(car->GetSplineMovementAllowed());
}

// What one contact in the impostor's trigger does, inside the first 2 s of active life
// and after them.
TEST_F(CarTrafficVehicleTest, TriggerContactsInOrderWithTheFirstDetectionGrace) {
  // The three flags hold after the grace: waits means the counter was set back to
  // timeBeforeContinueInTheSpline, detected means lastDetectedThing is the very object that make
  // returned, and real means the contact switched the car to its real body.
  struct Case {
    const char* what;
    std::function<GameObject*(TrafficCar& self)> make;  // the object whose collider stays in the trigger
    bool waits, detected, real;
    const char* self = "Sedan";  // the kind of car whose trigger it is
  };
  // Declared outside the table because the path point case fills it by reference when its make
  // runs inside Build, and the checks below compare targets with it.
  GameObject* nextPoint = nullptr;
  const std::vector<Case> cases = {
      {"path point",
       [&](TrafficCar&) {
         // A path point is guidance and no obstacle: the contact hands the car the linked next
         // point as its target, without a wait and without being recorded as detected.
         GameObject* o = GameObject::Create("NormalPoint_0");
         Solid(o);
         Point* p = o->AddComponent<Point>();
         nextPoint = GameObject::Create("NormalPoint_1");
         p->LinkedNormalPathPoint.Reset(nextPoint->AddComponent<Point>());
         return o;
       },
       false, false, false},
      {"another car's impostor", [](TrafficCar&) { return Part(Spawn("Wreck", {500, 0, 0}), "Impostor"); }, true, true,
       false},
      {"another car's impostor, neither with a real body",
       [](TrafficCar&) { return Part(Spawn("Wreck", {550, 0, 0}), "Impostor"); }, true, true, false, "Wreck"},
      {"another drivable car's impostor", [](TrafficCar&) { return Part(Spawn("Sedan", {600, 0, 0}), "Impostor"); },
       true, true, false},
      {"red light",
       [](TrafficCar&) {
         GameObject* o = GameObject::Create("Light");
         Solid(o);
         // A light made without further setup counts as green here, as the next case shows;
         // inversed turns the same light red.
         o->AddComponent<QVX::Roadflow::GenericTrafficLight>()->inversed = true;
         return o;
       },
       true, true, false},
      {"green light",
       [](TrafficCar&) {
         GameObject* o = GameObject::Create("Light");
         Solid(o);
         o->AddComponent<QVX::Roadflow::GenericTrafficLight>();
         return o;
       },
       false, true, false},
      {"non-stop zone",
       [](TrafficCar&) {
         GameObject* o = GameObject::Create("Zone");
         Solid(o)->SetIsTrigger(true);
         o->AddComponent<QVX::Roadflow::NonStopZone>();
         return o;
       },
       false, true, false},
      {"scary zone",
       [](TrafficCar&) {
         GameObject* o = GameObject::Create("Scary");
         Solid(o)->SetIsTrigger(true);
         o->AddComponent<QVX::Roadflow::ScaryZone>();
         return o;
       },
       false, true, false},
      {"obstacle",
       [](TrafficCar&) {
         GameObject* o = GameObject::Create("Barrier");
         Solid(o);
         o->AddComponent<QVX::Generic::GenericObstacleBase>();
         return o;
       },
       true, true, false},
      {"first-person hero",
       [](TrafficCar&) {
         GameObject* o = GameObject::Create("FPS");
         Solid(o);
         // The controller component is disabled, yet the car must still recognise the hero and
         // wait.
         o->AddComponent<QVX::Characters::FirstPerson::QVXFirstPersonController>()->SetEnabled(false);
         return o;
       },
       true, true, false},
      {"driven car",
       [](TrafficCar&) {
         // A rigid body with a CarController but no traffic vehicle stands for a car that somebody
         // drives. Touching it makes the traffic car real at once, so no wait is set.
         GameObject* o = GameObject::Create("Driven");
         o->GetTransform().SetPosition({700, 0, 0});
         Solid(o);
         o->AddComponent<engine::Rigidbody>();
         o->AddComponent<QVX::Garage::CarController>();
         return o;
       },
       false, true, true},
      {"a part of a driven car",
       [](TrafficCar&) {
         GameObject* o = GameObject::Create("Driven");
         o->GetTransform().SetPosition({800, 0, 0});
         o->AddComponent<engine::Rigidbody>();
         o->AddComponent<QVX::Garage::CarController>();
         // The door has the collider but not the CarController, which sits on its parent, so the
         // car has to look up the hierarchy. What it records as detected is still the door itself.
         GameObject* door = GameObject::Create("Door", &o->GetTransform());
         Solid(door);
         return door;
       },
       false, true, true},
      {"a part of its own real body",
       [](TrafficCar& self) {
         // This door hangs under the touched car's own Real part. Unlike the door of another
         // driven car, it must change nothing.
         GameObject* door = GameObject::Create("Door", &Part(&self, "Real")->GetTransform());
         Solid(door);
         return door;
       },
       false, false, false},
      {"an unknown box", [](TrafficCar&) { GameObject* o = GameObject::Create("Box"); Solid(o); return o; }, false,
       false, false},
  };

  // Both vectors run parallel to cases: index n is the same case in all three.
  std::vector<TrafficCar*> cars;
  std::vector<GameObject*> others;
  Build([&] {
    MakeHandler();  // no camera: nothing gets switched off
    for (size_t n = 0; n < cases.size(); ++n) {
      // The car comes before its counterpart because make receives it. The cars stand 20 apart,
      // from 0 to 260 for the 14 cases, well away from the other cars placed at 500 and beyond.
      cars.push_back(Spawn(cases[n].self, {static_cast<float>(n) * 20.0f, 0, 0}));
      others.push_back(cases[n].make(*cars.back()));
    }
  });

  // The hook is called through the base class, and virtual dispatch still runs the car's own
  // version. A failed ASSERT in here leaves just the lambda, so the loops go on with the next
  // case.
  auto touch = [&](size_t n) {
    engine::Collider* collider = others[n]->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr) << cases[n].what;
    static_cast<engine::Component*>(cars[n])->OnTriggerStay(*collider);
  };

  Frames(15);  // 1.875 s of active life
  for (size_t n = 0; n < cases.size(); ++n) {
    touch(n);
    // With no wait set, the counter has run down below zero from its start at zero. A contact that
    // counted would have put it back to the waiting time.
    EXPECT_LT(cars[n]->canotBeMovedBySplineCounter, 0.0f) << cases[n].what;
    EXPECT_FALSE(cars[n]->lastDetectedThing) << cases[n].what;
    EXPECT_FALSE(cars[n]->GetRealActive()) << cases[n].what;
  }
  // Inside the grace a path point still sets the target, for the real body too.
  EXPECT_EQ(cars[0]->AITarget.Get(), nextPoint);
  // The controller gets the target although the real body is still inactive, so it already knows
  // where to go if the car becomes real later.
  EXPECT_EQ(cars[0]->carController->GetActualTarget(), nextPoint);

  // The sixteenth frame of 0.125 s brings the active life to exactly 2 s, and from that moment
  // contacts count.
  Frames(1);  // 2 s
  for (size_t n = 0; n < cases.size(); ++n) {
    touch(n);
    // Exact comparison of floats works because the contact assigns the value and no frame runs
    // before the check.
    EXPECT_EQ(cars[n]->canotBeMovedBySplineCounter == cars[n]->timeBeforeContinueInTheSpline, cases[n].waits)
        << cases[n].what;
    EXPECT_EQ(cars[n]->lastDetectedThing.Get() == others[n], cases[n].detected) << cases[n].what;
    EXPECT_EQ(cars[n]->GetRealActive(), cases[n].real) << cases[n].what;
  }
  // A car never waits for its own impostor.
  static_cast<engine::Component*>(cars[1])->OnTriggerStay(*PartComponent<engine::Collider>(cars[1], "Impostor"));
  // Still the Wreck's impostor from the loop above: contact with the car's own impostor has not
  // replaced it.
  EXPECT_EQ(cars[1]->lastDetectedThing.Get(), others[1]);
}

TEST_F(CarTrafficVehicleTest, ACarWaitsForAnotherAtEveryAngle) {
  TrafficCar* car = nullptr;
  Handler* handler = nullptr;
  Build([&] {
    handler = MakeHandler();
    car = Spawn("Wreck", {0, 0, 0});
    car->timeBeforeContinueInTheSpline = 3.0f;
  });
  // Both priority settings must give the same wait at all seven angles.
  for (bool byAngle : {true, false}) {
    handler->vehiclePriorityByAngle = byAngle;
    for (float angle : {-180.0f, -90.0f, -45.0f, 0.0f, 45.0f, 90.0f, 180.0f}) {
      // Put back below zero before each call, so that the 3 left by the previous angle cannot pass
      // for a new wait.
      car->canotBeMovedBySplineCounter = -1.0f;
      car->SetCannotBeMovedBySplineCounterByAngle(angle);
      EXPECT_EQ(car->canotBeMovedBySplineCounter, 3.0f) << angle << " by angle " << byAngle;
    }
  }
}

TEST_F(CarTrafficVehicleTest, AMadeRealCarHeadsForTheNearestNormalPointAndTiesGoToTheLaterOne) {
  struct Case {
    float x;
    int target;
  };
  // The points lie at x = 0, 10 and 20. A car at 5 is equally far from points 0 and 1 and takes 1,
  // and one at 15 takes 2 in the same way; the car at 40, past the end, also gets 2.
  const std::vector<Case> cases = {{1, 0}, {5, 1}, {14, 1}, {15, 2}, {40, 2}};
  Path* path = nullptr;
  std::vector<TrafficCar*> cars;
  Build([&] {
    path = MakePath("Road", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, false);
    for (const Case& c : cases) cars.push_back(Spawn("Sedan", {c.x, 0, 0}));
  });
  Frames(1);
  for (size_t n = 0; n < cases.size(); ++n) {
    TrafficCar* car = cars[n];
    car->linkedTrafficVehiclePath.Reset(path);
    // Cleared for each car, so the count of one search message below belongs to this car alone.
    log_.Clear();
    car->MakeItReal("test");
    EXPECT_EQ(log_.Count("There is no AITarget, searching..."), 1);
    EXPECT_FALSE(log_.Contains("No AITarget found"));
    GameObject* expected = &PointOf(path, cases[n].target)->GetGameObject();
    EXPECT_EQ(car->AITarget.Get(), expected) << cases[n].x;
    EXPECT_EQ(car->carController->GetActualTarget(), expected) << cases[n].x;
    // The distance is measured from the car to the chosen point: 14 with point 1 gives 4, and 40
    // with point 2 gives 20.
    EXPECT_FLOAT_EQ(car->totalDistanceToNextTarget, std::abs(cases[n].x - 10.0f * static_cast<float>(cases[n].target)));
    EXPECT_TRUE(car->GetRealActive());
    EXPECT_TRUE(car->carController->Enabled());
    EXPECT_FALSE(Part(car, "Impostor")->ActiveSelf());
    EXPECT_FALSE(car->GetSplineMovementAllowed());
  }
}

// The search for a target is a fallback for a car that has none. If it fails, the car becomes real
// all the same, with a null target in its controller.
TEST_F(CarTrafficVehicleTest, AMadeRealCarWithoutAPathFindsNoTargetAndOneWithATargetKeepsIt) {
  TrafficCar* lost = nullptr;
  TrafficCar* guided = nullptr;
  GameObject* point = nullptr;
  Build([&] {
    lost = Spawn("Sedan", {0, 0, 0});
    guided = Spawn("Sedan", {50, 0, 0});
    point = GameObject::Create("Somewhere");
  });
  lost->MakeItReal("test");
  EXPECT_EQ(log_.Count("There is no AITarget, searching..."), 1);
  EXPECT_EQ(log_.Count("No AITarget found"), 1);
  EXPECT_TRUE(lost->GetRealActive());
  EXPECT_EQ(lost->carController->GetActualTarget(), nullptr);

  log_.Clear();
  guided->AITarget.Reset(point);
  guided->MakeItReal("test");
  // Matching on a part of the text rules out both the search message and the failure message.
  EXPECT_FALSE(log_.ContainsPart("AITarget"));
  EXPECT_EQ(guided->carController->GetActualTarget(), point);
}

TEST_F(CarTrafficVehicleTest, ACarThatCannotBeMadeRealStopsWithALooseCarBody) {
  struct Case {
    const char* kind;
    bool allowed;
  };
  // Two separate reasons to be refused: the Wreck has no real body, and the Sedan has one but is
  // forbidden to use it. Both must end in the same state.
  for (const Case& c : {Case{"Wreck", true}, Case{"Sedan", false}}) {
    TrafficCar* car = nullptr;
    Build([&] {
      car = Spawn(c.kind, {0, 0, 0});
      car->makeItRealAllowed = c.allowed;
      // Authored as a trigger, so that loosening it shows.
      PartComponent<engine::BoxCollider>(car, "Impostor/CarBody")->SetIsTrigger(true);
    });
    log_.Clear();
    car->MakeItReal("test");
    EXPECT_FALSE(car->GetRealActive()) << c.kind;
    EXPECT_TRUE(car->forceImpostorStoppedIfExists) << c.kind;
    EXPECT_FALSE(car->GetSplineMovementAllowed()) << c.kind;
    EXPECT_TRUE(Part(car, "Impostor")->ActiveSelf()) << c.kind;
    // The outer impostor stays a kinematic trigger; just the CarBody inside it is freed to move
    // and collide.
    EXPECT_TRUE(PartComponent<engine::Rigidbody>(car, "Impostor")->IsKinematic()) << c.kind;
    EXPECT_TRUE(PartComponent<engine::BoxCollider>(car, "Impostor")->IsTrigger()) << c.kind;
    auto* body = PartComponent<engine::Rigidbody>(car, "Impostor/CarBody");
    EXPECT_FALSE(body->IsKinematic()) << c.kind;
    EXPECT_FLOAT_EQ(body->Mass(), 4.0f) << c.kind;
    EXPECT_FALSE(PartComponent<engine::BoxCollider>(car, "Impostor/CarBody")->IsTrigger()) << c.kind;
    EXPECT_TRUE(log_.Lines().empty()) << c.kind;
    // The next case spawns at the same place, so this car is removed and a frame run first.
    engine::Destroy(&car->GetGameObject());
    Frames(1);
  }
}

namespace {
// Writes both hooks into one list, so that their order can be checked as well as their arguments.
// Damage and speed are cut to whole numbers to keep the expected text simple.
class RecordingCar : public QVX::Roadflow::GenericTrafficVehicle {
 public:
  std::vector<std::string> calls;
  engine::Vector3 origin{0.0f}, direction{0.0f};
  void ReceiveHitExtended(const engine::Vector3& o, const engine::Vector3& d, float damage, float speed) override {
    origin = o;
    direction = d;
    calls.push_back("hit " + std::to_string(static_cast<int>(damage)) + " " + std::to_string(static_cast<int>(speed)));
  }
  void OnCollisionEnterExtended(const engine::Collision&) override { calls.push_back("collision"); }
};
}  // namespace

TEST_F(CarTrafficVehicleTest, AKillerHitReachesTheCarBeforeItsCollisionHook) {
  RecordingCar* car = nullptr;
  GameObject* killer = nullptr;
  GameObject* wall = nullptr;
  Build([&] {
    car = GameObject::Create("Car")->AddComponent<RecordingCar>();
    killer = GameObject::Create("Ball");
    killer->GetTransform().SetPosition({3, 4, 5});
    killer->GetTransform().SetForward({1, 0, 0});
    Solid(killer);
    killer->AddComponent<QVX::Roadflow::GenericTrafficVehicleKiller>()->damage = 25.0f;
    wall = GameObject::Create("Wall");
    Solid(wall);
  });
  engine::Collision hit;
  hit.collider.Reset(killer->GetComponent<engine::Collider>());
  static_cast<engine::Component*>(car)->OnCollisionEnter(hit);
  hit.collider.Reset(wall->GetComponent<engine::Collider>());
  static_cast<engine::Component*>(car)->OnCollisionEnter(hit);
  // The first two entries come from the killer: its damage of 25 arrives as a hit, then the
  // ordinary collision hook runs too. The wall carries no killer and adds just the last entry.
  EXPECT_EQ(car->calls, (std::vector<std::string>{"hit 25 100", "collision", "collision"}));
  // The hit starts at the killer's position and points along its forward axis, not from the car.
  EXPECT_EQ(car->origin, Vector3(3, 4, 5));
  EXPECT_NEAR(car->direction.x, 1.0f, 1e-5f);
}

TEST_F(CarTrafficVehicleTest, ImpostorPartsMakeTheCarRealOnAKillerAndSwitchOffTheHerosCollider) {
  struct Case {
    const char* name;
    bool killer;
    bool real, colliderOn;
  };
  // Apart from the killer component, these objects differ in name alone. The two hero names get
  // their collider switched off, while the Pedestrian keeps its own, and none of these three makes
  // the car real.
  const std::vector<Case> cases = {
      {"Ball", true, true, true}, {"MainCharacter", false, false, false}, {"CharacterRigidBody", false, false, false},
      {"Pedestrian", false, false, true}};
  for (const Case& c : cases) {
    TrafficCar* car = nullptr;
    GameObject* other = nullptr;
    Build([&] {
      car = Spawn("Sedan", {0, 0, 0});
      other = GameObject::Create(c.name);
      Solid(other);
      if (c.killer) other->AddComponent<QVX::Roadflow::GenericTrafficVehicleKiller>();
    });
    engine::Collision hit;
    hit.collider.Reset(other->GetComponent<engine::Collider>());
    // The handler sits on the CarBody part, so the contact is given to it there, and the result is
    // read from the car it belongs to.
    static_cast<engine::Component*>(
        PartComponent<QVX::Roadflow::GenericTrafficVehicleImpostorCollisionHandler>(car, "Impostor/CarBody"))
        ->OnCollisionEnter(hit);
    EXPECT_EQ(car->GetRealActive(), c.real) << c.name;
    EXPECT_EQ(other->GetComponent<engine::Collider>()->Enabled(), c.colliderOn) << c.name;
    engine::Destroy(&car->GetGameObject());
    engine::Destroy(other);
    Frames(1);
  }
}

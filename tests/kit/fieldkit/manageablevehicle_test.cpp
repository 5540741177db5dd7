// Enterable vehicles: the start rules, the body swap and where the hero is put when he
// leaves.
#include <gtest/gtest.h>

#include "kit/combat/props/genericdecoy.h"
#include "kit/foundations/genericbaseofall.h"
#include "kit/garage/destructibleobject.h"
#include "tests/kit/fieldkit/vehiclefixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using QVX::Fieldkit::VehicleMainCharacterPosition;

// Compares each axis with a small tolerance, because positions and velocities pass through
// rotations and rounding. The checks do not stop the test, so a failure reports every axis that is
// off, each with its label.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// A vehicle needs both its real body and its impostor. Either one missing gives the same message
// and switches the whole object off in the first frame.
TEST_F(VehicleTest, AVehicleWithoutOneOfItsBodiesLogsAndSwitchesItselfOff) {
  struct Case {
    bool real, impostor;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    VehicleSetup setup;
    setup.realPart = c.real;
    setup.impostorPart = c.impostor;
    ManageableVehicle* vehicle = MakeVehicle("Broken", setup);
    // Both rows use the same vehicle name, so without clearing the log the second row could pass
    // on the message of the first.
    log_.Clear();
    Frames(1);
    EXPECT_TRUE(log_.Contains("Real not exists in Broken")) << c.real;
    EXPECT_FALSE(vehicle->GetGameObject().ActiveSelf()) << c.real;
  }
}

// Chances of 100 and 0 take the luck out of the draw. The vehicle can run only when it belongs to
// the traffic and the draw succeeds.
TEST_F(VehicleTest, TheRunnerDrawDecidesWhetherTheBodiesAreSwappedAtStart) {
  struct Case {
    bool traffic;
    float chance;
    bool canRun;
  } cases[] = {
      {true, 100.0f, true},    // a traffic runner is left as the traffic has it
      {true, 0.0f, false},
      {false, 100.0f, false},  // only traffic runs
      {false, 0.0f, false},
  };
  for (const Case& c : cases) {
    VehicleSetup setup;
    setup.traffic = c.traffic;
    setup.runnerChance = c.chance;
    ManageableVehicle* vehicle = MakeVehicle("Car", setup);
    // Added before the first frame, so that the vehicle's start finds it and can set
    // makeItRealAllowed on it.
    auto* base = vehicle->GetGameObject().AddComponent<QVX::Generic::GenericBaseOfAll>();
    Frames(1);
    EXPECT_EQ(vehicle->vehicleCanRun, c.canRun) << c.traffic << " " << c.chance;
    EXPECT_EQ(vehicle->Real->ActiveSelf(), c.canRun) << "both bodies stay active only for a runner";
    EXPECT_TRUE(vehicle->Impostor->ActiveSelf());
    EXPECT_EQ(base->makeItRealAllowed, c.canRun);
  }
}

TEST_F(VehicleTest, StartTakesTheDentsOffAndFindsTheExitPointsAndTheDecoy) {
  VehicleSetup setup;
  setup.exitIndexes = {0};
  ManageableVehicle* vehicle = MakeVehicle("Car", setup);
  // The body is looked up by its child name because its parts are added before any frame has run.
  GameObject& real = vehicle->GetTransform().Find("Real")->GetGameObject();
  real.AddComponent<QVX::Garage::DestructibleObject>();
  auto* decoy = real.AddComponent<QVX::Armory::GenericDecoy>();
  Frames(2);
  // The start removes the component that makes the body dent, and it is gone by the end of the
  // second frame.
  EXPECT_EQ(real.GetComponent<QVX::Garage::DestructibleObject>(), nullptr);
  ASSERT_TRUE(vehicle->actualVehicleMainCharacterPositionHandler);
  // One entry in exitIndexes makes one exit point, and the start collects it into the handler's
  // list.
  EXPECT_EQ(vehicle->actualVehicleMainCharacterPositionHandler->VehicleMainCharacterPositionList.size(), 1u);
  EXPECT_EQ(vehicle->actualVehicleDecoy.Get(), decoy);
  EXPECT_FALSE(decoy->Enabled()) << "a parked vehicle draws no enemies";
}

// Both types go through the same steps, so the only differences are those the bike conditions
// below spell out: a motorbike takes over the place and heading but neither velocity nor spin, and
// gains a little inertia.
TEST_F(VehicleTest, EnteringMovesTheRealBodyToTheImpostorWithItsMotionButForMotorbikes) {
  for (VehicleType type : {VehicleType::car, VehicleType::motorbike}) {
    VehicleSetup setup;
    setup.type = type;
    ManageableVehicle* vehicle = MakeVehicle("Vehicle", setup);
    auto* base = vehicle->GetGameObject().AddComponent<QVX::Generic::GenericBaseOfAll>();
    Frames(1);
    engine::Transform& impostor = vehicle->Impostor->GetTransform();
    // A place and heading far from the real body's own, so a swap that forgot to move it would
    // show.
    impostor.SetPositionAndRotation({5, 0, 7}, engine::Quat::Euler({0, 90, 0}));
    BodyOf(vehicle->Impostor)->SetVelocity({0, 0, 6});
    BodyOf(vehicle->Impostor)->SetAngularVelocity({0, 1, 0});
    // Read before entering, because a motorbike's tensor grows by 0.01 on each axis when the hero
    // gets on.
    const Vector3 inertia = BodyOf(vehicle->Real)->InertiaTensor();
    // Clearing both flags makes the checks below tell what entering itself sets: the first must
    // come back on and the second must stay off.
    base->outofPathVehicle = base->forceImpostorStoppedIfExists = false;  // as the start left them

    vehicle->SetInsideVehicle(true, "test");
    const bool bike = type == VehicleType::motorbike;
    ExpectNear(vehicle->Real->GetTransform().Position(), {5, 0, 7}, "real at the impostor");
    EXPECT_NEAR(vehicle->Real->GetTransform().EulerAngles().y, 90.0f, 1e-2f);
    ExpectNear(BodyOf(vehicle->Real)->Velocity(), bike ? Vector3(0) : Vector3(0, 0, 6), "motion copied but for bikes");
    ExpectNear(BodyOf(vehicle->Real)->AngularVelocity(), bike ? Vector3(0) : Vector3(0, 1, 0), "spin");
    ExpectNear(BodyOf(vehicle->Real)->InertiaTensor(), bike ? inertia + Vector3(0.01f) : inertia, "bike inertia");
    EXPECT_TRUE(base->outofPathVehicle);
    EXPECT_FALSE(base->forceImpostorStoppedIfExists) << "the impostor was not the active body";
    EXPECT_TRUE(vehicle->Real->ActiveSelf());
    EXPECT_FALSE(vehicle->Impostor->ActiveSelf());
  }
}

// Leaving runs the swap the other way: the impostor takes the place and velocity of the real body,
// turns solid, and becomes the only active body.
TEST_F(VehicleTest, LeavingHandsTheRealMotionToASolidImpostorAndSwitchesTheDrivingOff) {
  ManageableVehicle* vehicle = MakeVehicle("Car", {});
  auto* base = vehicle->GetGameObject().AddComponent<QVX::Generic::GenericBaseOfAll>();
  Frames(1);
  // Kinematic and trigger are the opposite of what leaving must produce, so the checks below
  // cannot pass by default.
  BodyOf(vehicle->Impostor)->SetIsKinematic(true);
  vehicle->Impostor->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  vehicle->SetInsideVehicle(true, "test");
  auto* car = vehicle->Real->GetComponent<QVX::Garage::CarController>();
  auto* ai = vehicle->Real->GetComponent<QVX::Garage::CarAIControl>();
  EXPECT_TRUE(car->Enabled());
  EXPECT_FALSE(ai->Enabled()) << "the hero drives, not the AI";
  // The real body is moved while the hero is inside, so the impostor is now out of date and has to
  // be brought along on leaving.
  vehicle->Real->GetTransform().SetPosition({20, 0, 3});
  BodyOf(vehicle->Real)->SetVelocity({4, 0, 0});

  vehicle->SetInsideVehicle(false, "test");
  ExpectNear(vehicle->Impostor->GetTransform().Position(), {20, 0, 3}, "impostor at the real body");
  ExpectNear(BodyOf(vehicle->Impostor)->Velocity(), {4, 0, 0}, "motion handed over");
  EXPECT_FALSE(BodyOf(vehicle->Impostor)->IsKinematic());
  EXPECT_FALSE(vehicle->Impostor->GetComponent<engine::BoxCollider>()->IsTrigger());
  EXPECT_TRUE(base->forceImpostorStoppedIfExists);
  EXPECT_FALSE(car->Enabled());
  EXPECT_FALSE(ai->Enabled());
  EXPECT_FALSE(vehicle->Real->ActiveSelf());
  EXPECT_TRUE(vehicle->Impostor->ActiveSelf());
}

TEST_F(VehicleTest, TheHeroLeavesAtTheFirstFreeExitPointByIndexElseBesideTheVehicle) {
  // Exit points at local x 3, 5, 7 with indexes 2, 0, 1: index order is 5, 7, 3.
  VehicleSetup setup;
  setup.at = {0, 0, 10};
  // The position in this list decides where a point stands and the value decides its rank: the
  // second entry is at local x 5 and has index 0, so it is tried first.
  setup.exitIndexes = {2, 0, 1};
  ManageableVehicle* vehicle = MakeVehicle("Car", setup);
  Frames(1);
  auto& points = vehicle->actualVehicleMainCharacterPositionHandler->VehicleMainCharacterPositionList;
  ASSERT_EQ(points.size(), 3u);
  // The handler keeps the list sorted by index, so points[i] is the point with index i. The loop
  // below relies on this when it sets availability.
  EXPECT_EQ(points[0]->index, 0);
  EXPECT_EQ(points[2]->index, 2);
  struct Case {
    std::vector<bool> available;  // by index
    Vector3 expected;
  } cases[] = {
      {{true, true, true}, {5, 0, 10}},
      {{false, true, true}, {7, 0, 10}},
      {{false, false, true}, {3, 0, 10}},
      {{false, false, false}, {4, 0, 10}},  // the exit points' owner (the Real body) + 4 to the right
  };
  // With index 0 taken, the hero goes to index 1 at x 7, although the point at x 3 is just as
  // free; rank decides, not the order in which the points were made.
  for (const Case& c : cases) {
    // Written straight into the points and read back with no frame in between, so their own
    // overlap checks cannot change the values first.
    for (int i = 0; i < 3; ++i) points[i]->available = c.available[i];
    ExpectNear(vehicle->GetAvailablePosition(), c.expected, "exit");
  }
  // The last row left all points taken, so the fall-back is still in use. Four along the turned
  // right axis goes from z 10 to z 6.
  vehicle->Real->GetTransform().SetEulerAngles({0, 90, 0});  // its right is now -z
  ExpectNear(vehicle->GetAvailablePosition(), {0, 0, 6}, "along the owner's own right");

  VehicleSetup far;
  far.at = {30, 0, 0};
  ManageableVehicle* plain = MakeVehicle("NoExits", far);
  Frames(1);
  ExpectNear(plain->GetAvailablePosition(), {34, 2, 0}, "no exit points: 4 right and 2 up of the Real body");
}

TEST_F(VehicleTest, ASolidFallBackSpotGivesWayToTheNextAndLastlyToTheVehicleTop) {
  VehicleSetup setup;
  setup.exitIndexes = {0};
  ManageableVehicle* vehicle = MakeVehicle("Car", setup);
  auto wall = [](const Vector3& at) {
    GameObject* w = GameObject::Create("Wall");
    w->GetTransform().SetPosition(at);
    w->AddComponent<engine::BoxCollider>()->SetSize({1, 3, 1});
    return w;
  };
  Frames(1);
  // With its only exit point taken, the vehicle has to go on to the fall-back spots.
  vehicle->actualVehicleMainCharacterPositionHandler->VehicleMainCharacterPositionList[0]->available = false;
  wall({4, 1, 0});
  ExpectNear(vehicle->GetAvailablePosition(), {4, 2, 0}, "beside and up");
  // The first wall stays, so both spots beside the vehicle are now blocked and only the roof is
  // left.
  wall({4, 3, 0});
  // The body's top is at 0.5, and 1 above it gives 1.5.
  ExpectNear(vehicle->GetAvailablePosition(), {0, 1.5f, 0}, "on the roof: top of the body + 1");
}

TEST_F(VehicleTest, AnExitPointIsBlockedByOtherBodiesButNotByItsOwnVehicle) {
  VehicleSetup setup;
  setup.exitIndexes = {0};
  ManageableVehicle* vehicle = MakeVehicle("Car", setup);
  // A door of the car's own, a body of its own, reaching over the exit point.
  GameObject* door = GameObject::Create("Door", vehicle->GetTransform().Find("Real"));
  door->GetTransform().SetLocalPosition({3, 0, 0});
  // Its own Rigidbody keeps the door from counting as part of the car's body, so sharing a body is
  // not enough to recognise what belongs to the vehicle.
  door->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  door->AddComponent<engine::BoxCollider>();
  Frames(1);
  vehicle->SetInsideVehicle(true, "test");  // the exit points work on the driven body
  Frames(1);
  VehicleMainCharacterPosition* point =
      vehicle->actualVehicleMainCharacterPositionHandler->VehicleMainCharacterPositionList[0].Get();
  EXPECT_TRUE(point->available) << "the own door";

  GameObject* parked = GameObject::Create("Parked");
  // The same spot as the exit point at local x 3, but on an object outside the vehicle's
  // hierarchy.
  parked->GetTransform().SetPosition({3, 0, 0});
  parked->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  parked->AddComponent<engine::BoxCollider>();
  Frames(1);
  EXPECT_FALSE(point->available);
  // The parked car is moved and not destroyed, so the point must notice that the overlap has
  // ended.
  parked->GetTransform().SetPosition({3, 0, 50});
  Frames(1);
  EXPECT_TRUE(point->available) << "free again once the parked car went";
}

TEST_F(VehicleTest, AnExitPointWithoutAVehicleControllerAboveSwitchesItselfOff) {
  GameObject* lone = GameObject::Create("Lone");
  auto* point = lone->AddComponent<VehicleMainCharacterPosition>();
  // No frame has run: the point looks for its vehicle while it is being added and switches its
  // object off at once.
  EXPECT_FALSE(lone->ActiveSelf());
  EXPECT_FALSE(point->parentVehicleMainCharacterPositionHandler);
}

}  // namespace

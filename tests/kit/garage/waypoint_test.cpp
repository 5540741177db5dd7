/*
 * Builds a row of waypoints with a manager and checks how they are ordered, linked, copied, shown
 * and passed. The manager either sorts the waypoints it finds or replaces them with a denser row
 * of copies, and links each one to the next in a closed circuit. A car holds the index of its
 * target; a waypoint's CarPassed moves it on, whether a test calls it or a detector does when the
 * car drives through.
 */
#include "kit/garage/waypoint.h"

#include "garagefixture.h"
#include "kit/garage/carmanager.h"
#include "kit/garage/carstats.h"
#include "kit/garage/waypointdetector.h"
#include "platform/physics/boxcollider.h"
#include "platform/render/material.h"

namespace {

using namespace engine;
using QVX::Garage::CarManager;
using QVX::Garage::CarStats;
using QVX::Garage::WayPoint;
using QVX::Garage::WayPointDetector;

class WayPointTest : public GarageTest {
 protected:
  // n waypoints along +z, 20 apart, each with a solid box, a look and a detector child.
  CarManager* Circuit(int n, bool accurate) {
    CarManager* manager = nullptr;
    Build([&] {
      for (int i = n - 1; i >= 0; --i) {  // made out of order: the index sorts them
        GameObject* o = GameObject::Create("WayPoint" + std::to_string(i));
        o->GetTransform().SetPosition({0, 0, 20.0f * static_cast<float>(i)});
        o->GetTransform().SetLocalScale({2, 2, 2});
        o->AddComponent<WayPoint>()->index = i;
        o->AddComponent<BoxCollider>();
        o->AddComponent<MeshFilter>()->SetSharedMesh(Primitive::SharedMesh(PrimitiveType::Cube));
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Marker"));
        GameObject* detector = GameObject::Create("Detector", &o->GetTransform());
        auto* box = detector->AddComponent<BoxCollider>();
        // The parent's scale of 2 applies to the trigger too, so it is 20 wide, 8 high and 2 deep
        // in the world, wide enough for a car that is off the line.
        box->SetIsTrigger(true);
        box->SetSize({10, 4, 1});
        detector->AddComponent<WayPointDetector>();
      }
      // The manager comes after the waypoints and gets its mode inside Build, so both are ready
      // when it wakes.
      manager = GameObject::Create("CarManager")->AddComponent<CarManager>();
      manager->createAccurarateWaypoints = accurate;
    });
    Frames(1);
    return manager;
  }
};

TEST_F(WayPointTest, AccurateWaypointsAreMinFiveNOrAThousandCopiesOfTheFirstAlongTheSpline) {
  // Five per waypoint gives 10 and 15; for 300 it would be 1500, which the limit cuts to 1000.
  for (const auto& [n, copies] : {std::pair{2, 10}, std::pair{3, 15}, std::pair{300, 1000}}) {
    SCOPED_TRACE(n);
    CarManager* manager = Circuit(n, true);
    ASSERT_EQ(manager->WayPointCount(), copies);
    for (int k = 0; k < copies; ++k) {
      WayPoint* point = manager->WayPointAt(k);
      ASSERT_NE(point, nullptr);
      EXPECT_EQ(point->index, k);
      EXPECT_EQ(point->isACheckPoint, k == 0);
      ASSERT_EQ(point->GetGameObject().Name(), "accurateWaypoint_" + std::to_string(k));
    }
    WayPoint* first = manager->WayPointAt(0);
    EXPECT_EQ(first->GetTransform().Parent()->Name(), "_ACCURATE_WAYPOINTS");
    EXPECT_EQ(first->GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(first->GetGameObject().GetComponent<BoxCollider>(), nullptr);  // the solid box stays behind
    Transform* detector = first->GetTransform().Find("Detector");
    ASSERT_NE(detector, nullptr);
    // The copied detector must point at the copy it sits on. If it kept the old reference, it
    // would report to a waypoint that is about to be destroyed.
    EXPECT_EQ(detector->GetGameObject().GetComponent<WayPointDetector>()->wayPoint.Get(), first);
    EXPECT_FLOAT_EQ(first->GetGameObject().GetComponent<MeshRenderer>()->SharedMaterial()->GetColor().a, 0.25f);
    EXPECT_EQ(first->GetTransform().Position(), Vector3(0, 0, 0));
    if (n == 2) {
      // The copies are spread from the first waypoint to the last and not over the way back, so
      // number 5 of 10 lies half way between z = 0 and z = 20. Only the link from the last copy to
      // the first closes the circuit.
      EXPECT_NEAR(manager->WayPointAt(5)->GetTransform().Position().z, 10.0f, 0.2f);
    }
    EXPECT_EQ(manager->WayPointAt(copies - 1)->nextWayPoint.Get(), first);  // the circuit closes
    // The original waypoints are gone only after a frame has passed.
    Frames(1);
    EXPECT_EQ(GameObject::Find("WayPoint0"), nullptr);
    // The manager and its copies are removed so that the next round finds only its own waypoints.
    for (GameObject* o : {GameObject::Find("CarManager"), GameObject::Find("_ACCURATE_WAYPOINTS")}) Destroy(o);
    Frames(1);
  }
}

TEST_F(WayPointTest, PlainWaypointsAreSortedByIndexAndPointAtTheNext) {
  CarManager* manager = Circuit(3, false);
  ASSERT_EQ(manager->WayPointCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(manager->WayPointAt(i)->index, i);
  EXPECT_EQ(manager->WayPointAt(2)->nextWayPoint.Get(), manager->WayPointAt(0));
  // The direction points to the next waypoint. From the last one, at z = 40, that leads back to
  // the first and so along -z.
  EXPECT_EQ(manager->WayPointAt(0)->realDirection, Vector3(0, 0, 1));
  EXPECT_EQ(manager->WayPointAt(2)->realDirection, Vector3(0, 0, -1));
  EXPECT_EQ(manager->WayPointAt(3), nullptr);
  EXPECT_EQ(manager->WayPointAt(-1), nullptr);
}

TEST_F(WayPointTest, PassingTheTargetAdvancesAndWrapsAnyOtherOnlyCountsAndAnEmptyCircuitDoesNothing) {
  CarManager* manager = Circuit(3, false);
  QVX::Garage::CarController* car = MakeCar("Car", {0, 0.9f, -5});
  auto* stats = car->GetGameObject().AddComponent<CarStats>();
  Frames(1);
  ASSERT_EQ(car->GetActualTarget(), &manager->WayPointAt(0)->GetGameObject());
  // Passing a waypoint that is not the target changes neither the target nor the count. It only
  // saves the current distance to the target less 1.
  manager->WayPointAt(2)->CarPassed(car->GetGameObject());  // not the target
  EXPECT_EQ(car->GetActualWayPointIndex(), 0);
  EXPECT_EQ(stats->numWayPointsPassed, 0);
  EXPECT_NEAR(stats->lastDistanceToTargetSaved, stats->DistanceToTarget() - 1.0f, 1e-3f);
  // The target goes from 0 to 1, to 2 and back to 0, one step for each pass.
  for (int expected : {1, 2, 0}) {
    manager->WayPointAt(car->GetActualWayPointIndex())->CarPassed(car->GetGameObject());
    EXPECT_EQ(car->GetActualWayPointIndex(), expected);
    EXPECT_EQ(car->GetActualTarget(), &manager->WayPointAt(expected)->GetGameObject());
  }
  EXPECT_EQ(stats->numWayPointsPassed, 3);
  // The last one passed (index 2) is where a reload puts the car, at the car's height.
  EXPECT_NEAR(car->lastRestorePosition.z, 40.0f, 1e-4f);
  EXPECT_EQ(car->lastRestoreDirection, Vector3(0, 0, -1));
  EXPECT_FALSE(stats->GetWrongWay());  // the saved distance plus 999999 is never exceeded
  // Waypoint 0 is the target again, so a working car would move on to 1. A disabled one ignores
  // it.
  car->SetEnabled(false);
  manager->WayPointAt(0)->CarPassed(car->GetGameObject());
  EXPECT_EQ(car->GetActualWayPointIndex(), 0);
  // The controller is switched back on after the list is emptied, so the unchanged index can only
  // come from the empty circuit. The waypoint objects themselves still exist and can be passed in.
  manager->wayPointList.clear();
  car->SetEnabled(true);
  car->ChangeWayPoint(*GameObject::Find("WayPoint1")->GetComponent<WayPoint>());
  EXPECT_EQ(car->GetActualWayPointIndex(), 0);
}

TEST_F(WayPointTest, ADetectorHandsTheCarThatDrivesThroughToItsWaypoint) {
  CarManager* manager = Circuit(3, false);
  QVX::Garage::CarController* car = MakeCar("Car", {0, 0.9f, -5});
  Frames(1);
  // The nose starts at z = -3 and the trigger begins at z = -1, so at 10 m/s the car arrives after
  // about 0.2 s. The loop stops as soon as the index changes, before the car can reach another
  // waypoint.
  BodyOf(car)->SetVelocity({0, 0, 10});
  for (int i = 0; i < 16 && car->GetActualWayPointIndex() == 0; ++i) Frames(1);
  EXPECT_EQ(car->GetActualWayPointIndex(), 1);
  EXPECT_EQ(car->GetActualTarget(), &manager->WayPointAt(1)->GetGameObject());
}

TEST_F(WayPointTest, OnlyACheckpointOrAShowAnywayWaypointIsShown) {
  CarManager* manager = Circuit(2, true);
  auto shown = [](WayPoint* p) { return p->GetGameObject().GetComponent<MeshRenderer>()->Enabled(); };
  EXPECT_TRUE(shown(manager->WayPointAt(0)));
  EXPECT_FALSE(shown(manager->WayPointAt(1)));
  // The two flags override the checkpoint rule in both directions, and they take effect in the
  // next frame.
  manager->WayPointAt(0)->hideAnyway = true;
  manager->WayPointAt(1)->showAnyway = true;
  Frames(1);
  EXPECT_FALSE(shown(manager->WayPointAt(0)));
  EXPECT_TRUE(shown(manager->WayPointAt(1)));
}

}  // namespace

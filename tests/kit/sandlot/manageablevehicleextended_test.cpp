// Traffic cars as enterable vehicles: the parts their first frame adds, the car made
// real when the hero leaves it or when something hits its body.
#include <gtest/gtest.h>

#include "kit/crowdsim/ignorepedestrianscollideradder.h"
#include "kit/fieldkit/manageablevehicleextendedspecialchild.h"
#include "kit/fieldkit/vehicleenemykiller.h"
#include "kit/roadflow/cartrafficvehicle.h"
#include "kit/roadflow/generictrafficvehicleimpostor.h"
#include "kit/sandlot/manageablevehicleextended.h"
#include "tests/kit/fieldkit/vehiclefixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using QVX::Fieldkit::ManageableVehicleExtendedSpecialChild;
using QVX::Fieldkit::VehicleDetector;
using QVX::Fieldkit::VehicleEnemyKiller;
using QVX::Roadflow::CarTrafficVehicle;
using QVX::Sandlot::ManageableVehicleExtended;

// Notes who asked for the swap to the real body.
class RecordingTrafficCar : public CarTrafficVehicle {
 public:
  std::vector<std::string> zones;
  // The request is noted first and then passed on, so the real swap still runs and its outcome can
  // be checked beside the recorded zones.
  void MakeItReal(const std::string& zone) override {
    zones.push_back(zone);
    CarTrafficVehicle::MakeItReal(zone);
  }
};

// Builds traffic cars with an impostor and a real body under one root. Both bodies have a child
// called CarBody, so parts are looked up by full path.
class TrafficVehicleTest : public VehicleTest {
 protected:
  // A traffic car with both bodies; with `authored` its entering parts are already there.
  ManageableVehicleExtended* MakeTrafficCar(const Vector3& at, float runnerChance, bool authored = false) {
    ManageableVehicleExtended* vehicle = nullptr;
    Build([&] {
      GameObject* root = GameObject::Create("TrafficCar");
      root->GetTransform().SetPosition(at);
      root->AddComponent<RecordingTrafficCar>();
      GameObject* impostor = GameObject::Create("Impostor", &root->GetTransform());
      impostor->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 1.5f, 4.0f});
      impostor->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
      GameObject* shell = GameObject::Create("CarBody", &impostor->GetTransform());
      shell->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.2f, 3.8f});
      shell->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
      GameObject* real = GameObject::Create("Real", &root->GetTransform());
      real->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
      real->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.2f, 3.8f});
      real->AddComponent<QVX::Garage::CarController>();
      GameObject* body = GameObject::Create("CarBody", &real->GetTransform());
      body->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
      if (authored) {
        // Radius 1 and no trigger differ from what the first frame would add, so the test can tell
        // an authored sphere from an added one.
        impostor->AddComponent<engine::SphereCollider>()->SetRadius(1.0f);
        impostor->AddComponent<VehicleDetector>();
        shell->AddComponent<ManageableVehicleExtendedSpecialChild>();
        body->AddComponent<VehicleEnemyKiller>();
      }
      // Added last, when the child objects are in place; the two settings follow inside the same
      // Build, before the first frame runs.
      vehicle = root->AddComponent<ManageableVehicleExtended>();
      vehicle->isATrafficVehicle = true;
      vehicle->probabilityToBeARunner = runnerChance;
    });
    // The missing entering parts are added during this frame, so the car is returned with them.
    Frames(1);
    return vehicle;
  }
  static GameObject& Part(ManageableVehicle* vehicle, const char* path) {
    // The path must name an existing child, because the result of Find is used unchecked.
    return vehicle->GetTransform().Find(path)->GetGameObject();
  }
  static RecordingTrafficCar* TrafficOf(ManageableVehicle* vehicle) {
    return vehicle->GetComponent<RecordingTrafficCar>();
  }
};

TEST_F(TrafficVehicleTest, TheFirstFrameAddsTheEnteringPartsOnlyWhereTheyAreMissing) {
  for (bool authored : {false, true}) {
    // 40 apart in z keeps the second car clear of the first, which is still in the scene.
    ManageableVehicleExtended* vehicle = MakeTrafficCar({0, 0, authored ? 40.0f : 0.0f}, 0.0f, authored);
    EXPECT_EQ(vehicle->actualTrafficVehicle.Get(), TrafficOf(vehicle));
    GameObject& impostor = Part(vehicle, "Impostor");
    auto spheres = impostor.GetComponents<engine::SphereCollider>();
    ASSERT_EQ(spheres.size(), 1u) << authored;
    EXPECT_FLOAT_EQ(spheres[0]->Radius(), authored ? 1.0f : 5.0f);
    EXPECT_EQ(spheres[0]->IsTrigger(), !authored) << "an added one is a trigger";
    EXPECT_EQ(impostor.GetComponents<VehicleDetector>().size(), 1u);
    auto relays = Part(vehicle, "Impostor/CarBody").GetComponents<ManageableVehicleExtendedSpecialChild>();
    ASSERT_EQ(relays.size(), 1u);
    // An authored relay keeps its link as it was, null here; only an added one is pointed at the
    // vehicle.
    EXPECT_EQ(relays[0]->actualManageableVehicleExtended.Get(), authored ? nullptr : vehicle);
    EXPECT_EQ(Part(vehicle, "Real").GetComponents<QVX::Crowdsim::IgnorePedestriansColliderAdder>().size(), 1u);
    GameObject& body = Part(vehicle, "Real/CarBody");
    EXPECT_EQ(body.GetComponents<VehicleEnemyKiller>().size(), 1u);
    auto boxes = body.GetComponents<engine::BoxCollider>();
    ASSERT_EQ(boxes.size(), authored ? 1u : 2u) << "the killer's reach comes with an added killer only";
    if (!authored) {
      EXPECT_TRUE(boxes[1]->IsTrigger());
      // One and a half times the body's own box: 2 x 1 x 4 becomes 3 x 1.5 x 6, with the centre
      // still at z = 0.
      const Vector3 reach = boxes[1]->Size();
      EXPECT_FLOAT_EQ(reach.x, 3.0f);
      EXPECT_FLOAT_EQ(reach.y, 1.5f);
      EXPECT_FLOAT_EQ(reach.z, 6.0f);
      EXPECT_FLOAT_EQ(boxes[1]->Center().z, 0.0f);
    }
  }
}

TEST_F(TrafficVehicleTest, LeavingATrafficCarMakesItRealOrStopsItWhenItMayNotBe) {
  MakeWorld();
  // Chances of 100 and 0 take the luck out of the runner draw.
  struct Case {
    float runnerChance;
    bool real;  // a runner may be made real; the others stop with a loose body
  } cases[] = {{100.0f, true}, {0.0f, false}};
  float z = 0.0f;
  for (const Case& c : cases) {
    ManageableVehicleExtended* vehicle = MakeTrafficCar({10, 0, z += 40.0f}, c.runnerChance);
    // 3 to the side is outside the car's half width of 1 but within the added sphere's radius of
    // 5.
    WalkTo(vehicle->GetTransform().Position() + Vector3(3, 0, 0));
    ASSERT_EQ(handler_->lastVehicleNear.Get(), vehicle) << "the impostor's wide trigger";
    PressKey(engine::KeyCode::F);
    ASSERT_TRUE(handler_->InsideVehicle());
    // Inside, the real body is active in both cases; they part only after the second press of the
    // same key, which gets the hero out.
    EXPECT_TRUE(TrafficOf(vehicle)->GetRealActive());
    PressKey(engine::KeyCode::F);
    ASSERT_FALSE(handler_->InsideVehicle());
    EXPECT_EQ(TrafficOf(vehicle)->GetRealActive(), c.real) << c.runnerChance;
    EXPECT_EQ(Part(vehicle, "Impostor").ActiveSelf(), !c.real);
    EXPECT_EQ(TrafficOf(vehicle)->forceImpostorStoppedIfExists, true) << "the impostor stays off the road";
    // One request for the whole ride in both cases: a car that may not be made real is still
    // asked, and only the outcome differs.
    EXPECT_EQ(TrafficOf(vehicle)->zones, std::vector<std::string>{"ManageableVehicleExtended -> ReceiveHit A"});
    if (!c.real) {
      // When the car stays an impostor, its shell is released to physics instead: no longer
      // kinematic, with a mass of 4.
      auto* loose = Part(vehicle, "Impostor/CarBody").GetComponent<engine::Rigidbody>();
      EXPECT_FALSE(loose->IsKinematic());
      EXPECT_FLOAT_EQ(loose->Mass(), 4.0f);
    }
  }
}

TEST_F(TrafficVehicleTest, ADrivenVehicleTouchingTheImpostorBodyMakesTheCarReal) {
  // A touch counts only when the other body has a vehicle controller and no traffic impostor; the
  // second case has both and is turned away.
  struct Case {
    const char* what;
    bool driven, impostor;
    bool real;
  } cases[] = {
      {"a driven vehicle", true, false, true},
      {"another traffic impostor", true, true, false},
      {"a plain body", false, false, false},
  };
  float z = 0.0f;
  for (const Case& c : cases) {
    // A chance of 100 lets the car become real, so a false result comes from the check on the
    // other body, not from the runner draw.
    ManageableVehicleExtended* vehicle = MakeTrafficCar({10, 0, z += 40.0f}, 100.0f);
    ASSERT_FALSE(TrafficOf(vehicle)->GetRealActive());
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<engine::BoxCollider>();
    if (c.driven) other->AddComponent<QVX::Generic::GenericVehicleController>();
    if (c.impostor) other->AddComponent<QVX::Roadflow::GenericTrafficVehicleImpostor>();
    auto* relay = Part(vehicle, "Impostor/CarBody").GetComponent<ManageableVehicleExtendedSpecialChild>();
    // Called directly, so the test needs no physics step and no overlap; where Other stands does
    // not matter, only which components it carries.
    relay->OnTriggerEnter(*other->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(TrafficOf(vehicle)->GetRealActive(), c.real) << c.what;
    const std::vector<std::string> hit = {
        "ManageableVehicleExtended -> ReceiveHit in zone ManageableVehicleExtendedSpecialChild -> "
        "DoOnColliderDetection"};
    // The empty list shows that unsuitable bodies are turned away before MakeItReal is called,
    // unlike a non-runner on leaving, where the request is made and the car stays an impostor.
    EXPECT_EQ(TrafficOf(vehicle)->zones, c.real ? hit : std::vector<std::string>{});
  }
}

}  // namespace

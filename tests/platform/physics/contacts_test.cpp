#include <gtest/gtest.h>

#include "physicsscene.h"

namespace engine::test {
namespace {

using ContactTest = PhysicsScene;

TEST_F(ContactTest, CollisionEnterStayExitReachColliderAndBodyObjects) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  auto* floorLog = floor->AddComponent<Recorder>();
  // The body sits on the parent; its collider on a child.
  GameObject* crate = GameObject::Create("Crate");
  crate->GetTransform().SetPosition({0, 3, 0});
  auto* rb = crate->AddComponent<Rigidbody>();
  auto* bodyLog = crate->AddComponent<Recorder>();
  GameObject* shell = GameObject::Create("Shell", &crate->GetTransform());
  shell->AddComponent<BoxCollider>();
  auto* shellLog = shell->AddComponent<Recorder>();

  Run(1.2f);
  for (Recorder* r : {bodyLog, shellLog}) {
    EXPECT_EQ(r->Count("CollisionEnter:Floor"), 1);
    EXPECT_GT(r->Count("CollisionStay:Floor"), 5);
  }
  EXPECT_EQ(floorLog->Count("CollisionEnter:Shell"), 1);
  // Each side sees the other, with normals pointing from the other towards itself.
  const Collision& onCrate = shellLog->lastEnter;
  EXPECT_EQ(onCrate.collider.Get(), floor->GetComponent<BoxCollider>());
  EXPECT_FALSE(onCrate.rigidbody);
  ASSERT_FALSE(onCrate.contacts.empty());
  EXPECT_GT(onCrate.contacts[0].normal.y, 0.99f);
  EXPECT_NEAR(onCrate.contacts[0].point.y, 0.0f, 0.1f);  // it sank in a little on impact
  // It hit at about sqrt(2 g 2.5) m/s; the ground's view is the reverse.
  EXPECT_NEAR(onCrate.relativeVelocity.y, 7.0f, 0.4f);
  const Collision& onFloor = floorLog->lastEnter;
  EXPECT_EQ(onFloor.rigidbody.Get(), rb);
  EXPECT_EQ(onFloor.GetGameObject(), crate);  // the body's object, not the child's
  EXPECT_LT(onFloor.contacts[0].normal.y, -0.99f);
  EXPECT_NEAR(onFloor.relativeVelocity.y, -7.0f, 0.4f);

  rb->SetPosition({0, 5, 0});
  Run(0.1f);
  EXPECT_EQ(shellLog->Count("CollisionExit:Floor"), 1);
  EXPECT_EQ(bodyLog->Count("CollisionExit:Floor"), 1);
  EXPECT_EQ(floorLog->Count("CollisionExit:Shell"), 1);
}

TEST_F(ContactTest, StaticAndKinematicCollidersRaiseNoCollisions) {
  auto* floorLog = Box("Floor", {0, -0.5f, 0}, {10, 1, 10})->AddComponent<Recorder>();
  GameObject* lift = Box("Lift", {0, 0.4f, 0});
  lift->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* liftLog = lift->AddComponent<Recorder>();
  Run(0.5f);
  EXPECT_TRUE(floorLog->lines.empty());
  EXPECT_TRUE(liftLog->lines.empty());
}

TEST_F(ContactTest, AColliderTurnedTriggerUnderARestingBodyStartsOverWithoutAnExit) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* crate = Box("Crate", {0, 0.5f, 0});
  auto* body = crate->AddComponent<Rigidbody>();
  auto* crateLog = crate->AddComponent<Recorder>();
  Run(3.0f);
  ASSERT_TRUE(body->IsSleeping());
  ASSERT_EQ(crateLog->Count("CollisionEnter:Floor"), 1);
  floor->GetComponent<BoxCollider>()->SetIsTrigger(true);
  Run(0.1f);
  EXPECT_EQ(crateLog->Count("CollisionExit:Floor"), 0);
  EXPECT_EQ(crateLog->Count("TriggerEnter:Floor"), 1);
}

// Listeners that override a single callback each, counting its calls.
struct HearsEnter : Component {
  int calls = 0;
  void OnCollisionEnter(const Collision&) override { ++calls; }
};
struct HearsStay : Component {
  int calls = 0;
  void OnCollisionStay(const Collision&) override { ++calls; }
};
struct HearsExit : Component {
  int calls = 0;
  void OnCollisionExit(const Collision&) override { ++calls; }
};
struct HearsTriggerEnter : Component {
  int calls = 0;
  void OnTriggerEnter(Collider&) override { ++calls; }
};
struct HearsTriggerStay : Component {
  int calls = 0;
  void OnTriggerStay(Collider&) override { ++calls; }
};
struct HearsTriggerExit : Component {
  int calls = 0;
  void OnTriggerExit(Collider&) override { ++calls; }
};

TEST_F(ContactTest, AComponentOverridingOneCallbackHearsIt) {
  // The crate lands and is lifted off into a trigger block; it falls inside it for a
  // while, and is taken out again.
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* crate = Box("Crate", {0, 1.0f, 0});
  auto* body = crate->AddComponent<Rigidbody>();
  auto* enter = crate->AddComponent<HearsEnter>();
  auto* stay = crate->AddComponent<HearsStay>();
  auto* exit = crate->AddComponent<HearsExit>();
  Run(1.0f);
  body->SetPosition({20, 5, 0});
  Run(0.1f);
  EXPECT_EQ(enter->calls, 1);
  EXPECT_GT(stay->calls, 5);
  EXPECT_EQ(exit->calls, 1);

  GameObject* slab = Box("Slab", {20, 5, 0}, {4, 4, 4});
  slab->GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto* triggerEnter = slab->AddComponent<HearsTriggerEnter>();
  auto* triggerStay = slab->AddComponent<HearsTriggerStay>();
  auto* triggerExit = slab->AddComponent<HearsTriggerExit>();
  Run(0.2f);
  body->SetPosition({40, 5, 0});
  Run(0.1f);
  EXPECT_EQ(triggerEnter->calls, 1);
  EXPECT_GT(triggerStay->calls, 5);
  EXPECT_EQ(triggerExit->calls, 1);
}

TEST_F(ContactTest, AListenerAddedByAnEarlierCallbackHearsThatSameStep) {
  // Two like crates land in one step; the first one's landing gives the second, which
  // heard nothing so far, a recorder that must hear its landing too.
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* first = Box("First", {-2, 1.0f, 0});
  first->AddComponent<Rigidbody>();
  GameObject* second = Box("Second", {2, 1.0f, 0});
  second->AddComponent<Rigidbody>();
  struct GivesARecorder : Component {
    GameObject* to = nullptr;
    void OnCollisionEnter(const Collision&) override { to->AddComponent<Recorder>(); }
  };
  first->AddComponent<GivesARecorder>()->to = second;
  Run(1.0f);
  auto* secondLog = second->GetComponent<Recorder>();
  ASSERT_NE(secondLog, nullptr);
  EXPECT_EQ(secondLog->Count("CollisionEnter:Floor"), 1);
}

// A static trigger zone and a kinematic mover that crosses it at 1 m/s.
class TriggerTest : public PhysicsScene {
 protected:
  TriggerTest() {
    zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zoneLog = zone->AddComponent<Recorder>();
    mover = Box("Mover", {-3, 0, 0}, Vector3(0.5f));
    mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
    moverLog = mover->AddComponent<Recorder>();
  }
  // Steps with the mover at x = -3 + 0.02 * step.
  void Advance(int steps) {
    Handle<GameObject> m(mover);  // a test may let the mover be destroyed
    for (int i = 0; i < steps; ++i) {
      if (m) m->GetTransform().SetPosition(m->GetTransform().Position() + Vector3(0.02f, 0, 0));
      engine.Step(0.02f);
    }
  }
  GameObject* zone;
  GameObject* mover;
  Recorder* zoneLog;
  Recorder* moverLog;
};

TEST_F(TriggerTest, EnterOnFirstOverlapStayEachStepExitOnLeaving) {
  Advance(85);  // front edge at x = -1.05: still outside
  EXPECT_TRUE(zoneLog->lines.empty());
  Advance(10);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:Mover"), 1);
  EXPECT_EQ(moverLog->Count("TriggerEnter:Zone"), 1);
  int staysBefore = zoneLog->Count("TriggerStay:Mover");
  Advance(20);
  EXPECT_EQ(zoneLog->Count("TriggerStay:Mover"), staysBefore + 20);
  EXPECT_EQ(zoneLog->Count("TriggerExit:Mover"), 0);
  Advance(150);  // back edge past x = 1
  EXPECT_EQ(zoneLog->Count("TriggerExit:Mover"), 1);
  EXPECT_EQ(moverLog->Count("TriggerExit:Zone"), 1);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:Mover"), 1);
  EXPECT_EQ(zoneLog->Count("CollisionEnter:Mover"), 0);
}

TEST_F(TriggerTest, AKinematicLeftAloneRestsAndAPlacementWakesIt) {
  Advance(110);  // inside the zone
  ASSERT_EQ(zoneLog->Count("TriggerEnter:Mover"), 1);
  auto* body = mover->GetComponent<Rigidbody>();
  // Untouched, it stays in play for two seconds, then rests: no Stay, and no Exit.
  Run(1.0f);
  EXPECT_FALSE(body->IsSleeping());
  Run(1.5f);
  EXPECT_TRUE(body->IsSleeping());
  int stays = zoneLog->Count("TriggerStay:Mover");
  Run(1.0f);
  EXPECT_EQ(zoneLog->Count("TriggerStay:Mover"), stays);
  // Code that keeps placing it where it stands (a car waiting at a light) keeps it in play.
  const Vector3 here = mover->GetTransform().Position();
  for (int i = 0; i < 150; ++i) {
    mover->GetTransform().SetPosition(here);
    engine.Step(0.02f);
  }
  EXPECT_EQ(zoneLog->Count("TriggerStay:Mover"), stays + 150);
  EXPECT_FALSE(body->IsSleeping());
  EXPECT_EQ(zoneLog->Count("TriggerEnter:Mover"), 1);
  // Left alone again, it rests again, still inside.
  Run(3.0f);
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_EQ(zoneLog->Count("TriggerExit:Mover"), 0);
  Advance(150);
  EXPECT_EQ(zoneLog->Count("TriggerExit:Mover"), 1);
}

TEST_F(TriggerTest, RestingPairsThatStopMeetingExitOnce) {
  // A solid kinematic body and a trigger on one, both resting inside the zone.
  GameObject* post = Box("Post", {0.5f, 0, 0}, Vector3(0.5f));
  post->GetComponent<BoxCollider>()->SetIsTrigger(true);
  post->AddComponent<Rigidbody>()->SetIsKinematic(true);
  zone->SetLayer(9);
  mover->SetLayer(8);
  post->SetLayer(8);
  Advance(110);
  Run(3.0f);
  ASSERT_TRUE(mover->GetComponent<Rigidbody>()->IsSleeping());
  ASSERT_EQ(zoneLog->Count("TriggerEnter:Post"), 1);
  Physics::IgnoreLayerCollision(9, 8);
  Run(0.5f);
  for (const char* line : {"TriggerExit:Mover", "TriggerExit:Post"}) EXPECT_EQ(zoneLog->Count(line), 1) << line;
  EXPECT_EQ(moverLog->Count("TriggerExit:Zone"), 1);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:Mover"), 1);
}

TEST_F(TriggerTest, AKinematicBodyMadeInsideAZoneEntersItWithoutMoving) {
  GameObject* still = Box("Still", {0, 0, 0}, Vector3(0.5f));
  still->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Run(0.1f);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:Still"), 1);
}

TEST_F(TriggerTest, ATriggerCarriedByAKinematicBodyRestsAndWakesWithIt) {
  GameObject* post = Box("Post", {0, 0, 0}, Vector3(0.5f));
  post->GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto* body = post->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  Run(2.5f);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:Post"), 1);
  int stays = zoneLog->Count("TriggerStay:Post");
  Run(1.0f);
  EXPECT_EQ(zoneLog->Count("TriggerStay:Post"), stays);
  body->WakeUp();
  Run(0.1f);
  EXPECT_EQ(zoneLog->Count("TriggerStay:Post"), stays + 5);
  EXPECT_EQ(zoneLog->Count("TriggerExit:Post"), 0);
}

TEST_F(TriggerTest, DeactivatingInsideRaisesNoExit) {
  Advance(110);
  ASSERT_EQ(zoneLog->Count("TriggerEnter:Mover"), 1);
  mover->SetActive(false);
  Advance(5);
  EXPECT_EQ(zoneLog->Count("TriggerExit:Mover"), 0);
  int stays = zoneLog->Count("TriggerStay:Mover");
  Advance(5);
  EXPECT_EQ(zoneLog->Count("TriggerStay:Mover"), stays);
  // Back again inside: a fresh enter.
  mover->SetActive(true);
  Advance(1);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:Mover"), 2);
  // Resting inside, the same.
  Run(3.0f);
  ASSERT_TRUE(mover->GetComponent<Rigidbody>()->IsSleeping());
  mover->SetActive(false);
  Run(0.1f);
  mover->SetActive(true);
  Advance(1);
  EXPECT_EQ(zoneLog->Count("TriggerExit:Mover"), 0);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:Mover"), 3);
  // Disabling the zone's collider drops the pair the same way.
  zone->GetComponent<BoxCollider>()->SetEnabled(false);
  Advance(2);
  EXPECT_EQ(zoneLog->Count("TriggerExit:Mover"), 0);
}

TEST_F(TriggerTest, NeitherSideMovingMeansNoTrigger) {
  Destroy(mover->GetComponent<Rigidbody>());
  Advance(120);
  EXPECT_TRUE(zoneLog->lines.empty());
}

TEST_F(TriggerTest, ATriggerOnABodyReportsToTheBodyObjectToo) {
  GameObject* carrier = GameObject::Create("Carrier");
  carrier->GetTransform().SetPosition({0, 5, 0});
  carrier->AddComponent<Rigidbody>()->SetUseGravity(false);
  auto* carrierLog = carrier->AddComponent<Recorder>();
  GameObject* sensor = GameObject::Create("Sensor", &carrier->GetTransform());
  sensor->AddComponent<SphereCollider>()->SetIsTrigger(true);
  auto* sensorLog = sensor->AddComponent<Recorder>();
  Box("Post", {0, 5, 0}, Vector3(0.2f));  // a plain static collider inside the sensor
  Run(0.1f);
  EXPECT_EQ(sensorLog->Count("TriggerEnter:Post"), 1);
  EXPECT_EQ(carrierLog->Count("TriggerEnter:Post"), 1);
  EXPECT_EQ(sensor->GetComponent<Collider>()->AttachedRigidbody(), carrier->GetComponent<Rigidbody>());
}

TEST_F(TriggerTest, ACharacterControllerCountsAsAMover) {
  Destroy(mover);
  mover = nullptr;
  GameObject* walker = GameObject::Create("Walker");
  walker->GetTransform().SetPosition({-3, 0, 0});
  auto* cc = walker->AddComponent<CharacterController>();
  auto* walkerLog = walker->AddComponent<Recorder>();
  engine.Step(0.02f);
  for (int i = 0; i < 100; ++i) {
    cc->Move({0.05f, 0, 0});
    engine.Step(0.02f);
  }
  EXPECT_EQ(zoneLog->Count("TriggerEnter:Walker"), 1);
  EXPECT_EQ(walkerLog->Count("TriggerEnter:Zone"), 1);
  EXPECT_EQ(walkerLog->Count("ControllerHit:Zone"), 0);  // triggers do not stop it
  EXPECT_NEAR(walker->GetTransform().Position().x, 2.0f, 1e-3f);
}

TEST_F(TriggerTest, CallbacksMayDestroyWhatTheyTouch) {
  struct Eater : Component {
    void OnTriggerEnter(Collider& other) override { Destroy(&other.GetGameObject()); }
  };
  zone->AddComponent<Eater>();
  Handle<GameObject> eaten(mover);
  Advance(100);
  EXPECT_FALSE(eaten);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:Mover"), 1);
  mover = nullptr;
  Advance(5);
  EXPECT_EQ(zoneLog->Count("TriggerExit:Mover"), 0);
}

}  // namespace
}  // namespace engine::test

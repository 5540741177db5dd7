// The small parts of enterable vehicles: the run-over killer, the hero's body that
// passes through cars it touched, and the detector that keeps the hero's body off its box.
#include <gtest/gtest.h>

#include "kit/fieldkit/basicfunctions.h"
#include "kit/fieldkit/characterrigidbodycontroller.h"
#include "kit/fieldkit/vehicleenemykiller.h"
#include "kit/foundations/genericenemybase.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "tests/kit/fieldkit/vehiclefixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using QVX::Fieldkit::VehicleEnemyKiller;

// Stands in for an enemy and keeps the arguments of the last Kill, with a count that shows whether
// it was called at all.
class RecordingEnemy : public QVX::Generic::GenericEnemyBase {
 public:
  int kills = 0;
  float strikeSpeed = 0.0f;
  bool exploded = false;
  Vector3 from{0.0f};
  void Kill(QVX::Generic::GenericWeaponBase* /*weapon*/, const Vector3& o, const Vector3& /*p*/, float speed,
            bool forceEnemyExplosion) override {
    ++kills;
    from = o;
    strikeSpeed = speed;
    exploded = forceEnemyExplosion;
  }
};

// The object must have a collider, as the result is dereferenced unchecked.
engine::Collider& ColliderOf(GameObject* o) { return *o->GetComponent<engine::Collider>(); }

// The standstill check applies when the killer shares the controller's object. On a child such as
// CarBody it kills even at speed 0.
TEST_F(VehicleTest, TheKillerRunsEnemiesOverUnlessItsCarStandsStill) {
  struct Case {
    bool onCar;  // the killer sits on the car controller's own object
    // The limit lies between the last two rows: 0.4 m/s is about 0.89 mph and spares the enemy,
    // 0.5 m/s is about 1.12 mph and kills.
    float speed;
    bool killed;
  } cases[] = {{false, 0.0f, true}, {true, 0.0f, false}, {true, 0.4f, false}, {true, 0.5f, true}};  // 0.45 m/s is 1 mph
  float z = 0.0f;
  for (const Case& c : cases) {
    VehicleSetup setup;
    setup.at = {0, 0, z += 40.0f};
    ManageableVehicle* vehicle = MakeVehicle("Car", setup);
    Frames(1);
    // Puts the vehicle in its driven state, in which Real is the active part.
    vehicle->SetInsideVehicle(true, "test");
    GameObject* part = vehicle->Real.Get();
    if (!c.onCar) part = GameObject::Create("CarBody", &part->GetTransform());
    auto* killer = part->AddComponent<VehicleEnemyKiller>();
    BodyOf(vehicle->Real)->SetVelocity({0, 0, c.speed});
    GameObject* victim = GameObject::Create("Enemy");
    victim->AddComponent<engine::SphereCollider>();
    auto* enemy = victim->AddComponent<RecordingEnemy>();
    // Called directly, with no physics step between setting the velocity and the check, so the
    // speed is exactly the one in the row.
    killer->OnTriggerEnter(ColliderOf(victim));
    EXPECT_EQ(enemy->kills, c.killed ? 1 : 0) << c.onCar << " " << c.speed;
    if (c.killed) {
      // The strike speed is a fixed 100, whatever the car's own speed.
      EXPECT_FLOAT_EQ(enemy->strikeSpeed, 100.0f);
      EXPECT_TRUE(enemy->exploded);
      EXPECT_FLOAT_EQ(enemy->from.z, part->GetTransform().Position().z);
    }
  }
}

// The killer sits on a child of the vehicle and has to find the vehicle from there. No frame runs
// after the vehicle is made, so this call and not the detector reports it as near.
TEST_F(VehicleTest, TheHeroTouchingAKillerStandsAtItsVehicle) {
  MakeWorld();
  ManageableVehicle* vehicle = MakeVehicle("Car", {});
  GameObject* part = GameObject::Create("CarBody", &vehicle->GetTransform());
  auto* killer = part->AddComponent<VehicleEnemyKiller>();
  killer->OnTriggerEnter(*hero_->CharacterRigidBodyCollider());
  EXPECT_EQ(handler_->lastVehicleNear.Get(), vehicle);
}

TEST_F(VehicleTest, TheHerosBodyPassesThroughACarOnceItTouchedIt) {
  MakeWorld();
  ManageableVehicle* vehicle = MakeVehicle("Car", {});
  Frames(1);
  vehicle->SetInsideVehicle(true, "test");
  auto* body = hero_->GetCharacterRigidBodyObject()->AddComponent<QVX::Fieldkit::CharacterRigidBodyController>();
  engine::Collider& own = *hero_->CharacterRigidBodyCollider();
  // The wall is the counterexample: touching something that is no vehicle must leave its
  // collisions on.
  GameObject* wall = GameObject::Create("Wall");
  wall->AddComponent<engine::BoxCollider>();
  struct Case {
    engine::Collider* other;
    bool ignored;
  } cases[] = {{&ColliderOf(wall), false}, {&ColliderOf(vehicle->Real.Get()), true}};
  for (const Case& c : cases) {
    // Only the collider is filled in, which is all this test gives the controller to tell a car
    // from a wall.
    engine::Collision contact;
    contact.collider.Reset(c.other);
    body->OnCollisionEnter(contact);
    EXPECT_EQ(engine::Physics::GetIgnoreCollision(own, *c.other), c.ignored) << c.other->Name();
  }
}

// The flag disableCollisionsWithMainCharacter is a pending request: enabling sets it, and the next
// frame carries it out and clears it.
TEST_F(VehicleTest, TheDetectorKeepsTheHerosBodyOffItsBoxOnceAfterEachEnabling) {
  MakeWorld();
  ManageableVehicle* vehicle = MakeVehicle("Car", {});
  GameObject& detector = vehicle->GetTransform().Find("Detector")->GetGameObject();
  auto* box = detector.AddComponent<engine::BoxCollider>();
  auto* detecting = detector.GetComponent<QVX::Fieldkit::VehicleDetector>();
  engine::Collider& own = *hero_->CharacterRigidBodyCollider();
  Frames(1);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(own, *box));
  EXPECT_FALSE(detecting->disableCollisionsWithMainCharacter);
  // Undone by hand, so that the last check cannot pass on what the first frame did.
  engine::Physics::IgnoreCollision(own, *box, false);
  detector.SetActive(false);
  detector.SetActive(true);
  // Checked before a frame runs, since the frame would clear the flag again.
  EXPECT_TRUE(detecting->disableCollisionsWithMainCharacter);
  Frames(1);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(own, *box)) << "again after the enabling";
}

// Calls the same function three times on one box, first without a handler, then with a handler but
// the box disabled, then with both in order. Only the last may change the pair, so the order
// matters: an earlier success would hide the refusals.
TEST_F(VehicleTest, CollisionsWithTheHeroAreDisabledOnlyWhileHeroAndHandlerWork) {
  GameObject* wall = GameObject::Create("Wall");
  auto* box = wall->AddComponent<engine::BoxCollider>();
  // MakeWorld is not used because it would bring a handler along, and the first call needs a world
  // without one.
  hero_ = MakeHero();
  hero_->GetTransform().FindDeep("CharacterRigidBody")->GetGameObject().AddComponent<engine::CapsuleCollider>();
  Frames(1);
  engine::Collider& own = *hero_->CharacterRigidBodyCollider();
  QVX::Fieldkit::BasicFunctions::DisableCollisionsWithMainCharacter(box);
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(own, *box)) << "no vehicle handler";
  GameObject::Create("VehicleHandler")->AddComponent<VehicleHandler>();
  box->SetEnabled(false);
  QVX::Fieldkit::BasicFunctions::DisableCollisionsWithMainCharacter(box);
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(own, *box)) << "a disabled collider";
  box->SetEnabled(true);
  QVX::Fieldkit::BasicFunctions::DisableCollisionsWithMainCharacter(box);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(own, *box));
}

}  // namespace

/*
 * Feeds hits, collisions and mesh forces to the damage component and checks the damage level, the
 * fate of the part or car, and the moved vertices. A hit adds its multiplier times its power to a
 * level that stops at 100, and Restore brings it back to zero. What full damage does depends on
 * where the component sits: on a car's root it wrecks the car, while a detachable part drops off
 * by itself. A component on a parent without a mesh passes its settings down to the children that
 * have one.
 */
#include "kit/garage/destructibleobject.h"

#include "garagefixture.h"
#include "platform/physics/collision.h"

namespace {

using namespace engine;
using QVX::Garage::CarController;
using QVX::Garage::DestructibleObject;

class DamageTest : public GarageTest {
 protected:
  // A part with its own mesh of the given local vertices (no triangles needed).
  DestructibleObject* Part(const std::vector<Vector3>& vertices, Transform* parent = nullptr) {
    DestructibleObject* part = nullptr;
    // The mesh is assigned before the damage component is added, so the component finds its
    // vertices when it wakes. The frame that follows lets it finish starting before a test uses
    // it.
    Build([&] {
      GameObject* o = GameObject::Create("Door", parent);
      auto mesh = std::make_shared<Mesh>("Door");
      mesh->SetVertices(vertices);
      o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
      part = o->AddComponent<DestructibleObject>();
    });
    Frames(1);
    return part;
  }
  static Vector3 Vertex(DestructibleObject* part, int i) {
    return part->GetGameObject().GetComponent<MeshFilter>()->GetMesh()->Vertices()[static_cast<size_t>(i)];
  }
};

TEST_F(DamageTest, HitsBelowTenChangeNothingAndDamageStopsAtAHundred) {
  DestructibleObject* part = Part({{0, 0, 0}});
  struct Case {
    float multiplier, power, level;
    bool destroyed;
  };
  // The hits build up on one part, so the order of the rows matters. The threshold applies to the
  // product: 2 x 4.9 = 9.8 is ignored, while 2 x 5 = 10 counts. Then 10 + 85 = 95, and 95 + 30 is
  // cut to 100, which also marks the part destroyed.
  for (const Case& c : {Case{1, 9.99f, 0, false}, Case{2, 4.9f, 0, false}, Case{2, 5, 10, false},
                        Case{1, 85, 95, false}, Case{1, 30, 100, true}, Case{1, 50, 100, true}}) {
    part->Hit(c.multiplier, c.power, "test");
    EXPECT_FLOAT_EQ(part->GetDamageLevel(), c.level);
    EXPECT_EQ(part->destroyed, c.destroyed);
  }
  part->Restore();
  EXPECT_EQ(part->GetDamageLevel(), 0.0f);
  EXPECT_FALSE(part->destroyed);
}

TEST_F(DamageTest, TheMainBodyWrecksItsCarAtFullDamage) {
  CarController* car = MakeCar("Car", {0, 0.9f, 0});
  auto* damage = car->GetGameObject().AddComponent<DestructibleObject>();
  Frames(1);
  // The four wheel meshes of the car are not in the list, so only the shell takes dents.
  ASSERT_EQ(damage->meshFilterList.size(), 1u);  // the mesh under "Body"
  EXPECT_EQ(damage->carControllerParent.Get(), car);
  car->ForceHit();  // strength 1: below the threshold
  EXPECT_EQ(car->GetDamageLevel(), 0.0f);
  // The first 60 leaves the car whole; the second would make 120, stops at 100 and wrecks it.
  damage->Hit(1, 60, "test");
  EXPECT_FALSE(car->GetDestroyed());
  damage->Hit(1, 60, "test");
  EXPECT_TRUE(car->GetDestroyed());
  EXPECT_EQ(car->GetDamageLevel(), 100.0f);
  damage->SetEnabled(false);
  EXPECT_EQ(car->GetDamageLevel(), 0.0f);  // without an enabled damage component
}

TEST_F(DamageTest, ADetachablePartFallsOffOnceAndGoesBackOnRestore) {
  CarController* car = MakeCar("Car", {0, 0.9f, 0});
  DestructibleObject* part = Part({{0, 0, 0}}, car->GetTransform().Find("Body"));
  part->autodetachablePart = true;
  EXPECT_EQ(part->carControllerParent.Get(), car);
  // Part adds no Rigidbody, so this one comes with the damage component. The part needs it to move
  // on its own once it is off the car.
  auto* body = part->GetGameObject().GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  // No frame runs between this reading and the checks, so gravity has no share in the change of
  // 10.
  const float before = body->Velocity().y;
  part->Hit(1, 100, "test");
  EXPECT_EQ(part->GetTransform().Parent(), nullptr);
  EXPECT_NEAR(body->Velocity().y, before + 10.0f, 1e-3f);
  EXPECT_FALSE(car->GetDestroyed());  // a part never wrecks the car
  part->Hit(1, 100, "test");
  EXPECT_NEAR(body->Velocity().y, before + 10.0f, 1e-3f);  // not pushed a second time
  part->Restore();
  // Restore hangs the part back under the parent it had before it fell, not just anywhere on the
  // car.
  EXPECT_EQ(part->GetTransform().Parent()->Name(), "Body");
}

TEST_F(DamageTest, AGroupHandsItsSettingsToEachMeshChildAndGoes) {
  GameObject* group = nullptr;
  Build([&] {
    group = GameObject::Create("Bumpers");
    for (const char* name : {"Front", "Rear"}) {
      GameObject* child = GameObject::Create(name, &group->GetTransform());
      child->AddComponent<MeshFilter>()->SetSharedMesh(Primitive::SharedMesh(PrimitiveType::Cube));
    }
    GameObject::Create("Empty", &group->GetTransform());
    auto* damage = group->AddComponent<DestructibleObject>();
    damage->autodetachablePart = true;
    damage->fragilityMultiplier = 3.0f;
  });
  // The group needs frames to hand its settings over and for its own component to be removed.
  // "Empty" has no mesh and so gets no component.
  Frames(2);
  EXPECT_EQ(group->GetComponent<DestructibleObject>(), nullptr);
  EXPECT_EQ(group->GetTransform().Find("Empty")->GetGameObject().GetComponent<DestructibleObject>(), nullptr);
  for (const char* name : {"Front", "Rear"}) {
    auto* damage = group->GetTransform().Find(name)->GetGameObject().GetComponent<DestructibleObject>();
    ASSERT_NE(damage, nullptr);
    EXPECT_TRUE(damage->autodetachablePart);
    EXPECT_EQ(damage->fragilityMultiplier, 3.0f);
    EXPECT_EQ(damage->GetDamageLevel(), 0.0f);
  }
}

TEST_F(DamageTest, DentsMoveVerticesWithinTheRangeByTheFallOff) {
  // Vertices at the impact, a quarter range out, at the edge, and beyond.
  DestructibleObject* part = Part({{0, 0, 1}, {0, 0, 1.25f}, {0, 0, 1.5f}, {0, 0, 2}});
  // The part stands unrotated at the origin, so world and local coordinates agree and the expected
  // positions can be read straight from the vertex list.
  part->OnMeshForce(Vector3(0, 0, 1), 0.5f);
  // At the impact: pushed the full maxMoveDelta x force towards the centre.
  EXPECT_NEAR(Vec3::Distance(Vertex(part, 0), {0, 0, 0.5f}), 0.0f, 1e-4f);
  // A quarter out: fall-off (0.25 / 0.5)^2 = 0.25, pushed away from the impact by 0.75 x 0.5.
  EXPECT_NEAR(Vertex(part, 1).z, 1.25f + 0.375f, 1e-4f);
  // At the edge of the range the fall-off is (0.5 / 0.5)^2 = 1, which leaves a push of 1 - 1 = 0.
  EXPECT_EQ(Vertex(part, 2), Vector3(0, 0, 1.5f));
  EXPECT_EQ(Vertex(part, 3), Vector3(0, 0, 2));
  const Bounds b = part->GetGameObject().GetComponent<MeshFilter>()->GetMesh()->GetBounds();
  EXPECT_NEAR(b.Min().z, 0.5f, 1e-4f);  // recomputed
  // The four-component form, blended fully towards the centre.
  part->impactDirManipulator = 1.0f;
  // The first three components are the point and the fourth is the force. Vertex 2 lies exactly at
  // the impact, so it moves the full 1 towards the centre, from 1.5 to 0.5. Without the clamp it
  // would go twice as far.
  part->OnMeshForce(Vector4(0, 0, 1.5f, 2.0f));  // force clamped to 1
  EXPECT_NEAR(Vertex(part, 2).z, 0.5f, 1e-4f);
}

TEST_F(DamageTest, ContactsWithTheCarsOwnCollidersNeverDamageIt) {
  CarController* car = MakeCar("Car", {0, 0.9f, 0});
  auto* damage = car->GetGameObject().AddComponent<DestructibleObject>();
  Frames(1);
  Collision own;
  // The collision is filled in by hand and passed straight to the handler, so no physics step
  // decides its strength or its contact point.
  own.collider.Reset(car->GetTransform().Find("Body")->GetGameObject().GetComponent<Collider>());
  own.relativeVelocity = {0, 0, -200};
  own.contacts.push_back({car->GetTransform().Position() + Vector3(0, 0, 2), {0, 0, -1}, 0});
  damage->OnCollisionEnter(own);
  EXPECT_EQ(damage->GetDamageLevel(), 0.0f);
  // Only the collider differs from the collision before, so the damage here proves that the first
  // one was ignored because of its owner and not because it was weak.
  Collision wall = own;
  wall.collider.Reset(ground->GetComponent<Collider>());
  damage->OnCollisionEnter(wall);
  EXPECT_GT(damage->GetDamageLevel(), 10.0f);
  // A glancing blow from behind the normal counts nothing.
  Collision glancing = wall;
  // With the normal turned round, the relative velocity along it goes from +200 to -200, and a
  // negative share must not count as an impact.
  glancing.contacts[0].normal = {0, 0, 1};
  const float before = damage->GetDamageLevel();
  damage->OnCollisionEnter(glancing);
  EXPECT_EQ(damage->GetDamageLevel(), before);
}

}  // namespace

/*
 * Checks the static helpers on small object trees built in each test, mostly without stepping a
 * frame, since their effect can be read straight after the call. The fixture makes objects at
 * world positions and bodies without gravity, so a changed velocity comes from the helper under
 * test. The cases fix what callers rely on: search order, what happens on null or empty input,
 * whether a limit is included, and which parts of a tree are skipped. The last group draws a swept
 * capsule and checks that its handle is reused.
 */
#include "kit/foundations/basicfunctions.h"

#include "kit/foundations/basicdefines.h"
#include "kit/foundations/genericmaincharacter.h"
#include "kitfixture.h"
#include "platform/audio/audiosource.h"
#include "platform/audio/audiosystem.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/physics.h"
#include "platform/render/meshfilter.h"
#include "platform/render/material.h"
#include "platform/render/meshrenderer.h"
#include "platform/services/wallclock.h"
#include "platform/ui/screen.h"

using engine::GameObject;
using engine::Rigidbody;
using engine::Transform;
using engine::Vector3;
using QVX::Basics::BasicFunctions;

namespace {
// Compares each axis on its own, with a tolerance for rounding in normalised directions and
// trigonometry. The label tells which of several checks failed.
void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}
}  // namespace

class BasicFunctionsTest : public KitTest {
 protected:
  GameObject* Make(const std::string& name, GameObject* parent = nullptr, Vector3 at = {}) {
    GameObject* o = GameObject::Create(name, parent ? &parent->GetTransform() : nullptr);
    // The position is set after the parent and is in world space, so an arm made at {10, 1, 0}
    // under a ragdoll at {10, 0, 0} sits one unit above it.
    o->GetTransform().SetPosition(at);
    return o;
  }
  Rigidbody* Body(GameObject* o, bool kinematic, Vector3 velocity = {}) {
    auto* b = o->AddComponent<Rigidbody>();
    b->SetUseGravity(false);
    b->SetIsKinematic(kinematic);
    b->SetVelocity(velocity);
    return b;
  }
};

TEST_F(BasicFunctionsTest, ChildrenByNameSearchDepthFirstFromTheRootItself) {
  GameObject* root = Make("Hero");
  GameObject* a = Make("A", root);
  GameObject* a1 = Make("A1", a);
  // This X is three levels down, under the first child, and the other is two levels down, under
  // the second. A breadth-first search would return the other one, so the pair tells the two
  // orders apart.
  GameObject* deepX = Make("X", a1);
  GameObject* b = Make("B", root);
  Make("X", b);
  GameObject* hidden = Make("Hidden", b);
  hidden->SetActive(false);
  Transform* r = &root->GetTransform();
  EXPECT_EQ(BasicFunctions::GetTransformInChildsByName(r, "Hero"), r);
  EXPECT_EQ(BasicFunctions::GetGameObjectInChildsByName(r, "X"), deepX) << "first in depth-first child order";
  EXPECT_EQ(BasicFunctions::GetGameObjectInChildsByName(r, "Hidden"), hidden) << "inactive parts are found too";
  EXPECT_EQ(BasicFunctions::GetGameObjectInChildsByName(r, "x"), nullptr) << "names are exact";
  // A null root gives null, so callers can pass on the result of a failed search.
  EXPECT_EQ(BasicFunctions::GetGameObjectInChildsByName(nullptr, "X"), nullptr);
  EXPECT_EQ(BasicFunctions::FindChildWithName(root, "A"), a);
  EXPECT_EQ(BasicFunctions::FindChildWithName(root, "A1"), nullptr) << "direct children only";
}

TEST_F(BasicFunctionsTest, ParentsAreSearchedUpwardsFromTheTransformItself) {
  GameObject* car = Make("Car");
  auto* driver = car->AddComponent<QVX::Generic::GenericMainCharacter>();
  // The axle between wheel and car has no character, so the search must climb past a parent
  // without a match.
  GameObject* wheel = Make("Wheel", Make("Axle", car));
  EXPECT_EQ(BasicFunctions::GetParentGenericMainCharacter(&wheel->GetTransform()), driver);
  // The start counts as well: the car finds the driver on itself.
  EXPECT_EQ(BasicFunctions::GetParentGenericMainCharacter(&car->GetTransform()), driver);
  EXPECT_EQ(BasicFunctions::GetParentGenericMainCharacter(&Make("Alone")->GetTransform()), nullptr);
  EXPECT_EQ(BasicFunctions::GetParentGenericVehicleController(&wheel->GetTransform()), nullptr);
}

TEST_F(BasicFunctionsTest, ContainersAreMadeOnce) {
  GameObject* first = BasicFunctions::CreateContainerIfNotExists("_PARTICLES");
  EXPECT_EQ(BasicFunctions::CreateContainerIfNotExists("_PARTICLES"), first);
  EXPECT_NE(BasicFunctions::CreateContainerIfNotExists("_ENEMIES"), first);
  // A new container is a root object, so it doesn't move or disappear with some other object.
  EXPECT_EQ(first->GetTransform().Parent(), nullptr);
}

TEST_F(BasicFunctionsTest, AngleFromTheXAxisIsSignedByHeight) {
  struct Case {
    Vector3 a, b;
    float degrees;
  };
  // The angle is measured in space from the x axis and is negative when b is lower than a. From
  // {2, 2, 0} to {3, 1, 0} the direction is (1, -1, 0), 45 degrees from the axis and downwards,
  // hence -45. Straight along z there is no height difference, so it is +90, and equal points give
  // 0.
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, 0.0f},   {{0, 0, 0}, {0, 1, 0}, 90.0f},  {{0, 0, 0}, {0, -1, 0}, -90.0f},
      {{0, 0, 0}, {-1, 0, 0}, 180.0f}, {{0, 0, 0}, {0, 0, 1}, 90.0f}, {{2, 2, 0}, {3, 1, 0}, -45.0f},
      {{5, 5, 5}, {5, 5, 5}, 0.0f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(BasicFunctions::GetAngleBetweenTwoVector(c.a, c.b), c.degrees, 1e-3f)
        << c.b.x << "," << c.b.y << "," << c.b.z;
}

TEST_F(BasicFunctionsTest, CentroidIsTheMiddleOfTheBoundingBox) {
  // An empty list gives the zero vector, which can't be told from a real centroid at the origin.
  // Callers have to check for an empty list themselves.
  EXPECT_EQ(BasicFunctions::GetCentroid({}), Vector3(0.0f));
  // The box runs from {0, 0, 0} to {2, 4, 6}, so its middle is {1, 2, 3}. The mean would have y =
  // 5/3 and z = 7/3.
  std::vector<Transform*> list = {&Make("P", nullptr, {0, 0, 0})->GetTransform(),
                                  &Make("Q", nullptr, {2, 4, 6})->GetTransform(),
                                  &Make("R", nullptr, {1, 1, 1})->GetTransform()};
  EXPECT_EQ(BasicFunctions::GetCentroid(list), Vector3(1, 2, 3)) << "the box's middle, not the mean";
  EXPECT_EQ(BasicFunctions::GetCentroid({list[1]}), Vector3(2, 4, 6));
}

TEST_F(BasicFunctionsTest, PivotMovesToItsChildrensCentroidAndTheyStayPut) {
  GameObject* path = Make("Path");
  Transform& pivot = path->GetTransform();
  std::vector<Transform*> points = {&Make("A", path, {0, 0, 0})->GetTransform(), &Make("B", path, {4, 2, 0})->GetTransform()};
  // The last argument is the centroid of the previous call. The points' box has its middle at {2,
  // 1, 0}, equal to this value, so the pivot is not moved although it stands at the origin.
  Vector3 last(2, 1, 0);  // already there as far as it knows: left alone
  BasicFunctions::MovePivotToCentroid(pivot, points, last);
  EXPECT_EQ(pivot.Position(), Vector3(0, 0, 0));
  // A value that no centroid here can equal forces the move.
  last = Vector3(99999.0f);
  BasicFunctions::MovePivotToCentroid(pivot, points, last);
  EXPECT_EQ(pivot.Position(), Vector3(2, 1, 0));
  EXPECT_EQ(last, Vector3(2, 1, 0));
  // The pivot moved by {2, 1, 0} while B kept its world position, so its local offset had to
  // shrink to {2, 1, 0}.
  EXPECT_EQ(points[1]->Position(), Vector3(4, 2, 0));
  EXPECT_EQ(points[1]->Parent(), &pivot);
  last = Vector3(99999.0f);
  // GetCentroid returns zero for an empty list, so without a check of its own this call would pull
  // the pivot to the origin. The remembered value stays as it was too.
  BasicFunctions::MovePivotToCentroid(pivot, {}, last);  // no points: no centroid to move to
  EXPECT_EQ(pivot.Position(), Vector3(2, 1, 0));
  EXPECT_EQ(last, Vector3(99999.0f));
}

TEST_F(BasicFunctionsTest, CounterTextIsPaddedToFourDigits) {
  // Four digits is a minimum width and not a limit: 12345 keeps all its digits.
  const std::pair<int, const char*> cases[] = {{0, "0000"}, {7, "0007"},  {42, "0042"},
                                               {999, "0999"}, {1000, "1000"}, {12345, "12345"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(BasicFunctions::GetStringNormalizedCounterForMiles(n), text);
}

TEST_F(BasicFunctionsTest, MainCharacterNames) {
  // Names must match exactly, including case, and an empty name doesn't match.
  EXPECT_TRUE(BasicFunctions::GetIsMainCharacter("MainCharacter"));
  EXPECT_TRUE(BasicFunctions::GetIsMainCharacter("CharacterRigidBody"));
  EXPECT_FALSE(BasicFunctions::GetIsMainCharacter("mainCharacter"));
  EXPECT_FALSE(BasicFunctions::GetIsMainCharacter(""));
}

TEST_F(BasicFunctionsTest, ShotImpulseMovesTheFirstFreeBodyInRangeAlongTheShot) {
  GameObject* ragdoll = Make("Ragdoll", nullptr, {10, 0, 0});
  Rigidbody* root = Body(ragdoll, false);
  Rigidbody* arm = Body(Make("Arm", ragdoll, {10, 1, 0}), false, {0, 3, 0});
  // The arguments after the root are the shot's origin o, the hit point p, the speed and the
  // radius. The velocity is the direction from o to p times the speed, here {1, 0, 0} * 40. The
  // arm is 1 away from p and within the radius of 2, but the root is free and in range, so the
  // search ends there.
  BasicFunctions::SetVelocityToAllChildsInRadiusOfPosition(&ragdoll->GetTransform(), {0, 0, 0}, {10, 0, 0}, 40.0f, 2.0f);
  ExpectNear(root->Velocity(), {40, 0, 0}, "root flies along o -> p");
  ExpectNear(arm->Velocity(), {0, 3, 0}, "limbs keep their velocities");
}

TEST_F(BasicFunctionsTest, ShotImpulseLooksBelowKinematicOrDistantBodies) {
  GameObject* ragdoll = Make("Ragdoll", nullptr, {10, 0, 0});
  // A kinematic root can't take the impulse, so the search goes on to its children.
  Body(ragdoll, true);
  Rigidbody* near = Body(Make("Near", ragdoll, {10, 1, 0}), false);
  Rigidbody* far = Body(Make("Far", ragdoll, {13, 0, 0}), false);
  Rigidbody* edge = Body(Make("Edge", ragdoll, {12, 0, 0}), false);  // exactly r away: out
  // With radius 2 around {10, 0, 0}, Near is 1 away, Edge 2 and Far 3, so Near alone is pushed.
  // Its direction is that of the shot, {10, 0, -10} normalised, and not the one from the hit point
  // to the body.
  BasicFunctions::SetVelocityToAllChildsInRadiusOfPosition(&ragdoll->GetTransform(), {0, 0, 10}, {10, 0, 0}, 10.0f, 2.0f);
  ExpectNear(near->Velocity(), engine::Vec3::Normalize({10, 0, -10}) * 10.0f, "inside");
  ExpectNear(far->Velocity(), {0, 0, 0}, "outside");
  ExpectNear(edge->Velocity(), {0, 0, 0}, "at the radius");
}

TEST_F(BasicFunctionsTest, BlastImpulsePushesAwayFromTheOrigin) {
  struct Case {
    Vector3 body;
    bool radiusCheck;
    bool pushed;
  };
  // The radius is 6 and the limit itself is outside: 5.999 is pushed, 6 is not. With the check
  // off, distance doesn't matter.
  const Case cases[] = {
      {{3, 0, 0}, true, true}, {{0, 5.999f, 0}, true, true}, {{6, 0, 0}, true, false},  // r or farther: left alone
      {{50, 0, 0}, false, true},                                                       // no radius check
  };
  for (const auto& c : cases) {
    // Each case has a holder of its own without a body, so the search reaches one crate and
    // earlier crates can't take the push.
    GameObject* holder = Make("Holder");
    Rigidbody* body = Body(Make("Crate", holder, c.body), false);
    // Origin and hit point are the same, so the shot has no direction. Each body is pushed along
    // the line from that point to itself instead: a crate at {3, 0, 0} gets {40, 0, 0}.
    BasicFunctions::SetVelocityToAllChildsInRadiusOfPosition(&holder->GetTransform(), {0, 0, 0}, {0, 0, 0}, 40.0f,
                                                             6.0f, c.radiusCheck);
    const Vector3 expected = c.pushed ? engine::Vec3::Normalize(c.body) * 40.0f : Vector3(0.0f);
    ExpectNear(body->Velocity(), expected, std::to_string(c.body.x) + "," + std::to_string(c.body.y));
  }
}

TEST_F(BasicFunctionsTest, ExtraVelocitySkipsKinematicBodies) {
  GameObject* enemy = Make("Enemy");
  Rigidbody* free = Body(enemy, false, {1, 0, 0});
  Rigidbody* pinned = Body(Make("Pinned", enemy), true);
  Rigidbody* limb = Body(Make("Limb", enemy), false, {0, 0, 2});
  // Unlike the shot impulse, this reaches each free body in the tree and adds to what it has: {1,
  // 0, 0} becomes {1, 10, 0}, and the limb keeps its z of 2.
  BasicFunctions::AddExtraVelocityToAllChilds(&enemy->GetTransform(), {0, 10, 0});
  ExpectNear(free->Velocity(), {1, 10, 0}, "root");
  ExpectNear(limb->Velocity(), {0, 10, 2}, "limb");
  ExpectNear(pinned->Velocity(), {0, 0, 0}, "kinematic");
  BasicFunctions::StopChildsRigidBody(&enemy->GetTransform());
  ExpectNear(free->Velocity(), {0, 0, 0}, "stopped");
  // Stopping leaves the limb without angular drag as well, which matters if the body is set free
  // again.
  EXPECT_FLOAT_EQ(limb->AngularDrag(), 0.0f);
}

TEST_F(BasicFunctionsTest, SoundPlaysOnlyOnAnActiveSource) {
  engine::AudioClip clip{"shot", 0.5f};
  GameObject* o = Make("Speaker");
  auto* source = o->AddComponent<engine::AudioSource>();
  // Play on awake is off, so a playing source can be put down to PlaySound.
  source->SetPlayOnAwake(false);
  BasicFunctions::PlaySound(source, &clip, 0.4f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
  o->SetActive(false);
  engine::AudioClip other{"other", 0.5f};
  // On an inactive object the clip is still assigned but not started: the source holds "other"
  // while its play count stays 0.
  BasicFunctions::PlaySound(source, &other, 0.7f);
  EXPECT_EQ(engine_.Service<engine::AudioSystem>().PlayedCount("other"), 0);
  EXPECT_EQ(source->Clip()->name, "other");
  BasicFunctions::PlaySound(nullptr, &clip, 1.0f);  // no source: nothing
  BasicFunctions::StopSound(nullptr);
}

TEST_F(BasicFunctionsTest, ShadowsAreSwitchedOffBelowATransform) {
  GameObject* hero = Make("Hero");
  auto* body = hero->AddComponent<engine::MeshRenderer>();
  auto* arm = Make("Arm", hero)->AddComponent<engine::MeshRenderer>();
  // The root has a renderer of its own, so this also checks that the helpers include the transform
  // they are given and not just what lies below it.
  BasicFunctions::DisableCastShadowsForAllInside(&hero->GetTransform());
  BasicFunctions::DisableReceiveShadowsForAllInside(&hero->GetTransform());
  for (engine::Renderer* r : {static_cast<engine::Renderer*>(body), static_cast<engine::Renderer*>(arm)}) {
    EXPECT_EQ(r->GetShadowCastingMode(), engine::ShadowCastingMode::Off);
    EXPECT_FALSE(r->ReceiveShadows());
  }
  std::vector<engine::Renderer*> all;
  // The renderers are added to the caller's list. The root's own is counted, which makes two.
  BasicFunctions::GetAllChildRenderers(&hero->GetTransform(), all);
  EXPECT_EQ(all.size(), 2u);
}

TEST_F(BasicFunctionsTest, SmallConversions) {
  // The arguments are radius, polar angle and elevation, with the angles in radians. With both at
  // zero the point lies on the x axis.
  ExpectNear(BasicFunctions::SphericalToCartesian(2.0f, 0.0f, 0.0f), {2, 0, 0}, "on the x axis");
  ExpectNear(BasicFunctions::SphericalToCartesian(2.0f, engine::Mathf::PI / 2, 0.0f), {0, 0, 2}, "polar turns to z");
  ExpectNear(BasicFunctions::SphericalToCartesian(2.0f, 0.0f, engine::Mathf::PI / 2), {0, 2, 0}, "elevation lifts");
  // The stamp reads the device's calendar, which a run may move with its frames.
  engine::WallClock::Set([] { return *engine::WallClock::FromText("2031-03-15T12:00:00Z"); });
  const std::string stamp = BasicFunctions::GetFormatedDateTime();
  // The clock is put back before the checks, so that a failing one can't leave the fixed time in
  // place for later tests.
  engine::WallClock::Set(nullptr);
  EXPECT_FALSE(stamp.empty());
  // The stamp has no spaces, slashes or colons, so it can be used in a file name.
  EXPECT_EQ(stamp.find_first_of(" /\\:"), std::string::npos);
  EXPECT_NE(stamp.find("_03_2031_"), std::string::npos) << stamp;  // mid-month: the same month in any zone
  // The ratio is width divided by height: 1600 / 800 = 2 for a wide screen and 720 / 1280 = 0.5625
  // for a tall one.
  engine::Screen::SetResolution(1600, 800);
  EXPECT_FLOAT_EQ(BasicFunctions::GetAspectRatio(), 2.0f);
  engine::Screen::SetResolution(720, 1280);
  EXPECT_FLOAT_EQ(BasicFunctions::GetAspectRatio(), 0.5625f);
}

TEST_F(BasicFunctionsTest, TheMainMaterialIsTheOwnRenderersWhenThereIsOne) {
  auto material = [](const char* name) { return std::make_shared<engine::Material>(name); };
  GameObject* bare = Make("Bare");
  auto* bareChild = Make("Child", bare)->AddComponent<engine::MeshRenderer>();
  bareChild->SetSharedMaterial(material("ChildSkin"));
  // This case separates "no renderer" from "renderer without a material". The child has a
  // material, yet the answer is null, because an own renderer settles the search even when it is
  // empty.
  GameObject* plain = Make("Plain");  // an own renderer without a material
  plain->AddComponent<engine::MeshRenderer>();
  Make("Child", plain)->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material("ChildSkin"));
  GameObject* dressed = Make("Dressed");
  dressed->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material("OwnSkin"));
  Make("Child", dressed)->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material("ChildSkin"));
  auto name = [](GameObject* o) {
    // The result may be null, so it is turned into a word that the checks can compare.
    engine::Material* m = BasicFunctions::GetMainMaterial(&o->GetTransform());
    return m ? m->Name() : std::string("none");
  };
  EXPECT_EQ(name(bare), "ChildSkin") << "no own renderer: the first below";
  EXPECT_EQ(name(plain), "none");
  EXPECT_EQ(name(dressed), "OwnSkin");
  EXPECT_EQ(BasicFunctions::GetMainMaterial(nullptr), nullptr);
}

TEST_F(BasicFunctionsTest, RagdollSwitchesBodiesAndSolidCollidersOnly) {
  GameObject* ragdoll = Make("Ragdoll");
  // The body starts free and the collider enabled, so switching off has to change both. Switching
  // on must then bring both back.
  Rigidbody* body = Body(ragdoll, false);
  auto* solid = Make("Limb", ragdoll)->AddComponent<engine::BoxCollider>();
  auto* sensor = Make("Sensor", ragdoll)->AddComponent<engine::BoxCollider>();
  // Trigger colliders only detect overlaps and don't block, so they can stay on while the ragdoll
  // is off.
  sensor->SetIsTrigger(true);
  BasicFunctions::DeactivateChildsRigidBody(&ragdoll->GetTransform());
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_FALSE(solid->Enabled());
  EXPECT_TRUE(sensor->Enabled()) << "triggers stay";
  BasicFunctions::ActivateChildsRigidBody(&ragdoll->GetTransform());
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_TRUE(solid->Enabled());
}

TEST_F(BasicFunctionsTest, CollisionIgnoringNeedsEnabledColliders) {
  auto* a = Make("A")->AddComponent<engine::BoxCollider>();
  auto* b = Make("B")->AddComponent<engine::BoxCollider>();
  BasicFunctions::IgnoreCollisions(a, b);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*a, *b));
  auto* c = Make("C")->AddComponent<engine::BoxCollider>();
  c->SetEnabled(false);
  // With one collider disabled the pair is left as it was, so a caller that enables it later has
  // to ask again.
  BasicFunctions::IgnoreCollisions(a, c);
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*a, *c));
  BasicFunctions::IgnoreCollisions(a, nullptr);  // nothing to do

  GameObject* hero = Make("Hero");
  auto* torso = Make("Torso", hero)->AddComponent<engine::BoxCollider>();
  auto* legs = Make("Legs", hero)->AddComponent<engine::BoxCollider>();
  GameObject* hidden = Make("Hidden", hero);
  auto* off = hidden->AddComponent<engine::BoxCollider>();
  // The collider itself stays enabled and its object is inactive, which tests the other way in
  // which a collider can be out of use.
  hidden->SetActive(false);
  BasicFunctions::IgnoreCollisionsWith(&hero->GetTransform(), b, true);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*torso, *b));
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*legs, *b));
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*off, *b)) << "inactive parts are left out";
  // The same call with false lifts the ignoring again, so the change can be temporary.
  BasicFunctions::IgnoreCollisionsWith(&hero->GetTransform(), b, false);
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*torso, *b));
}

TEST_F(BasicFunctionsTest, BoxCollidersGoToTheIgnoreRaycastLayer) {
  GameObject* car = Make("Car");
  GameObject* boxed = Make("Boxed", car);
  boxed->AddComponent<engine::BoxCollider>();
  GameObject* plain = Make("Plain", car);
  BasicFunctions::SetIgnoreRaycastLayerForAllChildBoxCollidersInside(&car->GetTransform());
  EXPECT_EQ(boxed->Layer(), engine::LayerMask::kIgnoreRaycast);
  // The layer is changed on the object that holds a box collider, so a sibling without one stays
  // on layer 0.
  EXPECT_EQ(plain->Layer(), 0);
  // The single-object helper has no such condition and works without a collider.
  BasicFunctions::SetIgnoreRaycastLayer(plain);
  EXPECT_EQ(plain->Layer(), engine::LayerMask::kIgnoreRaycast);
}

TEST_F(BasicFunctionsTest, NearestVertexAndFaceOfAMesh) {
  auto mesh = std::make_shared<engine::Mesh>("Tri");
  mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
  mesh->SetTriangles({0, 1, 2});
  GameObject* a = Make("A", nullptr, {10, 0, 0});
  // The scale of 2 puts the vertices at {10, 0, 0}, {14, 0, 0} and {10, 4, 0} in the world, and B
  // at x = 15 is nearest to the second.
  a->GetTransform().SetLocalScale({2, 2, 2});
  a->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  GameObject* b = Make("B", nullptr, {15, 0, 0});
  EXPECT_EQ(BasicFunctions::GetNearVertexPosition(a, b), Vector3(14, 0, 0)) << "vertex (2,0,0) scaled by 2";
  // The centre of the triangle is {2/3, 2/3, 0} in mesh space. Just the position is added, giving
  // x = 10.667. With the scale it would be 11.333, so the two helpers must not be mixed when a
  // mesh is scaled.
  ExpectNear(BasicFunctions::GetNearFacePoint(a, b), {10 + 2.0f / 3, 2.0f / 3, 0}, "triangle centre, unscaled");
  GameObject* bare = Make("Bare");
  // An object without a mesh gives the far-away constant, which callers should compare with before
  // they use the point.
  EXPECT_EQ(BasicFunctions::GetNearVertexPosition(bare, b), QVX::Basics::BasicDefines::TOO_FAR_POSITION);
}

namespace {

class RenderVolumeTest : public KitTest {};

TEST_F(RenderVolumeTest, ACapsuleWithoutColliderCoversTheCastAndIsReusedNextTime) {
  engine::Handle<GameObject> shape;
  // The arguments are the handle, the segment's two ends, the radius, the sweep's direction and
  // its distance. The empty handle makes the helper create the shape and store it there.
  BasicFunctions::RenderVolume(shape, {0, 0, 0}, {0, 0, 1}, 2.0f, {0, 0, 1}, 5.0f);
  ASSERT_TRUE(shape);
  GameObject* made = shape.Get();
  EXPECT_EQ(made->GetComponent<engine::Collider>(), nullptr);
  EXPECT_NE(made->GetComponent<engine::MeshRenderer>(), nullptr);
  const Vector3 p = made->GetTransform().Position();
  EXPECT_NEAR(p.z, 3.0f, 1e-4f);  // the segment's middle (0.5) plus half the sweep (2.5)
  // The capsule spans the whole sweep: half of segment plus sweep is (1 + 5) / 2 = 3, and the
  // radius of 2 is added for the round end.
  EXPECT_NEAR(made->GetTransform().LocalScale().y, 3.0f + 2.0f, 1e-4f);
  // The capsule's long axis is its up direction, so it must be turned to lie along the cast.
  EXPECT_NEAR(engine::Vec3::Dot(made->GetTransform().Up(), {0, 0, 1}), 1.0f, 1e-4f);
  // The live handle is moved and resized instead of creating a second shape. With no sweep the
  // middle is that of the segment, (1 + 2) / 2 = 1.5.
  BasicFunctions::RenderVolume(shape, {1, 0, 0}, {2, 0, 0}, 1.0f, {1, 0, 0}, 0.0f);
  EXPECT_EQ(shape.Get(), made);
  EXPECT_NEAR(made->GetTransform().Position().x, 1.5f, 1e-4f);
}

}  // namespace

/*
 * Checks bullets, grenades and missiles from aim and launch to contact and end of life. A test
 * takes an armed hero and its weapon from the fixture, makes a projectile from a registered
 * template, launches it, and then reads its velocity, position and remaining life. Aim offsets are
 * random, so the tests that need them reseed the engine's shared random state just before the
 * launch, and nothing else may draw from it in between. Many contacts are hand-built collisions
 * passed straight to OnCollisionEnter, while flight times are advanced with Frames.
 */
#include "kit/combat/projectiles/genericphybullet.h"
#include "kit/combat/projectiles/genericphygrenade.h"
#include "kit/combat/projectiles/genericphymisil.h"
#include "kit/combat/projectiles/projectileaim.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/trailrenderer.h"
#include "tests/kit/combat/armoryfixture.h"
#include "tests/kit/combat/armorypropsfixture.h"

using engine::GameObject;
using engine::Vector3;
using QVX::Armory::GenericPhyBullet;
using QVX::Armory::GenericPhyGrenade;
using QVX::Armory::GenericPhyMisil;
using QVX::Armory::GenericWeapon;
using QVX::Armory::MainCharacter;
using QVX::Armory::ProjectileAim;

namespace {

// Gravity is off so that the velocity after a launch can be compared with speed times direction.
// The missile nose test turns it back on for its own body.
void ProjectileBody(GameObject& root) {
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  root.AddComponent<engine::SphereCollider>()->SetRadius(0.05f);
}

// The k the next aim offset draws.
int NextK(uint64_t seed) {
  // Seeds twice on purpose. The first draw reveals k, and the second InitState rewinds the
  // generator so that the code under test draws the same k. A draw between this call and the
  // launch would shift the expected offset.
  engine::Random::InitState(seed);
  const int k = engine::Random::RangeIntInclusive(0, 999);
  engine::Random::InitState(seed);
  return k;
}

}  // namespace

// Registers one template per projectile kind in its constructor, so a test can instantiate as many
// as it needs by name. MakeShooter supplies the hero and sets weapon_, Make supplies the
// projectile, and Wall supplies something to aim at or touch.
class ProjectilesTest : public ArmoryTest {
 protected:
  ProjectilesTest() {
    engine::Templates::Register("PropsBullet", [](GameObject& root) {
      ProjectileBody(root);
      root.AddComponent<engine::TrailRenderer>();
      // The visible mesh sits on a child object. The life test reaches it through the bullet's
      // Weapon_Bullet to see when it is shown.
      GameObject::Create("Weapon_Bullet", &root.GetTransform())->AddComponent<engine::MeshRenderer>();
      root.AddComponent<GenericPhyBullet>();
    });
    engine::Templates::Register("PropsGrenade", [](GameObject& root) {
      ProjectileBody(root);
      root.AddComponent<GenericPhyGrenade>();
    });
    engine::Templates::Register("PropsMisil", [](GameObject& root) {
      ProjectileBody(root);
      root.AddComponent<GenericPhyMisil>();
    });
  }

  // An armed player hero whose view camera is the scene's main camera, looking along +z
  // from (3, 1.8, -2).
  MainCharacter* MakeShooter(WeaponType type = WeaponType::rifle) {
    // The gun's name carries the numeric value of its type, so heroes armed with different types
    // get differently named guns.
    MainCharacter* hero = MakeArmedHero({{"Gun" + std::to_string(static_cast<int>(type)), type}});
    hero->FirstPersonCamera->SetTag("MainCamera");
    weapon_ = hero->GetActualWeapon();
    weapon_->linkedMainCharacter.Reset(hero);
    return hero;
  }

  template <class T>
  T* Make(const char* name) {
    // Switching the object on is a separate step after instantiation. The trail test repeats these
    // steps by hand because it has to set the trail's time between them. The result is null if the
    // template lacks a T.
    GameObject* o = engine::Templates::Instantiate(name, nullptr, false);
    o->SetActive(true);
    return o->GetComponent<T>();
  }

  // A wall across the view, its near face at z.
  engine::Collider* Wall(float z, const std::string& name = "Wall") {
    engine::Collider* c = nullptr;
    engine_.BeginBuild();
    GameObject* wall = GameObject::Create(name);
    // The box is 1 deep, so its centre goes half a unit behind the wanted face: z = 8 puts the
    // centre at 8.5 and the faces at 8 and 9.
    wall->GetTransform().SetPosition({3, 1.8f, z + 0.5f});
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->SetSize({40, 40, 1});
    c = box;
    engine_.EndBuild();
    // The tests may shoot without running a frame first, so the physics world has to learn the
    // wall's pose here for the aiming ray to find it.
    engine::Physics::SyncTransforms();
    return c;
  }

  // Fills in the collider and leaves the contact list empty, so the projectile gets no contact
  // point unless the test adds one.
  static engine::Collision Touch(engine::Collider* other) {
    engine::Collision col;
    col.collider.Reset(other);
    return col;
  }

  // Null until MakeShooter runs. A further call points it at the new hero's weapon, which is why
  // the tests that loop call MakeShooter before they touch it.
  GenericWeapon* weapon_ = nullptr;
};

// One draw k from 0 to 999 makes a single value that is used for x, y and z alike. With dispersion
// 0.5, handicap 3 and k = 250 it is (0.25 - 0.5) * 3 = -0.75. The lowest k gives exactly
// -dispersion * handicap, while k = 999 stays just below the positive limit. A dispersion of 0
// gives no offset.
TEST(ProjectileAimTest, OffsetIsOneDrawOnAllThreeAxes) {
  struct Case {
    float dispersion, handicap;
  };
  const Case cases[] = {{0.05f, 1.0f}, {1.0f, 1.0f}, {0.5f, 3.0f}, {0.0f, 2.0f}};
  for (const Case& c : cases)
    for (uint64_t seed : {1u, 2u, 3u, 99u}) {
      const int k = NextK(seed);
      const Vector3 offset = ProjectileAim::AimOffset(c.dispersion, c.handicap);
      // The comparison below is exact, so regrouping this arithmetic could change the last bit and
      // fail the test.
      const float v = (2.0f * c.dispersion * static_cast<float>(k) / 1000.0f - c.dispersion) * c.handicap;
      EXPECT_EQ(offset, Vector3(v)) << "dispersion " << c.dispersion << " seed " << seed;
      EXPECT_LE(std::abs(offset.x), c.dispersion * c.handicap);
    }
}

TEST_F(ProjectilesTest, FirstPersonBulletFliesAtTheAimedPointPlusTheOffset) {
  MainCharacter* hero = MakeShooter();
  Wall(8.0f);
  weapon_->Dispersion = 0.5f;
  auto* bullet = Make<GenericPhyBullet>("PropsBullet");
  // Reseeds after the bullet is made, so that nothing done while making it can use up the draw
  // meant for the launch.
  const int k = NextK(5);
  bullet->ShootBullet(hero, weapon_, 4.0f, weapon_->Dispersion, engine::Quaternion{1, 0, 0, 0});
  const Vector3 origin = weapon_->LaunchZone()->Position();
  const float v = 2.0f * 0.5f * static_cast<float>(k) / 1000.0f - 0.5f;
  // The camera's ray along +z meets the wall at (3, 1.8, 8). The offset moves that point, not the
  // direction, and the flight then runs from the launch zone to the moved point. For k = 750, v is
  // 0.25 and the target becomes (3.25, 2.05, 8.25).
  const Vector3 expected = engine::Vec3::Normalize(Vector3(3, 1.8f, 8) + Vector3(v) - origin);
  const Vector3 velocity = bullet->GetComponent<engine::Rigidbody>()->Velocity();
  EXPECT_NEAR(glm::distance(velocity, 90.0f * expected), 0.0f, 1e-3f);
  EXPECT_EQ(bullet->GetTransform().Position(), origin);
  EXPECT_EQ(bullet->lastPosition, origin);
  EXPECT_EQ(bullet->lifeTime, 4.0f);
  EXPECT_EQ(bullet->LinkedWeapon(), weapon_);
}

// Without a wall the aiming ray finds nothing, and both views fall back to the launch zone's
// forward direction. The dispersion of 1 passed to the shot leaves that direction unchanged.
TEST_F(ProjectilesTest, ShotsAtTheSkyFlyAlongTheLaunchZone) {
  for (bool thirdPerson : {false, true}) {
    SCOPED_TRACE(thirdPerson ? "third person" : "first person");
    MainCharacter* hero = MakeShooter();
    // Setting ThirdPersonCharacter is the one difference between the two rounds, and it is what
    // selects the third person aim.
    if (thirdPerson) hero->ThirdPersonCharacter.Reset(GameObject::Create("ThirdPersonCharacter"));
    // Turns the launch zone away from the camera's +z, so that a shot along the view could not
    // pass for one along the launch zone.
    weapon_->LaunchZone()->SetRotation(engine::Quat::Euler({-20, 10, 0}));
    auto* bullet = Make<GenericPhyBullet>("PropsBullet");
    bullet->ShootBullet(hero, weapon_, 4.0f, 1.0f, engine::Quaternion{1, 0, 0, 0});
    const Vector3 velocity = bullet->GetComponent<engine::Rigidbody>()->Velocity();
    EXPECT_NEAR(glm::distance(velocity, 90.0f * weapon_->LaunchZone()->Forward()), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(bullet->GetTransform().Forward(), weapon_->LaunchZone()->Forward()), 0.0f, 1e-4f);
    // Destroyed at once, because the next round tags another hero's camera as MainCamera and must
    // not find this one.
    engine::DestroyImmediate(&hero->GetGameObject());
  }
}

// The camera stands at z = -2, so the walls are 10 and 32 units away. A reach of 900 covers both,
// and the farther one is taken. A reach of 20 stops short of the second, which leaves the near
// one.
TEST_F(ProjectilesTest, ThirdPersonAimTakesTheLastHitInRange) {
  MainCharacter* hero = MakeShooter();
  hero->ThirdPersonCharacter.Reset(GameObject::Create("ThirdPersonCharacter"));
  Wall(8.0f, "Near");
  Wall(30.0f, "Far");
  auto* bullet = Make<GenericPhyBullet>("PropsBullet");
  const Vector3 origin = weapon_->LaunchZone()->Position();
  struct Case {
    float maxDistance, z;  // the aimed point's z
  };
  for (const Case& c : {Case{900.0f, 30.0f}, Case{20.0f, 8.0f}}) {
    // The same bullet is fired in both rounds. A launch sets position and velocity anew, so
    // nothing has to be reset in between.
    bullet->maxRayCastDistance = c.maxDistance;
    bullet->ShootBullet(hero, weapon_, 4.0f, 0.0f, engine::Quaternion{1, 0, 0, 0});
    const Vector3 expected = engine::Vec3::Normalize(Vector3(3, 1.8f, c.z) - origin);
    EXPECT_NEAR(glm::distance(bullet->GetComponent<engine::Rigidbody>()->Velocity(), 90.0f * expected), 0.0f, 1e-3f)
        << "max distance " << c.maxDistance;
  }
}

TEST_F(ProjectilesTest, NoCameraNoLaunchNoLaunchZoneANote) {
  MainCharacter* hero = MakeShooter();
  auto* bullet = Make<GenericPhyBullet>("PropsBullet");
  auto* grenade = Make<GenericPhyGrenade>("PropsGrenade");
  // With the tag gone there is no main camera, and both launches must return before they change
  // anything. The bullet therefore keeps a life of 0 and no weapon, and the grenade stays idle
  // with no shooter.
  hero->FirstPersonCamera->SetTag("Untagged");
  bullet->ShootBullet(hero, weapon_, 4.0f, 0.0f, engine::Quaternion{1, 0, 0, 0});
  grenade->LaunchGrenade(hero, weapon_);
  EXPECT_EQ(bullet->lifeTime, 0.0f);
  EXPECT_FALSE(bullet->LinkedWeapon());
  EXPECT_FALSE(grenade->GetIsWorking());
  EXPECT_FALSE(grenade->lastShooter);
  Frames(1);
  EXPECT_FALSE(bullet->GetGameObject().ActiveSelf()) << "a life of 0 ends at the next physics step";

  hero->FirstPersonCamera->SetTag("MainCamera");
  // The camera is back in place before the launch zone goes, so the next shot gets past the camera
  // check and reaches the one for the launch zone.
  engine::DestroyImmediate(&weapon_->LaunchZone()->GetGameObject());
  auto* second = Make<GenericPhyBullet>("PropsBullet");
  second->ShootBullet(hero, weapon_, 4.0f, 0.0f, engine::Quaternion{1, 0, 0, 0});
  EXPECT_TRUE(log_.Contains("NOTE -> no launchZone defined, you have to add it"));
}

TEST_F(ProjectilesTest, BulletContactOrder) {
  MainCharacter* hero = MakeShooter();
  MainCharacter* soldier = MakeHero("Soldier", QVX::Generic::GenericMainCharacter::cAIType::enemy);
  Frames(1);
  // A collision names a collider, so the soldier's body part needs one. The bullet has to work out
  // from it which character was touched.
  auto* soldierBody = QVX::Basics::BasicFunctions::GetGameObjectInChildsByName(&soldier->GetTransform(),
                                                                               "CharacterRigidBody")
                          ->AddComponent<engine::SphereCollider>();
  auto* ownBody = QVX::Basics::BasicFunctions::GetGameObjectInChildsByName(&hero->GetTransform(), "CharacterRigidBody")
                      ->AddComponent<engine::SphereCollider>();
  auto* other = Make<GenericPhyBullet>("PropsBullet");
  engine::Collider* otherBullet = other->GetComponent<engine::Collider>();
  engine::Collider* wall = Wall(8.0f);

  // A fresh bullet for each contact, launched with a life of 4. The life left afterwards shows
  // which path the contact took: 4 means it was ignored, 0.25 a character hit without a surface
  // found, and 0 a surface found by ray or contact.
  auto shoot = [&] {
    auto* b = Make<GenericPhyBullet>("PropsBullet");
    b->ShootBullet(hero, weapon_, 4.0f, 0.0f, engine::Quaternion{1, 0, 0, 0});
    return b;
  };
  // A character other than the shooter takes the weapon's damage; a bullet then lives
  // a quarter second more.
  GenericPhyBullet* b = shoot();
  b->OnCollisionEnter(Touch(soldierBody));
  EXPECT_FLOAT_EQ(soldier->GetLife(), 100.0f - weapon_->Damage);
  EXPECT_EQ(b->lifeTime, 0.25f);
  // Its own shooter takes nothing.
  b = shoot();
  b->OnCollisionEnter(Touch(ownBody));
  EXPECT_FLOAT_EQ(hero->GetLife(), 100.0f);
  // Another bullet ends the contact: no hit ray, no shorter life.
  b = shoot();
  b->OnCollisionEnter(Touch(otherBullet));
  EXPECT_EQ(b->lifeTime, 4.0f);
  // A hit ray that finds a surface ends the bullet at the next physics step.
  b = shoot();
  // The last step ran from z = 7.4 to 7.9, which is still 0.1 short of the face at 8. The hit ray
  // must therefore reach beyond the bullet's own position to find the wall.
  b->GetTransform().SetPosition({3, 1.8f, 7.9f});
  b->lastPosition = {3, 1.8f, 7.4f};
  b->OnCollisionEnter(Touch(wall));
  EXPECT_EQ(b->lifeTime, 0.0f);
  EXPECT_EQ(b->lastPosition, Vector3(3, 1.8f, 7.9f));
  // A bullet already inside the surface at its last step: the contact stands for the hit.
  b = shoot();
  // Both positions lie between the wall's faces at 8 and 9, so a ray along the step has no face to
  // enter.
  b->GetTransform().SetPosition({3, 1.8f, 8.1f});
  b->lastPosition = {3, 1.8f, 8.2f};
  engine::Collision inside = Touch(wall);
  // The contact puts the point on the near face with its normal towards the shooter. The -0.1
  // matches a bullet at 8.1, a tenth past that face.
  inside.contacts.push_back({Vector3(3, 1.8f, 8.0f), Vector3(0, 0, -1), -0.1f});
  b->OnCollisionEnter(inside);
  EXPECT_EQ(b->lifeTime, 0.0f);
}

TEST_F(ProjectilesTest, BulletLivesFourSecondsAndShowsFromTheFrameAfterLaunch) {
  MainCharacter* hero = MakeShooter();
  auto* bullet = Make<GenericPhyBullet>("PropsBullet");
  bullet->ShootBullet(hero, weapon_, 4.0f, 0.0f, engine::Quaternion{1, 0, 0, 0});
  auto* mesh = bullet->Weapon_Bullet->GetComponent<engine::Renderer>();
  EXPECT_FALSE(mesh->Enabled());
  Frames(1);
  EXPECT_FALSE(mesh->Enabled());
  Frames(1);
  EXPECT_TRUE(mesh->Enabled());
  // Two frames of 0.125 s have already run, so this makes 31. The two frames after it bring the
  // total to 4.125 s, just past the life of 4.
  Frames(29);  // 3.875 s
  EXPECT_TRUE(bullet->GetGameObject().ActiveSelf());
  Frames(2);
  EXPECT_FALSE(bullet->GetGameObject().ActiveSelf());
  EXPECT_EQ(bullet->lifeTime, 0.0f);
  // Checked on its own because the equality below would also hold if both the mass and MASS were
  // 0.
  EXPECT_GT(bullet->GetComponent<engine::Rigidbody>()->Mass(), 0.0f);
  EXPECT_FLOAT_EQ(bullet->GetComponent<engine::Rigidbody>()->Mass(), GenericPhyBullet::MASS);
}

TEST_F(ProjectilesTest, TrailsOnlyInBulletTime) {
  MainCharacter* hero = MakeShooter();
  GameObject* o = engine::Templates::Instantiate("PropsBullet", nullptr, false);
  auto* trail = o->GetComponent<engine::TrailRenderer>();
  // Set while the object is still switched off, so that the bullet finds 0.7 as the trail's own
  // length when it wakes.
  trail->SetTime(0.7f);  // as authored
  o->SetActive(true);
  auto* bullet = o->GetComponent<GenericPhyBullet>();
  bullet->ShootBullet(hero, weapon_, 4.0f, 0.0f, engine::Quaternion{1, 0, 0, 0});
  EXPECT_EQ(trail->Time(), 0.0f) << "an old trail is cleared at launch";
  Frames(1);
  EXPECT_FALSE(trail->Enabled());
  hero->bulletTimeEnabled = true;
  Frames(1);
  EXPECT_TRUE(trail->Enabled());
  EXPECT_EQ(trail->Time(), 0.7f) << "the trail gets its time back a frame later";
  // A bullet switched off before its trail got its time back keeps its trail's length.
  bullet->ShootBullet(hero, weapon_, 4.0f, 0.0f, engine::Quaternion{1, 0, 0, 0});
  // The launch has just cleared the trail's time and no frame has run to restore it. If the next
  // launch took the current time as the length to restore, it would remember 0 and the trail would
  // stay empty.
  bullet->GetGameObject().SetActive(false);
  bullet->GetGameObject().SetActive(true);
  bullet->ShootBullet(hero, weapon_, 4.0f, 0.0f, engine::Quaternion{1, 0, 0, 0});
  Frames(1);
  EXPECT_EQ(trail->Time(), 0.7f);
}

TEST_F(ProjectilesTest, GrenadeAndMissileLaunch) {
  struct Case {
    const char* name;
    float speed;
  };
  // Both kinds go through the same checks and differ in speed alone. The first round's wall stays
  // in the scene, but the second has the same face at z = 8, so the aimed point does not move.
  for (const Case& c : {Case{"PropsGrenade", 50.0f}, Case{"PropsMisil", 30.0f}}) {
    SCOPED_TRACE(c.name);
    MainCharacter* hero = MakeShooter(WeaponType::bazooka);
    Wall(8.0f);
    weapon_->Dispersion = 0.2f;
    GameObject* o = engine::Templates::Instantiate(c.name, nullptr, false);
    o->SetActive(true);
    const int k = NextK(11);
    // Each template carries one of the two components, so one of these lookups is null and the
    // object gets a single launch with a single offset draw.
    if (auto* g = o->GetComponent<GenericPhyGrenade>()) g->LaunchGrenade(hero, weapon_);
    if (auto* m = o->GetComponent<GenericPhyMisil>()) m->ThrowMisil(hero, weapon_, {}, {}, {});
    auto* projectile = o->GetComponent<QVX::Armory::PhyExplosiveProjectile>();
    const float v = 2.0f * 0.2f * static_cast<float>(k) / 1000.0f - 0.2f;
    const Vector3 origin = weapon_->LaunchZone()->Position();
    const Vector3 dir = engine::Vec3::Normalize(Vector3(3, 1.8f, 8) + Vector3(v) - origin);
    EXPECT_NEAR(glm::distance(o->GetComponent<engine::Rigidbody>()->Velocity(), c.speed * dir), 0.0f, 1e-3f);
    // Unlike a bullet, which starts exactly at the launch zone, these start half a unit ahead of
    // it along the flight.
    EXPECT_NEAR(glm::distance(o->GetTransform().Position(), origin + 0.5f * dir), 0.0f, 1e-4f);
    EXPECT_TRUE(projectile->GetIsWorking());
    EXPECT_EQ(projectile->lastShooter.Get(), hero);
    engine::DestroyImmediate(&hero->GetGameObject());
    engine::DestroyImmediate(o);
  }
}

TEST_F(ProjectilesTest, MissileNoseFollowsItsFlight) {
  MainCharacter* hero = MakeShooter(WeaponType::bazooka);
  auto* misil = Make<GenericPhyMisil>("PropsMisil");
  // Gravity bends the path. On a straight flight the nose would match the velocity without ever
  // being turned.
  misil->GetComponent<engine::Rigidbody>()->SetUseGravity(true);
  misil->ThrowMisil(hero, weapon_, {}, {}, {});
  Frames(3);
  const Vector3 v = misil->GetComponent<engine::Rigidbody>()->Velocity();
  EXPECT_LT(v.y, 0.0f) << "falling";
  EXPECT_NEAR(glm::distance(misil->GetTransform().Forward(), engine::Vec3::Normalize(v)), 0.0f, 1e-4f);
}

// Adds enemies that record the hits they take, so a test can count explosions and read the weapon
// and damage that came with each.
class ExplodingProjectilesTest : public ProjectilesTest {
 protected:
  RecordingEnemy* MakeEnemy(const Vector3& p) {
    RecordingEnemy* enemy = nullptr;
    engine_.BeginBuild();
    GameObject* o = GameObject::Create("Enemy");
    o->GetTransform().SetPosition(p);
    enemy = o->AddComponent<RecordingEnemy>();
    engine_.EndBuild();
    return enemy;
  }
};

TEST_F(ExplodingProjectilesTest, GrenadeGuardsExplodesOnceAndExpires) {
  MainCharacter* hero = MakeShooter(WeaponType::grenadeLauncher);
  engine::Collider* wall = Wall(30.0f);
  RecordingEnemy* enemy = MakeEnemy({3, 1.8f, 25});
  auto* grenade = Make<GenericPhyGrenade>("PropsGrenade");
  grenade->LaunchGrenade(hero, weapon_);
  // Placed by hand one unit from the enemy at z = 25, so that an explosion here is sure to show up
  // in its hits.
  grenade->GetTransform().SetPosition({3, 1.8f, 26});
  // The thrower and its body are no valid contact.
  auto* ownBody = hero->CharacterRigidBody->AddComponent<engine::SphereCollider>();
  grenade->OnCollisionEnter(Touch(ownBody));
  engine::Collision withHero;
  // Takes the first collider found from the hero's own object downwards, where the contact before
  // it named the one on the body part.
  withHero.collider.Reset(hero->GetGameObject().GetComponentInChildren<engine::Collider>());
  grenade->OnCollisionEnter(withHero);
  EXPECT_TRUE(grenade->GetIsWorking());
  EXPECT_TRUE(enemy->hits.empty());
  // The first valid contact explodes it, once.
  grenade->OnCollisionEnter(Touch(wall));
  ASSERT_EQ(enemy->hits.size(), 1u);
  EXPECT_EQ(enemy->hits[0].weapon, weapon_);
  EXPECT_EQ(enemy->hits[0].damage, 100.0f);
  EXPECT_FALSE(grenade->GetIsWorking());
  EXPECT_EQ(grenade->GetTransform().Position(), QVX::Armory::ExplosionableObject::PARKING_POSITION);
  // The grenade has stopped working, so a further contact must leave the hit count at 1.
  grenade->OnCollisionEnter(Touch(wall));
  EXPECT_EQ(enemy->hits.size(), 1u);
  Frames(1);
  EXPECT_TRUE(grenade->GetGameObject().ActiveSelf()) << "spent grenades stay active, parked";
  // Parked ones all wait at one spot, where they must not pile into each other.
  auto* collider = grenade->GetComponent<engine::Collider>();
  // Parking turns the collider off and makes the body kinematic. The next launch has to undo both,
  // which is checked further down.
  EXPECT_FALSE(collider->Enabled());
  EXPECT_TRUE(grenade->GetComponent<engine::Rigidbody>()->IsKinematic());

  // Still flying after 4 s: it stops working and never explodes.
  engine::DestroyImmediate(&wall->GetGameObject());
  Frames(1);
  grenade->LaunchGrenade(hero, weapon_);
  EXPECT_TRUE(grenade->GetIsWorking());
  EXPECT_TRUE(collider->Enabled());
  EXPECT_FALSE(grenade->GetComponent<engine::Rigidbody>()->IsKinematic());
  // 32 frames of 0.125 s are exactly 4 s, which still counts as flying. The frame after them ends
  // it.
  Frames(32);
  EXPECT_TRUE(grenade->GetIsWorking());
  Frames(1);
  EXPECT_FALSE(grenade->GetIsWorking());
  grenade->OnCollisionEnter(Touch(GameObject::Create("Rock")->AddComponent<engine::SphereCollider>()));
  EXPECT_EQ(enemy->hits.size(), 1u);
  // After an expiry the parked position is checked a frame later. After the explosion above, the
  // grenade was already parked when the contact call returned.
  Frames(1);
  EXPECT_EQ(grenade->GetTransform().Position(), QVX::Armory::ExplosionableObject::PARKING_POSITION);
}

TEST_F(ExplodingProjectilesTest, MissileExplodesOnlyOnceWhileItKeepsTouching) {
  MainCharacter* hero = MakeShooter(WeaponType::bazooka);
  RecordingEnemy* enemy = MakeEnemy({3, 1.8f, 8});
  Wall(10.0f);
  auto* misil = Make<GenericPhyMisil>("PropsMisil");
  misil->ThrowMisil(hero, weapon_, {}, {}, {});
  // The contacts come from the simulation here. The missile touches the wall before the 8 frames
  // are over, so a second explosion in the remaining steps would add a second entry to the enemy's
  // hits.
  Frames(8);  // 1 s at 30 reaches the wall
  EXPECT_FALSE(misil->GetIsWorking());
  EXPECT_EQ(enemy->hits.size(), 1u);
}

/*
 * Tests how mines and oil barrels blow up, pass a blast on to each other and hurt characters and
 * enemies, and which colliders may set them off. A direct call such as Explode, GetShooted or
 * OnTriggerEnter starts the action, and the result is read from life, position and the hits that a
 * RecordingEnemy has stored. Time moves in frames of 0.125 s, so frame counts decide whether an
 * explosive is armed: 16 frames make the 2 s it needs, and 17 are safely past them. Blast damage
 * ends at 6 units, while the chain reaches other explosives nearer than 10.
 */
#include <cmath>
#include <limits>

#include "kit/combat/explosives/invisiblewall.h"
#include "kit/combat/projectiles/genericphybullet.h"
#include "platform/audio/audiosource.h"
#include "platform/physics/physics.h"
#include "platform/physics/spherecollider.h"
#include "tests/kit/combat/armorypropsfixture.h"

using engine::GameObject;
using engine::Vector3;
using QVX::Armory::ExplosionableObject;
using QVX::Armory::MainCharacter;
using QVX::Armory::Mine;
using QVX::Armory::OilBarrel;

// The cube makes the damage climb fast towards the centre: at 2 it is 5 * 27 = 135, at 1 it is 5 *
// 216 = 1080. Distance 0 cannot be divided by, so it has an answer of its own, 100.
TEST(ExplosionDamageTest, CharacterDamageByDistance) {
  struct Case {
    float d, damage;
  };
  // 5 (6 / d)^3 inside the radius; at exactly 6 the blast already misses.
  const Case cases[] = {{3.0f, 40.0f}, {2.0f, 135.0f}, {1.0f, 1080.0f}, {0.0f, 100.0f},
                        {6.0f, 0.0f},  {7.0f, 0.0f},   {5.9f, 5.0f * std::pow(6.0f / 5.9f, 3.0f)}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(ExplosionableObject::CharacterDamageAtDistance(c.d), c.damage) << "d = " << c.d;
  // Whatever the distance, the damage is a number.
  for (float d : {1e-30f, std::numeric_limits<float>::denorm_min(), -1.0f, std::nanf("")}) {
    // At 1e-30 the quotient 6 / d is about 6e30 and its cube is beyond the largest float, so the
    // bare formula would give infinity here.
    const float damage = ExplosionableObject::CharacterDamageAtDistance(d);
    EXPECT_TRUE(std::isfinite(damage)) << "d = " << d;
  }
}

TEST_F(ArmoryPropsTest, MinesArmAfterTwoSeconds) {
  Mine* mine = MakeMine({0, 0, 0});
  RecordingEnemy* enemy = MakeEnemy({1, 0, 0});
  Frames(1);
  mine->Explode("test");
  EXPECT_TRUE(mine->GetIsWorking()) << "a new mine cannot explode";
  Frames(14);  // 1.875 s in all
  mine->Explode("test");
  EXPECT_TRUE(enemy->hits.empty());
  Frames(1);  // 2 s
  // Sixteen frames add up to exactly 2 s, and that already counts as armed.
  mine->Explode("test");
  EXPECT_FALSE(mine->GetIsWorking());
  ASSERT_EQ(enemy->hits.size(), 1u);
  EXPECT_EQ(enemy->hits[0].damage, 100.0f);
  EXPECT_EQ(enemy->hits[0].strikeSpeed, 40.0f);
  EXPECT_EQ(enemy->hits[0].weapon, nullptr);
  EXPECT_EQ(enemy->hits[0].point, Vector3(0, 0, 0));
  Frames(1);
  EXPECT_EQ(mine->GetTransform().Position(), ExplosionableObject::PARKING_POSITION);
  // The mine is parked rather than destroyed, so the pointer stays valid and a second call has to
  // be refused by the mine itself.
  mine->Explode("again");
  EXPECT_EQ(enemy->hits.size(), 1u) << "a mine explodes once";
}

TEST_F(ArmoryPropsTest, MinesEightApartExplodeOnceEach) {
  Mine* a = MakeMine({0, 0, 0}, "MineA");
  Mine* b = MakeMine({8, 0, 0}, "MineB");
  Mine* far = MakeMine({19, 0, 0}, "MineFar");  // 11 from b
  RecordingEnemy* between = MakeEnemy({4, 0, 0});
  Frames(17);
  // One shot at a reaches b, 8 away, through the chain. The third mine is 11 from b and 19 from a,
  // so neither blast reaches it.
  a->Explode("shot");
  EXPECT_FALSE(a->GetIsWorking());
  EXPECT_FALSE(b->GetIsWorking());
  EXPECT_TRUE(far->GetIsWorking());
  // The enemy stands 4 from both mines and is hit by each. The mine that was shot strikes first,
  // and b must not set a off again in return.
  EXPECT_EQ(between->hits.size(), 2u) << "each mine once";
  ASSERT_EQ(between->hits.size(), 2u);
  EXPECT_EQ(between->hits[0].point, Vector3(0, 0, 0));
  EXPECT_EQ(between->hits[1].point, Vector3(8, 0, 0));
}

TEST_F(ArmoryPropsTest, AChainTellsEachExplosiveOnce) {
  // Two mines and a barrel all within 10 of each other: the barrel hears the chain once.
  Mine* a = MakeMine({0, 0, 0}, "MineA");
  Mine* b = MakeMine({5, 0, 0}, "MineB");
  // About 4.5 from the first mine and exactly 5 from the second, so either blast alone could tell
  // the barrel.
  OilBarrel* barrel = MakeBarrel({2, 0, 4});
  Frames(17);
  a->Explode("shot");
  EXPECT_FALSE(b->GetIsWorking());
  // Being told costs a barrel 10 life, so 90 means once; a message from each mine would leave 80.
  EXPECT_FLOAT_EQ(barrel->life, 90.0f);
  EXPECT_TRUE(barrel->onFire) << "a barrel near a blast catches fire instead of exploding";
  EXPECT_TRUE(barrel->GetIsWorking());
}

TEST_F(ArmoryPropsTest, ExplosionHurtsCharactersByDistanceThrowerIncluded) {
  MainCharacter* hero = MakeHero();
  Frames(1);
  const Vector3 at = hero->GetTransform().Position();
  Mine* near = MakeMine(at + Vector3(3, 0, 0), "Near");
  Mine* far = MakeMine(at + Vector3(-7, 0, 0), "Far");  // 10 from the near one: out of its chain
  Frames(17);
  // The far mine has to go first. If its chain reached the near one, exactly 10 away, the hero
  // would lose 40 life at once and the first check would fail.
  far->Explode("first");
  EXPECT_FLOAT_EQ(hero->GetLife(), 100.0f) << "7 away takes nothing";
  Frames(17);
  near->Explode("second");
  EXPECT_FLOAT_EQ(hero->GetLife(), 60.0f) << "3 away takes 40";
  EXPECT_TRUE(log_.ContainsPart("NOTE -> explosionParticle is NULL"));
}

TEST_F(ArmoryPropsTest, EnemyJustInsideTheRadiusIsHit) {
  Mine* mine = MakeMine({0, 0, 0});
  mine->SetDamageWhenExploding(70.0f);
  RecordingEnemy* inside = MakeEnemy({5.9f, 0, 0}, "Inside");
  RecordingEnemy* outside = MakeEnemy({0, 0, 6.0f}, "Outside");
  Frames(17);
  mine->Explode("shot");
  ASSERT_EQ(inside->hits.size(), 1u);
  // An enemy takes the full set damage even at 5.9, near the rim. Only the amount for a
  // MainCharacter falls with distance.
  EXPECT_EQ(inside->hits[0].damage, 70.0f);
  EXPECT_TRUE(outside->hits.empty());
}

TEST_F(ArmoryPropsTest, ExplosionEffectAndSoundPlayWhereItHappens) {
  CountingTemplate("TestBoom");
  Mine* mine = MakeMine({2, 0, 1});
  mine->explosionParticle = {"TestBoom"};
  Frames(17);
  mine->Explode("shot");
  EXPECT_EQ(made_["TestBoom"], 1);
  // Effect and sound hang below shared root objects and not below the mine, so they stay where the
  // blast was when the mine is moved to its parking position.
  engine::Transform& particles = engine::GameObject::Find("_PARTICLES")->GetTransform();
  ASSERT_EQ(particles.ChildCount(), 1);
  EXPECT_EQ(particles.GetChild(0)->Position(), Vector3(2, 0, 1));
  engine::AudioSource* sound = mine->soundEmitter.Get();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_EQ(sound->GetTransform().Position(), Vector3(2, 0, 1));
  EXPECT_EQ(sound->GetTransform().Parent()->Name(), "_AUDIO_SOURCES");
}

TEST_F(ArmoryPropsTest, BarrelShotInItsFirstTwoSecondsDoesNotCatchFire) {
  engine::Random::InitState(3);
  OilBarrel* barrel = MakeBarrel({0, 0, 0});
  Frames(1);
  EXPECT_GE(barrel->lifeVariationSpeed, 5.0f);
  EXPECT_LE(barrel->lifeVariationSpeed, 14.0f);
  // The burn speed is drawn at random, but it must be a whole number from 5 to 14.
  EXPECT_EQ(barrel->lifeVariationSpeed, std::floor(barrel->lifeVariationSpeed));
  barrel->GetShooted();
  EXPECT_FLOAT_EQ(barrel->life, 90.0f);
  EXPECT_FALSE(barrel->onFire);
  // With the first frame this makes 16, exactly 2 s. The same shot costs 10 life as before, but
  // now it also starts the fire.
  Frames(15);  // 2 s
  barrel->GetShooted();
  EXPECT_FLOAT_EQ(barrel->life, 80.0f);
  EXPECT_TRUE(barrel->onFire);
  engine::GameObject* fire = barrel->fireParticleInstanciated.Get();
  ASSERT_NE(fire, nullptr);
  EXPECT_TRUE(fire->ActiveSelf());
  EXPECT_EQ(fire->Name(), "TestFire");
}

TEST_F(ArmoryPropsTest, BurningBarrelExplodesOnceAndIsThrownUp) {
  RecordingEnemy* enemy = MakeEnemy({1, 0, 0});
  OilBarrel* barrel = MakeBarrel({0, 0, 0});
  Frames(17);
  // Replaces the random burn speed so that the moment of the explosion can be worked out: 90 life
  // at 8 per second lasts 11.25 s, which is 90 frames.
  barrel->lifeVariationSpeed = 8.0f;
  barrel->GetShooted();  // 90 life: 11.25 s of fire
  Frames(89);            // 11.125 s
  EXPECT_TRUE(barrel->onFire);
  EXPECT_TRUE(enemy->hits.empty());
  // After 89 frames 1 life is left (90 - 8 * 11.125); this frame uses it up and life stops at 0.
  Frames(1);
  EXPECT_FALSE(barrel->onFire);
  EXPECT_FALSE(barrel->GetIsWorking());
  EXPECT_EQ(barrel->life, 0.0f);
  EXPECT_EQ(enemy->hits.size(), 1u);
  EXPECT_FALSE(barrel->fireParticleInstanciated->ActiveSelf());
  auto* body = barrel->GetComponent<engine::Rigidbody>();
  // Read before another frame runs, so this is still the full launch speed.
  EXPECT_FLOAT_EQ(body->Velocity().y, 13.0f);
  Frames(1);
  EXPECT_EQ(barrel->GetComponent<engine::MeshRenderer>()->GetMaterial()->GetColor(), engine::Color::Black());
  barrel->GetShooted();
  barrel->Explode();
  // 25 s, longer than a barrel with full life could burn even at the slowest speed, 100 / 5 = 20
  // s.
  Frames(200);
  EXPECT_EQ(enemy->hits.size(), 1u) << "a barrel never burns or explodes again";
  EXPECT_FALSE(barrel->onFire);
}

TEST_F(ArmoryPropsTest, BarrelNearAMineBurnsThenExplodes) {
  Mine* mine = MakeMine({0, 0, 0});
  OilBarrel* barrel = MakeBarrel({9, 0, 0});
  RecordingEnemy* byBarrel = MakeEnemy({12, 0, 0});  // 3 from the barrel, 12 from the mine
  Frames(17);
  mine->Explode("shot");
  EXPECT_TRUE(barrel->onFire);
  EXPECT_TRUE(byBarrel->hits.empty());
  // The blast left 90 life, and the slowest burn of 5 per second needs 18 s for it. The test
  // therefore holds for whatever speed was drawn.
  Frames(8 * 21);  // 21 s: past the longest burn
  EXPECT_FALSE(barrel->GetIsWorking());
  EXPECT_EQ(byBarrel->hits.size(), 1u);
}

TEST_F(ArmoryPropsTest, DestroyedExplosivesLeaveOnlyThemselvesOffTheList) {
  Mine* a = MakeMine({0, 0, 0}, "MineA");
  Mine* b = MakeMine({5, 0, 0}, "MineB");
  Mine* c = MakeMine({0, 0, 5}, "MineC");
  Frames(1);
  EXPECT_EQ(ExplosionableObject::explosionableObjectList().size(), 3u);
  engine::Destroy(&c->GetGameObject());
  // Lets the destruction take effect and also brings the remaining mines to 17 frames, so that
  // they are armed for the shot below.
  Frames(16);
  EXPECT_EQ(ExplosionableObject::explosionableObjectList().size(), 2u);
  a->Explode("shot");
  EXPECT_FALSE(b->GetIsWorking()) << "the others still chain";
}

TEST_F(ArmoryPropsTest, ProjectilesIgnoreInvisibleWalls) {
  engine::Collider* wallCollider = nullptr;
  engine::Collider* projectile = nullptr;
  Build([&] {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wallCollider = wall->AddComponent<engine::BoxCollider>();
    wall->AddComponent<QVX::Armory::InvisibleWall>();
    projectile = engine::GameObject::Create("Shot")->AddComponent<engine::SphereCollider>();
  });
  Frames(1);
  ASSERT_EQ(QVX::Armory::InvisibleWall::invisibleWallList().size(), 1u);
  // The wall is found through the static list, so it must have run its first frame before a
  // projectile asks for it.
  QVX::Armory::InvisibleWall::IgnoreAllWalls(projectile);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*projectile, *wallCollider));
}

TEST_F(ArmoryPropsTest, OnlyBulletsSetMinesAndBarrelsOffThroughTheirTriggers) {
  Mine* mine = MakeMine({0, 0, 0});
  // 20 away from the mine, out of reach of its blast, so the life lost at the end can come only
  // from the bullet.
  OilBarrel* barrel = MakeBarrel({0, 0, 20});
  engine::Collider *bullet = nullptr, *stone = nullptr;
  Build([&] {
    GameObject* b = GameObject::Create("Bullet");
    b->AddComponent<engine::Rigidbody>();
    // The collider sits on a child while Rigidbody and GenericPhyBullet are on the parent. The
    // explosives must therefore look beyond the collider's own object to know a bullet.
    bullet = GameObject::Create("Tip", &b->GetTransform())->AddComponent<engine::SphereCollider>();
    b->AddComponent<QVX::Armory::GenericPhyBullet>();
    b->SetActive(false);
    stone = GameObject::Create("Stone")->AddComponent<engine::SphereCollider>();
  });
  Frames(17);
  mine->OnTriggerEnter(*stone);
  barrel->OnTriggerEnter(*stone);
  EXPECT_TRUE(mine->GetIsWorking());
  EXPECT_FLOAT_EQ(barrel->life, 100.0f);
  bullet->GetTransform().Parent()->GetGameObject().SetActive(true);
  mine->OnTriggerEnter(*bullet);  // a collider on a bullet's body counts
  barrel->OnTriggerEnter(*bullet);
  EXPECT_FALSE(mine->GetIsWorking());
  EXPECT_FLOAT_EQ(barrel->life, 90.0f);
  EXPECT_TRUE(barrel->onFire);
}

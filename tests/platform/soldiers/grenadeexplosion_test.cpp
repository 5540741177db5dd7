/*
 * Tests the path from a throw to the harm of a blast: a soldier tosses a pooled grenade, its fuse
 * runs out, the grenade switches itself off and places the game's pooled explosion where it lay,
 * and the explosion hurts the soldiers within its radius. The constructor registers small
 * templates for both and ties them to the pool numbers, which has to happen before a test asks a
 * pool for its first object.
 */
#include "platform/soldiers/explosionscript.h"
#include "platform/soldiers/grenadescript.h"
#include "tests/platform/soldiers/soldierfixture.h"

namespace soldiertest {
namespace {

class GrenadeExplosionTest : public SoldierField {
 protected:
  GrenadeExplosionTest() {
    Templates::Register("Testgrenade", [](GameObject& root) {
      root.AddComponent<Rigidbody>();
      root.AddComponent<SphereCollider>()->SetRadius(0.1f);
      root.AddComponent<GrenadeScript>()->fuseTime = 3.0f;
    });
    Templates::Register("Testexplosion", [](GameObject& root) {
      auto* blast = root.AddComponent<ExplosionScript>();
      blast->explosionRadius = 6.0f;
      blast->explosionDamage = 60.0f;
      blast->explosionTime = 1.0f;
    });
    game_->templates[kGrenadePool] = "Testgrenade";
    game_->templates[kExplosionPool] = "Testexplosion";
  }
};

TEST_F(GrenadeExplosionTest, AThrownGrenadeComesDownOnItsTarget) {
  Soldier s = MakeSoldier("Thrower", {0, 0, 0}, 2, {1}, [](Soldier& s) { s.root->AddComponent<GrenadeToss>(); });
  Step();
  s.base->ThrowGrenade({0, 0, 12});
  auto* toss = s.root->GetComponent<GrenadeToss>();
  ASSERT_TRUE(toss->currentGrenade);
  GameObject* grenade = toss->currentGrenade.Get();
  // The wait stays under the 3 s fuse, so the landing is checked before the grenade can go off.
  ASSERT_TRUE(StepUntil([&] { return grenade->GetTransform().Position().y < 0.3f; }, 2.5f));
  EXPECT_NEAR(grenade->GetTransform().Position().z, 12.0f, 1.5f);
}

TEST_F(GrenadeExplosionTest, TheFuseSetsOffTheGamesExplosionWhereTheGrenadeLies) {
  GameObject* grenade = game_->GetPoolobject(kGrenadePool);
  // Without this, gravity would pull the grenade from the spot the explosion is compared with.
  grenade->GetComponent<Rigidbody>()->SetIsKinematic(true);
  grenade->GetTransform().SetPosition({3, 0.2f, 4});
  StepSeconds(2.9f);
  EXPECT_TRUE(grenade->ActiveSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(grenade->ActiveSelf());
  GameObject* explosion = grenade->GetComponent<GrenadeScript>()->Explosionobj.Get();
  ASSERT_NE(explosion, nullptr);
  EXPECT_EQ(explosion->GetTransform().Position(), (Vector3{3, 0.2f, 4}));
}

TEST_F(GrenadeExplosionTest, AGrenadeWithNoExplosionSetWarnsAndGoesOff) {
  GameObject* grenade = game_->GetPoolobject(kGrenadePool);
  // With no pool to take an explosion from, the grenade still has to switch itself off.
  grenade->GetComponent<GrenadeScript>()->explosionPoolIndex = -1;
  grenade->GetComponent<GrenadeScript>()->Detonate();
  EXPECT_TRUE(log_.Contains("No explosion object assigned to grenade!"));
  EXPECT_FALSE(grenade->ActiveSelf());
}

TEST_F(GrenadeExplosionTest, TheBlastHurtsEachSoldierOnceLessFurtherOut) {
  struct Case {
    float distance;
  };
  const Case cases[] = {{0.0f}, {3.0f}, {7.0f}};  // 60 at the centre, none from 6 m
  std::vector<Soldier> soldiers;
  // The necks are lowered so that both hit boxes of the first soldier lie near the centre; a blast
  // counted per hit box would then show up as too much damage.
  for (size_t i = 0; i < std::size(cases); ++i)
    soldiers.push_back(MakeSoldier("Soldier", {cases[i].distance, 0.0f, static_cast<float>(i) * 0.01f}, 2, {1},
                                   [](Soldier& s) { s.neck->GetTransform().SetLocalPosition({0, 1.2f, 0}); }));
  Player({2, 0, 0});
  Step(2);
  // At the height of the hit boxes, level with the first soldier's.
  GameObject* explosion = game_->GetPoolobject(kExplosionPool);
  const Vector3 centre = soldiers[0].chest->GetTransform().Position();
  explosion->GetTransform().SetPosition(centre);
  std::vector<float> distances;
  for (const Soldier& s : soldiers) distances.push_back(Vec3::Distance(s.chest->GetTransform().Position(), centre));
  Step(2);
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Damage falls off in a straight line: at 3 m it is 60 * (1 - 3/6) = 30, leaving about 70.
    const float expected = cases[i].distance >= 6.0f ? 100.0f : 100.0f - 60.0f * (1.0f - distances[i] / 6.0f);
    EXPECT_NEAR(soldiers[i].health->health, expected, 0.5f) << cases[i].distance << " m";
  }
  EXPECT_FLOAT_EQ(soldiers[0].health->health, 40.0f) << "the full blast, once, though two hit boxes lie at the centre";
  EXPECT_TRUE(log_.Contains("Exists in this..."));
  StepSeconds(1.0f);
  EXPECT_FALSE(explosion->ActiveSelf());
}

}  // namespace
}  // namespace soldiertest

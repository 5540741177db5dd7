// Kit enemies caught in the armory's blasts.
#include "kit/combat/explosives/mine.h"
#include "tests/kit/combat/enemies/enemyfixture.h"

TEST_F(EnemyTest, ABlastWithinSixHitsAnEnemyByItsResistance) {
  QVX::Armory::Mine* mine = nullptr;
  engine_.BeginBuild();
  mine = engine::GameObject::Create("Mine")->AddComponent<QVX::Armory::Mine>();
  engine_.EndBuild();
  // The two enemies straddle a radius of 6 on different axes, 5.9 along x and 6.1 along z.
  RecordingEnemy* inside = MakeEnemy({5.9f, 0, 0});
  RecordingEnemy* outside = MakeEnemy({0, 0, 6.1f});
  inside->resistance = 2.0f;
  Frames(17);  // the mine arms
  const float before = inside->life;
  mine->Explode("test");
  // A blast of 100 against a resistance of 2 takes 50.
  EXPECT_FLOAT_EQ(inside->life, before - 100.0f / 2.0f);
  EXPECT_FLOAT_EQ(outside->life, before);
}

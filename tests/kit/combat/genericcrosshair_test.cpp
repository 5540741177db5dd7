/*
 * Tests that the crosshair finds an enemy in front of the camera, changes its look and asks the
 * hero to fire. It looks only every half second, so the frame counts say which look has already
 * seen the enemy's latest position.
 */
#include "kit/combat/genericcrosshair.h"

#include "herofixture.h"
#include "kit/foundations/genericenemybase.h"
#include "platform/physics/boxcollider.h"
#include "platform/ui/image.h"

using QVX::Armory::GenericCrosshair;
using QVX::Armory::MainCharacter;

TEST_F(HeroTest, TheCrosshairLooksTwiceASecondAndShootsWhenAsked) {
  MainCharacter* hero = MakeHero();
  Frames(1);
  hero->FirstPersonCamera->SetTag("MainCamera");
  hero->automaticShootOnEnemies = true;
  GenericCrosshair* mark = nullptr;
  engine::GameObject* enemy = nullptr;
  engine_.BeginBuild();
  engine::GameObject* o = engine::GameObject::Create("MainCrosshair");
  // A start scale other than 1 shows that the crosshair multiplies the scale it was given: the
  // expected values below are 2 times its own factors.
  o->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  o->AddComponent<engine::Image>();
  mark = o->AddComponent<GenericCrosshair>();
  enemy = engine::GameObject::Create("Enemy");
  // The camera is at (3, 1.8, -2), 0.8 above the hero, so this enemy is straight ahead along z.
  // Moving it to x = 30 later takes it out of the line.
  enemy->GetTransform().SetPosition({3.0f, 1.8f, 10.0f});
  enemy->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f});
  enemy->AddComponent<QVX::Generic::GenericEnemyBase>();
  engine_.EndBuild();
  Frames(1);
  EXPECT_TRUE(mark->enemyDetected);
  EXPECT_EQ(hero->forcedShootRequests, 1) << "fires in the frame it sees the enemy";
  const auto* image = o->GetComponent<engine::Image>();
  EXPECT_EQ(image->GetColor(), mark->enemyDetectedColor);
  Frames(8);  // past the first second: the scale takes its target at once
  EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, 2.0f * mark->enemyDetectedSCale);
  enemy->GetTransform().SetPosition({30.0f, 1.8f, 10.0f});
  Frames(1);
  EXPECT_TRUE(mark->enemyDetected) << "until the next look, half a second after the last";
  Frames(4);
  EXPECT_FALSE(mark->enemyDetected);
  const int shots = hero->forcedShootRequests;
  // Four frames are half a second, enough for one more look, which must not ask for a shot.
  Frames(4);
  EXPECT_EQ(hero->forcedShootRequests, shots);
  EXPECT_EQ(image->GetColor(), mark->daySceneColor);
  EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, 2.0f * mark->normalScale);
}

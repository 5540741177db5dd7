/*
 * Checks the companion component that pushes an enemy's rigidbodies when the enemy dies from a
 * weapon that allows extra force. Make builds an enemy with a child limb and fires one shot to
 * store the weapon; the tests then flip the dead flag and run frames, because the companion
 * notices a change of state during a frame.
 */
#include "kit/foundations/genericenemybaseextraexplosion.h"

#include "kitfixture.h"
#include "platform/physics/rigidbody.h"

using engine::GameObject;
using QVX::Generic::GenericEnemyBase;
using QVX::Generic::GenericEnemyBaseExtraExplosion;
using QVX::Generic::GenericWeaponBase;
using State = GenericEnemyBaseExtraExplosion::EnemyState;

namespace {
// Lets a test decide death directly, without going through damage.
class MortalEnemy : public GenericEnemyBase {
 public:
  bool dead = false;
  bool GetDead() override { return dead; }
};
}  // namespace

class ExtraExplosionTest : public KitTest {
 protected:
  void Make(bool extraForce) {
    Build([&] {
      GameObject* o = GameObject::Create("Enemy");
      enemy_ = o->AddComponent<MortalEnemy>();
      extra_ = o->AddComponent<GenericEnemyBaseExtraExplosion>();
      extra_->extraExplosionForce = {0, 20, 0};
      // The body sits on a child object, so the push has to reach the enemy's hierarchy and not
      // just its own object.
      limb_ = GameObject::Create("Limb", &o->GetTransform())->AddComponent<engine::Rigidbody>();
      // Without gravity the limb's vertical velocity comes from the push alone, so exact values
      // can be expected.
      limb_->SetUseGravity(false);
    });
    weapon_ = GameObject::Create("Bazooka")->AddComponent<GenericWeaponBase>();
    weapon_->ExplosionExtraForceAllowed = extraForce;
    enemy_->GetShooted(weapon_, {}, {}, 0, 0, "test");
  }
  MortalEnemy* enemy_ = nullptr;
  GenericEnemyBaseExtraExplosion* extra_ = nullptr;
  engine::Rigidbody* limb_ = nullptr;
  GenericWeaponBase* weapon_ = nullptr;
};

TEST_F(ExtraExplosionTest, PushesOnceWhenTheEnemyDiesFromAnAllowingWeapon) {
  Make(true);
  Frames(1);
  EXPECT_EQ(extra_->enemyState, State::alive);
  enemy_->dead = true;
  Frames(1);
  EXPECT_EQ(extra_->enemyState, State::dead);
  EXPECT_FLOAT_EQ(limb_->Velocity().y, 20.0f);
  // Clearing the velocity makes a repeated push visible: three more dead frames must leave it at 0
  // and not bring it back to 20.
  limb_->SetVelocity({0, 0, 0});
  Frames(3);
  EXPECT_FLOAT_EQ(limb_->Velocity().y, 0.0f) << "only on the change";
  enemy_->dead = false;
  Frames(1);
  EXPECT_EQ(extra_->enemyState, State::alive) << "resurrected";
}

TEST_F(ExtraExplosionTest, NoPushWhenTheWeaponDoesNotAllowIt) {
  Make(false);
  Frames(1);
  enemy_->dead = true;
  Frames(1);
  EXPECT_EQ(extra_->enemyState, State::dead);
  EXPECT_FLOAT_EQ(limb_->Velocity().y, 0.0f);
}

TEST_F(ExtraExplosionTest, CompanionWithoutAnEnemyWarnsAndSwitchesOff) {
  GameObject* o = GameObject::Create("Lonely");
  o->AddComponent<GenericEnemyBaseExtraExplosion>();
  // No frame runs before these checks, so the warning and the switching off must happen while the
  // component is being added.
  EXPECT_TRUE(log_.Contains("WARNING: There is no GenericEnemyBase in GenericEnemyBaseExtraExplosion: Lonely"));
  EXPECT_FALSE(o->ActiveSelf());
}

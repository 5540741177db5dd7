#include "kit/foundations/genericenemybase.h"

#include <algorithm>

#include "kitfixture.h"

using QVX::Generic::GenericEnemyBase;
using QVX::Generic::GenericWeaponBase;

namespace {
class RecordingEnemy : public GenericEnemyBase {
 public:
  std::vector<std::string>* calls = nullptr;
  void AwakeExtended() override {
    const auto& list = EnemyList();
    const bool listed = std::any_of(list.begin(), list.end(), [this](const auto& h) { return h.Get() == this; });
    if (calls) calls->push_back(listed ? "AwakeExtended:listed" : "AwakeExtended:unlisted");
  }
  void GetShootedExtended(GenericWeaponBase* weapon, const engine::Vector3&, const engine::Vector3&, float speed,
                          float damage) override {
    const bool stored = lastGenericWeaponBase.Get() == weapon;
    calls->push_back(std::string("GetShootedExtended:") + (stored ? "stored:" : "previous:") +
                     std::to_string(static_cast<int>(speed)) + ":" + std::to_string(static_cast<int>(damage)));
  }
};
}  // namespace

class EnemyBaseTest : public KitTest {
 protected:
  RecordingEnemy* Enemy(const std::string& name) {
    RecordingEnemy* e = nullptr;
    Build([&] {
      e = engine::GameObject::Create(name)->AddComponent<RecordingEnemy>();
      e->calls = &calls_;
    });
    return e;
  }
};

TEST_F(EnemyBaseTest, JoinsTheListBeforeAwakeExtended) {
  Enemy("A");
  EXPECT_EQ(calls_, std::vector<std::string>{"AwakeExtended:listed"});
  EXPECT_EQ(GenericEnemyBase::EnemyList().size(), 1u);
}

TEST_F(EnemyBaseTest, DestroyingOneEnemyKeepsTheOthersListed) {
  RecordingEnemy* a = Enemy("A");
  RecordingEnemy* b = Enemy("B");
  RecordingEnemy* c = Enemy("C");
  engine::Destroy(&b->GetGameObject());
  Frames(1);
  const auto& list = GenericEnemyBase::EnemyList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Get(), a);
  EXPECT_EQ(list[1].Get(), c);
}

TEST_F(EnemyBaseTest, SceneChangeEmptiesTheList) {
  engine_.RegisterScene(0, "Arena", [this] { Enemy("A"); Enemy("B"); });
  engine_.RegisterScene(1, "Empty", [] {});
  engine_.RequestLoad(0, false);
  Frames(1);
  EXPECT_EQ(GenericEnemyBase::EnemyList().size(), 2u);
  engine_.RequestLoad(1, false);
  Frames(1);
  EXPECT_TRUE(GenericEnemyBase::EnemyList().empty());
}

TEST_F(EnemyBaseTest, HitRemembersTheWeaponBeforeItsHook) {
  RecordingEnemy* e = Enemy("A");
  GenericWeaponBase* gun = engine::GameObject::Create("Gun")->AddComponent<GenericWeaponBase>();
  calls_.clear();
  e->GetShooted(gun, {0, 0, 0}, {1, 0, 0}, 40.0f, 25.0f, "test");
  e->GetShooted(nullptr, {0, 0, 0}, {1, 0, 0}, 10.0f, 5.0f, "test");  // no weapon: the previous one stays
  EXPECT_EQ(calls_, (std::vector<std::string>{"GetShootedExtended:stored:40:25", "GetShootedExtended:previous:10:5"}));
  EXPECT_EQ(e->lastGenericWeaponBase.Get(), gun);
}

TEST_F(EnemyBaseTest, ExtraForceFlagComesFromTheLastWeapon) {
  RecordingEnemy* e = Enemy("A");
  EXPECT_FALSE(e->GetExplosionExtraForceAllowed());
  EXPECT_TRUE(log_.Contains("There is no lastGenericWeaponBase"));
  GenericWeaponBase* bazooka = engine::GameObject::Create("Bazooka")->AddComponent<GenericWeaponBase>();
  bazooka->ExplosionExtraForceAllowed = true;
  e->GetShooted(bazooka, {}, {}, 0, 0, "test");
  EXPECT_TRUE(e->GetExplosionExtraForceAllowed());
  engine::Destroy(&bazooka->GetGameObject());
  Frames(1);
  log_.Clear();
  EXPECT_FALSE(e->GetExplosionExtraForceAllowed()) << "a destroyed weapon reads as absent";
  EXPECT_TRUE(log_.Contains("There is no lastGenericWeaponBase"));
}

TEST_F(EnemyBaseTest, DefaultsOfTheFamily) {
  RecordingEnemy* e = Enemy("A");
  EXPECT_FALSE(e->GetDead());
  EXPECT_TRUE(e->GetCanBeRespawned());
  EXPECT_FLOAT_EQ(e->detectionDistance, 50.0f);
  EXPECT_FLOAT_EQ(e->damageWhenAttack, 10.0f);
  EXPECT_FLOAT_EQ(e->respawnTime, 6.0f);
}

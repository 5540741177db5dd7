/*
 * Drives enemies through waking, hits, destruction and scene changes, and checks the shared enemy
 * list and the weapon handle each enemy keeps. RecordingEnemy overrides two hooks and writes what
 * it sees at that moment into calls_, so one string proves both that a hook ran and what had been
 * updated before it. The Enemy helper creates objects inside Build so that the recorder is
 * connected before waking. Destruction and scene loads are requested first and take effect in a
 * later Frames call, so the list is read after that call.
 */
#include "kit/foundations/genericenemybase.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kitfixture.h"

using QVX::Generic::GenericEnemyBase;
using QVX::Generic::GenericWeaponBase;

namespace {
class RecordingEnemy : public GenericEnemyBase {
 public:
  std::vector<std::string>* calls = nullptr;
  // Searches the list for this very object from inside the hook, so the entry tells whether
  // registration came before the hook or after it.
  void AwakeExtended() override {
    const auto& list = EnemyList();
    const bool listed = std::any_of(list.begin(), list.end(), [this](const auto& h) { return h.Get() == this; });
    // The null check matters for enemies added outside Build: they wake inside AddComponent,
    // before the caller can set calls.
    if (calls) calls->push_back(listed ? "AwakeExtended:listed" : "AwakeExtended:unlisted");
  }
  // Compares the stored handle with the argument. After a hit with a weapon they match, giving
  // "stored"; a null weapon after an earlier hit leaves the old handle in place, giving
  // "previous". Speed and damage are cut to integers to keep the strings short.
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
    // Waking waits until the lambda is done, so calls is already set when AwakeExtended runs. With
    // a plain AddComponent the first entry would be lost.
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
  // Destroy only marks the object; the frame carries it out. The remaining entries must keep their
  // waking order, A then C.
  Frames(1);
  const auto& list = GenericEnemyBase::EnemyList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Get(), a);
  EXPECT_EQ(list[1].Get(), c);
}

TEST_F(EnemyBaseTest, SceneChangeEmptiesTheList) {
  // The scene callback runs when the load is processed, so both enemies appear during the next
  // frame and not at registration.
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
  // Drops the AwakeExtended entry so that just the two hits are compared.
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
  GenericWeaponBase* rifle = engine::GameObject::Create("Rifle")->AddComponent<GenericWeaponBase>();
  // Zero speed and damage still count as a hit here: the weapon is stored, which is all this test
  // needs.
  e->GetShooted(rifle, {}, {}, 0, 0, "test");
  log_.Clear();
  EXPECT_FALSE(e->GetExplosionExtraForceAllowed()) << "a new weapon adds no extra force";
  EXPECT_FALSE(log_.Contains("There is no lastGenericWeaponBase"));
  GenericWeaponBase* bazooka = engine::GameObject::Create("Bazooka")->AddComponent<GenericWeaponBase>();
  bazooka->ExplosionExtraForceAllowed = true;
  e->GetShooted(bazooka, {}, {}, 0, 0, "test");
  EXPECT_TRUE(e->GetExplosionExtraForceAllowed());
  engine::Destroy(&bazooka->GetGameObject());
  // After this frame the handle still held by the enemy must read as empty, which brings back the
  // same log line as having had no weapon.
  Frames(1);
  log_.Clear();
  EXPECT_FALSE(e->GetExplosionExtraForceAllowed()) << "a destroyed weapon reads as absent";
  EXPECT_TRUE(log_.Contains("There is no lastGenericWeaponBase"));
}

// Blasts and targeting walk the list while enemies wake and are destroyed.
TEST_F(EnemyBaseTest, WalkingTheListWhileEnemiesWakeAndGoSeesTheListAsItWas) {
  std::vector<RecordingEnemy*> first;
  for (const char* name : {"A", "B", "C", "D"}) first.push_back(Enemy(name));
  std::vector<GenericEnemyBase*> seen;
  int spawned = 0;
  // The list grows and shrinks during this loop, yet the walk must visit exactly the four enemies
  // present at its start. A walk over the live container would meet newcomers or use invalid
  // iterators.
  for (const auto& h : GenericEnemyBase::EnemyList()) {
    seen.push_back(h.Get());
    if (!h) continue;
    // Each visit wakes a newcomer and destroys the visited enemy at once.
    auto* newcomer = engine::GameObject::Create("New" + std::to_string(spawned++))->AddComponent<RecordingEnemy>();
    newcomer->calls = &calls_;
    GenericEnemyBase::EnemyList();  // a nested read while walking
    engine::DestroyImmediate(&h->GetGameObject());
  }
  EXPECT_EQ(seen, (std::vector<GenericEnemyBase*>{first[0], first[1], first[2], first[3]}));
  // Takes a copy, since later reads could change what a reference shows. Four enemies plus four
  // newcomers minus four destroyed leaves four, in waking order New0 to New3.
  const auto after = GenericEnemyBase::EnemyList();
  ASSERT_EQ(after.size(), 4u);
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i]->GetGameObject().Name(), "New" + std::to_string(i));
}

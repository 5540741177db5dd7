// The combat scene's indexed pools and the components that hand pooled objects back.
#include "combat/destroyafter.h"
#include "combat/disableit.h"
#include "combat/poolmanager.h"
#include "tests/combat/weaponfixture.h"

using namespace engine;

namespace combattest {

// The pool's members come from a template that adds nothing, so no component switches them off; a
// member goes back to the pool when a test calls SetActive(false) on it.
class IndexedPools : public WeaponFixture {
 protected:
  IndexedPools() {
    Templates::Register("Plain", [](GameObject&) {});
    StartCombat([this] {
      pools_->Allbulletobjects[Poolindex::Muzzleflash].Objecttoinstantiate = {"Plain"};
    });
  }
  GameObject* Take() { return pools_->GetPoolobject(Poolindex::Muzzleflash); }
};

TEST_F(IndexedPools, GrowToTheirMaximumBeforeReusingThenWrapInCreationOrder) {
  std::vector<GameObject*> made;
  made.push_back(Take());
  made.front()->SetActive(false);  // back already: the pool still grows
  for (int i = 1; i < 10; ++i) made.push_back(Take());
  for (int i = 0; i < 10; ++i) {
    ASSERT_NE(made[i], nullptr);
    for (int j = 0; j < i; ++j) EXPECT_NE(made[i], made[j]);
  }
  made[5]->SetActive(false);
  EXPECT_EQ(Take(), made[0]);  // the 11th: first switched off in creation order
  EXPECT_TRUE(made[0]->ActiveSelf());
  // Taking member 0 switched it on again, so member 5 is the one left free. The request after this
  // finds none.
  EXPECT_EQ(Take(), made[5]);
  EXPECT_EQ(Take(), nullptr);  // all ten in use
  // Three requests came after the tenth, one of them refused, and none of them may add an eleventh
  // member.
  EXPECT_EQ(pools_->Allbulletobjects[Poolindex::Muzzleflash].Objectpool.size(), 10u);
}

TEST_F(IndexedPools, APoolOfTenInUseGivesNoneUntilOneReturns) {
  std::vector<GameObject*> made;
  for (int i = 0; i < 10; ++i) made.push_back(Take());
  EXPECT_EQ(Take(), nullptr);
  EXPECT_EQ(Take(), nullptr);
  made[7]->SetActive(false);
  EXPECT_EQ(Take(), made[7]);
}

TEST_F(IndexedPools, EveryIndexIsCheckedAndABadOneIsReportedOnce) {
  struct Case {
    const char* name;
    int index;
  };
  // Count is the first index past the end. Index 16 lies inside the array but its pool names no
  // template, so it must fail by another check than the bounds.
  const Case cases[] = {{"below the array", -1}, {"past the array", Poolindex::Count},
                        {"far past it", 1000}, {"a pool with no template", 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing per case ties the counted warnings to this index: two requests, one warning.
    log_.Clear();
    EXPECT_EQ(pools_->GetPoolobject(c.index), nullptr);
    EXPECT_EQ(pools_->GetPoolobject(c.index), nullptr);
    int reports = 0;
    for (const LogLine& l : log_.Lines()) reports += l.level == LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(reports, 1);
  }
}

TEST_F(IndexedPools, AMemberDestroyedElsewhereIsMadeAnewInItsPlace) {
  std::vector<GameObject*> made;
  for (int i = 0; i < 10; ++i) made.push_back(Take());
  Destroy(made[2]);
  // The step lets the destruction take effect before the pool is asked again.
  Step();
  GameObject* again = Take();
  ASSERT_NE(again, nullptr);
  for (size_t i = 0; i < made.size(); ++i) {
    // The old pointer at 2 is stale, and the new object may get the same address, so it is left
    // out of the comparison.
    if (i != 2) {
      EXPECT_NE(again, made[i]);
    }
  }
  EXPECT_EQ(pools_->Allbulletobjects[Poolindex::Muzzleflash].Objectpool.size(), 10u);
  // The replacement filled the gap, so ten are in use again and the pool is at its maximum.
  EXPECT_EQ(Take(), nullptr);
}

TEST_F(IndexedPools, APoolWithNoRoomGivesNone) {
  pools_->Allbulletobjects[Poolindex::Muzzleflash].Maximumvalue = 0;
  EXPECT_EQ(Take(), nullptr);
}

TEST_F(IndexedPools, SwitchOffComponentsHandTheirObjectBackAfterTheirDelayEachLife) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> add;
  };
  const Case cases[] = {{"Disableit", [](GameObject& o) { o.AddComponent<Disableit>()->Timedelay = 0.5f; }},
                        {"DestroyAfter", [](GameObject& o) { o.AddComponent<DestroyAfter>()->destroyAfter = 0.5f; }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Current().BeginBuild();
    GameObject* effect = GameObject::Create("Effect");
    c.add(*effect);
    Engine::Current().EndBuild();
    // The delay is 0.5 s: at 0.4 s the object is still on, at 0.6 s it is off.
    StepSeconds(0.4);
    EXPECT_TRUE(effect->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_TRUE(effect->IsAlive());  // handed back, never destroyed
    // A new life gets its whole delay, whatever was left of the last one.
    effect->SetActive(true);
    StepSeconds(0.3);
    // Switched off 0.3 s into its life, the object had 0.2 s left. If that remainder carried over,
    // it would be off at the 0.4 s check below; a fresh delay ends between 0.4 and 0.6 s.
    effect->SetActive(false);
    effect->SetActive(true);
    StepSeconds(0.4);
    EXPECT_TRUE(effect->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(effect->ActiveSelf());
  }
}

}  // namespace combattest

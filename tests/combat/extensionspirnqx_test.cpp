/*
 * Checks the static helpers of ExtensionsPirnQX: number texts, squared distances, object pools and
 * scene switching. The pool tests share state keyed by template name: AllkeyArrays holds the slots
 * and AllkeyBackupCount the index of the next slot to reuse, and both are read directly beside the
 * calls that change them. The scene tests watch a switch from two sides, what the call does at
 * once and what has loaded some frames later.
 */
#include "combat/extensionspirnqx.h"

#include "combat/commonloading.h"
#include "tests/gamesupport/gamefixture.h"

using namespace engine;

namespace {

struct NumberCase {
  int value;
  bool zeroBased;
  const char* text;
};

// The zeroBased flag pads a lone digit to two places, so 7 becomes 07 while 10 stays as it is. A
// negative number is never padded: -1 with the flag set still reads -1.
TEST(ToStringZvrFast, ServesCachedTextsAndConvertsTheRestTheOrdinaryWay) {
  const NumberCase cases[] = {
      {7, true, "07"}, {7, false, "7"},  {0, true, "00"},  {9, true, "09"},   {10, true, "10"},
      {49, true, "49"}, {50, false, "50"}, {-1, true, "-1"}, {149, false, "149"}, {-25, false, "-25"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExtensionsPirnQX::ToStringZvrFast(c.value, c.zeroBased), c.text) << c.value << " " << c.zeroBased;
}

TEST(Distances, AreSquaredAndTheFlatOneIgnoresHeight) {
  // The points differ by 50 in height alone, so the flat distance is zero.
  EXPECT_FLOAT_EQ(ExtensionsPirnQX::DistanceZvrSuperFast({1, 0, 1}, {1, 50, 1}), 0.0f);
  // 3*3 + 4*4 = 25; the height of 9 is dropped. The next line keeps height: 1 + 4 + 4 = 9. Callers
  // must compare either result with a squared range.
  EXPECT_FLOAT_EQ(ExtensionsPirnQX::DistanceZvrSuperFast({0, 0, 0}, {3, 9, 4}), 25.0f);
  EXPECT_FLOAT_EQ(ExtensionsPirnQX::DistanceZvrFast({0, 0, 0}, {1, 2, 2}), 9.0f);
}

class Pools : public gametest::GameFixture {
 protected:
  // The template's builder does nothing, as the tests only need objects to exist. Scene 0 is
  // loaded so that pooled objects have a scene to live in, and scene 1 is there to replace it.
  Pools() {
    Templates::Register("Spark", [](GameObject&) {});
    SceneManager::Register(0, "Field", [] {});
    SceneManager::Register(1, "Other", [] {});
    SceneManager::LoadScene(0);
    Step();
  }
  // A snapshot of the slots as raw pointers, with null for an object that is gone. Take a new one
  // after a scene switch, since an earlier copy does not follow the handles.
  std::vector<GameObject*> Slots(const std::string& name) {
    std::vector<GameObject*> out;
    for (auto& h : ExtensionsPirnQX::AllkeyArrays[name]) out.push_back(h.Get());
    return out;
  }
};

TEST_F(Pools, CreationFillsEverySlotSwitchedOffAndASecondCallChangesNothing) {
  ExtensionsPirnQX::createPoolsFor("Spark", 5);
  ExtensionsPirnQX::createPoolsFor("Spark", 9);
  auto slots = Slots("Spark");
  ASSERT_EQ(slots.size(), 5u);
  for (GameObject* o : slots) {
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->ActiveSelf());
  }
  EXPECT_EQ(ExtensionsPirnQX::AllkeyBackupCount["Spark"], 0);
}

TEST_F(Pools, AFullPoolReusesItsSlotsInTurnAndWraps) {
  std::vector<GameObject*> handed;
  // Each new object stays switched on, so every call has to move on to the next free slot.
  for (int i = 0; i < 10; ++i) handed.push_back(ExtensionsPirnQX::getPoolItemFor("Spark", {float(i), 0, 0}));
  auto slots = Slots("Spark");
  ASSERT_EQ(slots.size(), 10u);  // made on first use with 10
  EXPECT_EQ(handed, slots);
  // All ten are in use: the next calls take slot 0, 1, ... 9, then slot 0 again.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ExtensionsPirnQX::getPoolItemFor("Spark", {0, 0, 0}), slots[size_t(i)]);
  // Ten reuses moved the index from 0 up to 9 and back to 0.
  EXPECT_EQ(ExtensionsPirnQX::AllkeyBackupCount["Spark"], 0);
  GameObject* again = ExtensionsPirnQX::getPoolItemFor("Spark", {0, 7, 0});
  EXPECT_EQ(again, slots[0]);
  EXPECT_EQ(again->GetTransform().Position().y, 7.0f);
}

TEST_F(Pools, AFreeObjectIsHandedOutBeforeAnyReuse) {
  ExtensionsPirnQX::createPoolsFor("Spark", 3);
  auto slots = Slots("Spark");
  for (int i = 0; i < 3; ++i) ExtensionsPirnQX::getPoolItemFor("Spark", {0, 0, 0});
  // Switching an object off is what gives it back to the pool; there is no separate release call.
  slots[1]->SetActive(false);
  EXPECT_EQ(ExtensionsPirnQX::getPoolItemFor("Spark", {0, 0, 0}), slots[1]);
  // Taking a free object leaves the reuse index alone; a reuse would have made it 1.
  EXPECT_EQ(ExtensionsPirnQX::AllkeyBackupCount["Spark"], 0);
}

TEST_F(Pools, ASlotThatASceneSwitchDestroyedIsMadeAgainInPlace) {
  ExtensionsPirnQX::createPoolsFor("Spark", 2);
  SceneManager::LoadScene(1);
  // The load needs a frame to take effect, and only then do the handles read null.
  Step();
  auto gone = Slots("Spark");
  EXPECT_EQ(gone[0], nullptr);
  GameObject* fresh = ExtensionsPirnQX::getPoolItemFor("Spark", {1, 2, 3});
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->ActiveSelf());
  // The new object goes into slot 0 itself, so the pool does not grow.
  EXPECT_EQ(Slots("Spark")[0], fresh);
  EXPECT_EQ(ExtensionsPirnQX::AllkeyBackupCount["Spark"], 0);  // a remade slot does not move the index
}

TEST_F(Pools, AnUnknownTemplateLeavesThePoolEmptyAndHandsOutNothing) {
  EXPECT_EQ(ExtensionsPirnQX::getPoolItemFor("NoSuchEffect", {0, 0, 0}), nullptr);
  EXPECT_TRUE(log_.ContainsPart("NoSuchEffect"));
}

// The failed creation is remembered: three requests after it add no second log line, so a missing
// effect cannot flood the log during play.
TEST_F(Pools, AnUnknownTemplateIsTriedAndLoggedOnceAndThePoolStaysEmpty) {
  ExtensionsPirnQX::createPoolsFor("NoSuchSpark", 5);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ExtensionsPirnQX::getPoolItemFor("NoSuchSpark", {0, 0, 0}), nullptr);
  EXPECT_TRUE(ExtensionsPirnQX::AllkeyArrays["NoSuchSpark"].empty());
  EXPECT_EQ(log_.Count("pool 'NoSuchSpark': no template of that name"), 1);
}

class SceneSwitch : public gametest::GameFixture {
 protected:
  // The three scenes share one builder, so each brings its own CommonLoading and overlay. No scene
  // is loaded here, which lets a test begin in the state right after launch.
  SceneSwitch() {
    for (int i = 0; i < 3; ++i) {
      static const char* names[] = {"Menu", "2-GamePlay", "Login_scene"};
      SceneManager::Register(i, names[i], [] {
        GameObject* o = GameObject::Create("Overlay");
        auto* c = o->AddComponent<CommonLoading>();
        GameObject* overlay = GameObject::Create("LoadingOverlay", &o->GetTransform());
        c->commonLoading = overlay;
      });
    }
  }
  // Also false while no CommonLoading exists, as before the first load.
  bool OverlayOn() const {
    CommonLoading* m = CommonLoading::mee.Get();
    return m && m->commonLoading && m->commonLoading->ActiveSelf();
  }
};

TEST_F(SceneSwitch, RightAfterLaunchOnlyLoads) {
  auto op = ExtensionsPirnQX::LoadSceneZvr("Login_scene");
  EXPECT_FALSE(OverlayOn());
  StepUntil([&] { return op->IsDone(); }, 1.0);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Login_scene");
  EXPECT_EQ(ExtensionsPirnQX::lastLoadedScene, "Login_scene");
  EXPECT_FALSE(log_.ContainsPart("Marimbo"));
}

TEST_F(SceneSwitch, LeavingAnotherSceneShowsTheOverlay) {
  ExtensionsPirnQX::LoadSceneZvr("Login_scene");
  StepUntil([] { return SceneManager::GetActiveScene().name == "Login_scene"; }, 1.0);
  ExtensionsPirnQX::LoadSceneZvr("Menu");
  // Read before any frame has run, so the overlay has to come on inside the call itself.
  EXPECT_TRUE(OverlayOn());
  StepUntil([] { return SceneManager::GetActiveScene().name == "Menu"; }, 1.0);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
}

TEST_F(SceneSwitch, LeavingTheCombatSceneSkipsTheOverlayButStillReplacesIt) {
  ExtensionsPirnQX::LoadSceneZvr("2-GamePlay");
  StepUntil([] { return SceneManager::GetActiveScene().name == "2-GamePlay"; }, 1.0);
  int switches = 0;
  // The hook is counted to show that it runs once, within the call that leaves the combat scene.
  ExtensionsPirnQX::OnSceneSwitch = [&] { ++switches; };
  ExtensionsPirnQX::LoadSceneZvr("Menu");
  EXPECT_TRUE(log_.Contains("Marimbo Environment Dont Destroy"));
  EXPECT_FALSE(OverlayOn());
  EXPECT_EQ(switches, 1);
  StepUntil([] { return SceneManager::GetActiveScene().name == "Menu"; }, 1.0);
  // Index 0 is Menu, so the overlay found is the new scene's own and not one left from the combat
  // scene at index 1.
  EXPECT_EQ(GameObject::Find("Overlay")->SceneIndex(), 0);
}

}  // namespace

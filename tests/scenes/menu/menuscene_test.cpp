// The authored "Menu" scene: its lists agree with each other, with the stored unlock
// strings and with the combat scene's level count.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "combat/levelcount.h"
#include "scenes/menu/menuvalues.h"
#include "tests/gamesupport/menufixture.h"

using namespace engine;

namespace {

// Opens the menu anew before each test, then only reads what the scene built: the static page
// pointers, the sizes of lists and the names of buttons. No test presses anything or steps time
// itself. Several tests dereference a page pointer unchecked, so a page that fails to publish
// itself can crash them as well as fail the first test.
class MenuSceneTest : public gametest::MenuFixture {
 protected:
  void SetUp() override { OpenMenu(); }
};

TEST_F(MenuSceneTest, EveryPagePublishesItself) {
  EXPECT_NE(Menupage::Obj.Get(), nullptr);
  EXPECT_NE(Modeselectionpage::Obj.Get(), nullptr);
  EXPECT_NE(Characterselection::mee.Get(), nullptr);
  EXPECT_NE(Upgradepage::Obj.Get(), nullptr);
  EXPECT_NE(Missionselectionpage::Obj.Get(), nullptr);
  EXPECT_NE(Zoneselectionpage::Obj.Get(), nullptr);
  EXPECT_NE(Settingspage::Obj.Get(), nullptr);
  EXPECT_NE(Allpages::mee.Get(), nullptr);
}

TEST_F(MenuSceneTest, TheGunListsHaveOneEntryPerGunAndFitTheUnlockString) {
  const Upgradepage& shop = *Upgradepage::Obj.Get();
  const size_t guns = shop.Gunprices.size();
  EXPECT_EQ(guns, scenes::menu::kGuns.size());
  // An upper bound, not equality: the string may have spare slots, but a gun added past the last
  // slot fails here.
  EXPECT_LE(guns, static_cast<size_t>(Upgradepage::GunSlots));
  EXPECT_EQ(shop.UpgradeWeapons.size(), guns);
  EXPECT_EQ(shop.Allguns.size(), guns);
  EXPECT_EQ(shop.Gunspositions.size(), guns);
  EXPECT_EQ(shop.Gunprices.front(), 0);  // the owned first gun
  // Matching sizes don't prove the entries are set, since a list of the right length can still
  // hold empty handles.
  for (const auto& gun : shop.Allguns) EXPECT_TRUE(static_cast<bool>(gun));
}

TEST_F(MenuSceneTest, SixCharactersFitTheUnlockString) {
  const Characterselection& chars = *Characterselection::mee.Get();
  EXPECT_EQ(chars.Charprices.size(), 6u);
  EXPECT_EQ(chars.Characters.size(), chars.Charprices.size());
  EXPECT_LE(chars.Charprices.size(), static_cast<size_t>(Upgradepage::CharacterSlots));
}

TEST_F(MenuSceneTest, TheMissionGridCoversEveryLevelOfTheCombatScene) {
  EXPECT_EQ(scenes::menu::kMissionButtons, kLevelCount);
  EXPECT_EQ(Missionselectionpage::Obj->Totallocks.size(), static_cast<size_t>(kLevelCount));
  std::set<std::string> levels;
  for (Button* b : GameObject::FindObjectsOfType<Button>(true))
    if (b->Name().rfind("Level_", 0) == 0) levels.insert(b->Name());
  // The set drops repeats, so this count and the loop below together allow exactly Level_1 to the
  // last level; a stray "Level_0" would make the count one too high.
  EXPECT_EQ(levels.size(), static_cast<size_t>(kLevelCount));
  for (int n = 1; n <= kLevelCount; ++n) EXPECT_EQ(levels.count("Level_" + std::to_string(n)), 1u) << n;
}

TEST_F(MenuSceneTest, PackListsPairPricesWithSizes) {
  const auto* packs = GameObject::FindObjectOfType<Purchasegrenades>();
  ASSERT_NE(packs, nullptr);
  EXPECT_EQ(packs->Grenadesprices.size(), packs->Assigngrenades.size());
  EXPECT_EQ(packs->Launcherprices.size(), packs->AssignLauncher.size());
  // Two empty lists would pass the size comparisons above.
  EXPECT_FALSE(packs->Grenadesprices.empty());
  EXPECT_FALSE(packs->Launcherprices.empty());
}

TEST_F(MenuSceneTest, EveryButtonNameIsUniqueSoADriverCanPressItByName) {
  std::vector<std::string> names;
  for (Button* b : GameObject::FindObjectsOfType<Button>(true)) names.push_back(b->Name());
  // Sorting puts equal names side by side, and adjacent_find compares only neighbours.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
  // Without a minimum, a search that found no buttons would pass as having no duplicates.
  EXPECT_GT(names.size(), 50u);
}

}  // namespace

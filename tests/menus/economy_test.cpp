/*
 * Checks the stored economy behind the menus: default values, the cash counter and the unlock
 * strings, all held in PlayerPrefs under keys that Upgradepage names and Characterselection works
 * on too. An unlock string has one place per item, with 1 for owned: 44 places for guns and 16 for
 * characters. Initializedata fills in only the keys that are missing, so a test that needs the
 * full strings calls it first, and a test about existing values stores them before the call. The
 * disk test runs the engine twice on one data folder to show that the values outlive it.
 */
#include <filesystem>
#include <limits>

#include "menus/characterselection.h"
#include "menus/menupage.h"
#include "menus/upgradepage.h"
#include "tests/gamesupport/datafolderfixture.h"
#include "tests/gamesupport/gamefixture.h"

using namespace engine;

namespace {

class Economy : public gametest::GameFixture {};

struct KeyDefault {
  const std::string* key;
  PrefValue value;
};

// In both strings the first item is owned from the start: 1 + 43 = 44 guns and 1 + 15 = 16
// characters.
std::vector<KeyDefault> Defaults() {
  return {
      {&Upgradepage::Gunsunlocked, std::string("1") + std::string(43, '0')},
      {&Upgradepage::Charactersunlocked, std::string("1") + std::string(15, '0')},
      {&Upgradepage::Totalcash, 0},
      {&Upgradepage::Totalmissionsunlocked, 1},
      {&Upgradepage::Sensitivityvalue, 5},
      {&Upgradepage::Grenadesavailable, 2},
      {&Upgradepage::Launchersavailable, 1},
  };
}

TEST_F(Economy, TheMenuWakingOnAFreshStoreWritesTheSevenDefaults) {
  SceneManager::Register(0, "Menu", [] { GameObject::Create("Menupage")->AddComponent<Menupage>(); });
  SceneManager::LoadScene(0);
  Step();
  for (const auto& d : Defaults()) {
    // Read from the store itself, because GetInt gives 0 for a missing key and so could not tell
    // an unwritten cash key from its default of 0.
    auto stored = PlayerPrefs::Store()->Get(*d.key);
    ASSERT_TRUE(stored.has_value()) << *d.key;
    EXPECT_EQ(*stored, d.value) << *d.key;
  }
  EXPECT_EQ(PlayerPrefs::GetString(Upgradepage::Gunsunlocked).size(), 44u);
  EXPECT_EQ(PlayerPrefs::GetString(Upgradepage::Charactersunlocked).size(), 16u);
}

TEST_F(Economy, KeysThatExistAreNeverChangedWhateverTheyHold) {
  PlayerPrefs::SetInt(Upgradepage::Totalcash, 777);
  PlayerPrefs::SetString(Upgradepage::Gunsunlocked, "01");
  // Zero is a stored value like any other and must not be taken for a missing key.
  PlayerPrefs::SetInt(Upgradepage::Sensitivityvalue, 0);
  Upgradepage::Initializedata();
  Upgradepage::Initializedata();
  EXPECT_EQ(PlayerPrefs::GetInt(Upgradepage::Totalcash), 777);
  EXPECT_EQ(PlayerPrefs::GetString(Upgradepage::Gunsunlocked), "01");
  EXPECT_EQ(PlayerPrefs::GetInt(Upgradepage::Sensitivityvalue), 0);
  // This key was not stored beforehand: each key is looked at on its own, so those that exist do
  // not keep the missing ones from being filled in.
  EXPECT_EQ(PlayerPrefs::GetInt(Upgradepage::Grenadesavailable), 2);
}

TEST_F(Economy, CashOperationsActOnTheOneKey) {
  Upgradepage::Addcash(300);
  EXPECT_EQ(Upgradepage::CheckCash(), 300);
  Characterselection::Deductcash(100);
  // 300 added through one class and 100 deducted through the other leave 200, as both work on the
  // same key.
  EXPECT_EQ(Characterselection::CheckCash(), 200);
  Upgradepage::Addcash(0);
  Upgradepage::Deductcash(0);
  EXPECT_EQ(PlayerPrefs::GetInt(Upgradepage::Totalcash), 200);
}

TEST_F(Economy, CashSaturatesInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    int stored, add, deduct, after;
  };
  // Results stay between 0 and the largest int. 10 - 11 stops at 0, and deducting the smallest int
  // counts as a huge gain, which stops at the top. A negative stored value is not raised to 0
  // first: -40 + 50 gives 10.
  const Case cases[] = {
      {kMax - 10, 100, 0, kMax}, {kMax, kMax, 0, kMax}, {10, 0, 11, 0},  {0, 0, kMax, 0},
      {5, 0, kMin, kMax},        {5, kMin, 0, 0},       {-40, 50, 0, 10}, {kMax, 0, 1, kMax - 1},
  };
  for (const Case& c : cases) {
    PlayerPrefs::SetInt(Upgradepage::Totalcash, c.stored);
    // A 0 in the table means that the operation is not called in that case.
    if (c.add) Upgradepage::Addcash(c.add);
    if (c.deduct) Characterselection::Deductcash(c.deduct);
    EXPECT_EQ(Upgradepage::CheckCash(), c.after) << c.stored << " +" << c.add << " -" << c.deduct;
  }
}

TEST_F(Economy, UnlockingGunFiveKeepsTheLengthAndTheFirstGun) {
  Upgradepage::Initializedata();
  EXPECT_TRUE(Upgradepage::Unlockbikenow(5));
  const std::string guns = PlayerPrefs::GetString(Upgradepage::Gunsunlocked);
  ASSERT_EQ(guns.size(), 44u);
  for (int i = 0; i < 44; ++i) EXPECT_EQ(guns[size_t(i)], (i == 0 || i == 5) ? '1' : '0') << i;
  EXPECT_TRUE(Upgradepage::Unlockbikenow(5));  // owned already: the same string again
  EXPECT_EQ(PlayerPrefs::GetString(Upgradepage::Gunsunlocked), guns);
}

TEST_F(Economy, UnlocksOutsideTheStringAreRefusedWhole) {
  Upgradepage::Initializedata();
  // Guns go from 0 to 43 and characters from 0 to 15. An index just outside is refused and must
  // not make the string longer, as the sizes below confirm. Index 0 is owned already and still
  // counts as a success.
  const std::pair<int, bool> guns[] = {{-1, false}, {0, true}, {43, true}, {44, false}, {1000, false}};
  for (auto [index, ok] : guns) EXPECT_EQ(Upgradepage::Unlockbikenow(index), ok) << index;
  const std::pair<int, bool> characters[] = {{-1, false}, {15, true}, {16, false}};
  for (auto [index, ok] : characters) EXPECT_EQ(Characterselection::Unlockcharnow(index), ok) << index;
  EXPECT_EQ(PlayerPrefs::GetString(Upgradepage::Gunsunlocked).size(), 44u);
  EXPECT_EQ(PlayerPrefs::GetString(Upgradepage::Charactersunlocked), "1" + std::string(14, '0') + "1");
}

TEST(UnlockStrings, AMissingOrDamagedPositionIsNotOwned) {
  struct Case {
    const char* stored;
    int index;
    bool owned;
  };
  // Only the character 1 means owned, so the x does not, and an odd byte does not disturb the
  // places after it. Any index outside the string reads as not owned. The last literal is in two
  // parts because the hex escape would otherwise take the 1 as another digit.
  const Case cases[] = {
      {"1000", 0, true}, {"1000", 1, false}, {"1000", 3, false}, {"1000", 4, false}, {"1000", 43, false},
      {"", 0, false},    {"1x1", 1, false},  {"1x1", 2, true},   {"11", -1, false},  {"\xff" "1", 1, true},
  };
  for (const auto& c : cases) EXPECT_EQ(Upgradepage::IsUnlocked(c.stored, c.index), c.owned) << c.stored << " " << c.index;
}

TEST_F(Economy, AShortStoredStringIsPaddedWhenSomethingIsUnlocked) {
  PlayerPrefs::SetString(Upgradepage::Charactersunlocked, "1");
  EXPECT_TRUE(Characterselection::Unlockcharnow(9));
  const std::string s = PlayerPrefs::GetString(Upgradepage::Charactersunlocked);
  // Padded to the full 16 places, not just to the 10 that index 9 needs; the places filled in
  // count as not owned.
  EXPECT_EQ(s.size(), 16u);
  EXPECT_TRUE(Upgradepage::IsUnlocked(s, 0));
  EXPECT_TRUE(Upgradepage::IsUnlocked(s, 9));
  EXPECT_FALSE(Upgradepage::IsUnlocked(s, 8));
}

TEST_F(Economy, AKeyStoredAsAnotherKindReadsAsTheDefault) {
  PlayerPrefs::SetString(Upgradepage::Totalcash, "lots");
  EXPECT_EQ(Upgradepage::CheckCash(), 0);
  // The text reads as 0, so adding 10 gives 10 and stores a number under the key again.
  Upgradepage::Addcash(10);
  EXPECT_EQ(Upgradepage::CheckCash(), 10);
}

class EconomyOnDisk : public gametest::DataFolderFixture {};

TEST_F(EconomyOnDisk, CashAndUnlocksSurviveARestart) {
  Run([](Engine& e) {
    Upgradepage::Initializedata();
    Upgradepage::Addcash(1250);
    Upgradepage::Unlockbikenow(3);
    e.Step(0.02f);  // the frame's changes are committed at its end
  });
  EXPECT_TRUE(std::filesystem::exists(dir_ / "prefs.sqlite3"));
  // A second engine on the same folder. Initializedata runs again as at any start and has to find
  // the stored keys, or the cash would go back to 0.
  Run([](Engine&) {
    Upgradepage::Initializedata();
    EXPECT_EQ(Upgradepage::CheckCash(), 1250);
    EXPECT_TRUE(Upgradepage::IsUnlocked(PlayerPrefs::GetString(Upgradepage::Gunsunlocked), 3));
    EXPECT_EQ(PlayerPrefs::GetInt(Upgradepage::Grenadesavailable), 2);
  });
}

}  // namespace

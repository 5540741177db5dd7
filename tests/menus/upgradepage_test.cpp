// The gun shop: the carousel, purchases, Play by mode and the camera rig.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "multiplayer/photonmanager.h"
#include "tests/gamesupport/menufixture.h"

using namespace engine;

namespace {

class GunShopTest : public gametest::MenuFixture {
 protected:
  // The shop is raised directly and not through the menu's buttons, so the tests do not depend on
  // the page protocol for their starting point.
  void SetUp() override {
    OpenMenu();
    HideAllPages();
    Shop()->Upgradeup();
    StepSeconds(0.5);
  }
  static Upgradepage* Shop() { return Upgradepage::Obj.Get(); }
  // at() throws on an index outside the price list, so a list that is too short stops the test
  // rather than yielding a stray number.
  static int Price(int i) { return Shop()->Gunprices.at(static_cast<size_t>(i)); }
  static int Guns() { return static_cast<int>(Shop()->Gunprices.size()); }
  void Press(const char* button) {
    ASSERT_TRUE(UiDriver::Click(button)) << button;
    Step();
  }
};

TEST_F(GunShopTest, TheFirstGunIsOwnedAndTheSecondIsForSale) {
  EXPECT_TRUE(Showing(Shop()->Playbutton));
  EXPECT_FALSE(Showing(Shop()->Buytbutton));
  EXPECT_TRUE(Showing(Shop()->Upgradecam));
  Press("GunNextBtn");
  EXPECT_EQ(Upgradepage::Gunindexvalue, 1);
  EXPECT_TRUE(Showing(Shop()->Buytbutton));
  EXPECT_FALSE(Showing(Shop()->Playbutton));
  EXPECT_EQ(TextOf(Shop()->_Pricetext), std::to_string(Price(1)));
  const Upgradepage::Weapons& w = Shop()->UpgradeWeapons[1];
  EXPECT_EQ(TextOf(Shop()->Assigndamage), std::to_string(w.Damage));
  EXPECT_EQ(TextOf(Shop()->Assignpower), std::to_string(w.Powervalue));
  EXPECT_EQ(TextOf(Shop()->Assignbullets), std::to_string(w.Bullets));
  EXPECT_TRUE(Shop()->Allguns[1]->ActiveSelf());
}

TEST_F(GunShopTest, TheCarouselStopsAtBothEnds) {
  Press("GunPrevBtn");
  EXPECT_EQ(Upgradepage::Gunindexvalue, 0);
  // Half transparency marks the button as having nowhere to go; it returns to full once there is a
  // gun before the shown one.
  EXPECT_FLOAT_EQ(Shop()->Previousbutton->GetColor().a, 0.5f);
  // Three presses more than there are guns. With 5 guns that is 8 presses: 4 reach the last gun
  // and 4 must be ignored.
  for (int i = 0; i < Guns() + 3; ++i) Press("GunNextBtn");
  EXPECT_EQ(Upgradepage::Gunindexvalue, Guns() - 1);
  EXPECT_FLOAT_EQ(Shop()->Previousbutton->GetColor().a, 1.0f);
  EXPECT_TRUE(log_.Contains("gun " + std::to_string(Guns() - 1) + " of " + std::to_string(Guns())));
}

TEST_F(GunShopTest, BuyingNeedsTheWholePriceAndStoresCashAndGunTogether) {
  Press("GunNextBtn");
  struct Case {
    int cash;
    bool bought;
  };
  for (const Case c : {Case{Price(1) - 1, false}, Case{Price(1), true}}) {
    PlayerPrefs::SetInt(Upgradepage::Totalcash, c.cash);
    Shop()->CheckCashfunc();
    const std::string guns = PlayerPrefs::GetString(Upgradepage::Gunsunlocked);
    Press("GunBuyBtn");
    EXPECT_EQ(Upgradepage::IsGunOwned(1), c.bought) << c.cash;
    EXPECT_EQ(Upgradepage::CheckCash(), c.bought ? 0 : c.cash);
    EXPECT_EQ(TextOf(Shop()->Availablecahtext), std::to_string(Upgradepage::CheckCash()));
    EXPECT_EQ(Showing(Shop()->Playbutton), c.bought);
    if (!c.bought) {
      EXPECT_EQ(PlayerPrefs::GetString(Upgradepage::Gunsunlocked), guns);
    }
  }
  // One character per gun in index order: guns 0 and 1 are owned, the other 42 of the 44 places
  // are not.
  EXPECT_EQ(PlayerPrefs::GetString(Upgradepage::Gunsunlocked), "11" + std::string(42, '0'));
}

TEST_F(GunShopTest, AGunTheUnlockStringHasNoPlaceForIsRefusedWhole) {
  // The list gets one price more than the string has places, so index GunSlots has a price but no
  // place. At 10 against a cash of 100 the price cannot be what refuses it.
  Shop()->Gunprices.assign(Upgradepage::GunSlots + 1, 10);
  Upgradepage::Gunindexvalue = Upgradepage::GunSlots;
  PlayerPrefs::SetInt(Upgradepage::Totalcash, 100);
  const std::string guns = PlayerPrefs::GetString(Upgradepage::Gunsunlocked);
  Shop()->Purchasegunnow();
  EXPECT_EQ(Upgradepage::CheckCash(), 100);
  EXPECT_EQ(PlayerPrefs::GetString(Upgradepage::Gunsunlocked), guns);
}

TEST_F(GunShopTest, AShortStoredUnlockStringCountsTheMissingGunsAsNotOwned) {
  // Only guns 0 and 1 have a character. Gun 2 lies past the end and must read as for sale; buying
  // it pads the string back to 44 characters.
  PlayerPrefs::SetString(Upgradepage::Gunsunlocked, "11");
  Press("GunNextBtn");
  EXPECT_TRUE(Showing(Shop()->Playbutton));
  Press("GunNextBtn");
  EXPECT_TRUE(Showing(Shop()->Buytbutton));
  PlayerPrefs::SetInt(Upgradepage::Totalcash, Price(2));
  Press("GunBuyBtn");
  EXPECT_EQ(PlayerPrefs::GetString(Upgradepage::Gunsunlocked), "111" + std::string(41, '0'));
}

// What Play does by the two independent mode flags: each flag its own road, both may
// run. With neither flag (the team choice) there is no page to open and the shop stays.
TEST_F(GunShopTest, PlayFollowsTheModeFlags) {
  struct Case {
    bool solo, multiplayer;
    bool shopStays, gridOpens, connects;
  };
  const Case cases[] = {
      {true, false, false, true, false},
      {false, false, true, false, false},  // the team road
      {false, true, false, false, true},
      {true, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.solo) + std::to_string(c.multiplayer));
    // Three of the four cases leave the shop, so it is raised again for each.
    HideAllPages();
    Shop()->Upgradeup();
    StepSeconds(1.2);
    // Lines of an earlier case would otherwise satisfy or break the log checks below.
    log_.Clear();
    Menupage::IsSolomode = c.solo;
    Menupage::IsMultiplayer = c.multiplayer;
    ASSERT_TRUE(UiDriver::Click("GunPlayBtn"));
    StepSeconds(1.2);
    EXPECT_EQ(Showing(Shop()), c.shopStays);
    EXPECT_EQ(Showing(Shop()->Upgradecam), c.shopStays);
    EXPECT_EQ(Showing(Missionselectionpage::Obj.Get()), c.gridOpens);
    EXPECT_EQ(log_.Contains("ConnectToPhoton"), c.connects);
    EXPECT_EQ(log_.Contains("Play: no mode chosen, the gun shop stays"), !c.multiplayer && !c.solo);
    if (!c.connects) continue;
    // The player names itself on a first visit, reaches the world page and goes back.
    if (IsShown(Photonmanager::mee->Init_obj)) {
      Photonmanager::mee->NameInput->SetText("Tester");
      StepSeconds(0.1);
      ASSERT_TRUE(UiDriver::Click("ConectButton"));
    }
    StepSeconds(1.2);  // the loading overlay fades out
    ASSERT_TRUE(Showing(Allpages::mee->MultiplayerPage));
    ASSERT_TRUE(UiDriver::Click("WorldBackBtn"));
    StepSeconds(1.2);
  }
}

TEST_F(GunShopTest, TheCameraRigClosesOnTheShownGun) {
  Press("GunNextBtn");
  Transform& rig = Shop()->Camparentobj->GetTransform();
  const Vector3 target = Shop()->Gunspositions[1];
  // Press has already run a frame, so the rig is on its way. That does not matter: the share of
  // the distance closed per frame is the same from any point.
  const float start = Vec3::Distance(rig.Position(), target);
  Step();
  const float after = Vec3::Distance(rig.Position(), target);
  // Each frame leaves 1 - kDt * kCameraFollow of the distance. With a product of 0.1, a distance
  // of 10 would go to 9, then 8.1, so the rig nears the gun without quite landing on it, hence the
  // tolerance after 3 s.
  EXPECT_NEAR(after, start * (1.0f - kDt * Upgradepage::kCameraFollow), 1e-3f);
  StepSeconds(3.0);
  EXPECT_LT(Vec3::Distance(rig.Position(), target), 1e-3f);
}

TEST_F(GunShopTest, BackReturnsToCharacterSelection) {
  ASSERT_TRUE(UiDriver::Click("GunBackBtn"));
  StepSeconds(1.2);
  EXPECT_TRUE(Showing(Characterselection::mee.Get()));
  EXPECT_TRUE(Showing(Menupage::Obj->Characterobj));
  EXPECT_FALSE(Showing(Shop()));
  EXPECT_FALSE(Showing(Menupage::Obj.Get()));
}

TEST_F(GunShopTest, EveryRoadInShowsTheGunScene) {
  HideAllPages();
  // Switched off by hand so that the road through the mode page has to switch the gun scene on
  // itself.
  Menupage::Obj->UpgardeObj->SetActive(false);
  Modeselectionpage::Obj->Modeselectionup();
  StepSeconds(0.5);
  ASSERT_TRUE(UiDriver::Click("ModeSoloBtn"));
  StepSeconds(0.2);
  EXPECT_TRUE(Showing(Shop()));
  EXPECT_TRUE(Menupage::Obj->UpgardeObj->ActiveInHierarchy());
  EXPECT_TRUE(Shop()->Upgradecam->ActiveInHierarchy());
}

}  // namespace

namespace {

// A purchase writes the cash and the unlock string in one frame, and the frame's
// changes reach the data folder together.
TEST_F(GunShopTest, APurchaseReachesTheDataFolderWhole) {
  // The process id keeps simultaneous test runs out of each other's folder; the removal clears
  // what an earlier process with the same id left.
  const auto dir = std::filesystem::temp_directory_path() / ("iq-gunshop-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(PlayerPrefs::OpenDataFolder(dir));
  Upgradepage::Initializedata();
  // 7 over the price, so the amount read back from disk is neither 0 nor the sum before the
  // purchase.
  PlayerPrefs::SetInt(Upgradepage::Totalcash, Price(1) + 7);
  Press("GunNextBtn");
  Press("GunBuyBtn");
  // Lets go of the folder, so the reads after the reopening come from the files and not from
  // memory.
  PlayerPrefs::UseStore(nullptr);
  EXPECT_EQ(Upgradepage::CheckCash(), 0);  // a fresh in-memory store knows nothing
  ASSERT_TRUE(PlayerPrefs::OpenDataFolder(dir));
  EXPECT_EQ(Upgradepage::CheckCash(), 7);
  EXPECT_TRUE(Upgradepage::IsGunOwned(1));
  PlayerPrefs::UseStore(nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace

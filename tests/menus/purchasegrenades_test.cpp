// The grenade and launcher packs.
#include <climits>
#include <string>

#include "tests/gamesupport/menufixture.h"

using namespace engine;

namespace {

class PackShopTest : public gametest::MenuFixture {
 protected:
  void SetUp() override {
    OpenMenu();
    HideAllPages();
    Upgradepage::Obj->Upgradeup();
    StepSeconds(0.5);
    // A failed assertion in SetUp makes the test framework skip the test body, so the tests use
    // packs_ without a check of their own.
    packs_ = GameObject::FindObjectOfType<Purchasegrenades>();
    ASSERT_NE(packs_, nullptr);
  }
  Purchasegrenades* packs_ = nullptr;
};

// Pointers to members name the lists, popup and texts of one kind of pack, so one test body serves
// both kinds.
struct PackKind {
  const char* open;
  const char* buy;
  const char* close;
  // The address of the static key, so building this table does not depend on that string being
  // constructed first.
  const std::string* stockKey;
  int stockAtStart;
  std::vector<int> Purchasegrenades::*prices;
  std::vector<int> Purchasegrenades::*sizes;
  Handle<GameObject> Purchasegrenades::*popup;
  Handle<Text> Purchasegrenades::*cashText;
  Handle<Text> Purchasegrenades::*stockText;
};

const PackKind kKinds[] = {
    {"GrenadesBtn", "BuyGrenades_1", "GrenadesCloseBtn", &Upgradepage::Grenadesavailable, 2,
     &Purchasegrenades::Grenadesprices, &Purchasegrenades::Assigngrenades, &Purchasegrenades::Granadepopup,
     &Purchasegrenades::Availabetext1, &Purchasegrenades::Availablegrenadestext},
    {"LaunchersBtn", "BuyLaunchers_1", "LaunchersCloseBtn", &Upgradepage::Launchersavailable, 1,
     &Purchasegrenades::Launcherprices, &Purchasegrenades::AssignLauncher, &Purchasegrenades::Launcherpopup,
     &Purchasegrenades::Availabletext2, &Purchasegrenades::Availablelaunchertext},
};

TEST_F(PackShopTest, APackCostsItsWholePriceAndAddsItsSize) {
  for (const PackKind& k : kKinds) {
    SCOPED_TRACE(k.open);
    // Index 1 matches the _1 at the end of the buy button's name; the two have to change together.
    const int price = (packs_->*k.prices)[1];
    const int size = (packs_->*k.sizes)[1];
    PlayerPrefs::SetInt(*k.stockKey, k.stockAtStart);
    ASSERT_TRUE(UiDriver::Click(k.open));
    EXPECT_TRUE(Showing(packs_->*k.popup));
    struct Case {
      int cash;
      bool bought;
    };
    int stock = k.stockAtStart;
    // One coin short comes first and must change nothing. Then the exact price must buy the pack
    // and leave 0, with the stock carried over from the refused try.
    for (const Case c : {Case{price - 1, false}, Case{price, true}}) {
      PlayerPrefs::SetInt(Upgradepage::Totalcash, c.cash);
      const int clicks = Clicks();
      ASSERT_TRUE(UiDriver::Click(k.buy));
      if (c.bought) stock += size;
      EXPECT_EQ(Upgradepage::CheckCash(), c.bought ? 0 : c.cash);
      EXPECT_EQ(PlayerPrefs::GetInt(*k.stockKey), stock);
      EXPECT_EQ(TextOf(packs_->*k.cashText), std::to_string(Upgradepage::CheckCash()));
      EXPECT_EQ(TextOf(packs_->*k.stockText), std::to_string(stock));
      EXPECT_EQ(TextOf(Upgradepage::Obj->Availablecahtext), std::to_string(Upgradepage::CheckCash()));
      EXPECT_EQ(Clicks(), clicks);  // the shop makes no sound
    }
    ASSERT_TRUE(UiDriver::Click(k.close));
    EXPECT_FALSE(Showing(packs_->*k.popup));
  }
}

TEST_F(PackShopTest, APackNumberOutsideTheListsIsRefused) {
  // Plenty of cash, so that the pack number and not the price is what turns the purchase away.
  PlayerPrefs::SetInt(Upgradepage::Totalcash, 100000);
  for (int index : {-1, 3, 100}) {
    packs_->Purchasegrenadesnow(index);
    packs_->PurchaseLaunchersnow(index);
  }
  EXPECT_EQ(Upgradepage::CheckCash(), 100000);
  // The starting stocks, as this test stores none of its own.
  EXPECT_EQ(PlayerPrefs::GetInt(Upgradepage::Grenadesavailable), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(Upgradepage::Launchersavailable), 1);
}

TEST_F(PackShopTest, AStockNearTheTopStopsThereAndThePackIsStillPaid) {
  for (const PackKind& k : kKinds) {
    // From INT_MAX even one more item would overflow an int, which is undefined behaviour in C++;
    // from INT_MAX - 1 two more would.
    for (const int stock : {INT_MAX - 1, INT_MAX}) {
      SCOPED_TRACE(std::string(k.open) + " from " + std::to_string(stock));
      PlayerPrefs::SetInt(*k.stockKey, stock);
      const int price = (packs_->*k.prices)[1];
      PlayerPrefs::SetInt(Upgradepage::Totalcash, price);
      ASSERT_TRUE(UiDriver::Click(k.open));
      ASSERT_TRUE(UiDriver::Click(k.buy));
      EXPECT_EQ(PlayerPrefs::GetInt(*k.stockKey), INT_MAX);
      EXPECT_EQ(Upgradepage::CheckCash(), 0);
      ASSERT_TRUE(UiDriver::Click(k.close));
    }
  }
}

// SetUp raises the gun shop but opens neither popup, so what is read here is the state the scene
// gave them.
TEST_F(PackShopTest, BothPopupsAreClosedWhenTheSceneStarts) {
  EXPECT_FALSE(Showing(packs_->Granadepopup));
  EXPECT_FALSE(Showing(packs_->Launcherpopup));
}

}  // namespace

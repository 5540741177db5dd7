/*
 * Starts the game from its first scene and follows the one-time coin gift: offered, claimed or
 * closed, and then the move to the next scene. The first fixture loads scene 0 in its constructor,
 * so its tests begin with the gift just opened, and progress is seen by counting loads of scene 1.
 * The second fixture runs the game several times over one data folder, to tell what a run leaves
 * stored for the next.
 */
#include "menus/welcomegiftpage.h"

#include <utility>

#include "ads/admanager.h"
#include "ads/coinsaddedpopup.h"
#include "menus/upgradepage.h"
#include "platform/ui/uidriver.h"
#include "scenes/game/gamescenes.h"
#include "tests/gamesupport/datafolderfixture.h"
#include "tests/gamesupport/gamefixture.h"

using namespace engine;

namespace {

class WelcomeGift : public gametest::GameFixture {
 protected:
  WelcomeGift() {
    scenes::RegisterGameScenes();
    SceneManager::LoadScene(0);
    Step(2);  // the scene wakes, then the hub's first frame opens the gift
  }
  bool GiftShowing() const {
    WelcomeGiftPage* g = WelcomeGiftPage::instance.Get();
    return g && g->GetGameObject().ActiveSelf();
  }
  int Gift() const { return AdManager::instance->WelcomeGiftReward; }
};

TEST_F(WelcomeGift, OpensOnTheFirstRunAndWaits) {
  EXPECT_TRUE(GiftShowing());
  EXPECT_EQ(Upgradepage::CheckCash(), 0);
  EXPECT_FALSE(AdManager::instance->Loading->ActiveSelf());
  Step();
  EXPECT_GT(WelcomeGiftPage::instance->PopUp->GetTransform().LocalPosition().y, 100.0f);  // sliding in from above
  StepSeconds(0.5);
  EXPECT_NEAR(WelcomeGiftPage::instance->PopUp->GetTransform().LocalPosition().y, 0.0f, 1e-3f);
  // Far longer than the 8 s that pass between claiming and the next scene, so the gift really
  // holds the start-up back.
  StepSeconds(20.0);
  EXPECT_EQ(LoadsOf(1), 0);  // nothing loads while the gift waits
}

TEST_F(WelcomeGift, ClaimingPaysTheGiftOnceWithoutTheRewardPopupAndGoesOn) {
  // Lets the popup finish its slide, so the button is pressed at its resting place.
  StepSeconds(0.5);
  ASSERT_TRUE(UiDriver::Click("ClaimBtn"));
  EXPECT_EQ(Upgradepage::CheckCash(), Gift());
  EXPECT_FALSE(GiftShowing());
  EXPECT_FALSE(CoinsAddedPopUp::instance->GetGameObject().ActiveSelf());
  EXPECT_FALSE(WelcomeGiftPage::instance->ClaimBtn->Interactable());
  // Opened again by hand, the spent button takes no second payment.
  WelcomeGiftPage::instance->Open();
  EXPECT_FALSE(UiDriver::Click("ClaimBtn"));
  EXPECT_EQ(Upgradepage::CheckCash(), Gift());
  WelcomeGiftPage::instance->GetGameObject().SetActive(false);
  const double closed = Now();
  ASSERT_TRUE(StepUntil([&] { return LoadsOf(1) == 1; }, 10.0));
  EXPECT_NEAR(Now() - closed, 8.0, 0.05);
}

TEST_F(WelcomeGift, ClosingWithoutClaimingPaysNothingAndStillGoesOn) {
  StepSeconds(0.5);
  ASSERT_TRUE(UiDriver::Click("GiftCloseBtn"));
  EXPECT_EQ(Upgradepage::CheckCash(), 0);
  EXPECT_TRUE(AdManager::instance->Loading->ActiveSelf());
  ASSERT_TRUE(StepUntil([&] { return LoadsOf(1) == 1; }, 10.0));
  EXPECT_FALSE(AdManager::instance->Loading->ActiveSelf());
}

class WelcomeGiftOnDisk : public gametest::DataFolderFixture {
 protected:
  // One run from the first scene through `body`; whether the gift was offered, and the
  // cash stored after the run's last frame.
  template <class F>
  std::pair<bool, int> Boot(F&& body) {
    // The cash starts at -1, so a run that ends before its last frame is not mistaken for one that
    // stored 0.
    std::pair<bool, int> seen{false, -1};
    Run([&](Engine& engine) {
      scenes::RegisterGameScenes();
      SceneManager::LoadScene(0);
      engine.StepFrames(2, gametest::GameFixture::kDt);
      seen.first = WelcomeGiftPage::instance && WelcomeGiftPage::instance->GetGameObject().ActiveSelf();
      // The gift's state is read before the body, which may claim it and close the page.
      body();
      engine.StepFrames(1, gametest::GameFixture::kDt);  // the frame's changes are committed at its end
      seen.second = Upgradepage::CheckCash();
    });
    return seen;
  }
};

TEST_F(WelcomeGiftOnDisk, ARunEndingWhileTheGiftShowsOffersItAgainAndAClaimStoresFlagAndCoinsTogether) {
  // Three runs in a row: the first ends with the gift unclaimed, the second claims it, the third
  // must find the coins kept and no new offer.
  EXPECT_TRUE(Boot([] {}).first);
  const auto [offeredAgain, paid] = Boot([] { ASSERT_TRUE(UiDriver::Click("ClaimBtn")); });
  EXPECT_TRUE(offeredAgain);
  EXPECT_GT(paid, 0);
  const auto [offeredLater, kept] = Boot([] {});
  EXPECT_FALSE(offeredLater);
  EXPECT_EQ(kept, paid);
}

}  // namespace

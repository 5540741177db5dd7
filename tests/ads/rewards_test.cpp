// Coin rewards: the cash first, then the reward popup for most kinds of reward.
#include "adsfixture.h"

using namespace engine;
using adstest::AdsFixture;
using Desc = AdManager::RewardDescType;
using Kind = AdManager::RewardType;

namespace {

// Checks how a reward reaches the player: AddCoins raises the cash that Upgradepage::CheckCash
// reads and, depending on the kind of reward, opens the popup. Watched videos and delayed coins
// lead to the same two effects, so the tests compare cash and popup together. Animations, videos
// and delays need frames to advance, which Step and StepSeconds supply in simulated time.
class Rewards : public AdsFixture {};

TEST_F(Rewards, EveryKindAddsTheCashAndOnlySomeOpenThePopup) {
  // The bool tells whether the popup opens. Each kind adds a plain 50, DoubleCoins included, so
  // the total ends at 250.
  const std::pair<Kind, bool> kinds[] = {{Kind::WelcomeGift, false}, {Kind::Coins, true}, {Kind::DoubleCoins, true},
                                         {Kind::Resume, true},       {Kind::WatchVideoAgain, false}};
  BuildHub();
  int cash = 0;
  for (auto [kind, popup] : kinds) {
    popup_->Close();
    callbacks_->AddCoins(50, Desc::Other, kind);
    cash += 50;
    EXPECT_EQ(Upgradepage::CheckCash(), cash);
    EXPECT_EQ(PopupShowing(), popup) << static_cast<int>(kind);
  }
}

TEST_F(Rewards, ThePopupHeaderFollowsTheReasonAndTheAmountLineTheCoins) {
  const std::pair<Desc, const char*> headers[] = {
      {Desc::WatchVideo, "Thank you for Watching!"}, {Desc::Sharing, "Thank you for Sharing!"},
      {Desc::Rating, "Thank you for Rating!"},       {Desc::Notification, ""},
      {Desc::Other, ""},                             {Desc::WelcomeGift, "kept"},
  };
  BuildHub();
  for (auto [desc, header] : headers) {
    // The marker tells a header that was set to empty from one left untouched, as WelcomeGift
    // leaves it.
    popup_->Desc->SetText("kept");
    popup_->Open(50, desc);
    EXPECT_EQ(popup_->Desc->GetText(), header);
    EXPECT_EQ(popup_->RewardDesc->GetText(), "Your reward 50 Coins");
  }
}

TEST_F(Rewards, ThePopupSlidesInAndItsCloseButtonAppearsAboutThreeSecondsLater) {
  BuildHub();
  callbacks_->AddCoins(75, Desc::WatchVideo, Kind::Coins);
  Step();
  EXPECT_GT(popup_->PopUp->GetTransform().LocalPosition().y, 100.0f);
  StepSeconds(1.0);
  // The panel starts more than 100 units up and has settled at 0 after a second. The close button
  // is still near zero size then and reaches full size within the next 2.2 seconds.
  EXPECT_NEAR(popup_->PopUp->GetTransform().LocalPosition().y, 0.0f, 1e-3f);
  EXPECT_LT(popup_->CloseBtn->GetTransform().LocalScale().x, 0.01f);
  StepSeconds(2.2);
  EXPECT_NEAR(popup_->CloseBtn->GetTransform().LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(Rewards, AVideoEndingWithoutACallbackPaysTheDefaultRewardOnlyForCoins) {
  struct Case {
    Kind kind;
    bool rewarded;
    int cash;
    const char* line;
  };
  const Case cases[] = {
      {Kind::Coins, true, 120, nullptr},
      {Kind::Coins, false, 0, nullptr},
      {Kind::DoubleCoins, true, 0, "----- Give Double coins as reward"},
      {Kind::Resume, true, 0, "----- Resume Game play"},
  };
  BuildHub();
  for (const auto& c : cases) {
    // Resetting the cash lets each case compare an absolute amount: 120 for rewarded Coins, 0 for
    // the others.
    PlayerPrefs::SetInt(Upgradepage::Totalcash, 0);
    popup_->Close();
    hub_->VideoRewardCoins = 120;
    hub_->VideoRewardType = c.kind;
    hub_->VideoWatchedSuccessfully(c.rewarded);
    EXPECT_EQ(Upgradepage::CheckCash(), c.cash);
    EXPECT_EQ(PopupShowing(), c.cash > 0);
    if (c.line) {
      EXPECT_TRUE(log_.Contains(c.line));
    }
  }
}

TEST_F(Rewards, WatchingAgainPaysOnceToastsAndClosesWithoutASecondPopup) {
  // The same entry throughout keeps the choice of network independent of the position in the
  // rotation.
  BuildHub([](AdManager& h) { h.RotationVideoAdsList = {1, 1, 1}; });
  callbacks_->AddCoins(50, Desc::WatchVideo, Kind::Coins);
  iron_->Fill(AdFormat::Rewarded);
  popup_->WatchVideoClick();
  Step(6);
  // The extra reward is the 200 named in the toast, so the cash ends at 50 + 200 = 250.
  EXPECT_EQ(Upgradepage::CheckCash(), 50 + hub_->RewardToWatchAnotherVideo);
  EXPECT_EQ(log_.Count("Toast: 200 coins added successfully"), 1);
  EXPECT_FALSE(PopupShowing());
}

TEST_F(Rewards, WatchingAgainWithoutTheRewardOrWithoutAVideoLeavesThePopupOpen) {
  BuildHub([](AdManager& h) { h.RotationVideoAdsList = {1, 1, 1}; });
  callbacks_->AddCoins(50, Desc::WatchVideo, Kind::Coins);
  iron_->Fill(AdFormat::Rewarded);
  // The early close uses up the one filled video without a reward, so the second tap finds nothing
  // ready and ends in the toast.
  iron_->QueueShow(AdFormat::Rewarded, {AdShowOutcome::ClosedEarly, true});
  popup_->WatchVideoClick();
  Step(6);
  EXPECT_TRUE(PopupShowing());
  popup_->WatchVideoClick();  // nothing ready now
  Step(6);
  EXPECT_TRUE(PopupShowing());
  EXPECT_TRUE(log_.Contains("Toast: Video not ready to display"));
  EXPECT_EQ(Upgradepage::CheckCash(), 50);
}

TEST_F(Rewards, DelayedCoinsArriveAfterTheWaitAndASecondRewardRestartsThePopup) {
  BuildHub();
  hub_->StartCoroutine(hub_->AddCoinsWithDelay(2.0f, 500, Desc::Rating));
  StepSeconds(1.0);
  hub_->StartCoroutine(hub_->AddCoinsWithDelay(2.0f, 300, Desc::Sharing));
  // Counted from the first coroutine, nothing is paid at 1.9 s, 500 is there at 2.1 s and 300 more
  // at 3.1 s, because the second wait began at 1.0 s. The waits run side by side, and the later
  // reward rewrites the popup's texts.
  StepSeconds(0.9);
  EXPECT_EQ(Upgradepage::CheckCash(), 0);
  StepSeconds(0.2);
  EXPECT_EQ(Upgradepage::CheckCash(), 500);
  EXPECT_EQ(popup_->Desc->GetText(), "Thank you for Rating!");
  StepSeconds(1.0);
  EXPECT_EQ(Upgradepage::CheckCash(), 800);
  EXPECT_EQ(popup_->RewardDesc->GetText(), "Your reward 300 Coins");
  EXPECT_EQ(popup_->Desc->GetText(), "Thank you for Sharing!");
}

TEST_F(Rewards, WithoutACashStoreNothingIsPaidOrAnnounced) {
  BuildHub();
  CallbacksController::Addcash = nullptr;
  // With Addcash null, AddCoins logs the amount and leaves the popup closed, so no reward is
  // announced that was not paid.
  callbacks_->AddCoins(10, Desc::WatchVideo, Kind::Coins);
  EXPECT_TRUE(log_.Contains("------- no cash store for 10 coins"));
  EXPECT_FALSE(PopupShowing());
  EXPECT_EQ(Upgradepage::CheckCash(), 0);
}

}  // namespace

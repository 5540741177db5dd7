// The video counter's arithmetic and its Singleton.
#include "kit/placard/adversitinghandler.h"

#include <gtest/gtest.h>

#include "kit/placard/basicdefines.h"
#include "platform/core/log.h"

using QVX::Placard::AdversitingHandler;

// Calls the handler directly and reads the result from its public fields and from the log lines
// captured in log_. ShowVideo takes one video off the count, DoOnClosed takes another and pays,
// and Update decides from elapsed time when to show one by itself. The static Singleton outlives a
// single test, so the fixture's destructor calls Release before the next test builds its own
// handler.
class Counter : public ::testing::Test {
 protected:
  Counter() { engine::Debug::SetQuiet(true); }
  ~Counter() override { AdversitingHandler::Release(); }
  engine::LogCapture log_;
};

TEST_F(Counter, TheFirstCounterBecomesTheSingletonWithThePeriodAndASecondDoesNot) {
  {
    AdversitingHandler first("zone");
    EXPECT_EQ(AdversitingHandler::Singleton, &first);
    EXPECT_EQ(first.timeBetweenAutomaticVideos, 180.0f);
    // Built while the first is still alive: Singleton stays on the first, and the second keeps a
    // period of 0 instead of 180.
    AdversitingHandler second("zone");
    EXPECT_EQ(AdversitingHandler::Singleton, &first);
    EXPECT_EQ(second.timeBetweenAutomaticVideos, 0.0f);
    EXPECT_EQ(second.PerVideoMoneyIncrease, 2500);
    EXPECT_EQ(second.showVideoInTheBeginningCounter, 9.0f);
  }
  EXPECT_EQ(AdversitingHandler::Singleton, nullptr) << "the clean-up leaves nothing dangling";
  AdversitingHandler::LoadIfNotExists("zone");
  AdversitingHandler* kept = AdversitingHandler::Singleton;
  ASSERT_NE(kept, nullptr);
  AdversitingHandler::LoadIfNotExists("zone");
  EXPECT_EQ(AdversitingHandler::Singleton, kept);
  EXPECT_STREQ(QVX::Placard::BasicDefines::VERSION, "0.0.3.6");
}

TEST_F(Counter, VideosCountDownToZeroAndClosingPays) {
  AdversitingHandler c("zone");
  c.leftVideosToSee = 2;
  c.weCanSeeVideosNow = false;
  c.ShowVideo(true, "paying");
  EXPECT_TRUE(c.weCanSeeVideosNow);
  EXPECT_EQ(c.leftVideosToSee, 1);
  EXPECT_EQ(c.actualPlayerMoney, 0) << "with advertising on, showing pays nothing";
  c.DoOnClosed();
  EXPECT_EQ(c.leftVideosToSee, 0);
  EXPECT_EQ(c.actualPlayerMoney, 2500);
  // Both calls run with the count already at 0 and must leave it there, with the money still at
  // one payment of 2500.
  c.ShowVideo(false, "again");
  c.DoOnFail();
  EXPECT_EQ(c.leftVideosToSee, 0) << "never below zero";
  EXPECT_EQ(c.actualPlayerMoney, 2500);
  EXPECT_TRUE(log_.Contains("ShowVideo -> paying"));
}

TEST_F(Counter, TheStepShowsOneVideoAfterNineSecondsThenOneEachPeriod) {
  AdversitingHandler c("zone");
  int shown = 0;
  for (int i = 0; i < 4 * 400; ++i) {  // 400 s in quarter seconds
    c.Update(0.25f);
    // Packs two counts into one number: 102 means one beginning video (A2) and two periodic ones
    // (B).
    shown = static_cast<int>(log_.Count("ShowVideo -> AdversitingHandler:Update A2")) * 100 +
            static_cast<int>(log_.Count("ShowVideo -> AdversitingHandler:Update B"));
    // Step 36 is the 37th call, so 9.25 s have passed, just beyond the nine-second wait.
    if (i == 4 * 9) {
      EXPECT_EQ(shown, 100) << "the first video 9 s in";
    }
  }
  EXPECT_EQ(shown, 102) << "then at 180 s and 360 s, and the beginning one never again";
}

// The one logger: tests capture the game's lines word for word, with their level.
#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace coretest {
namespace {

using namespace engine;

class LogTest : public ::testing::Test {
 protected:
  LogTest() { Debug::SetQuiet(true); }
};

TEST_F(LogTest, ACaptureRecordsExactTextsAndLevelsInOrder) {
  LogCapture log;
  Debug::Log("Upgradeup 3");
  Debug::LogWarning("  padded  ");
  Debug::LogError("no ammo: 0/30");
  Debug::Write(LogLevel::Warning, "");
  ASSERT_EQ(log.Lines().size(), 4u);
  const std::pair<LogLevel, std::string> expected[] = {
      {LogLevel::Debug, "Upgradeup 3"}, {LogLevel::Warning, "  padded  "}, {LogLevel::Error, "no ammo: 0/30"},
      {LogLevel::Warning, ""}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(log.Lines()[i].level, expected[i].first) << i;
    EXPECT_EQ(log.Lines()[i].text, expected[i].second) << i;
  }
}

TEST_F(LogTest, ContainsMatchesWholeLinesAndContainsPartMatchesFragments) {
  LogCapture log;
  Debug::Log("score 10");
  Debug::Log("score 10");
  EXPECT_TRUE(log.Contains("score 10"));
  EXPECT_FALSE(log.Contains("score"));
  EXPECT_FALSE(log.Contains("score 10 "));
  EXPECT_TRUE(log.ContainsPart("core 1"));
  EXPECT_FALSE(log.ContainsPart("score 11"));
  EXPECT_EQ(log.Count("score 10"), 2);
  EXPECT_EQ(log.Count("score"), 0);
  log.Clear();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(log.Contains("score 10"));
}

TEST_F(LogTest, NestedCapturesEachSeeEveryLineWhileTheyLive) {
  LogCapture outer;
  Debug::Log("one");
  {
    LogCapture inner;
    Debug::Log("two");
    EXPECT_EQ(inner.Lines().size(), 1u);
  }
  Debug::Log("three");
  ASSERT_EQ(outer.Lines().size(), 3u);
  EXPECT_EQ(outer.Lines()[2].text, "three");
}

TEST_F(LogTest, QuietOutputStillReachesCaptures) {
  Debug::SetQuiet(true);
  Debug::ConfigureOutput(LogLevel::Error);
  LogCapture log;
  Debug::Log("hidden from the console, seen by the test");
  EXPECT_TRUE(log.Contains("hidden from the console, seen by the test"));
  Debug::ConfigureOutput(LogLevel::Debug);
}

}  // namespace
}  // namespace coretest

#include "platform/services/scriptedgameservices.h"

#include <optional>

#include "servicesfixture.h"

namespace engine {
namespace {

class ScriptedGames : public testing::ServicesFixture {
 protected:
  ScriptedGames() { Services::SetGames(games_); }
  std::shared_ptr<ScriptedGameServices> games_ = std::make_shared<ScriptedGameServices>();
};

TEST_F(ScriptedGames, SignInAnswersOnALaterFrame) {
  for (bool succeeds : {true, false}) {
    SCOPED_TRACE(succeeds);
    auto games = std::make_shared<ScriptedGameServices>();
    games->SetSignInSucceeds(succeeds);
    std::optional<bool> result;
    games->SignIn([&](bool ok) { result = ok; });
    EXPECT_FALSE(result.has_value());
    EXPECT_FALSE(games->IsSignedIn());
    Step();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, succeeds);
    EXPECT_EQ(games->IsSignedIn(), succeeds);
  }
}

TEST_F(ScriptedGames, ReportsCountOnlyWhenSignedIn) {
  auto games = Services::Games();
  games->ReportScore("best", 5);
  games->UnlockAchievement("early");
  games->SignIn(nullptr);
  Step();
  games->ReportScore("best", 120);
  games->ReportScore("kills", 3);
  games->UnlockAchievement("first_blood");
  games->UnlockAchievement("first_blood");
  games->UnlockAchievement("sniper");
  games->ShowLeaderboard();
  games->ShowAchievements();
  games->ShowAchievements();

  const std::vector<ReportedScore> scores = {{"best", 120}, {"kills", 3}};
  const std::vector<std::string> achievements = {"first_blood", "sniper"};
  EXPECT_EQ(games_->Scores(), scores);
  EXPECT_EQ(games_->Achievements(), achievements);
  EXPECT_EQ(games_->LeaderboardShows(), 1);
  EXPECT_EQ(games_->AchievementShows(), 2);
}

}  // namespace
}  // namespace engine

/*
 * Checks that ScriptedGameServices answers sign-in and reports on a later frame and keeps a list
 * of its calls as names with text arguments. A report succeeds once a sign-in has gone through, so
 * the order of Authenticate, Step and the reports decides the answers.
 */
#include "platform/services/scriptedgameservices.h"

#include <optional>

#include "servicesfixture.h"

namespace engine {
namespace {

class ScriptedGames : public testing::ServicesFixture {
 protected:
  // The member initializer of games_ runs before this body, so Services receives a real object.
  ScriptedGames() { Services::SetGames(games_); }
  std::shared_ptr<ScriptedGameServices> games_ = std::make_shared<ScriptedGameServices>();
};

TEST_F(ScriptedGames, SignInAnswersOnALaterFrame) {
  for (bool succeeds : {true, false}) {
    SCOPED_TRACE(succeeds);
    auto games = std::make_shared<ScriptedGameServices>();
    games->SetSignInSucceeds(succeeds);
    std::optional<bool> result;
    games->Authenticate(true, [&](bool ok) { result = ok; });
    EXPECT_FALSE(result.has_value());
    // The signed-in state changes together with the answer, not at the call.
    EXPECT_FALSE(games->IsAuthenticated());
    Step();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, succeeds);
    EXPECT_EQ(games->IsAuthenticated(), succeeds);
  }
}

TEST_F(ScriptedGames, RecordsEveryCallAndReportsSucceedOnlyWhenSignedIn) {
  auto games = Services::Games();
  std::vector<bool> answers;
  auto keep = [&](bool ok) { answers.push_back(ok); };
  games->Configure(true);
  games->Activate();
  games->SetDefaultLeaderboard("LB1");
  games->ReportScore(1200, "LB1", keep);
  Step();
  games->Authenticate(false, nullptr);
  // Lets the sign-in take effect before the next report, which must succeed.
  Step();
  games->ReportProgress("ACH1", 100, keep);
  games->ShowLeaderboardUI();
  games->ShowAchievementsUI();
  Step();
  // Arguments are kept as text: 1200 becomes "1200", and Authenticate(false) is recorded as
  // "interactive".
  const std::vector<ServiceCall> expected = {
      {"Configure", {"true"}}, {"Activate", {}}, {"SetDefaultLeaderboard", {"LB1"}}, {"ReportScore", {"1200", "LB1"}},
      {"Authenticate", {"interactive"}}, {"ReportProgress", {"ACH1", "100"}}, {"ShowLeaderboardUI", {}},
      {"ShowAchievementsUI", {}}};
  EXPECT_EQ(games_->Calls(), expected);
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace engine

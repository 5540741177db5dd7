#include <gtest/gtest.h>

#include "onlinefixture.h"
#include "tests/platform/rooms/mutedservice.h"

using namespace engine;

namespace gameplaytest {
namespace {

class SilentService : public OnlineFixture {
 protected:
  // The game's link loses every request of these kinds: the service never answers them.
  void Mute(std::set<size_t> kinds) {
    UseTransport([r = rooms_, kinds] { return std::make_unique<roomstest::MutedService>(r->Connect(), kinds); });
  }
  static std::string Scene() { return SceneManager::GetActiveScene().name; }
};

// The match's connect (it has to reconnect first) or its join never answered: the
// player waits no longer than the deadline, is told, and the menu comes back.
TEST_F(SilentService, AMatchWhoseConnectOrJoinIsNeverAnsweredTellsThePlayerAndGoesToTheMenu) {
  struct Case {
    const char* what;
    std::set<size_t> muted;
    bool connectedFirst;  // as the menu leaves it
  } cases[] = {
      {"the connect", roomstest::Kinds<req::Hello>(), false},
      {"the join", roomstest::Kinds<req::JoinRandom>(), true},
      {"the join", roomstest::Kinds<req::CreateRoom>(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mute(c.muted);
    if (c.connectedFirst) ConnectGame();
    log_.Clear();
    StartLevel(1);
    Seconds(RoomsClient::kAnswerSeconds - 1.0);
    EXPECT_EQ(Scene(), "2-GamePlay");
    EXPECT_FALSE(log_.Contains("Network Error..!"));
    ASSERT_TRUE(FramesUntil([] { return Scene() == "Menu"; }, 200));
    EXPECT_TRUE(log_.Contains(std::string("rooms: the service did not answer ") + c.what + " within 10 s; leaving it"));
    EXPECT_TRUE(log_.Contains("Network Error..!"));
    EXPECT_TRUE(log_.Contains("Toast: Network Error! Please check your internet connection "));
    Menupage::IsMultiplayer = true;
  }
}

}  // namespace
}  // namespace gameplaytest

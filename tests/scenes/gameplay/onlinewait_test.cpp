// The waiting area of an online match: how long it waits by the room's size, and no bot
// in a room that players have filled.
#include <gtest/gtest.h>

#include "onlinefixture.h"

using namespace engine;

namespace gameplaytest {
namespace {

class OnlineWait : public OnlineFixture {};

TEST_F(OnlineWait, TheMasterWaitsLongerTheBiggerItsRoom) {
  struct Case {
    int world, places;
    float wait;
  } cases[] = {{1, 20, 60.0f}, {2, 50, 150.0f}, {3, 100, 200.0f}};
  ConnectGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    Menupage::IsMultiplayer = true;  // the world page sets it for every match
    Vkt_RoomSelection::Mworld = c.world;
    ASSERT_TRUE(StartMatch());
    EXPECT_EQ(Game().CurrentRoom()->maxPlayers, c.places);
    EXPECT_EQ(Handler()->TLeftt, c.wait);
    EXPECT_EQ(Handler()->TimeLeft, c.wait);
    RoomManager::ResetGameAndLeaveRoom();
    ASSERT_TRUE(FramesUntil([&] { return Game().OnMasterServer(); }));
  }
}

// Nineteen peers fill the 20 places while the clock is above the bots' time; the master's
// next tick falls on a bot second with the room full.
TEST_F(OnlineWait, TheMasterAddsNoBotToARoomThatPlayersFilled) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  M_IngameHandler* h = Handler();
  h->TimeLeft = 1000.0f;
  for (int i = 0; i < 19; ++i) PeerJoins("p" + std::to_string(i), 20);
  ASSERT_TRUE(FramesUntil([] { return RoomManager::CurrentPlayersInRoom() == 20; }));
  h->TimeLeft = M_IngameHandler::kBotEvery * 20 + 1.0f;
  h->RunnTimer();
  EXPECT_EQ(h->TempNum, 1);
  Frame(5);
  EXPECT_TRUE(h->allAIs.empty());
  EXPECT_EQ(RoomManager::CurrentPlayersInRoom(), 20);
}

}  // namespace
}  // namespace gameplaytest

#include <gtest/gtest.h>

#include "combat/levelshandler.h"
#include "onlinefixture.h"
#include "platform/rooms/enettransport.h"
#include "platform/rooms/roomsserver.h"

using namespace engine;

namespace gameplaytest {
namespace {

// The match over a real rooms server on loopback: the game joins a room that a peer
// hosts (so the peer is the master), and peers say what they like.
class HostilePeers : public OnlineFixture {
 protected:
  HostilePeers() { UseRoomsServer(); }
};

TEST_F(HostilePeers, MasterOnlyCallsFromOthersAndOutOfRangeValuesChangeNothing) {
  roomstest::Peer& master = PeerHosts("mia", 20, "mia_12");
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  roomstest::Peer& mallory = PeerJoins("mallory", 20);
  const int32_t game = Game().LocalActor();
  const auto route = static_cast<int32_t>(Levelshandler::Obj->Alllevels.size());
  ASSERT_NE(game, Game().MasterActor());
  const PeerCall cases[] = {
      {"time from a non-master", &mallory, "TimeleftFromMaster", {5.0f, int32_t{2}, int32_t{3}}},
      {"quick start from a non-master", &mallory, "quickstartGame", {}},
      {"a time above the room's wait", &master, "TimeleftFromMaster", {1.0e6f, int32_t{2}, int32_t{3}}},
      {"a negative time", &master, "TimeleftFromMaster", {-1.0f, int32_t{2}, int32_t{3}}},
      {"a drop point past the route", &master, "TimeleftFromMaster", {20.0f, int32_t{2}, route}},
      {"a negative drop point", &master, "TimeleftFromMaster", {20.0f, int32_t{2}, int32_t{-1}}},
      {"arguments of the wrong kind", &master, "TimeleftFromMaster", {std::string("x"), int32_t{2}, int32_t{3}}},
      {"too few arguments", &master, "TimeleftFromMaster", {20.0f}},
  };
  for (const PeerCall& c : cases) {
    Handler()->TimeLeft = 40.0f;
    M_IngameHandler::ChopperPos = 9;
    c.from->client.RpcTo(1, c.method, game, c.args);
    Frame(30);
    EXPECT_GE(Handler()->TimeLeft, 39.0f) << c.what;  // its own clock may have ticked
    EXPECT_LE(Handler()->TimeLeft, 40.0f) << c.what;
    EXPECT_EQ(M_IngameHandler::ChopperPos, 9) << c.what;
  }
  // The same call from the master with sound values is taken.
  Handler()->TimeLeft = 40.0f;
  master.client.RpcTo(1, "TimeleftFromMaster", game, {20.0f, int32_t{2}, int32_t{3}});
  ASSERT_TRUE(FramesUntil([] { return M_IngameHandler::ChopperPos == 3; }));
  EXPECT_GE(Handler()->TimeLeft, 19.0f);  // its own clock may have ticked in that frame
  EXPECT_LE(Handler()->TimeLeft, 20.0f);
}

TEST_F(HostilePeers, AKilledPeerLeavesTheOthersRunningWithTheCountBackDown) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  roomstest::Peer& ben = PeerJoins("ben", 20);
  ASSERT_TRUE(FramesUntil([&] { return Game().PlayerCount() == 2; }));
  ben.client.DropConnection();  // no goodbye: the server notices the silence
  ASSERT_TRUE(FramesUntil([&] { return Game().PlayerCount() == 1; }, 4000));
  EXPECT_TRUE(log_.Contains("player left: ben"));
  EXPECT_TRUE(Game().InRoom());
}

}  // namespace
}  // namespace gameplaytest

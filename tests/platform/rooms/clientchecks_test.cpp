// What a client takes from a service that says what no sound service says: a room fuller
// than its places, an open/close from a member that is not the master, objects with ids
// that cannot be, and room stats that cannot be.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "platform/core/core.h"
#include "platform/rooms/roomsclient.h"
#include "tests/platform/rooms/roompeer.h"

using namespace engine;

namespace roomstest {
namespace {

// A service that says whatever the test has queued, at the client's next poll.
class QueuedService : public RoomsTransport {
 public:
  // The queue is borrowed, so it must outlive the service; the fixture owns it.
  explicit QueuedService(std::vector<RoomEvent>* queue) : queue_(queue) {}
  void Send(const RoomRequest&) override {}
  void Poll(double, Inbound& in) override {
    in.events = std::move(*queue_);
    // A moved-from vector is valid but its contents are unspecified, so clearing it ensures that
    // the next poll does not deliver the same events again.
    queue_->clear();
  }
  void Close() override {}
  void Drop() override {}

 private:
  std::vector<RoomEvent>* queue_;
};

RoomPlayer Player(int32_t actor) { return {actor, "p" + std::to_string(actor), "", false}; }

// A client (actor 2) in a room of `size` places whose master is actor 1, `listed` players in.
class ClientChecks : public ::testing::Test {
 protected:
  ClientChecks() : peer_([this] { return std::make_unique<QueuedService>(&queue_); }) { Debug::SetQuiet(true); }

  // Walks the client through the handshake in order: connect, welcome, join request, then the
  // answer that makes it actor 2 under master 1. `listed` must be at least 2 for the client to be
  // among the players itself.
  bool Join(int32_t size, int32_t listed) {
    peer_.client.Connect("2.0");
    Say({evt::Welcome{}});
    peer_.client.JoinRandomRoom(size);
    evt::JoinedRoom j{"r", size, true, 2, 1, {}};
    for (int32_t a = 1; a <= listed; ++a) j.players.push_back(Player(a));
    Say({j});
    return peer_.client.InRoom();
  }
  void Say(std::vector<RoomEvent> events) {
    queue_ = std::move(events);
    // The clock moves on 0.1 before each pump, so no two pumps happen at the same time.
    peer_.client.Pump(clock_ += 0.1);
  }
  RoomsClient& Client() { return peer_.client; }

  LogCapture log_;
  // Declared before `peer_`, so it is destroyed after it: services made by the peer hold a pointer
  // to this queue.
  std::vector<RoomEvent> queue_;
  Peer peer_;
  double clock_ = 0.0;
};

TEST_F(ClientChecks, AClientLeavesAServiceThatLetsMorePlayersInThanTheRoomHolds) {
  struct Case {
    const char* what;
    int32_t size, listed, entering;
    bool stays;
  } cases[] = {
      {"a room listed full", 3, 3, 0, true},
      {"newcomers up to a full room", 3, 2, 1, true},
      {"a newcomer past a full room", 3, 2, 2, false},
      {"a newcomer into a room listed full", 2, 2, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Join(c.size, c.listed));
    std::vector<RoomEvent> entering;
    // Newcomers are numbered on from those listed and arrive in one poll. With 3 places, 2 listed
    // and 2 entering, actor 3 fills the room and actor 4 is one too many.
    for (int32_t a = c.listed + 1; a <= c.listed + c.entering; ++a) entering.push_back(evt::PlayerEntered{Player(a)});
    Say(entering);
    EXPECT_EQ(Client().InRoom(), c.stays);
    if (c.stays) {
      EXPECT_EQ(Client().PlayerCount(), c.listed + c.entering);
      // A client that stayed must disconnect here so that the next case can join afresh; in the
      // other branch it has already left by itself.
      Client().Disconnect();
    } else {
      EXPECT_EQ(Client().State(), ClientState::Disconnected);
      EXPECT_TRUE(peer_.Heard("lost"));
    }
    // Without this, a "lost" heard in one case could satisfy the check in a later one.
    peer_.heard.clear();
  }
}

TEST_F(ClientChecks, OnlyTheMastersOpenOrCloseChangesTheRoom) {
  ASSERT_TRUE(Join(20, 3));
  // The cases run in order in one room and each starts from the state the last one left, so they
  // can't be reordered. The fourth also needs the master change applied before the reopen that
  // follows it in the same poll.
  struct Case {
    const char* what;
    std::vector<RoomEvent> said;
    bool open;
  } cases[] = {
      {"a close from a member that is not the master", {evt::OpenChanged{false, 3}}, true},
      {"a close from the master", {evt::OpenChanged{false, 1}}, false},
      {"a reopen from a member that is not the master", {evt::OpenChanged{true, 2}}, false},
      {"a reopen from the one made master since", {evt::MasterChanged{3}, evt::OpenChanged{true, 3}}, true},
      {"a close from the master before", {evt::OpenChanged{false, 1}}, true},
  };
  for (const Case& c : cases) {
    Say(c.said);
    // An open or close from the wrong member is ignored, not treated as a reason to leave, unlike
    // an overfull room.
    ASSERT_TRUE(Client().InRoom()) << c.what;
    EXPECT_EQ(Client().CurrentRoom()->isOpen, c.open) << c.what;
  }
}

TEST_F(ClientChecks, AnObjectWhoseIdOrOwnerCannotBeIsNotKept) {
  ASSERT_TRUE(Join(20, 3));
  const Quaternion still(1, 0, 0, 0);
  // An object is kept when its id lies above the base of its maker's range and its owner is either
  // the maker or 0, for the room. For maker 3, `3 * kViewsPerActor + 1` passes, while the base
  // itself does not.
  struct Case {
    const char* what;
    int32_t viewId, owner, creator;
    bool kept;
  } cases[] = {
      {"a player's object in its range", 3 * kViewsPerActor + 1, 3, 3, true},
      {"a room object in its maker's range", 1 * kViewsPerActor + 1, 0, 1, true},
      {"the base id of an actor's range", 3 * kViewsPerActor, 3, 3, false},
      {"an id in another actor's range", 1 * kViewsPerActor + 2, 3, 3, false},
      {"an owner other than its maker", 3 * kViewsPerActor + 2, 1, 3, false},
      {"a maker numbered 0, in the scene's range", 5, 0, 0, false},
  };
  for (const Case& c : cases) {
    Say({evt::Instantiated{c.viewId, c.owner, c.creator, "Body", {}, still, 0, {}}});
    // -1 means no such object. Comparing with 0 would be wrong, since a kept room object has owner
    // 0.
    EXPECT_EQ(Client().OwnerOf(c.viewId) != -1, c.kept) << c.what;
  }
  EXPECT_TRUE(Client().InRoom());
}

TEST_F(ClientChecks, RoomStatsThatCannotBeAreNotTaken) {
  ASSERT_TRUE(Join(20, 3));
  Say({evt::RoomStats{10, 2.0f}});
  // 10 messages over 2 seconds give 5 a second, the rate each bad report below must leave
  // standing.
  ASSERT_EQ(Client().RoomMessagesPerSecond(), 5.0);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    evt::RoomStats stats;
  } cases[] = {
      {"a negative count", {-10, 2.0f}},
      {"negative seconds", {10, -2.0f}},
      {"seconds not a number", {10, nan}},
      {"infinite seconds", {10, inf}},
  };
  // Taken as they are, these would give -5, -5, not a number and 0. The last looks like a
  // plausible rate, so checking the result alone would not catch infinite seconds.
  for (const Case& c : cases) {
    Say({c.stats});
    EXPECT_EQ(Client().RoomMessagesPerSecond(), 5.0) << c.what;
  }
  // Sound stats are still taken after the bad ones: 30 over 3 seconds is 10.
  Say({evt::RoomStats{30, 3.0f}});
  EXPECT_EQ(Client().RoomMessagesPerSecond(), 10.0);
}

}  // namespace
}  // namespace roomstest

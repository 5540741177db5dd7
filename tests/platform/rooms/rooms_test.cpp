/*
 * Checks the life of a rooms client against the in-process service: connecting, the lobby, finding
 * and creating rooms, the list of players, the passing on of the master role, leaving and
 * disconnecting. A request only sets things going; Frame steps the engine and pumps the peers, and
 * the reports and new states are read after it. Enter tries a random join by size before it
 * creates, so a room's size decides who meets whom, and the name passed in counts only when no
 * open room fits.
 */
#include <gtest/gtest.h>

#include "roomsfixture.h"

using namespace engine;

namespace roomstest {
namespace {

class Rooms : public RoomsFixture {};

TEST_F(Rooms, ConnectAndLobbyAreReportedAtTheNextFrameStartNotInsideTheCall) {
  Peer& p = AddPeer("a");
  EXPECT_EQ(p.client.State(), ClientState::PeerCreated);
  EXPECT_FALSE(p.client.IsConnectedAndReady());
  ASSERT_TRUE(p.client.Connect("2.0"));
  // Connect has returned true, yet the client is only on its way: `heard` stays empty until the
  // frame pumps it.
  EXPECT_EQ(p.client.State(), ClientState::Connecting);
  EXPECT_FALSE(p.client.Connect("2.0"));  // one connection at a time
  EXPECT_TRUE(p.heard.empty());
  Frame();
  EXPECT_EQ(p.heard, std::vector<std::string>{"master"});
  EXPECT_TRUE(p.client.IsConnectedAndReady());
  ASSERT_TRUE(p.client.JoinLobby());
  EXPECT_EQ(p.heard.size(), 1u);
  Frame();
  EXPECT_TRUE(p.client.InLobby());
  EXPECT_TRUE(p.Heard("lobby"));
}

TEST_F(Rooms, ARandomJoinFindsOnlyAnOpenRoomOfExactlyThatSizeAndVersion) {
  Peer& host20 = AddPeer("h20");
  Enter(host20.client, 20, "twenty");
  Peer& host50 = AddPeer("h50");
  Enter(host50.client, 50, "fifty");
  // The last two rows each miss by one thing: 100 has the right version but no room of that size,
  // and "1.0" has the right size but another version.
  struct Case {
    const char* version;
    int size;
    const char* room;  // empty: no room found
  } cases[] = {{"2.0", 20, "twenty"}, {"2.0", 50, "fifty"}, {"2.0", 100, ""}, {"1.0", 20, ""}};
  for (const Case& c : cases) {
    Peer& p = AddPeer("j");
    // Connects by hand because ConnectToMaster is fixed to version "2.0".
    p.client.Connect(c.version);
    Frame();
    p.client.JoinRandomRoom(c.size);
    Frame();
    std::string got = p.client.InRoom() ? p.client.CurrentRoom()->name : "";
    EXPECT_EQ(got, c.room) << c.version << " " << c.size;
    if (!p.client.InRoom()) {
      EXPECT_TRUE(p.Heard("random failed"));
      EXPECT_TRUE(p.client.OnMasterServer());  // free to try again
    }
  }
  // The room holds two of its 20 players by now, so the failed join below is down to its being
  // closed, not full.
  host20.client.SetRoomOpen(false);
  Frame();
  Peer& late = AddPeer("late");
  ConnectToMaster(late.client);
  late.client.JoinRandomRoom(20);
  Frame();
  EXPECT_FALSE(late.client.InRoom());  // closed rooms take nobody
}

TEST_F(Rooms, AFullRoomTakesNoMoreAndADuplicateNameFailsToCreate) {
  Peer& a = AddPeer("a");
  Enter(a.client, 2, "pair");
  Peer& b = AddPeer("b");
  Enter(b.client, 2, "other");
  // "other" was never created: ben's random join found a free place in "pair" and filled it, which
  // leaves no open room of size 2 for c.
  EXPECT_EQ(b.client.CurrentRoom()->name, "pair");
  Peer& c = AddPeer("c");
  ConnectToMaster(c.client);
  c.client.JoinRandomRoom(2);
  Frame();
  EXPECT_FALSE(c.client.InRoom());
  c.client.CreateRoom("pair", {2, true});
  Frame();
  EXPECT_FALSE(c.client.InRoom());
  EXPECT_TRUE(c.Heard("create failed (taken): a room of that name exists"));
  // A failed creation leaves the client on the master server, so it can try another name without
  // connecting again.
  c.client.CreateRoom("pair2", {2, true});
  Frame();
  EXPECT_TRUE(c.client.InRoom());
}

TEST_F(Rooms, PlayersCarryActorNumbersNicknamesAndUserIdsOnlyWhenPublished) {
  Peer& a = AddPeer("anna");
  Enter(a.client, 20, "published");
  Peer& b = AddPeer("ben");
  Enter(b.client, 20, "x");
  ASSERT_EQ(b.client.PlayerList().size(), 2u);
  EXPECT_EQ(b.client.LocalActor(), 2);
  EXPECT_EQ(b.client.FindPlayer(1)->nickName, "anna");
  EXPECT_EQ(b.client.FindPlayer(1)->userId, a.client.UserId());
  EXPECT_TRUE(a.Heard("entered ben"));
  b.client.SetNickName("benny");
  Frame();
  EXPECT_EQ(a.client.FindPlayer(2)->nickName, "benny");

  Peer& c = AddPeer("cara");
  ConnectToMaster(c.client);
  // The false turns off publishing of user ids. Enter would not do here, as it publishes them and
  // would first find the open room "published". Cara is alone as actor 1, and even her own id
  // reads as empty.
  c.client.CreateRoom("hidden", {20, false});
  Frame();
  EXPECT_EQ(c.client.FindPlayer(1)->userId, "");
}

// The master role passes to the next actor number after the one that left.
TEST_F(Rooms, TheMasterRolePassesToTheNextActorNumberWhenTheMasterLeaves) {
  // When 2 leaves, 1 and 3 remain and 3 takes over, not the lowest number. When 3 leaves there is
  // no higher one, so the role wraps round to 1.
  struct Case {
    int masterBefore;  // made master first by hand-over (1 is the creator)
    int expected;
  } cases[] = {{1, 2}, {2, 3}, {3, 1}};
  for (const Case& k : cases) {
    std::vector<Peer*> ps;
    std::string room = "m" + std::to_string(k.masterBefore);
    for (int i = 0; i < 3; ++i) {
      // Nicknames match the actor numbers because the peers enter in this order, so p1 is actor 1
      // and sits at index 0. The checks below rely on both.
      ps.push_back(&AddPeer("p" + std::to_string(i + 1)));
      Enter(ps.back()->client, 7, room);
    }
    ASSERT_TRUE(ps[0]->client.IsMasterClient());
    if (k.masterBefore != 1) {
      EXPECT_FALSE(ps[1]->client.SetMasterClient(k.masterBefore));  // only the master hands over
      ps[0]->client.SetMasterClient(k.masterBefore);
      Frame();
    }
    ASSERT_TRUE(ps[k.masterBefore - 1]->client.IsMasterClient());
    ps[k.masterBefore - 1]->client.LeaveRoom(true);
    Frame();
    for (int i = 0; i < 3; ++i) {
      if (i == k.masterBefore - 1) continue;
      EXPECT_EQ(ps[i]->client.MasterActor(), k.expected) << "master " << k.masterBefore;
      EXPECT_TRUE(ps[i]->Heard("master is p" + std::to_string(k.expected)));
    }
    // Everybody must be out before the next case, or its first peer would join the size-7 room
    // still open instead of creating one and being actor 1.
    for (Peer* p : ps) p->client.Disconnect();
    Frame();
  }
}

TEST_F(Rooms, LeavingReturnsToTheMasterServerAndDisconnectEndsTheConnection) {
  Peer& a = AddPeer("a");
  Enter(a.client, 20, "r");
  Peer& b = AddPeer("b");
  Enter(b.client, 20, "r");
  a.client.LeaveRoom(true);
  // The client is out of the room at once; the "left" report and the return to the master server
  // are checked after the frame.
  EXPECT_FALSE(a.client.InRoom());
  Frame();
  EXPECT_TRUE(a.Heard("left"));
  EXPECT_EQ(a.client.State(), ClientState::ConnectedToMaster);
  EXPECT_TRUE(b.Heard("gone a"));
  EXPECT_EQ(b.client.PlayerCount(), 1);
  // Ben disconnects without leaving first, and that takes him out of the room as well.
  b.client.Disconnect();
  Frame();
  EXPECT_EQ(b.client.State(), ClientState::Disconnected);
  EXPECT_FALSE(Host().FindRoom("r"));  // the last one out ends the room
}

TEST_F(Rooms, TheEnginesClientReportsToEnabledRoomsBehavioursOnly) {
  // A component that hears the reports of the engine's client without being added to its callbacks
  // by hand.
  struct Listener : RoomsBehaviour {
    int joined = 0;
    void OnJoinedRoom() override { ++joined; }
  };
  GameObject* o = GameObject::Create("L");
  auto* l = o->AddComponent<Listener>();
  Enter(Game(), 20, "g");
  EXPECT_EQ(l->joined, 1);
  o->SetActive(false);
  Game().LeaveRoom(false);
  Frame(2);
  // Room "g" ended when its only member left, so this join finds nothing and the game creates
  // "g2". InRoom then proves a second join took place, and the count still at 1 shows that the
  // inactive listener was passed over.
  Game().JoinRandomRoom(20);
  Frame();
  Game().CreateRoom("g2", {20, true});
  Frame();
  EXPECT_TRUE(Game().InRoom());
  EXPECT_EQ(l->joined, 1);
}

}  // namespace
}  // namespace roomstest

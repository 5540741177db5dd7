/*
 * Runs clients against the embedded host while a fault is switched on, then checks what each
 * client heard, the state it ended in and what the others in its room saw. A test sets the fault
 * on the host or on one client's connection, acts, and runs frames; nothing is looked at before a
 * frame has carried it. The last test injects no fault and checks the service's message counts
 * instead.
 */
#include <gtest/gtest.h>

#include "roomsfixture.h"

using namespace engine;

namespace roomstest {
namespace {

class Faults : public RoomsFixture {};

TEST_F(Faults, ARefusedConnectReportsAFailedConnectAndLeavesTheClientDisconnected) {
  Host().SetRefuseConnect(true);
  Peer& p = AddPeer("p");
  p.client.Connect("2.0");
  Frame();
  EXPECT_TRUE(p.Heard("connect failed"));
  EXPECT_FALSE(p.Heard("lost"));
  EXPECT_EQ(p.client.State(), ClientState::Disconnected);
  Host().SetRefuseConnect(false);
  ConnectToMaster(p.client);  // it may try again
}

TEST_F(Faults, ADroppedConnectionMidMatchIsLostHereAndALeaveThere) {
  Peer& a = AddPeer("a");
  Enter(a.client, 20, "r");
  Peer& b = AddPeer("b");
  Enter(b.client, 20, "r");
  b.client.DropConnection();
  Frame();
  EXPECT_TRUE(b.Heard("lost"));
  EXPECT_FALSE(b.client.InRoom());
  EXPECT_EQ(b.client.State(), ClientState::Disconnected);
  EXPECT_TRUE(a.Heard("gone b"));
  EXPECT_EQ(a.client.PlayerCount(), 1);
}

TEST_F(Faults, AFailedCreateIsReportedOnceAndTheNextCreateWorks) {
  Host().FailNextCreates(1);
  Peer& p = AddPeer("p");
  ConnectToMaster(p.client);
  p.client.CreateRoom("r", {20, true});
  Frame();
  EXPECT_TRUE(p.Heard("create failed: the service could not create the room"));
  EXPECT_TRUE(p.client.OnMasterServer());
  // The count of 1 was spent on the first create, so this one goes through on the same connection,
  // still at the master.
  p.client.CreateRoom("r", {20, true});
  Frame();
  EXPECT_TRUE(p.client.InRoom());
}

TEST_F(Faults, DelayedDeliveryWaitsThatManyFramesAndReorderingReversesABatch) {
  Peer& a = AddPeer("a");
  Enter(a.client, 20, "r");
  Peer& b = AddPeer("b");
  Enter(b.client, 20, "r");
  b.client.SetDelayFrames(3);
  a.client.Rpc(7, "One", RpcTarget::Others);
  // With a delay of 3, three frames pass and nothing has arrived; the fourth brings the call.
  Frame(3);
  EXPECT_TRUE(b.calls.empty());
  Frame();
  ASSERT_EQ(b.calls.size(), 1u);
  b.client.SetDelayFrames(0);
  b.client.SetReorder(true);
  // Both calls go out before the next frame, so they share a delivery that can be reversed. The
  // earlier "One" still sits at index 0, which puts the new pair at 1 and 2.
  a.client.Rpc(7, "One", RpcTarget::Others);
  a.client.Rpc(7, "Two", RpcTarget::Others);
  Frame();
  ASSERT_EQ(b.calls.size(), 3u);
  EXPECT_EQ(b.calls[1].method, "Two");
  EXPECT_EQ(b.calls[2].method, "One");
}

TEST_F(Faults, TheServiceCountsEachRoomsMessagesAndTellsItsMembersTheRate) {
  Peer& a = AddPeer("a");
  Enter(a.client, 20, "busy");
  Peer& b = AddPeer("b");
  Enter(b.client, 20, "busy");
  Peer& q = AddPeer("q");
  Enter(q.client, 50, "quiet");
  // Sixty calls to a room of two make 60 x 2 = 120 deliveries, the least the busy room must have
  // counted.
  for (int i = 0; i < 60; ++i) {
    a.client.Rpc(7, "Tick", RpcTarget::All);
    Frame();
  }
  auto busy = Host().FindRoom("busy");
  auto quiet = Host().FindRoom("quiet");
  ASSERT_TRUE(busy && quiet);
  // Each call: one delivery to each member (a delivery is one message, whatever it holds).
  EXPECT_GE(busy->messages, 120);
  EXPECT_LT(quiet->messages, 10);
  EXPECT_GT(a.client.RoomMessagesPerSecond(), 80.0);
  EXPECT_EQ(a.client.RoomMessagesPerSecond(), b.client.RoomMessagesPerSecond());
}

}  // namespace
}  // namespace roomstest

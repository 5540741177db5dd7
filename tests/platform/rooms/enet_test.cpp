#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/rooms/enettransport.h"
#include "platform/rooms/roomsserver.h"
#include "platform/rooms/wire.h"
#include "platform/rooms/wirebatch.h"
#include "rawpeer.h"
#include "roomsfixture.h"
#include "scriptedservice.h"

using namespace engine;

namespace roomstest {
namespace {

class OverTheNetwork : public ::testing::Test {
 protected:
  OverTheNetwork() {
    Debug::SetQuiet(true);
    EXPECT_TRUE(server_.Listen(0, true));
    server_.RunInBackground();
  }
  ~OverTheNetwork() override { server_.Stop(); }

  std::unique_ptr<Peer> Client(const std::string& nick, const EnetTimeouts& timeouts = {}) {
    uint16_t port = server_.Port();
    auto p = std::make_unique<Peer>([port, timeouts] { return std::make_unique<EnetTransport>("127.0.0.1", port, timeouts); });
    p->client.SetNickName(nick);
    return p;
  }
  // Pumps the clients until `done` holds (at most `ms`).
  template <class F>
  bool Until(std::vector<Peer*> peers, F done, int ms = 5000) {
    for (int i = 0; i < ms / 10; ++i) {
      for (Peer* p : peers) p->client.Pump(i * 0.01);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void Enter(Peer& p, const std::string& room) {
    p.client.Connect("2.0");
    ASSERT_TRUE(Until({&p}, [&] { return p.client.OnMasterServer(); }));
    p.client.JoinRandomRoom(20);
    ASSERT_TRUE(Until({&p}, [&] { return p.client.InRoom() || p.Heard("random failed"); }));
    if (!p.client.InRoom()) p.client.CreateRoom(room, {20, true});
    ASSERT_TRUE(Until({&p}, [&] { return p.client.InRoom(); }));
  }

  LogCapture log_;
  RoomsServer server_;
};

TEST_F(OverTheNetwork, TwoClientsMeetInOneRoomAndCallEachOtherWithRealSenders) {
  auto a = Client("anna");
  auto b = Client("ben");
  Enter(*a, "anna_11");
  Enter(*b, "ben_22");
  EXPECT_EQ(b->client.CurrentRoom()->name, "anna_11");
  EXPECT_EQ(b->client.FindPlayer(1)->nickName, "anna");
  b->client.Rpc(7, "WhatIsCurrenTTimeLeft", RpcTarget::MasterClient, {int32_t{1}});
  ASSERT_TRUE(Until({a.get(), b.get()}, [&] { return !a->calls.empty(); }));
  EXPECT_EQ(a->calls[0].sender, 2);
  b->client.Disconnect();
  ASSERT_TRUE(Until({a.get()}, [&] { return a->Heard("gone ben"); }));
  EXPECT_EQ(a->client.PlayerCount(), 1);
}

// The game's timeouts with every wait half as long: short, and still seconds of room
// for a loaded machine's late wake-ups.
EnetTimeouts Halved() {
  EnetTimeouts t;
  for (GiveUp* g : {&t.connect, &t.quiet}) *g = {g->minimumMs / 2, g->maximumMs / 2};
  return t;
}

// A client busy for a few seconds (a scene loading on a busy machine) services nothing
// meanwhile; it keeps its place, and what was sent to it meanwhile reaches it. Six
// seconds at the game's timeouts: longer than a connect is waited for, shorter than a
// quiet peer is; here all of it half as long.
TEST_F(OverTheNetwork, AClientBusyForSixSecondsKeepsItsPlaceInTheRoom) {
  const EnetTimeouts quick = Halved();
  server_.SetTimeouts(quick);
  auto a = Client("anna", quick);
  auto b = Client("ben", quick);
  Enter(*a, "anna_11");
  Enter(*b, "ben_22");
  const auto busyUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(6000 / 2);
  for (int i = 0; std::chrono::steady_clock::now() < busyUntil; ++i) {
    if (i % 10 == 0) a->client.Rpc(7, "Ping", RpcTarget::Others, {int32_t{i}});
    a->client.Pump(i * 0.01);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(Until({a.get(), b.get()}, [&] {
    return std::any_of(b->calls.begin(), b->calls.end(), [](const RpcCall& c) { return c.method == "Ping"; });
  }));
  EXPECT_TRUE(b->client.InRoom());
  EXPECT_EQ(a->client.PlayerCount(), 2);
  EXPECT_FALSE(a->Heard("gone ben"));
}

TEST_F(OverTheNetwork, NoServerMeansAFailedConnect) {
  uint16_t port = 0;
  {
    RoomsServer gone;
    ASSERT_TRUE(gone.Listen(0, true));
    port = gone.Port();
  }  // the port is closed again
  // A connect given up within half a second instead of the game's five.
  EnetTimeouts quick;
  quick.connect = {200, 500};
  Peer p([port, quick] { return std::make_unique<EnetTransport>("127.0.0.1", port, quick); });
  p.client.Connect("2.0");
  EXPECT_TRUE(Until({&p}, [&] { return p.Heard("connect failed"); }, 10000));
}

TEST_F(OverTheNetwork, MalformedAndOversizedPacketsToTheServerAreDroppedAndCounted) {
  RawPeer raw(server_.Port());
  ASSERT_TRUE(raw.Up(5000));
  std::vector<uint8_t> call = wire::Encode(RoomRequest{req::Hello{"2.0", "x", "y"}});
  raw.Send({1, 2, 3});
  raw.Send(std::vector<uint8_t>(call.begin(), call.end() - 1));
  raw.Send(std::vector<uint8_t>(kMaxPacketBytes + 100, 'I'));
  // The server goes on serving, the same peer too; it reads in order, so its answer
  // comes once the three before it are counted.
  raw.Send(call);
  auto heard = raw.HearUntil([](const auto& h) { return !h.empty(); }, 10000);
  ASSERT_FALSE(heard.empty());
  EXPECT_TRUE(std::holds_alternative<evt::Welcome>(heard[0]));
  EXPECT_EQ(server_.Counters().malformed, 3);
}

TEST_F(OverTheNetwork, AHostilePeersClaimsChangeNothingTheServerRecords) {
  auto a = Client("anna");
  Enter(*a, "r");  // actor 1, master
  RawPeer raw(server_.Port());
  ASSERT_TRUE(raw.Up(5000));
  raw.Send(req::Hello{"2.0", "mallory", "m"});
  raw.Send(req::JoinRandom{20});
  raw.HearUntil(  // actor 2
      [](const auto& h) {
        return std::any_of(h.begin(), h.end(), [](const RoomEvent& e) { return std::holds_alternative<evt::JoinedRoom>(e); });
      },
      10000);
  int64_t before = server_.Counters().refused;
  raw.Send(req::SetMaster{2});
  raw.Send(req::Instantiate{1001, "Mplayer_ragdol", {}, {1, 0, 0, 0}, 0, false, {}});  // anna's id range
  raw.Send(req::Instantiate{2001, "New_multiplayerAi", {}, {1, 0, 0, 0}, 0, true, {}});  // a room object
  raw.Send(req::Rpc{5555, "DamageRpc", RpcTarget::All, 0, {}});                         // no such view
  raw.Send(req::Rpc{7, "quickstartGame", RpcTarget::Player, 9, {}});                    // no such player
  raw.HearUntil([&](const auto&) { return server_.Counters().refused - before >= 5; }, 10000);
  EXPECT_EQ(server_.Counters().refused - before, 5);
  ASSERT_TRUE(Until({a.get()}, [&] { return a->Heard("entered mallory"); }));
  EXPECT_EQ(a->client.MasterActor(), 1);
  EXPECT_EQ(a->client.NetworkObjectCount(), 0u);
  EXPECT_TRUE(a->calls.empty());
  EXPECT_EQ(server_.Rooms().at(0).masterActor, 1);
}

TEST_F(OverTheNetwork, AMalformedPacketFromTheServerIsCountedAndEndsTheConnect) {
  // A fake server that greets with garbage first.
  ScriptedEnetService fake({{std::vector<uint8_t>{'I', 'Q', wire::kVersion, 0, 5, 0, 0, 0}, std::vector<uint8_t>(64, 0xee),
                             wire::Encode(RoomEvent{evt::Welcome{}})}});
  Peer p(fake.Factory());
  p.client.Connect("2.0");
  int64_t before = EnetTransport::MalformedCount();
  ASSERT_TRUE(Until({&p}, [&] {
    fake.Serve();
    return p.Heard("connect failed");
  }));
  EXPECT_FALSE(p.client.OnMasterServer());
  EXPECT_EQ(EnetTransport::MalformedCount() - before, 1);  // nothing after the first is read
  EXPECT_TRUE(log_.Contains("rooms: the service sent a packet that cannot be read; leaving it"));
}

TEST(HostPort, OnlyHostColonPortIsTaken) {
  struct Case {
    const char* text;
    bool ok;
    uint16_t port;
  } cases[] = {{"127.0.0.1:5055", true, 5055}, {"localhost:1", true, 1}, {"host", false, 0},
               {":5055", false, 0},            {"h:0", false, 0},        {"h:65536", false, 0},
               {"h:12x", false, 0},            {"h:", false, 0}};
  for (const Case& c : cases) {
    std::string host;
    uint16_t port = 0;
    EXPECT_EQ(ParseHostPort(c.text, host, port), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(port, c.port) << c.text;
    }
  }
}

}  // namespace
}  // namespace roomstest

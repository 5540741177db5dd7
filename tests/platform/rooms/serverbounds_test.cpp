// What the whole service may cost, whatever the number of peers and rooms: joins paid
// for by the joiner, bytes waiting for a slow reader, connections from one address, the
// state of every room together, actor numbers, and the service's log.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/core/core.h"
#include "platform/rooms/embeddedrooms.h"
#include "platform/rooms/enettransport.h"
#include "platform/rooms/networktransform.h"
#include "platform/rooms/roomsserver.h"
#include "platform/rooms/wire.h"
#include "tests/platform/rooms/framewait.h"
#include "tests/platform/rooms/rawpeer.h"
#include "tests/platform/rooms/roompeer.h"

using namespace engine;

namespace roomstest {
namespace {

Quaternion Identity() { return {1, 0, 0, 0}; }

// The host driven request by request, with every send and log line kept.
class Bounds : public ::testing::Test {
 protected:
  Bounds() { Debug::SetQuiet(true); }
  RoomsHost& Host(const RoomsLimits& limits = {}) {
    host_ = std::make_unique<RoomsHost>([this](PeerId p, const RoomEvent& e) { sent_.push_back({p, e}); },
                                        [this](const std::string& line) { notes_.push_back(line); });
    host_->SetLimits(limits);
    return *host_;
  }
  void Greet(PeerId p, const std::string& nick) {
    host_->PeerConnected(p);
    host_->Handle(p, req::Hello{"2.0", nick, ""});
  }
  template <class E>
  size_t SentTo(PeerId p) const {
    size_t n = 0;
    for (const auto& [to, e] : sent_) n += to == p && std::holds_alternative<E>(e) ? 1 : 0;
    return n;
  }
  size_t BytesTo(PeerId p) const {
    size_t n = 0;
    for (const auto& [to, e] : sent_) n += to == p ? wire::Encode(e).size() : 0;
    return n;
  }
  int32_t LastActorOf(PeerId p) const {
    int32_t actor = 0;
    for (const auto& [to, e] : sent_)
      if (const auto* j = std::get_if<evt::JoinedRoom>(&e); j && to == p) actor = j->localActor;
    return actor;
  }

  LogCapture log_;
  std::vector<std::pair<PeerId, RoomEvent>> sent_;
  std::vector<std::string> notes_;
  std::unique_ptr<RoomsHost> host_;
};

TEST_F(Bounds, AJoinerPaysForTheRoomItIsSentAndCannotRejoinFasterThanItPays) {
  RoomsHost& host = Host();
  // Eight members fill a room to its caps of objects and buffered calls.
  const RpcArgs big{std::vector<int32_t>(60, 7)};
  for (PeerId p = 1; p <= 8; ++p) {
    Greet(p, "filler");
    if (p == 1) host.Handle(p, req::CreateRoom{"r", 20, false, true});
    else host.Handle(p, req::JoinRandom{20});
    for (int i = 1; i <= 64; ++i) {
      host.Handle(p, req::Instantiate{static_cast<int32_t>(p) * kViewsPerActor + i, "Mplayer_ragdol", {}, Identity(), 0,
                                      false, big});
      host.Handle(p, req::Rpc{7, "m" + std::to_string(p * 100 + i), RpcTarget::OthersBuffered, 0, {int32_t{i}}});
      host.Tick(0.05);
    }
  }
  const HostedRoomInfo full = *host.FindRoom("r");
  ASSERT_GT(full.objectBytes + full.bufferedBytes, 100u * 1024u);
  const double replay = static_cast<double>(full.objectBytes + full.bufferedBytes);

  // Two hundred joins and leaves in one go: each join would send the whole room again.
  Greet(99, "mallory");
  for (int i = 0; i < 200; ++i) {
    host.Handle(99, req::JoinRandom{20});
    host.Handle(99, req::LeaveRoom{});
  }
  const size_t joins = SentTo<evt::JoinedRoom>(99);
  EXPECT_GE(joins, 1u);
  EXPECT_LE(static_cast<double>(joins), RoomsLimits{}.joinBurstBytes / replay + 1.0);
  EXPECT_LE(static_cast<double>(BytesTo(99)), RoomsLimits{}.joinBurstBytes + 2.0 * replay);
  EXPECT_EQ(SentTo<evt::JoinRandomFailed>(99), 200u - joins);
  // Paid off at the join rate, it joins again.
  host.Tick(RoomsLimits{}.joinBurstBytes / RoomsLimits{}.joinBytesPerSecond);
  host.Handle(99, req::JoinRandom{20});
  EXPECT_EQ(SentTo<evt::JoinedRoom>(99), joins + 1);
}

TEST_F(Bounds, ActorNumbersStayInRangeTakingTheLowestOneNothingInTheRoomCarries) {
  RoomsLimits limits;
  limits.maxActor = 3;
  RoomsHost& host = Host(limits);
  Greet(1, "anna");
  host.Handle(1, req::CreateRoom{"r", 20, false, false});  // left-behind objects stay
  Greet(2, "ben");
  host.Handle(2, req::JoinRandom{20});
  Greet(3, "cleo");
  host.Handle(3, req::JoinRandom{20});
  ASSERT_EQ(LastActorOf(3), 3);
  // Cleo leaves and comes back: 4 would pass the largest number, so hers is reused.
  host.Handle(3, req::LeaveRoom{});
  host.Handle(3, req::JoinRandom{20});
  EXPECT_EQ(LastActorOf(3), 3);
  // Ben leaves his body behind: number 2 is still carried by it, and nothing is free.
  host.Handle(2, req::Instantiate{2001, "Mplayer_ragdol", {}, Identity(), 0, false, {}});
  host.Handle(2, req::LeaveRoom{});
  Greet(4, "dan");
  host.Handle(4, req::JoinRandom{20});
  EXPECT_EQ(SentTo<evt::JoinedRoom>(4), 0u);
  EXPECT_EQ(SentTo<evt::JoinRandomFailed>(4), 1u);
  EXPECT_EQ(host.FindRoom("r")->players, 2u);
  // Once the master has cleared it, the number is free again.
  host.Handle(1, req::Destroy{2001});
  host.Handle(4, req::JoinRandom{20});
  EXPECT_EQ(LastActorOf(4), 2);
  for (const auto& [to, e] : sent_)
    if (const auto* j = std::get_if<evt::JoinedRoom>(&e)) {
      EXPECT_LE(j->localActor, limits.maxActor);
    }
}

TEST_F(Bounds, PastTheStateBudgetObjectsAndBufferedCallsAreRefusedInEveryRoom) {
  RoomsLimits limits;
  limits.maxStateBytes = kRoomStateBytes + kMaxObjectBytesPerRoom + kMaxBufferedBytes + 16 * 1024;
  RoomsHost& host = Host(limits);
  const RpcArgs big{std::vector<int32_t>(200, 7), std::vector<int32_t>(200, 8)};
  // Two rooms; each member makes what its room's caps allow, a second apart.
  for (PeerId p = 1; p <= 2; ++p) {
    Greet(p, "p");
    host.Handle(p, req::CreateRoom{"r" + std::to_string(p), 20, false, true});
  }
  ASSERT_EQ(host.Rooms().size(), 2u);
  for (PeerId p = 1; p <= 2; ++p) {
    for (int i = 1; i <= 64; ++i) {
      host.Handle(p, req::Instantiate{kViewsPerActor + i, "Mplayer_ragdol", {}, Identity(), 0, false, big});
      host.Handle(p, req::Rpc{7, "m" + std::to_string(i), RpcTarget::OthersBuffered, 0, big});
      host.Tick(1.0);
    }
  }
  EXPECT_LE(host.StateBytes(), limits.maxStateBytes);
  const HostedRoomInfo first = *host.FindRoom("r1"), second = *host.FindRoom("r2");
  EXPECT_GT(first.objectBytes, kMaxObjectBytesPerRoom / 2);  // the first room grew near its caps
  EXPECT_LT(second.objectBytes + second.bufferedBytes, 40u * 1024u);  // the second met the budget
  EXPECT_EQ(host.StateBytes(), 2 * kRoomStateBytes + first.objectBytes + first.bufferedBytes + second.objectBytes +
                                   second.bufferedBytes);
  // What leaves gives its share back.
  host.Handle(1, req::LeaveRoom{});
  EXPECT_EQ(host.StateBytes(), kRoomStateBytes + second.objectBytes + second.bufferedBytes);
}

TEST_F(Bounds, TheLogHoldsItsLimitOverAllPeersAndTellsWhatItHeldBack) {
  RoomsHost& host = Host();
  const int peers = 200;
  for (PeerId p = 1; p <= peers; ++p) {
    Greet(p, "p");
    host.Handle(p, req::SetMaster{9});  // refused: outside a room
    host.Handle(p, req::LeaveRoom{});   // refused: outside a room
  }
  const size_t limit = static_cast<size_t>(RoomsLimits{}.linesPerSecond);
  EXPECT_EQ(notes_.size(), limit);
  host.Tick(1.0);
  ASSERT_EQ(notes_.size(), limit + 1);
  EXPECT_EQ(notes_.back(), "rooms: " + std::to_string(2 * peers - static_cast<int>(limit)) + " more lines held back");
  // The next second writes again.
  host.Handle(1, req::LeaveRoom{});
  EXPECT_EQ(notes_.size(), limit + 2);
}

TEST_F(Bounds, NamesAPeerSendsReachTheLogCleaned) {
  RoomsHost& host = Host();
  Greet(1, "anna");
  host.Handle(1, req::CreateRoom{"r", 20, false, true});
  host.Handle(1, req::Rpc{5555, "Hit\nrooms: forged line\x1b[2J", RpcTarget::All, 0, {}});
  host.Handle(1, req::Instantiate{1001, "\x1b]0;title\x07" + std::string(300, 'x'), {}, Identity(), 0, false, {}});
  ASSERT_EQ(notes_.size(), 2u);
  for (const std::string& line : notes_) EXPECT_EQ(line.find_first_of("\n\r\x1b\x07"), std::string::npos) << line;
  EXPECT_NE(notes_[0].find("a remote call on an unknown view"), std::string::npos) << notes_[0];
  EXPECT_NE(notes_[0].find("Hit"), std::string::npos) << notes_[0];
}

TEST_F(Bounds, AMemberThatNeverReadsIsDroppedOnceTooMuchWaitsForIt) {
  // The host on its own, delivering at every tick: only what waits in its outbox counts.
  RoomsLimits limits;
  limits.maxWaitingBytes = 16 * 1024;
  std::vector<PeerId> dropped;
  RoomsHost host([](PeerId, std::vector<RoomEvent>&&, size_t) {}, [this](const std::string& l) { notes_.push_back(l); },
                 0.1);
  host.SetLimits(limits);
  size_t slow = 0;  // bytes the transport holds for peer 3, which never reads them
  host.Attach([&](PeerId p) { return p == 3 ? slow : size_t{0}; }, [&](PeerId p) { dropped.push_back(p); });
  for (PeerId p = 1; p <= 3; ++p) {
    host.PeerConnected(p);
    host.Handle(p, req::Hello{"2.0", "p", ""});
    if (p == 1) host.Handle(p, req::CreateRoom{"r", 20, false, true});
    else host.Handle(p, req::JoinRandom{20});
  }
  double now = 0.0;
  for (int i = 0; i < 100 && dropped.empty(); ++i) {
    host.Handle(1, req::Rpc{7, "Talk", RpcTarget::Others, 0, {std::string(200, 'x')}});
    now += 0.1;
    host.Tick(0.1);
    host.DeliverAll(now);
    slow += 1000;  // what ENet could not hand over
  }
  ASSERT_EQ(dropped, std::vector<PeerId>{3});
  EXPECT_EQ(host.FindRoom("r")->players, 2u);
  EXPECT_NE(std::find(notes_.begin(), notes_.end(), "rooms: dropped peer 3: more than 16 KB waiting for it"), notes_.end());
}

TEST_F(Bounds, MembersDroppedWhileAPlaceIsRelayedLeaveTheRoomSafely) {
  // Each event goes out alone, so a place is handed to every member as it comes. Both
  // members' transports are full: the first is dropped as the place reaches it, and its
  // leave drops the sender, which empties the room while the host walks its members.
  RoomsLimits limits;
  limits.maxWaitingBytes = 16 * 1024;
  RoomsHost& host = Host(limits);
  size_t slow = 0;  // bytes each transport holds that its peer has not read
  std::vector<PeerId> dropped;
  host.Attach([&](PeerId) { return slow; }, [&](PeerId p) { dropped.push_back(p); });
  Greet(1, "p1");
  host.Handle(1, req::CreateRoom{"r", 20, false, true});
  Greet(2, "p2");
  host.Handle(2, req::JoinRandom{20});
  host.Handle(2, req::Instantiate{2 * kViewsPerActor + 1, "Mplayer_ragdol", {}, Identity(), 0, false, {}});
  slow = limits.maxWaitingBytes + 1;
  host.Handle(2, req::Rpc{2 * kViewsPerActor + 1, NetworkTransform::kCall, RpcTarget::Others, 0,
                          {Vector3{1.0f, 0.0f, 0.0f}, Vector3{0.0f}}});
  EXPECT_EQ(dropped, (std::vector<PeerId>{1, 2}));
  EXPECT_FALSE(host.FindRoom("r"));
  EXPECT_EQ(host.StateBytes(), 0u);
}

// The same service embedded in the process, or behind a rooms server on loopback.
enum class Route { Embedded, Network };

struct RawMember {
  std::unique_ptr<RoomsTransport> link;
  std::vector<RoomEvent> heard;
  bool lost = false;
  void Send(const RoomRequest& r) { link->Send(r); }
  void Poll(double now) {
    Inbound in;
    link->Poll(now, in);
    lost = lost || in.lost;
    for (RoomEvent& e : in.events) heard.push_back(std::move(e));
  }
};

class Service : public ::testing::TestWithParam<Route> {
 public:
  Service() : server_([this](const std::string& line) { Note(line); }) { Debug::SetQuiet(true); }
  ~Service() override {
    peers_.clear();
    server_.Stop();
  }
  void Start(const RoomsLimits& limits) {
    if (GetParam() == Route::Network) {
      server_.SetLimits(limits);
      ASSERT_TRUE(server_.Listen(0, true));
      server_.RunInBackground();
      const uint16_t port = server_.Port();
      factory_ = [port] { return std::make_unique<EnetTransport>("127.0.0.1", port); };
    } else {
      rooms_->Host().SetLimits(limits);
      factory_ = [rooms = rooms_] { return rooms->Connect(); };
    }
  }
  std::vector<HostedRoomInfo> Rooms() { return GetParam() == Route::Network ? server_.Rooms() : rooms_->Host().Rooms(); }
  void Note(const std::string& line) {
    std::lock_guard lock(mutex_);
    notes_.push_back(line);
  }
  bool Noted(const std::string& line) {
    if (GetParam() == Route::Embedded) return log_.Contains(line);
    std::lock_guard lock(mutex_);
    return std::find(notes_.begin(), notes_.end(), line) != notes_.end();
  }
  Peer& Add(const std::string& nick) {
    peers_.push_back(std::make_unique<Peer>(factory_));
    peers_.back()->client.SetNickName(nick);
    return *peers_.back();
  }
  void Frame() {
    clock_ += 0.02;
    for (auto& p : peers_) p->client.Pump(clock_);
    for (RawMember* m : pumped_) m->Poll(clock_);
    if (GetParam() == Route::Network) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  bool Until(const std::function<bool()>& done, int frames = 1500) {
    return FramesUntil([this] { Frame(); }, done, frames, GetParam() == Route::Network);
  }
  void Enter(Peer& p, const std::string& room) {
    p.client.Connect("2.0");
    ASSERT_TRUE(Until([&] { return p.client.OnMasterServer(); }));
    p.client.JoinRandomRoom(20);
    ASSERT_TRUE(Until([&] { return p.client.InRoom() || p.Heard("random failed"); }));
    if (!p.client.InRoom()) p.client.CreateRoom(room, {20, true});
    ASSERT_TRUE(Until([&] { return p.client.InRoom() || !p.client.OnMasterServer(); }));
  }

  LogCapture log_;
  std::mutex mutex_;
  std::vector<std::string> notes_;
  std::shared_ptr<EmbeddedRooms> rooms_ = std::make_shared<EmbeddedRooms>();
  RoomsServer server_;
  TransportFactory factory_;
  std::vector<std::unique_ptr<Peer>> peers_;
  std::vector<RawMember*> pumped_;
  double clock_ = 0.0;
};

TEST_P(Service, ASlowReaderIsDroppedWithTheReasonWhileTheOthersPlayOn) {
  RoomsLimits limits;
  limits.maxWaitingBytes = 32 * 1024;
  Start(limits);
  Peer& anna = Add("anna");
  Enter(anna, "anna_11");
  // A member that joins and then never reads what it is sent.
  RawMember slow;
  slow.link = factory_();
  slow.Send(req::Hello{"2.0", "slow", "s"});
  slow.Send(req::JoinRandom{20});
  pumped_.push_back(&slow);
  ASSERT_TRUE(Until([&] { return anna.Heard("entered slow"); }));
  pumped_.clear();
  // Anna talks within her budget: a few KB a second, for a few seconds.
  for (int i = 0; i < 400 && !anna.Heard("gone slow"); ++i) {
    if (i % 5 == 0) anna.client.Rpc(7, "Talk", RpcTarget::Others, {std::string(250, 'x'), std::string(250, 'y')});
    Frame();
  }
  EXPECT_TRUE(Until([&] { return anna.Heard("gone slow"); }));
  EXPECT_TRUE(Noted("rooms: dropped peer 2: more than 32 KB waiting for it"));
  EXPECT_TRUE(anna.client.InRoom());
  ASSERT_EQ(Rooms().size(), 1u);
  EXPECT_EQ(Rooms()[0].players, 1u);
  if (GetParam() == Route::Embedded) {
    // Its next look finds the link lost.
    slow.Poll(clock_);
    EXPECT_TRUE(slow.lost);
  }
}

TEST_P(Service, PastTheStateBudgetNewRoomsAreRefusedUntilOneCloses) {
  RoomsLimits limits;
  const size_t room = kRoomStateBytes + kMaxObjectBytesPerRoom + kMaxBufferedBytes;
  limits.maxStateBytes = 2 * kRoomStateBytes + room - 1;  // two empty rooms, not a third
  Start(limits);
  Peer& a = Add("anna");
  Peer& b = Add("ben");
  Peer& c = Add("cleo");
  Enter(a, "a_11");
  // Ben's world is another, so he makes a room of his own.
  b.client.Connect("2.0");
  ASSERT_TRUE(Until([&] { return b.client.OnMasterServer(); }));
  b.client.CreateRoom("b_22", {50, true});
  ASSERT_TRUE(Until([&] { return b.client.InRoom(); }));
  c.client.Connect("2.0");
  ASSERT_TRUE(Until([&] { return c.client.OnMasterServer(); }));
  c.client.CreateRoom("c_33", {100, true});
  ASSERT_TRUE(Until([&] { return c.Heard("create failed: the service is full; try again later"); }));
  EXPECT_FALSE(c.client.InRoom());
  EXPECT_EQ(Rooms().size(), 2u);
  // Ben's room closes: a room fits again.
  b.client.LeaveRoom(false);
  ASSERT_TRUE(Until([&] { return Rooms().size() == 1u; }));
  c.client.CreateRoom("c_33", {100, true});
  EXPECT_TRUE(Until([&] { return c.client.InRoom(); }));
}

INSTANTIATE_TEST_SUITE_P(EmbeddedAndNetwork, Service, ::testing::Values(Route::Embedded, Route::Network),
                         [](const auto& info) { return info.param == Route::Embedded ? "Embedded" : "Network"; });

TEST(PerAddress, OneAddressHoldsNoMoreConnectionsThanItsShare) {
  Debug::SetQuiet(true);
  RoomsServer server;
  server.SetPerAddress(3);
  ASSERT_TRUE(server.Listen(0, true));
  server.RunInBackground();
  std::vector<std::unique_ptr<RawPeer>> links;
  for (int i = 0; i < 4; ++i) links.push_back(std::make_unique<RawPeer>(server.Port()));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(links[i]->Up(5000)) << i;
  EXPECT_FALSE(links[3]->Up(1500));
  EXPECT_EQ(server.Connections(), 3u);
  server.Stop();
}

}  // namespace
}  // namespace roomstest

// What a crowd costs the service as a whole: the bytes waiting for all its peers, and
// what the connections of one address share, kept when they reconnect. Also the edges
// where a peer is gone but something of it is left: a buffered call of a member who
// left, a request of a peer already dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/rooms/embeddedrooms.h"
#include "platform/rooms/roomshost.h"
#include "platform/rooms/wire.h"

using namespace engine;

namespace roomstest {
namespace {

Quaternion Still() { return {1, 0, 0, 0}; }

// The host on a clock of the test's own, its transport played by the test: what it
// holds for each peer is set by hand, and every drop and event is kept.
class Crowd : public ::testing::Test {
 protected:
  Crowd() { Debug::SetQuiet(true); }
  // `interval` > 0: deliveries on the host's ticks (Deliveries); the transport takes
  // on each delivery's bytes, and holds them until the peer's next tick, a tick longer
  // for one of `late_`, for good for one of `slow_`.
  RoomsHost& Host(const RoomsLimits& limits = {}, double interval = 0.0) {
    auto note = [this](const std::string& line) { notes_.push_back(line); };
    if (interval > 0.0) {
      host_ = std::make_unique<RoomsHost>(
          [this](PeerId p, std::vector<RoomEvent>&& events, size_t bytes) {
            held_[p] += bytes;
            last_[p] = bytes;
            for (RoomEvent& e : events) sent_.push_back({p, std::move(e)});
          },
          note, interval);
    } else {
      host_ = std::make_unique<RoomsHost>([this](PeerId p, const RoomEvent& e) { sent_.push_back({p, e}); }, note);
    }
    host_->SetLimits(limits);
    host_->Attach(
        [this](PeerId p) { return held_.count(p) ? held_[p] : size_t{0}; },
        [this](PeerId p) {
          dropped_.push_back(p);
          held_.erase(p);  // a dropped link hands back what it held
        },
        [this] {
          size_t all = 0;
          for (auto& [p, bytes] : held_) all += bytes;
          return all;
        });
    return *host_;
  }
  void Greet(PeerId p, SourceAddress from = 0) {
    host_->PeerConnected(p, from);
    host_->Handle(p, req::Hello{"2.0", "p" + std::to_string(p), ""});
  }
  // Greets and enters room `name` of `size` places (made by the first one in; a join
  // finds it by its size).
  void Enter(PeerId p, SourceAddress from = 0, const std::string& name = "r", int32_t size = 20) {
    Greet(p, from);
    if (host_->FindRoom(name)) host_->Handle(p, req::JoinRandom{size});
    else host_->Handle(p, req::CreateRoom{name, size, false, false});
  }
  // One tick's deliveries: first each peer that keeps up has taken its last one, a
  // late one the one before.
  void Deliveries() {
    for (auto& [p, bytes] : held_)
      if (!slow_.count(p)) bytes = late_.count(p) ? last_[p] : 0;
    ++tick_;
    host_->DeliverAll((static_cast<double>(tick_) + 0.95) * kSendInterval);
  }
  template <class E>
  size_t Sent() const {
    size_t n = 0;
    for (const auto& [to, e] : sent_) n += std::holds_alternative<E>(e) ? 1 : 0;
    return n;
  }
  // A call of `from` to `target` (`to`: the player) is heard by `heard` peers, and
  // refused by the host when it is heard by none.
  void CallHeardBy(PeerId from, RpcTarget target, int32_t to, size_t heard) {
    const int64_t refused = host_->Counters().refused;
    const size_t before = Sent<evt::Rpc>();
    host_->Handle(from, req::Rpc{7, "ShootNowRpc", target, to, {int32_t{1}}});
    Deliveries();
    EXPECT_EQ(host_->Counters().refused, refused + (heard == 0 ? 1 : 0));
    EXPECT_EQ(Sent<evt::Rpc>(), before + heard);
  }
  template <class E>
  size_t SentTo(PeerId p) const {
    size_t n = 0;
    for (const auto& [to, e] : sent_) n += to == p && std::holds_alternative<E>(e) ? 1 : 0;
    return n;
  }
  bool Noted(const std::string& part) const {
    return std::any_of(notes_.begin(), notes_.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  std::unique_ptr<RoomsHost> host_;
  std::vector<std::pair<PeerId, RoomEvent>> sent_;
  std::vector<std::string> notes_;
  std::map<PeerId, size_t> held_;  // what the transport holds for each peer
  std::set<PeerId> slow_;          // peers that take nothing the transport holds
  std::set<PeerId> late_;          // peers that take each delivery a tick late
  std::map<PeerId, size_t> last_;  // the bytes of each peer's latest delivery
  std::vector<PeerId> dropped_;
  int64_t tick_ = 0;
};

TEST_F(Crowd, PastTheBudgetOverAllPeersTheOneWithTheMostWaitingIsDropped) {
  RoomsLimits limits;
  limits.maxTotalWaitingBytes = 1024 * 1024;
  RoomsHost& host = Host(limits);
  for (PeerId p = 1; p <= 4; ++p) Enter(p);
  // Each slow reader is under its own limit of 768 KB; together they pass 1 MB.
  held_ = {{2, 300 * 1024}, {3, 500 * 1024}, {4, 400 * 1024}};
  host.Handle(1, req::Rpc{7, "Talk", RpcTarget::Player, 2, {std::string(100, 'x')}});
  EXPECT_EQ(dropped_, std::vector<PeerId>{3});
  EXPECT_TRUE(Noted("rooms: dropped peer 3: the most waiting for it (500 KB) when all peers had more than 1 MB waiting"));
  EXPECT_EQ(host.FindRoom("r")->players, 3u);
  EXPECT_LE(host.TotalWaiting(), limits.maxTotalWaitingBytes);
  // Under the budget again, the others stay however long they read slowly.
  host.Handle(1, req::Rpc{7, "Talk", RpcTarget::Player, 4, {std::string(100, 'x')}});
  EXPECT_EQ(dropped_, std::vector<PeerId>{3});
}

TEST_F(Crowd, NearTheBudgetOverAllPeersCallsToManyWaitAndCallsToOneGo) {
  RoomsLimits limits;
  limits.maxTotalWaitingBytes = 1024 * 1024;
  RoomsHost& host = Host(limits);
  for (PeerId p = 1; p <= 3; ++p) Enter(p);
  held_ = {{2, 400 * 1024}, {3, 400 * 1024}};  // past three quarters of the budget
  host.Tick(0.1);                               // where the host takes stock
  const size_t before = SentTo<evt::Rpc>(2);
  struct Case {
    const char* what;
    RpcTarget target;
    bool refused;
  } cases[] = {
      {"to the others", RpcTarget::Others, true},
      {"to all", RpcTarget::All, true},
      {"to the others, kept for joiners", RpcTarget::OthersBuffered, true},
      {"to one player", RpcTarget::Player, false},
      {"to the master", RpcTarget::MasterClient, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int64_t refused = host.Counters().refused;
    host.Handle(3, req::Rpc{7, "Talk", c.target, 2, {int32_t{1}}});
    EXPECT_EQ(host.Counters().refused, refused + (c.refused ? 1 : 0));
  }
  EXPECT_TRUE(Noted("a call to many while the service holds much for its readers"));
  EXPECT_EQ(SentTo<evt::Rpc>(2), before + 1);  // the call to player 2 alone
  EXPECT_TRUE(dropped_.empty());
  // Once the readers have caught up, the talk goes on.
  held_ = {{2, 100 * 1024}, {3, 100 * 1024}};
  host.Tick(0.1);
  host.Handle(3, req::Rpc{7, "Talk", RpcTarget::Others, 0, {int32_t{1}}});
  EXPECT_EQ(SentTo<evt::Rpc>(2), before + 2);
}

TEST_F(Crowd, SlowReadersInRoomsOfTheirOwnStillTheirRoomsAndNotOneThatKeepsUp) {
  RoomsLimits limits;
  limits.maxTotalWaitingBytes = 1024 * 1024;
  RoomsHost& host = Host(limits, kSendInterval);
  // A room whose four members read promptly, master 1; beside it three rooms from
  // addresses of their own, each a talker (its master) and three slow readers.
  for (PeerId p = 1; p <= 4; ++p) Enter(p, 0x0100007f, "honest", 20);
  for (PeerId r = 0; r < 3; ++r)
    for (PeerId p = 10 + 4 * r; p < 14 + 4 * r; ++p) {
      Enter(p, 0x0200007f + (r << 24), "slow" + std::to_string(r), static_cast<int32_t>(10 + r));
      if (p != 10 + 4 * r) slow_.insert(p);
    }
  Deliveries();
  // Each reader has not taken 90 KB: 810 KB, past three quarters of the budget (not past
  // seven eighths), each far under its own 768 KB.
  for (PeerId p : slow_) held_[p] += 90 * 1024;
  host.Tick(kSendInterval);
  ASSERT_GT(host.Backlog(), limits.maxTotalWaitingBytes / 4 * 3);
  ASSERT_LT(host.TotalWaiting(), limits.maxTotalWaitingBytes / 8 * 7);
  struct Case {
    const char* what;
    PeerId from;
    RpcTarget target;
    int32_t to;
    size_t heard;  // 0: refused
  } cases[] = {
      {"the honest master to all", 1, RpcTarget::All, 0, 4},
      {"the honest master to the others", 1, RpcTarget::Others, 0, 3},
      {"the honest master to the others, kept for joiners", 1, RpcTarget::OthersBuffered, 0, 3},
      {"an honest member to the others", 3, RpcTarget::Others, 0, 3},
      {"an honest member to all", 3, RpcTarget::All, 0, 4},
      {"a talker to its slow readers", 10, RpcTarget::Others, 0, 0},
      {"a talker to all", 14, RpcTarget::All, 0, 0},
      {"a talker's call kept for joiners", 18, RpcTarget::OthersBuffered, 0, 0},
      {"a talker to one slow reader", 10, RpcTarget::Player, 2, 1},
      {"a slow reader to its master", 11, RpcTarget::MasterClient, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CallHeardBy(c.from, c.target, c.to, c.heard);
  }
  EXPECT_TRUE(dropped_.empty());
  EXPECT_LE(host.TotalWaiting(), limits.maxTotalWaitingBytes);
  // Past the budget the reader that holds the most is dropped, and the honest room talks on.
  held_[11] += 300 * 1024;
  host.Handle(1, req::Rpc{7, "DeathCheck_RPC", RpcTarget::Others, 0, {}});
  EXPECT_EQ(dropped_, std::vector<PeerId>{11});
  EXPECT_LE(host.TotalWaiting(), limits.maxTotalWaitingBytes);
  EXPECT_EQ(host.FindRoom("honest")->players, 4u);
  const size_t heard = Sent<evt::Rpc>();
  Deliveries();
  EXPECT_EQ(Sent<evt::Rpc>(), heard + 3);
}

TEST_F(Crowd, PastTwelveMegabytesNotTakenACallToManyWaitsOnlyWhenAReceiverHasABacklog) {
  // The service's own budget, on its ticks. A room whose three members read promptly; two
  // rooms of a talker and readers that take nothing; a pair where only the one that
  // takes nothing is slow.
  RoomsHost& host = Host({}, kSendInterval);
  for (PeerId p = 1; p <= 3; ++p) Enter(p, 0, "honest", 20);
  for (PeerId p = 10; p < 29; ++p) {
    Enter(p, 0, p < 20 ? "slow0" : "slow1", p < 20 ? 10 : 11);
    if (p != 10 && p != 20) slow_.insert(p);
  }
  Enter(30, 0, "pair", 2);
  Enter(31, 0, "pair", 2);
  slow_.insert(31);
  Deliveries();
  const size_t line = 12 * 1024 * 1024;
  // What the readers have not taken, as the host counts it at its next tick: each far
  // under its own 768 KB, all of it far under the 14 MB where holding much is enough.
  auto notTaken = [&](size_t backlog) {
    host.Tick(kSendInterval);
    held_[11] = held_[11] + backlog - host.Backlog();
    host.Tick(kSendInterval);
    ASSERT_EQ(host.Backlog(), backlog);
    ASSERT_LT(host.TotalWaiting(), RoomsLimits{}.maxTotalWaitingBytes / 8 * 7);
  };
  for (PeerId p : slow_) held_[p] += line / slow_.size();
  struct Case {
    const char* what;
    PeerId from;
    RpcTarget target;
    int32_t to;
    size_t heard, heardPast;  // at the line and past it; 0: refused
  } cases[] = {
      {"the honest master to the others", 1, RpcTarget::Others, 0, 2, 2},
      {"an honest member to all", 3, RpcTarget::All, 0, 3, 3},
      {"a talker to its readers", 10, RpcTarget::Others, 0, 9, 0},
      {"a talker to all", 20, RpcTarget::All, 0, 9, 0},
      {"a talker to one reader", 10, RpcTarget::Player, 2, 1, 1},
      {"the slow one of a pair to the other", 31, RpcTarget::Others, 0, 1, 1},
      {"the slow one of a pair to both", 31, RpcTarget::All, 0, 2, 0},
  };
  for (const bool past : {false, true}) {
    SCOPED_TRACE(past ? "past the line" : "at the line");
    notTaken(line + (past ? 1024 : 0));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      CallHeardBy(c.from, c.target, c.to, past ? c.heardPast : c.heard);
    }
  }
  EXPECT_TRUE(dropped_.empty());
}

TEST_F(Crowd, WhatWaitsForItsTicksDeliveryOrIsOnItsWayIsNoBacklog) {
  // No slow reader: twenty members each take their delivery by their next tick, five
  // of them a tick later; beside them a quiet room of two. Between ticks the transport
  // holds the latest deliveries and the host the calls for the next.
  RoomsLimits limits;
  limits.maxTotalWaitingBytes = 1024 * 1024;
  RoomsHost& host = Host(limits, kSendInterval);
  for (PeerId p = 1; p <= 20; ++p) Enter(p);
  for (PeerId p = 30; p <= 31; ++p) Enter(p, 0, "quiet", 10);
  late_ = {1, 2, 3, 4, 5};
  Deliveries();
  const RpcArgs words{std::vector<int32_t>(250, 1 << 20)};
  const size_t wire = wire::Encode(RoomEvent{evt::Rpc{7, 1, "showFire", words}}).size();
  // Calls a tick to hold 13/16 of the budget: this tick's waiting in the host, the last
  // tick's on their way (the late ones' share of the tick before too).
  const size_t calls = limits.maxTotalWaitingBytes / 16 * 13 / (19 * (2 * wire + wire / 4 + sizeof(RoomEvent)));
  size_t made = 0, most = 0;
  auto talk = [&](size_t n) {
    for (size_t i = 0; i < n; ++i, ++made)
      host.Handle(static_cast<PeerId>(made % 20 + 1), req::Rpc{7, "showFire", RpcTarget::Others, 0, words});
  };
  for (int tick = 0; tick < 4; ++tick) {
    talk(calls);
    host.Tick(kSendInterval / 2);  // the host takes stock halfway through the tick
    most = std::max(most, host.TotalWaiting());
    EXPECT_EQ(host.Backlog(), 0u);
    Deliveries();
  }
  EXPECT_GT(most, limits.maxTotalWaitingBytes / 4 * 3);
  EXPECT_EQ(host.Counters().refused, 0);
  EXPECT_EQ(Sent<evt::Rpc>(), 19 * made);
  // Talk on past 7/8 of the budget in a tick: the busy room waits for its deliveries to
  // go out, the quiet one talks on, and nobody is dropped.
  const size_t before = made;
  for (size_t i = 0; i < 2 * calls && host.Counters().refused == 0; ++i) talk(1);
  EXPECT_EQ(host.Counters().refused, 1);
  EXPECT_TRUE(Noted("a call to many while the service holds much for its readers"));
  const size_t heard = Sent<evt::Rpc>();
  host.Handle(30, req::Rpc{7, "SetTeams_RPC", RpcTarget::All, 0, {int32_t{1}}});
  host.Handle(31, req::Rpc{7, "RunRpc", RpcTarget::Others, 0, {int32_t{1}}});
  EXPECT_EQ(host.Counters().refused, 1);
  EXPECT_LE(host.TotalWaiting(), limits.maxTotalWaitingBytes);
  Deliveries();
  EXPECT_EQ(Sent<evt::Rpc>(), heard + 19 * (made - before - 1) + 3);
  EXPECT_TRUE(dropped_.empty());
}

TEST_F(Crowd, WhatWaitsInTheHostCountsAsTheMemoryItsEventsTake) {
  // Many small events weigh more than their bytes on the wire: the budget sees that.
  RoomsLimits limits;
  limits.maxWaitingBytes = 64 * 1024;
  RoomsHost host([](PeerId, std::vector<RoomEvent>&&, size_t) {}, [](const std::string&) {}, 0.1);
  host.SetLimits(limits);
  std::vector<PeerId> dropped;
  host.Attach([](PeerId) { return size_t{0}; }, [&](PeerId p) { dropped.push_back(p); });
  for (PeerId p = 1; p <= 2; ++p) {
    host.PeerConnected(p);
    host.Handle(p, req::Hello{"2.0", "p", ""});
    if (p == 1) host.Handle(p, req::CreateRoom{"r", 20, false, true});
    else host.Handle(p, req::JoinRandom{20});
  }
  // Small calls, never delivered (the clock stands still): far under 64 KB of wire bytes.
  const size_t wire = wire::Encode(RoomEvent{evt::Rpc{7, 1, "T", {}}}).size();
  const size_t calls = 64 * 1024 / (wire + sizeof(RoomEvent)) + 2;
  ASSERT_LT(calls * wire, limits.maxWaitingBytes / 2);
  for (size_t i = 0; i < calls && dropped.empty(); ++i) {
    host.Handle(1, req::Rpc{7, "T", RpcTarget::Others, 0, {}});
    host.Tick(0.5);  // the sender's budget refills; no delivery is due
  }
  EXPECT_EQ(dropped, std::vector<PeerId>{2});
}

// Joins into a room whose replay costs `replay` bytes, with budgets a few joins deep.
RoomsLimits JoinLimits(double replay) {
  RoomsLimits limits;
  limits.joinBurstBytes = 0.5 * replay;  // a fresh peer joins once, then owes
  limits.joinBytesPerSecond = replay / 100.0;
  limits.addressJoinBurstBytes = 3.5 * replay;  // an address: four joins
  limits.addressJoinBytesPerSecond = replay / 100.0;
  return limits;
}

TEST_F(Crowd, AnAddressKeepsItsJoinBudgetAcrossReconnects) {
  // A room of ten objects to send each joiner.
  const RpcArgs big{std::vector<int32_t>(500, 7)};
  const double replay =
      10.0 * static_cast<double>(wire::Encode(RoomEvent{evt::Instantiated{kViewsPerActor + 1, 1, 1, "Body", {}, Still(), 0, big}}).size());
  struct Case {
    const char* what;
    SourceAddress from;  // 0: no address, as in the embedded service
    size_t joins;        // of ten connections, each joining twice
  } cases[] = {
      {"from one address", 0x0100007f, 4},
      {"without an address, each connection has its own", 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RoomsHost& host = Host(JoinLimits(replay));
    sent_.clear();
    Enter(1, 0x0200007f);
    for (int i = 1; i <= 10; ++i)
      host.Handle(1, req::Instantiate{kViewsPerActor + i, "Body", {}, Still(), 0, false, big});
    ASSERT_EQ(static_cast<double>(host.FindRoom("r")->objectBytes), replay);
    size_t joins = 0;
    for (PeerId p = 10; p < 20; ++p) {
      Greet(p, c.from);
      for (int k = 0; k < 2; ++k) {
        host.Handle(p, req::JoinRandom{20});
        host.Handle(p, req::LeaveRoom{});
      }
      joins += SentTo<evt::JoinedRoom>(p);
      host.PeerGone(p);
      host.Tick(0.1);
    }
    EXPECT_EQ(joins, c.joins);
    if (c.from != 0) {
      EXPECT_TRUE(Noted("joins faster than one address may join"));
      // Another address has its own budget.
      Greet(30, 0x0300007f);
      host.Handle(30, req::JoinRandom{20});
      EXPECT_EQ(SentTo<evt::JoinedRoom>(30), 1u);
    }
  }
}

TEST_F(Crowd, AnAddressSharesItsBytesASecondOverItsConnections) {
  RoomsHost& host = Host();
  const RoomsLimits limits;
  // Each of 16 connections sends nearly its own burst at once: together past the address's.
  const auto each = static_cast<size_t>(kPeerBurstBytes) - 1024;
  const size_t fit = static_cast<size_t>(limits.addressBurstBytes) / each;
  ASSERT_LT(fit, 16u);
  for (PeerId p = 1; p <= 16; ++p) {
    Greet(p, 0x0100007f);
    host.Handle(p, req::SetNickName{"n"}, each);
  }
  EXPECT_EQ(host.Counters().refused, static_cast<int64_t>(16 - fit));
  EXPECT_TRUE(Noted("more bytes a second than one address may send"));
  // A connection from elsewhere is not held to it.
  const int64_t refused = host.Counters().refused;
  Greet(40, 0x0200007f);
  host.Handle(40, req::SetNickName{"n"}, each);
  EXPECT_EQ(host.Counters().refused, refused);
}

TEST_F(Crowd, AddressRecordsAreCappedAndForgottenOnceTheyWouldHaveRefilled) {
  RoomsLimits limits;
  limits.maxAddressesKept = 2;
  limits.addressBurstBytes = 64 * 1024;
  limits.addressBytesPerSecond = 8 * 1024;  // 60 KB spent takes 7.5 s to refill
  RoomsHost& host = Host(limits);
  // Four addresses spend and leave; only the last two of them are remembered.
  for (PeerId p = 1; p <= 4; ++p) {
    Greet(p, 0x0100007f + (p << 24));
    host.Handle(p, req::SetNickName{"n"}, 60 * 1024);
    host.PeerGone(p);
    host.Tick(0.01);
  }
  EXPECT_EQ(host.AddressesKept(), 2u);
  // The cap counts idle records only: a new address pushes out the oldest of them.
  Greet(9, 0x0900007f);
  EXPECT_EQ(host.AddressesKept(), 2u);
  // An idle record stays until it would be full again; a connected one stays.
  host.Tick(3.0);
  EXPECT_EQ(host.AddressesKept(), 2u);
  host.Tick(6.0);
  EXPECT_EQ(host.AddressesKept(), 1u);
}

TEST_F(Crowd, ANumberCarriedOnlyByALeftMembersBufferedCallIsNotHandedOut) {
  RoomsLimits limits;
  limits.maxActor = 3;
  RoomsHost& host = Host(limits);
  for (PeerId p = 1; p <= 3; ++p) Enter(p);  // clean-up off: what a member leaves stays
  host.Handle(2, req::Rpc{7, "Score", RpcTarget::OthersBuffered, 0, {int32_t{5}}});
  host.Handle(2, req::LeaveRoom{});
  // Number 2 is still the sender of a call every joiner hears: nothing is free.
  Greet(4);
  host.Handle(4, req::JoinRandom{20});
  EXPECT_EQ(SentTo<evt::JoinedRoom>(4), 0u);
  EXPECT_EQ(SentTo<evt::JoinRandomFailed>(4), 1u);
  EXPECT_EQ(host.FindRoom("r")->players, 2u);
}

TEST_F(Crowd, APeerDroppedInARoundIsNotHeardLaterInIt) {
  RoomsLimits limits;
  limits.maxWaitingBytes = 16 * 1024;
  RoomsHost& host = Host(limits);
  Enter(1);
  Enter(2);
  // Peer 1's call finds peer 2's link full: peer 2 is dropped with the call.
  held_[2] = limits.maxWaitingBytes;
  host.Handle(1, req::Rpc{7, "Talk", RpcTarget::Others, 0, {std::string(100, 'x')}});
  ASSERT_EQ(dropped_, std::vector<PeerId>{2});
  // Its requests that came in the same round are not heard: no greeting, no room.
  host.Handle(2, req::Hello{"2.0", "ghost", ""});
  host.Handle(2, req::CreateRoom{"ghost", 20, false, true});
  EXPECT_EQ(host.Peers(), 1u);
  EXPECT_FALSE(host.FindRoom("ghost"));
  EXPECT_EQ(SentTo<evt::Welcome>(2), 1u);  // the one from its first greeting
}

TEST(EmbeddedCrowd, AMemberTheServiceDroppedIsNotHeardAgain) {
  Debug::SetQuiet(true);
  LogCapture log;
  auto rooms = std::make_shared<EmbeddedRooms>();
  RoomsLimits limits;
  limits.maxWaitingBytes = 8 * 1024;
  rooms->Host().SetLimits(limits);
  auto anna = rooms->Connect();
  auto slow = rooms->Connect();
  Inbound in;
  anna->Send(req::Hello{"2.0", "anna", ""});
  anna->Send(req::CreateRoom{"r", 20, false, true});
  slow->Send(req::Hello{"2.0", "slow", ""});
  slow->Send(req::JoinRandom{20});
  ASSERT_EQ(rooms->Host().FindRoom("r")->players, 2u);
  // Anna talks; the slow member never polls, so its mail piles up until it is dropped.
  double now = 0.0;
  for (int i = 0; i < 200 && rooms->Host().FindRoom("r")->players == 2; ++i) {
    anna->Send(req::Rpc{7, "Talk", RpcTarget::Others, 0, {std::string(200, 'x')}});
    now += 0.1;
    anna->Poll(now, in);
  }
  ASSERT_EQ(rooms->Host().FindRoom("r")->players, 1u);
  // Before it looks, it asks again: nothing of it reaches the service.
  slow->Send(req::Hello{"2.0", "ghost", ""});
  slow->Send(req::CreateRoom{"ghost", 20, false, true});
  EXPECT_EQ(rooms->Host().Peers(), 1u);
  EXPECT_FALSE(rooms->Host().FindRoom("ghost"));
  Inbound mine;
  slow->Poll(now, mine);
  EXPECT_TRUE(mine.lost);
}

TEST(EmbeddedCrowd, MembersThatNeverLookStillTheirOwnRoomsAndNotOneThatKeepsUp) {
  Debug::SetQuiet(true);
  LogCapture log;
  auto rooms = std::make_shared<EmbeddedRooms>(kSendInterval);
  RoomsLimits limits;
  limits.maxTotalWaitingBytes = 1024 * 1024;
  rooms->Host().SetLimits(limits);
  struct Client {
    std::unique_ptr<RoomsTransport> link;
    bool looks;  // polls every tick
    size_t calls = 0;
  };
  std::vector<Client> all;
  auto enter = [&](const std::string& room, int32_t size, bool looks) {
    all.push_back({rooms->Connect(), looks});
    all.back().link->Send(req::Hello{"2.0", "p", ""});
    if (rooms->Host().FindRoom(room)) all.back().link->Send(req::JoinRandom{size});
    else all.back().link->Send(req::CreateRoom{room, size, false, true});
  };
  // The honest room: a master and two members, each looking every tick. Four rooms of a
  // talker and three members that never look.
  for (int i = 0; i < 3; ++i) enter("honest", 20, true);
  for (int r = 0; r < 4; ++r)
    for (int i = 0; i < 4; ++i) enter("slow" + std::to_string(r), 10 + r, i == 0);
  ASSERT_EQ(rooms->Host().FindRoom("slow3")->players, 4u);
  const RpcArgs words{std::vector<int32_t>(250, 1 << 20), std::vector<int32_t>(250, 2 << 20)};
  double now = 0.0;
  int64_t refused = 0;
  size_t firstRefusal = 0;  // what waited for all when the talk first waited
  for (int tick = 0; tick < 100; ++tick) {
    const int64_t before = rooms->Host().Counters().refused;
    all[0].link->Send(req::Rpc{7, "SetTeams_RPC", RpcTarget::All, 0, {int32_t{1}}});
    all[1].link->Send(req::Rpc{7, "RunRpc", RpcTarget::Others, 0, {int32_t{1}}});
    ASSERT_EQ(rooms->Host().Counters().refused, before) << "an honest call refused at tick " << tick;
    for (size_t t = 3; t < all.size(); t += 4) all[t].link->Send(req::Rpc{7, "Talk", RpcTarget::Others, 0, words});
    if (refused == 0 && rooms->Host().Counters().refused > before) firstRefusal = rooms->Host().TotalWaiting();
    refused += rooms->Host().Counters().refused - before;
    now += kSendInterval;
    for (Client& c : all) {
      if (!c.looks) continue;
      Inbound in;
      c.link->Poll(now, in);
      ASSERT_FALSE(in.lost);
      for (const RoomEvent& e : in.events) c.calls += std::holds_alternative<evt::Rpc>(e) ? 1 : 0;
    }
    ASSERT_LE(rooms->Host().TotalWaiting(), limits.maxTotalWaitingBytes);
  }
  // The talkers' calls waited once what their readers had not taken passed three
  // quarters of the budget, before all that waits came near it; every honest call reached
  // everyone in its room, and nobody was dropped.
  EXPECT_GT(refused, 0);
  EXPECT_LT(firstRefusal, limits.maxTotalWaitingBytes / 8 * 7);
  EXPECT_TRUE(log.ContainsPart("a call to many while the service holds much for its readers"));
  EXPECT_EQ(all[0].calls, 200u);
  EXPECT_EQ(all[1].calls, 100u);
  EXPECT_EQ(all[2].calls, 200u);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(rooms->Host().FindRoom("slow" + std::to_string(r))->players, 4u);
}

}  // namespace
}  // namespace roomstest

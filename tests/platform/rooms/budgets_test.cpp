// What one peer may send and what one room keeps, at each limit exactly: the last byte or
// item under a cap is taken, one past it refused, and what goes is given back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/rooms/roomlimits.h"
#include "tests/platform/rooms/hostpeers.h"
#include "tests/platform/rooms/sized.h"

using namespace engine;

namespace roomstest {
namespace {

// A request with no effect but to be taken or refused, claimed to be `bytes` long.
void Spend(HostPeers& t, size_t bytes) { t.host.Handle(1, req::SetNickName{"n"}, bytes); }

TEST(Budgets, APeerSendsItsBytesASecondAndSavesUpNoMoreThanItsBurst) {
  constexpr size_t kGreeting = 64;
  const size_t burst = static_cast<size_t>(kPeerBurstBytes);
  const size_t second = static_cast<size_t>(kPeerBytesPerSecond);
  struct Case {
    const char* what;
    bool drained;        // the peer spent all it had first
    size_t malformed;    // bytes of a packet that did not decode, after that
    int ticks;           // then this many ticks of the clock
    double tick;         // seconds each
    size_t allowance;    // what it may send now
  } cases[] = {
      {"a new peer's saved-up burst", false, 0, 0, 0.0, burst - kGreeting},
      {"a malformed packet costs its bytes", false, 1000, 0, 0.0, burst - kGreeting - 1000},
      {"a quarter second's refill", true, 0, 1, 0.25, second / 4},
      {"a second in eight ticks", true, 0, 8, 0.125, second},
      {"a long quiet saves up no more than the burst", true, 0, 60, 1.0, burst},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostPeers t;
    t.host.PeerConnected(1);
    t.host.Handle(1, req::Hello{"2.0", "anna", ""}, kGreeting);
    if (c.drained) Spend(t, burst - kGreeting);
    if (c.malformed) t.host.CountMalformed(1, c.malformed);
    for (int i = 0; i < c.ticks; ++i) t.host.Tick(c.tick);
    const int64_t refused = t.Refused();
    Spend(t, c.allowance + 1);
    EXPECT_EQ(t.Refused(), refused + 1) << "a byte over the allowance";
    Spend(t, c.allowance);
    EXPECT_EQ(t.Refused(), refused + 1) << "the allowance, after a refusal took nothing";
    Spend(t, 1);
    EXPECT_EQ(t.Refused(), refused + 2) << "a byte once it is spent";
  }
}

Quaternion Still() { return {1, 0, 0, 0}; }

req::Instantiate Object(int32_t viewId, RpcArgs data = {}) {
  return req::Instantiate{viewId, "Body", {}, Still(), 0, false, std::move(data)};
}

TEST(Budgets, EachCountCapTakesItsLastAndRefusesOneMore) {
  using Count = size_t (*)(const HostedRoomInfo&);
  struct Case {
    const char* what;
    size_t cap;
    std::function<void(HostPeers&, size_t)> make;  // item i, below the cap or one past it
    Count count;
  } cases[] = {
      {"objects of one player", kMaxObjectsPerActor,
       [](HostPeers& t, size_t i) { t.host.Handle(1, Object(kViewsPerActor + 1 + static_cast<int32_t>(i))); },
       [](const HostedRoomInfo& r) { return r.objects; }},
      // Players 1..8 make their most each; the one past the room's cap is a ninth's first.
      {"objects of one room", kMaxObjectsPerRoom,
       [](HostPeers& t, size_t i) {
         const auto actor = static_cast<int32_t>(i / kMaxObjectsPerActor) + 1;
         const auto nth = static_cast<int32_t>(i % kMaxObjectsPerActor);
         t.host.Handle(static_cast<PeerId>(actor), Object(actor * kViewsPerActor + 1 + nth));
       },
       [](const HostedRoomInfo& r) { return r.objects; }},
      {"buffered calls of one room", kMaxBufferedCalls,
       [](HostPeers& t, size_t i) {
         t.host.Handle(1, req::Rpc{7, "m" + std::to_string(i), RpcTarget::OthersBuffered, 0, {}});
       },
       [](const HostedRoomInfo& r) { return r.bufferedCalls; }},
  };
  static_assert(kMaxObjectsPerRoom / kMaxObjectsPerActor + 1 <= 20, "the room below holds every maker");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostPeers t;
    for (PeerId p = 1; p <= kMaxObjectsPerRoom / kMaxObjectsPerActor + 1; ++p) t.Enter(p);
    const int64_t refused = t.Refused();
    for (size_t i = 0; i < c.cap; ++i) c.make(t, i);
    EXPECT_EQ(c.count(t.Room()), c.cap);
    EXPECT_EQ(t.Refused(), refused) << "one at the cap refused";
    c.make(t, c.cap);
    EXPECT_EQ(c.count(t.Room()), c.cap);
    EXPECT_EQ(t.Refused(), refused + 1) << "one past the cap taken";
  }
}

TEST(Budgets, TheBytesARoomKeepsFillToTheirCapAndWhatGoesIsGivenBack) {
  constexpr size_t kItem = 4000;  // the bytes of each item but the last
  struct Case {
    const char* what;
    size_t cap;
    // The bytes item `i` of `bytes` takes, and the request that makes it.
    std::function<size_t(size_t i, const RpcArgs&)> bytesOf;
    std::function<RoomRequest(size_t i, const RpcArgs&)> make;
    std::function<size_t(const HostedRoomInfo&)> kept;
    // Takes item 0 away (or its bytes, to be made again).
    std::function<void(HostPeers&)> giveBack;
  } cases[] = {
      {"network objects", kMaxObjectBytesPerRoom,
       [](size_t i, const RpcArgs& a) {
         const auto view = kViewsPerActor + 1 + static_cast<int32_t>(i);
         return WireBytes(RoomEvent{evt::Instantiated{view, 1, 1, "Body", {}, Still(), 0, a}});
       },
       [](size_t i, const RpcArgs& a) { return RoomRequest{Object(kViewsPerActor + 1 + static_cast<int32_t>(i), a)}; },
       [](const HostedRoomInfo& r) { return r.objectBytes; },
       [](HostPeers& t) { t.host.Handle(1, req::Destroy{kViewsPerActor + 1}); }},
      {"buffered calls", kMaxBufferedBytes,
       [](size_t i, const RpcArgs& a) { return WireBytes(RoomEvent{evt::Rpc{7, 1, "m" + std::to_string(i), a}}); },
       [](size_t i, const RpcArgs& a) {
         return RoomRequest{req::Rpc{7, "m" + std::to_string(i), RpcTarget::OthersBuffered, 0, a}};
       },
       [](const HostedRoomInfo& r) { return r.bufferedBytes; },
       // A newer call of one view and name replaces the older: its bytes go with it.
       [](HostPeers&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostPeers t;
    t.Enter(1);
    // Each item well within a peer's burst; the clock refills it before the next.
    auto send = [&](size_t i, size_t bytes) {
      const RpcArgs args = SizedArgs(bytes, [&](const RpcArgs& a) { return c.bytesOf(i, a); });
      ASSERT_EQ(c.bytesOf(i, args), bytes);
      t.host.Tick(kPeerBurstBytes / kPeerBytesPerSecond);
      t.host.Handle(1, c.make(i, args));
    };
    const int64_t refused = t.Refused();
    size_t n = 0;
    for (; c.cap - c.kept(t.Room()) > kItem; ++n) send(n, kItem);
    ASSERT_EQ(t.Refused(), refused);
    const size_t last = c.cap - c.kept(t.Room());
    send(n, last + 1);
    EXPECT_EQ(t.Refused(), refused + 1) << "a byte past the cap";
    EXPECT_EQ(c.kept(t.Room()), c.cap - last);
    send(n, last);
    EXPECT_EQ(t.Refused(), refused + 1) << "the cap's last byte";
    EXPECT_EQ(c.kept(t.Room()), c.cap);
    send(n + 1, c.bytesOf(n + 1, {}));
    EXPECT_EQ(t.Refused(), refused + 2) << "the least item once full";
    // What goes is given back: item 0 made again, as big as before, fits.
    c.giveBack(t);
    send(0, kItem);
    EXPECT_EQ(t.Refused(), refused + 2) << "item 0 again";
    EXPECT_EQ(c.kept(t.Room()), c.cap);
  }
}

}  // namespace
}  // namespace roomstest

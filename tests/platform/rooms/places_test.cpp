// What the service relays of network objects' places, tick by tick on its own clock: to
// whom, how often, and from which client.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "tests/platform/rooms/hostpeers.h"

using namespace engine;

namespace roomstest {
namespace {

constexpr int32_t kAnnasBody = 1 * kViewsPerActor + 1;

TEST(Places, AMemberNeverHearsItsOwnPlacesAndNobodyHearsOnePlaceTwice) {
  HostPeers t;
  t.Enter(1);
  t.Enter(2);
  t.Body(1, {0, 0, 0});
  t.Body(2, {5, 0, 0});  // near: every new place of anna's is due for ben at once
  t.Ticks(1);
  struct Case {
    const char* what;
    float x;  // anna's next place
    std::function<void(HostPeers&)> then;
  } cases[] = {
      {"a place, then ticks", 1, [](HostPeers&) {}},
      // What goes ahead of a sender's call goes to the others, not to the sender.
      {"a place, then a call to everybody before the tick", 2,
       [](HostPeers& t) { t.host.Handle(1, req::Rpc{kAnnasBody, "Ping", RpcTarget::All, 0, {}}); }},
      // Ben has had it: the call after it brings nothing of it again.
      {"a place heard, then a call", 3,
       [](HostPeers& t) {
         t.Ticks(1);
         t.host.Handle(1, req::Rpc{kAnnasBody, "Ping", RpcTarget::Others, 0, {}});
       }},
  };
  std::vector<std::string> bens{"1@0"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.Move(1, kAnnasBody, {c.x, 0, 0});
    c.then(t);
    t.Ticks(20);  // two seconds: past every interval a place may wait
    bens.push_back("1@" + std::to_string(static_cast<int>(c.x)));
    EXPECT_EQ(t.Places(2, kAnnasBody), bens);
    EXPECT_EQ(t.Places(1, kAnnasBody), std::vector<std::string>{});
  }
}

TEST(Places, AFarBodysJumpOfOverTenMetresGoesAtTheNextTickAndAShorterStepWaitsItsTurn) {
  struct Case {
    float jump;
    bool atOnce;
  } cases[] = {{9.0f, false}, {10.5f, true}, {15.0f, true}, {19.5f, true}, {60.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jump);
    HostPeers t;
    t.Enter(1);
    t.Enter(2);
    t.Body(1, {0, 0, 0});
    t.Body(2, {500, 0, 0});  // far: a place at most every second
    t.Ticks(1);
    ASSERT_EQ(t.Places(2, kAnnasBody).size(), 1u);
    t.Move(1, kAnnasBody, {c.jump, 0, 0});
    t.Ticks(1);
    EXPECT_EQ(t.Places(2, kAnnasBody).size(), c.atOnce ? 2u : 1u);
    t.Ticks(10);
    EXPECT_EQ(t.Places(2, kAnnasBody).size(), 2u) << "a held place goes within the second";
  }
}

TEST(Places, OnlyTheClientThatControlsAViewMovesItInTheRelay) {
  constexpr int32_t kBensBody = 2 * kViewsPerActor + 1;
  constexpr int32_t kBot = 1 * kViewsPerActor + 2;  // a room object of the master's
  struct Case {
    const char* what;
    PeerId mover;
    int32_t view;
    bool taken;
  } cases[] = {
      {"the owner moves its body", 1, kAnnasBody, true},
      {"a member moves another member's body", 3, kAnnasBody, false},
      {"the master moves a member's body", 1, kBensBody, false},
      {"the master moves a room object", 1, kBot, true},
      {"a member that is not the master moves a room object", 3, kBot, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostPeers t;
    for (PeerId p = 1; p <= 3; ++p) t.Enter(p);
    t.Body(1, {10, 0, 0});
    t.Body(2, {20, 0, 0});
    t.Body(3, {30, 0, 0});
    t.host.Handle(1, req::Instantiate{kBot, "Bot", {40, 0, 0}, {1, 0, 0, 0}, 0, true, {}});
    t.Move(1, kBot, {40, 0, 0});
    t.Ticks(1);
    t.Move(c.mover, c.view, {70, 0, 0});
    t.Ticks(1);
    // What the relay holds of the view is what a member who comes now hears first.
    t.Enter(4);
    t.Ticks(2);
    const std::string owner = c.view == kBensBody ? "2" : "1";
    const std::string was = c.view == kAnnasBody ? "10" : c.view == kBensBody ? "20" : "40";
    EXPECT_EQ(t.Places(4, c.view), std::vector<std::string>{c.taken ? std::to_string(c.mover) + "@70" : owner + "@" + was});
  }
}

TEST(Places, AnObjectMadeAtNoPlaceIsRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    Vector3 at;
    Quaternion turn;
    bool made;
  } cases[] = {
      {"a sound place", {1, 2, 3}, {1, 0, 0, 0}, true},
      {"x not a number", {nan, 0, 0}, {1, 0, 0, 0}, false},
      {"y infinite", {0, inf, 0}, {1, 0, 0, 0}, false},
      {"z minus infinity", {0, 0, -inf}, {1, 0, 0, 0}, false},
      {"a turn's w not a number", {0, 0, 0}, {nan, 0, 0, 0}, false},
      {"a turn's z infinite", {0, 0, 0}, {1, 0, 0, inf}, false},
  };
  HostPeers t;
  t.Enter(1);
  t.Enter(2);
  int32_t view = kViewsPerActor;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t objects = t.Room().objects;
    const int64_t refused = t.Refused();
    t.host.Handle(1, req::Instantiate{++view, "Body", c.at, c.turn, 0, false, {}});
    EXPECT_EQ(t.Room().objects, objects + (c.made ? 1 : 0));
    EXPECT_EQ(t.Refused(), refused + (c.made ? 0 : 1));
  }
  t.Ticks(1);
  size_t told = 0;
  for (const RoomEvent& e : t.heard[2]) told += std::holds_alternative<evt::Instantiated>(e) ? 1 : 0;
  EXPECT_EQ(told, 1u);
}

}  // namespace
}  // namespace roomstest

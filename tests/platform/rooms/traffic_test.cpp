/*
 * Checks how room events are packed into packets and how often a room passes them on. The Batch
 * and BodyStates tests work on bytes alone: they encode events or places, decode them and compare,
 * or damage a good packet and expect a refusal. The Traffic tests run clients against a room that
 * delivers on a tick. There a member must have joined before its body is moved, and frames must
 * pass before what was sent shows up in a receiver's calls.
 */
#include <gtest/gtest.h>

#include "platform/rooms/networktransform.h"
#include "platform/rooms/wire.h"
#include "platform/rooms/wirebatch.h"
#include "roomsfixture.h"

using namespace engine;

namespace roomstest {
namespace {

// Each place has its own id and second number, so one lost or swapped shows when lists are
// compared. For i = 2 the id is 3001 and the position {3, 2, -6.5}.
std::vector<BodyState> States(int n) {
  std::vector<BodyState> s;
  for (int i = 0; i < n; ++i)
    s.push_back(BodyState::From(1001 + i * 1000, i + 1, {i * 1.5f, 2.0f, -i * 3.25f}, {0.0f, i * 7.0f, 0.0f}));
  return s;
}

TEST(Batch, ATickTravelsAsOnePacketAndSplitsOnlyOverTheBudgetKeepingEveryMessageInOrder) {
  struct Case {
    const char* name;
    int calls;
    size_t callText;
    int states;
    size_t packets;  // at the budget
  } cases[] = {
      {"a few calls and places", 3, 4, 10, 1},
      {"a full room's places", 2, 4, 130, 3},
      {"nothing but places", 0, 0, 60, 1},
      {"many long calls", 40, 100, 0, 5},
  };
  for (const Case& k : cases) {
    std::vector<RoomEvent> tick;
    for (int i = 0; i < k.calls; ++i) tick.push_back(evt::Rpc{7, 2, "RunRpc", {int32_t{i}, std::string(k.callText, 'x')}});
    tick.push_back(evt::BodyStates{States(k.states)});
    auto packets = wire::EncodeBatch(tick);
    EXPECT_EQ(packets.size(), k.packets) << k.name;
    std::vector<RoomEvent> back;
    for (auto& p : packets) {
      EXPECT_LE(p.size(), wire::kPacketBudget) << k.name;
      auto events = wire::DecodeEvents(p);
      ASSERT_TRUE(events) << k.name;
      back.insert(back.end(), events->begin(), events->end());
    }
    // The calls first, then the places, split into lists but none lost or reordered.
    std::vector<BodyState> places;
    for (size_t i = 0; i < back.size(); ++i) {
      // The calls were numbered by their first argument, so the event at index i must carry i; a
      // call dropped or moved across a packet border breaks the match.
      if (i < static_cast<size_t>(k.calls)) {
        ASSERT_TRUE(std::holds_alternative<evt::Rpc>(back[i])) << k.name;
        EXPECT_EQ(ArgAt<int32_t>(std::get<evt::Rpc>(back[i]).args, 0), static_cast<int32_t>(i)) << k.name;
        continue;
      }
      ASSERT_TRUE(std::holds_alternative<evt::BodyStates>(back[i])) << k.name;
      for (const BodyState& s : std::get<evt::BodyStates>(back[i]).states) places.push_back(s);
    }
    EXPECT_EQ(places, States(k.states)) << k.name;
  }
}

TEST(Batch, PacketsEncodedIntoOnesUsedBeforeAreTheFreshOnes) {
  // A server reuses one delivery's packets for the next: nothing of a longer one may stay.
  std::vector<RoomEvent> big, small;
  for (int i = 0; i < 40; ++i) big.push_back(evt::Rpc{7, 2, "RunRpc", {int32_t{i}, std::string(100, 'x')}});
  big.push_back(evt::BodyStates{States(130)});
  small.push_back(evt::Rpc{7, 2, "RunRpc", {int32_t{1}}});
  small.push_back(evt::BodyStates{States(3)});
  std::vector<std::vector<uint8_t>> packets;
  const size_t many = wire::EncodeBatch(big, packets);
  EXPECT_EQ(std::vector(packets.begin(), packets.begin() + static_cast<std::ptrdiff_t>(many)), wire::EncodeBatch(big));
  // The small batch goes into buffers that held the big one; a byte left over from it would make
  // packets[0] differ from the fresh encoding.
  ASSERT_EQ(wire::EncodeBatch(small, packets), 1u);
  EXPECT_EQ(packets[0], wire::EncodeBatch(small).at(0));
}

TEST(Batch, ABrokenBatchIsNoMessageAtAll) {
  std::vector<RoomEvent> tick{evt::Rpc{7, 2, "RunRpc", {}}, evt::BodyStates{States(3)}};
  // The header takes bytes 0 to 7, with the version at 2 and the kind at 3. The first entry
  // follows: its kind at 8, its length at 9 and 10, low byte first, then its body. Writing 0xff at
  // 9 makes that entry claim at least 255 bytes.
  const std::vector<uint8_t> good = wire::EncodeBatch(tick).at(0);
  auto with = [&](auto change) {
    std::vector<uint8_t> p = good;
    change(p);
    return p;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"an entry longer than the packet", with([](auto& p) { p[9] = 0xff; })},
      {"a batch inside a batch", with([](auto& p) { p[8] = wire::kBatchKind; })},
      {"an unknown kind inside", with([](auto& p) { p[8] = 200; })},
      {"another version", with([](auto& p) { p[2] = wire::kVersion + 1; })},
      {"no entries", {'I', 'Q', wire::kVersion, wire::kBatchKind, 0, 0, 0, 0}},
  };
  ASSERT_TRUE(wire::DecodeEvents(good));
  for (const Case& k : cases) EXPECT_FALSE(wire::DecodeEvents(k.bytes)) << k.name;
}

TEST(BodyStates, PlacesAndTurnsComeBackWithinACentimetreAndAHundredthOfADegree) {
  struct Case {
    const char* name;
    Vector3 at, angles;
    Vector3 wantAt, wantAngles;
  } cases[] = {
      {"a place on the map", {12.345f, -0.004f, 250.5f}, {10.0f, 45.0f, 359.99f}, {12.35f, 0.0f, 250.5f}, {10.0f, 45.0f, 359.99f}},
      {"turns past a whole turn or below zero", {0, 0, 0}, {-90.0f, 725.0f, -0.01f}, {0, 0, 0}, {270.0f, 5.0f, 359.99f}},
      {"a place beyond the range is held at its edge", {1.0e7f, -1.0e7f, 0}, {0, 0, 0}, {kMaxStateMetres, -kMaxStateMetres, 0}, {0, 0, 0}},
  };
  // The expected values are those after folding and clamping: 725 degrees less two whole turns is
  // 5, -90 is 270, and 1.0e7 metres becomes kMaxStateMetres.
  for (const Case& k : cases) {
    const BodyState s = BodyState::From(1001, 1, k.at, k.angles);
    std::vector<uint8_t> bytes;
    wire::WriteStates(bytes, {s});
    std::vector<BodyState> back;
    size_t pos = 0;
    ASSERT_TRUE(wire::ReadStates(bytes, pos, back)) << k.name;
    ASSERT_EQ(back.size(), 1u) << k.name;
    EXPECT_EQ(pos, bytes.size()) << k.name;
    EXPECT_LE(bytes.size(), 2 + wire::kMaxStateBytes) << k.name;
    const Vector3 at = back[0].Position(), angles = back[0].Angles();
    // Tighter than one centimetre step: 12.34 where 12.35 is wanted would be 0.01 off and fail.
    EXPECT_LE(Vec3::Distance(at, k.wantAt), 0.006f) << k.name;
    for (int i = 0; i < 3; ++i) {
      const float got = i == 0 ? angles.x : i == 1 ? angles.y : angles.z;
      const float want = i == 0 ? k.wantAngles.x : i == 1 ? k.wantAngles.y : k.wantAngles.z;
      // The difference is plain, not taken round the circle: -0.01 must come back as 359.99, and a
      // 0 there would count as 359.99 degrees off.
      EXPECT_NEAR(got, want, 0.01f) << k.name << " angle " << i;
    }
  }
}

// Rooms at the game's tick, members with bodies at known places.
class Traffic : public RoomsFixture {
 protected:
  Traffic() { rooms_ = std::make_shared<EmbeddedRooms>(kSendInterval); }
  // A member whose body stands at `at`.
  Peer& Member(const std::string& nick, const Vector3& at) {
    Peer& p = AddPeer(nick);
    p.client.Connect("2.0");
    Until([&] { return p.client.OnMasterServer(); });
    p.client.JoinRandomRoom(20);
    // With no room yet the random join fails, and the first member then creates "r"; later members
    // find that room and join it. Members must therefore be added one after another.
    Until([&] { return p.client.InRoom() || p.Heard("random failed"); });
    if (!p.client.InRoom()) p.client.CreateRoom("r", {20, true});
    Until([&] { return p.client.InRoom(); });
    EXPECT_TRUE(p.client.InRoom()) << nick;
    // This has to stay the first object a member creates, because Body derives the view id from
    // that.
    p.client.Instantiate("Body", at, {1, 0, 0, 0}, 0);
    Move(p, at);
    return p;
  }
  template <class F>
  void Until(F done) {
    // Gives up after 50 frames without failing, so the caller has to check the outcome. If done()
    // already holds, no frame runs.
    for (int i = 0; i < 50 && !done(); ++i) Frame();
  }
  static int32_t Body(Peer& p) { return p.client.LocalActor() * kViewsPerActor + 1; }
  static void Move(Peer& p, const Vector3& at) {
    p.client.Rpc(Body(p), NetworkTransform::kCall, RpcTarget::Others, {at, Vector3{0.0f}});
  }
  // The places `p` heard of `of`'s body, and where `p` heard `of`'s other calls.
  static std::vector<std::string> Heard(const Peer& p, Peer& of) {
    std::vector<std::string> out;
    for (const RpcCall& c : p.calls) {
      if (c.sender != of.client.LocalActor()) continue;
      if (c.method != NetworkTransform::kCall) {
        out.push_back(c.method);
        continue;
      }
      const auto at = ArgAt<Vector3>(c.args, 0);
      // The place is told by x alone, rounded to a whole metre: 500.1 gives "500". A call without
      // a position gives "-1", which no place in these tests does.
      out.push_back(std::to_string(static_cast<int>(std::lround(at ? at->x : -1.0f))));
    }
    return out;
  }
  int64_t Deliveries() { return Host().FindRoom("r")->messages; }
};

TEST_F(Traffic, EachMemberGetsOneDeliveryATickHoweverMuchHappensInIt) {
  Peer& a = Member("a", {0, 0, 0});
  Peer& b = Member("b", {5, 0, 0});
  Peer& c = Member("c", {8, 0, 0});
  Frame(10);
  // Joining causes deliveries too, so the count is taken after it and subtracted later. The limit
  // of 3 * 11 = 33 covers all three members, the sender included.
  const int64_t before = Deliveries();
  b.calls.clear();
  // A second of a busy sender: a call and a place every frame.
  for (int i = 0; i < 50; ++i) {
    a.client.Rpc(7, "RunRpc", RpcTarget::Others, {int32_t{i}});
    Move(a, {static_cast<float>(i % 3), 0, 0});
    Frame();
  }
  // Ten deliveries a second a member at most (a second spans 11 ticks at worst), where
  // one a message would be 100 for the two who hear it.
  EXPECT_LE(Deliveries() - before, 3 * 11);
  int calls = 0;
  // `calls` is both the count and the next number expected, so it reaches 50 only if 0 to 49
  // arrive in that order. With 3 missing it would stay at 3.
  for (const RpcCall& call : b.calls) calls += call.method == "RunRpc" && call.args == RpcArgs{int32_t{calls}};
  EXPECT_EQ(calls, 50);
  EXPECT_EQ(c.client.PlayerCount(), 3);
}

TEST_F(Traffic, FarBodiesAreThinnedNearOnesAndJumpsAreNotAndASendersPlaceNeverFallsBehindItsCall) {
  Peer& me = Member("me", {0, 0, 0});
  Peer& near = Member("near", {10, 0, 0});
  Peer& far = Member("far", {500, 0, 0});
  Frame(20);
  me.calls.clear();
  // Two seconds of both walking, a place every tick.
  for (int i = 1; i <= 20; ++i) {
    Move(near, {10.0f + 0.1f * i, 0, 0});
    Move(far, {500.0f + 0.1f * i, 0, 0});
    Frame(5);
  }
  const size_t nearPlaces = Heard(me, near).size();
  const size_t farPlaces = Heard(me, far).size();
  // Of the 20 places sent, near may miss one; far, about 500 metres off, gets between one and
  // three through.
  EXPECT_GE(nearPlaces, 19u);
  EXPECT_GE(farPlaces, 1u);
  EXPECT_LE(farPlaces, 3u);
  // A jump goes at the next tick, however far.
  me.calls.clear();
  Move(far, {560, 0, 0});
  Frame(5);
  EXPECT_EQ(Heard(me, far), (std::vector<std::string>{"560"}));
  // A held place goes ahead of its sender's next call.
  me.calls.clear();
  // One metre from the last place is no jump, so alone it could be held back; the call in the same
  // tick must bring it out first.
  Move(far, {561, 0, 0});
  far.client.Rpc(Body(far), "ShootNowRpc", RpcTarget::Others);
  Frame(5);
  EXPECT_EQ(Heard(me, far), (std::vector<std::string>{"561", "ShootNowRpc"}));
}

TEST_F(Traffic, AJoinerHearsARoomObjectsPlaceOnlyFromTheClientThatMovesItNow) {
  Peer& master = Member("master", {0, 0, 0});
  Peer& next = Member("next", {5, 0, 0});
  master.client.InstantiateRoomObject("Bot", {40, 0, 0}, {1, 0, 0, 0}, 0);
  // The master's body took the first view id, so the bot, its second object, has the next one.
  // Move addresses a member's own body and can't be used here.
  const int32_t bot = master.client.LocalActor() * kViewsPerActor + 2;
  master.client.Rpc(bot, NetworkTransform::kCall, RpcTarget::Others, {Vector3{41, 0, 0}, Vector3{0.0f}});
  Frame(10);
  master.client.LeaveRoom(false);
  Frame(10);
  ASSERT_TRUE(next.client.IsMasterClient());
  Peer& late = Member("late", {6, 0, 0});
  Frame(10);
  auto botPlaces = [&] {
    std::vector<int32_t> senders;
    for (const RpcCall& c : late.calls)
      if (c.viewId == bot && c.method == NetworkTransform::kCall) senders.push_back(c.sender);
    return senders;
  };
  // The place at 41 came from the master that left, so the joiner must not get it; only a place
  // sent by the new master may arrive.
  EXPECT_EQ(botPlaces(), std::vector<int32_t>{});
  next.client.Rpc(bot, NetworkTransform::kCall, RpcTarget::Others, {Vector3{42, 0, 0}, Vector3{0.0f}});
  Frame(10);
  EXPECT_EQ(botPlaces(), std::vector<int32_t>{next.client.LocalActor()});
}

}  // namespace
}  // namespace roomstest

// The decoder's bounds, packet by packet built by hand: the encoder caps what it writes,
// so only hand-made bodies reach a limit, pass one, or end early behind a length field
// that agrees with them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rooms/wire.h"
#include "platform/rooms/wirebatch.h"

using namespace engine;

namespace roomstest {
namespace {

// A body written field by field, framed with a header whose length matches it.
struct Body {
  std::vector<uint8_t> bytes;
  Body& Raw(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  Body& Int(int32_t v) { return Raw(static_cast<uint32_t>(v), 4); }
  Body& Str(size_t n, char c = 'a') {
    Raw(n, 2);
    // Byte by byte, as Raw writes: GCC 12 at -O3 takes a fill insert behind a two-byte
    // body for a move past its end (a false -Warray-bounds).
    for (size_t i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(c));
    return *this;
  }
  std::vector<uint8_t> Packet(size_t kind) const {
    std::vector<uint8_t> p{'I', 'Q', wire::kVersion, static_cast<uint8_t>(kind)};
    for (int i = 0; i < 4; ++i) p.push_back(static_cast<uint8_t>(bytes.size() >> (8 * i)));
    p.insert(p.end(), bytes.begin(), bytes.end());
    return p;
  }
};

template <class T>
constexpr size_t RequestKind() {
  return RoomRequest(T{}).index();
}
template <class T>
constexpr size_t EventKind() {
  return RoomEvent(T{}).index();
}
constexpr uint64_t kBoolTag = RpcArg(false).index();
constexpr uint64_t kArrayTag = RpcArg(std::vector<int32_t>{}).index();

// A remote call on view 1 named "m", to everybody, with the given argument list.
std::vector<uint8_t> CallWith(const Body& args) {
  Body b;
  b.Int(1).Str(1).Raw(static_cast<uint8_t>(RpcTarget::All), 1).Int(0);
  b.bytes.insert(b.bytes.end(), args.bytes.begin(), args.bytes.end());
  return b.Packet(RequestKind<req::Rpc>());
}

Body Bools(size_t count) {
  Body b;
  b.Raw(count, 1);
  for (size_t i = 0; i < count; ++i) b.Raw(kBoolTag, 1).Raw(1, 1);
  return b;
}

Body IntArray(size_t length) {
  Body b;
  b.Raw(1, 1).Raw(kArrayTag, 1).Raw(length, 2);
  for (size_t i = 0; i < length; ++i) b.Int(static_cast<int32_t>(i));
  return b;
}

std::vector<uint8_t> RoomOf(size_t players) {
  Body b;
  b.Str(4).Int(128).Raw(1, 1).Int(1).Int(1).Raw(players, 2);
  for (size_t i = 0; i < players; ++i) b.Int(static_cast<int32_t>(i + 1)).Str(2).Str(0).Raw(0, 1);
  return b.Packet(EventKind<evt::JoinedRoom>());
}

std::vector<uint8_t> NickOf(size_t length) { return Body().Str(length).Packet(RequestKind<req::SetNickName>()); }

bool Decodes(const std::vector<uint8_t>& p, bool event) {
  return event ? wire::DecodeEvent(p).has_value() : wire::DecodeRequest(p).has_value();
}

TEST(WireBounds, EveryCapHoldsItsMaximumAndRefusesOneMore) {
  struct Case {
    const char* what;
    std::vector<uint8_t> atMax, overMax;
    bool event;
  } cases[] = {
      {"string bytes", NickOf(kMaxStringBytes), NickOf(kMaxStringBytes + 1), false},
      {"arguments", CallWith(Bools(kMaxArgs)), CallWith(Bools(kMaxArgs + 1)), false},
      {"array length", CallWith(IntArray(kMaxIntArray)), CallWith(IntArray(kMaxIntArray + 1)), false},
      {"players", RoomOf(kMaxPlayersPerRoom), RoomOf(kMaxPlayersPerRoom + 1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_LE(c.overMax.size(), kMaxPacketBytes);  // the packet size is not what refuses it
    EXPECT_TRUE(Decodes(c.atMax, c.event));
    EXPECT_FALSE(Decodes(c.overMax, c.event));
  }
  auto nick = wire::DecodeRequest(NickOf(kMaxStringBytes));
  ASSERT_TRUE(nick);
  EXPECT_EQ(std::get<req::SetNickName>(*nick).nickName.size(), kMaxStringBytes);
}

// Past the last tag come bytes that the first message kind or argument type would read
// whole, so only the tag check can refuse them.
TEST(WireBounds, EveryTagOnePastTheLastIsRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> last, pastLast;
    bool event;
  } cases[] = {
      {"request kind", Body().Int(1).Packet(RequestKind<req::Destroy>()),
       Body().Raw(0, 6).Packet(std::variant_size_v<RoomRequest>), false},
      {"event kind", Body().Raw(2, 8).Raw(0, 4).Packet(EventKind<evt::RoomStats>()),
       Body().Packet(std::variant_size_v<RoomEvent>), true},
      {"argument type",
       CallWith(Body().Raw(1, 1).Raw(kArrayTag, 1).Raw(0, 2)),
       CallWith(Body().Raw(1, 1).Raw(std::variant_size_v<RpcArg>, 1).Raw(0, 1)), false},
      {"call target",
       Body().Int(1).Str(1).Raw(static_cast<uint8_t>(RpcTarget::Player), 1).Int(2).Raw(0, 1)
           .Packet(RequestKind<req::Rpc>()),
       Body().Int(1).Str(1).Raw(static_cast<uint8_t>(RpcTarget::Player) + 1, 1).Int(2).Raw(0, 1)
           .Packet(RequestKind<req::Rpc>()), false},
      {"disconnect cause",
       Body().Raw(static_cast<uint8_t>(DisconnectCause::VersionMismatch), 1).Packet(EventKind<evt::Refused>()),
       Body().Raw(static_cast<uint8_t>(DisconnectCause::VersionMismatch) + 1, 1).Packet(EventKind<evt::Refused>()),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Decodes(c.last, c.event));
    EXPECT_FALSE(Decodes(c.pastLast, c.event));
  }
}

// Each body cut short at every byte, its length field rewritten to the cut: the header
// agrees, so only the reader's own checks stand between it and the bytes past the end.
TEST(WireBounds, ABodyCutShortBehindAMatchingLengthIsRefusedAtEveryCut) {
  struct Case {
    const char* what;
    std::vector<uint8_t> packet;
    bool event;
  } cases[] = {
      {"string", NickOf(40), false},
      {"arguments", wire::Encode(RoomRequest{req::Rpc{7, "Hit", RpcTarget::Player, 4,
                                                      {57.0f, int32_t{2}, true, std::string("x"), Vector3{1, 2, 3},
                                                       std::vector<int32_t>{1, 2}}}}),
       false},
      {"players", RoomOf(3), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Decodes(c.packet, c.event));
    for (size_t n = wire::kHeaderBytes; n < c.packet.size(); ++n) {
      Body cut;
      cut.bytes.assign(c.packet.begin() + wire::kHeaderBytes, c.packet.begin() + static_cast<std::ptrdiff_t>(n));
      // An exact-size copy, so that a read past its end is a read past the allocation.
      const std::vector<uint8_t> framed = cut.Packet(c.packet[3]);
      EXPECT_FALSE(Decodes(framed, c.event)) << "cut at " << n;
    }
  }
}

// Bytes left over after a body's fields, inside the length its header declares: the
// header agrees with the packet, so only the reader's own end check refuses them.
TEST(WireBounds, BytesLeftAfterTheFieldsBehindAMatchingLengthAreRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> packet;
    bool event;
  } cases[] = {
      {"a name", NickOf(5), false},
      {"a call's arguments", wire::Encode(RoomRequest{req::Rpc{7, "Hit", RpcTarget::Player, 4, {57.0f, true}}}), false},
      {"a call with no arguments", wire::Encode(RoomRequest{req::Rpc{7, "Hit", RpcTarget::All, 0, {}}}), false},
      {"players", RoomOf(2), true},
      {"a list of places", wire::Encode(RoomEvent{evt::BodyStates{{BodyState{1001, 2, {1, 2, 3}, {4, 5, 6}}}}}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Decodes(c.packet, c.event));
    for (uint8_t extra : {uint8_t{0}, uint8_t{1}, uint8_t{0xff}}) {
      Body longer;
      longer.bytes.assign(c.packet.begin() + wire::kHeaderBytes, c.packet.end());
      longer.bytes.push_back(extra);
      EXPECT_FALSE(Decodes(longer.Packet(c.packet[3]), c.event)) << int{extra};
    }
  }
  // In a batch: one entry's body a byte longer, its own length and the packet's agreeing.
  const std::vector<RoomEvent> tick{evt::PlayerLeft{3}, evt::BodyStates{{BodyState{1001, 2, {1, 2, 3}, {4, 5, 6}}}},
                                    evt::Rpc{7, 2, "RunRpc", {int32_t{1}}}};
  const std::vector<uint8_t> good = wire::EncodeBatch(tick).at(0);
  ASSERT_EQ(wire::DecodeEvents(good)->size(), tick.size());
  size_t entries = 0;
  for (size_t pos = wire::kHeaderBytes; pos < good.size(); ++entries) {
    const size_t body = good[pos + 1] | static_cast<size_t>(good[pos + 2]) << 8;
    Body longer;
    longer.bytes.assign(good.begin() + wire::kHeaderBytes, good.end());
    const size_t at = pos - wire::kHeaderBytes;
    longer.bytes.insert(longer.bytes.begin() + static_cast<std::ptrdiff_t>(at + 3 + body), 0);
    longer.bytes[at + 1] = static_cast<uint8_t>(body + 1);
    longer.bytes[at + 2] = static_cast<uint8_t>((body + 1) >> 8);
    EXPECT_FALSE(wire::DecodeEvents(longer.Packet(wire::kBatchKind))) << "entry " << entries;
    pos += 3 + body;
  }
  EXPECT_EQ(entries, tick.size());
}

}  // namespace
}  // namespace roomstest

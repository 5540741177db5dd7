// The readers of what the service sends a client: a list of places, and a batch of a
// tick's messages, cut short, lying about their lengths, or over their limits. Every
// input is an exact-size copy, so that a read past its end is a read past the allocation.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "platform/rooms/bodystate.h"
#include "platform/rooms/wire.h"
#include "platform/rooms/wirebatch.h"
#include "tests/platform/rooms/sized.h"

using namespace engine;

namespace roomstest {
namespace {

std::vector<BodyState> Row(size_t n) {
  std::vector<BodyState> s;
  for (size_t i = 0; i < n; ++i)
    s.push_back(BodyState::From(1001 + static_cast<int32_t>(i), 1, {1.5f * i, -2.0f, 3.0f}, {0, 10.0f * i, 0}));
  return s;
}

std::vector<uint8_t> ListOf(size_t n) {
  std::vector<uint8_t> out;
  wire::WriteStates(out, Row(n));
  return out;
}

// A list of one state whose view gap is written as `gap` (a varint's bytes).
std::vector<uint8_t> OneWithGap(const std::vector<uint8_t>& gap) {
  std::vector<uint8_t> out;
  out.push_back(1);
  out.push_back(0);
  for (uint8_t b : gap) out.push_back(b);
  out.push_back(2);               // sender 1
  out.resize(out.size() + 15, 0);  // at the centre, unturned
  return out;
}

// Where the reader stops in `bytes`, or nothing if it refuses them.
std::optional<size_t> ReadTo(const std::vector<uint8_t>& bytes) {
  const std::vector<uint8_t> exact(bytes);
  size_t pos = 0;
  std::vector<BodyState> states;
  if (!wire::ReadStates(exact, pos, states)) return std::nullopt;
  return pos;
}

TEST(Decoders, AListOfPlacesIsReadWholeOrNotAtAll) {
  const std::vector<uint8_t> three = ListOf(3);
  std::vector<uint8_t> most = ListOf(wire::kMaxStatesPerList);
  // One more than a list may hold, every state of it there: only the count refuses it.
  std::vector<uint8_t> past = most;
  const std::vector<uint8_t> extra = OneWithGap({2});
  past.insert(past.end(), extra.begin() + 2, extra.end());
  past[0] = static_cast<uint8_t>(wire::kMaxStatesPerList + 1);
  past[1] = static_cast<uint8_t>((wire::kMaxStatesPerList + 1) >> 8);
  std::vector<uint8_t> countLies = three;
  countLies[0] = 4;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool reads;
  } cases[] = {
      {"three places", three, true},
      {"the most a list holds", most, true},
      {"one more than a list holds", past, false},
      {"a count of more than follow", countLies, false},
      {"a view gap of 32 bits", OneWithGap({0xFE, 0xFF, 0xFF, 0xFF, 0x0F}), true},
      {"a view gap past 32 bits", OneWithGap({0x80, 0x80, 0x80, 0x80, 0x10}), false},
      {"a number that never ends", OneWithGap({0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}), false},
      {"no count", {}, false},
  };
  for (const Case& c : cases) {
    const std::optional<size_t> to = ReadTo(c.bytes);
    EXPECT_EQ(to.has_value(), c.reads) << c.what;
    if (to) {
      EXPECT_EQ(*to, c.bytes.size()) << c.what << ": read whole";
    }
  }
  for (size_t n = 0; n < three.size(); ++n)
    EXPECT_FALSE(ReadTo(std::vector<uint8_t>(three.begin(), three.begin() + static_cast<std::ptrdiff_t>(n))))
        << "cut at " << n;
}

// A batch's header with its length made to agree with what follows.
std::vector<uint8_t> Framed(std::vector<uint8_t> p) {
  const size_t length = p.size() - wire::kHeaderBytes;
  for (int i = 0; i < 4; ++i) p[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
  return p;
}

// One batch of `total` bytes: calls of about 4 KB, the last one filling it.
std::vector<uint8_t> BatchOf(size_t total) {
  constexpr size_t kEntryHeader = 3;
  std::vector<RoomEvent> events;
  size_t left = total - wire::kHeaderBytes;
  for (int32_t i = 0; left > 0; ++i) {
    const size_t entry = left > 4100 ? 4000 : left;  // at most the arguments a call holds
    const size_t message = entry - kEntryHeader + wire::kHeaderBytes;
    auto bytesOf = [&](const RpcArgs& a) { return WireBytes(RoomEvent{evt::Rpc{7, 1, "m", a}}); };
    events.push_back(evt::Rpc{7, 1, "m", SizedArgs(message, bytesOf)});
    left -= entry;
  }
  auto packets = wire::EncodeBatch(events, 1 << 20);
  return packets.size() == 1 ? packets[0] : std::vector<uint8_t>{};
}

TEST(Decoders, ABatchCutShortLyingOrTooLongIsNoMessageAtAll) {
  std::vector<RoomEvent> tick{evt::Rpc{7, 2, "RunRpc", {int32_t{1}, std::string("go")}},
                              evt::BodyStates{Row(3)}, evt::PlayerLeft{3}};
  const std::vector<uint8_t> good = wire::EncodeBatch(tick).at(0);
  ASSERT_EQ(wire::DecodeEvents(good)->size(), 3u);
  std::set<size_t> ends;  // where an entry ends: a cut there is a shorter sound batch
  for (size_t pos = wire::kHeaderBytes; pos < good.size();) {
    pos += 3 + (good[pos + 1] | static_cast<size_t>(good[pos + 2]) << 8);
    ends.insert(pos);
  }
  for (size_t n = wire::kHeaderBytes; n < good.size(); ++n) {
    const std::vector<uint8_t> cut = Framed(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
    EXPECT_EQ(wire::DecodeEvents(cut).has_value(), ends.count(n) != 0) << "cut at " << n;
  }
  auto with = [&](auto change) {
    std::vector<uint8_t> p = good;
    change(p);
    return p;
  };
  const std::vector<uint8_t> largest = BatchOf(kMaxPacketBytes);
  const std::vector<uint8_t> tooLong = BatchOf(kMaxPacketBytes + 1);
  ASSERT_EQ(largest.size(), kMaxPacketBytes);
  ASSERT_EQ(tooLong.size(), kMaxPacketBytes + 1);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool decodes;
  } cases[] = {
      {"the largest packet", largest, true},
      {"a byte past the largest packet", tooLong, false},
      {"another protocol's mark", with([](auto& p) { p[0] = 'X'; }), false},
      {"an entry claiming less than it holds", with([](auto& p) { --p[wire::kHeaderBytes + 1]; }), false},
  };
  for (const Case& c : cases) EXPECT_EQ(wire::DecodeEvents(c.bytes).has_value(), c.decodes) << c.what;
}

}  // namespace
}  // namespace roomstest

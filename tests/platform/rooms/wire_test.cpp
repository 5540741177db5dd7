/*
 * Sends requests and events through the wire encoder and back, and checks that damaged packets are
 * refused. Two sample messages feed the tests: a joined room, read back field by field, and a call
 * with six types of argument, which is also cut short, lengthened and patched at computed offsets.
 */
#include "platform/rooms/wire.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace roomstest {
namespace {

RoomEvent SampleRoom() {
  evt::JoinedRoom j{"anna_37", 20, true, 3, 1, {}};
  j.players.push_back({1, "anna", "u1", false});
  j.players.push_back({3, "ben", "", false});
  return j;
}

// The patching test computes its offsets from this message: the method name has 18 letters and the
// first argument is a float. Changing either moves the fields it aims at.
RoomRequest SampleCall() {
  return req::Rpc{7, "TimeleftFromMaster", RpcTarget::Player, 4,
                  {57.0f, int32_t{2}, int32_t{11}, true, std::string("x"), Vector3{1, 2, 3}, std::vector<int32_t>{1, 2}}};
}

TEST(Wire, EveryMessageComesBackAsItWasSent) {
  std::vector<RoomRequest> requests{req::Hello{"2.0", "anna", "id"}, req::CreateRoom{"anna_37", 50, true, true},
                                SampleCall(),
                                req::Instantiate{2001, "Mplayer_ragdol", {1, 18, 2}, {1, 0, 0, 0}, 0, true, {std::string("Rex.")}}};
  for (const RoomRequest& r : requests) {
    auto back = wire::DecodeRequest(wire::Encode(r));
    ASSERT_TRUE(back) << r.index();
    // Compared as packets: encoding the decoded request again must give the same bytes.
    EXPECT_EQ(wire::Encode(*back), wire::Encode(r));
  }
  auto e = wire::DecodeEvent(wire::Encode(SampleRoom()));
  ASSERT_TRUE(e);
  auto& j = std::get<evt::JoinedRoom>(*e);
  EXPECT_EQ(j.name, "anna_37");
  ASSERT_EQ(j.players.size(), 2u);
  EXPECT_EQ(j.players[1].nickName, "ben");
}

TEST(Wire, EveryTruncationAndEveryExtraByteIsRefused) {
  std::vector<uint8_t> good = wire::Encode(SampleCall());
  // n starts at 0, so the empty packet and cuts inside the header are covered too; the last cut
  // drops a single byte.
  for (size_t n = 0; n < good.size(); ++n) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(wire::DecodeRequest(cut)) << n;
  }
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  EXPECT_FALSE(wire::DecodeRequest(longer));
}

// Patches one byte or a run of bytes of a good packet; each patch must be refused.
TEST(Wire, BadHeadersCountsEnumsFlagsAndFloatsAreRefused) {
  std::vector<uint8_t> good = wire::Encode(SampleCall());
  // Layout of the body: view (4), method (2 + 18), target (1), actor (4), arg count (1), first tag (1), float (4).
  const size_t body = wire::kHeaderBytes;
  const size_t target = body + 4 + 2 + 18;
  const size_t count = target + 1 + 4;
  // Skips the count byte and the first tag. With the 8-byte header the count is at 37 and the
  // float at 39.
  const size_t firstFloat = count + 2;
  struct Case {
    const char* what;
    size_t at;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"magic", 0, {'X'}},
      {"version", 2, {wire::kVersion + 1}},
      {"kind", 3, {200}},
      {"length", 4, {0xff, 0xff, 0, 0}},
      {"string length", body + 4, {0xff, 0x7f}},
      {"target", target, {9}},
      {"arg count", count, {kMaxArgs + 1}},
      {"arg tag", count + 1, {99}},
      {"NaN float", firstFloat, {0x00, 0x00, 0xc0, 0x7f}},
      {"infinite float", firstFloat, {0x00, 0x00, 0x80, 0x7f}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    // The patch overwrites in place, so the packet keeps its size. Floats are little-endian: 00 00
    // c0 7f is 0x7fc00000, a NaN.
    std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + static_cast<std::ptrdiff_t>(c.at));
    EXPECT_FALSE(wire::DecodeRequest(bad)) << c.what;
  }
  std::vector<uint8_t> flag = wire::Encode(RoomRequest{req::SetOpen{true}});
  // This request's only field is the flag, so the packet's last byte is the one to spoil.
  flag.back() = 2;
  EXPECT_FALSE(wire::DecodeRequest(flag)) << "a flag other than 0 or 1";
  std::vector<uint8_t> huge(kMaxPacketBytes + 1, 0);
  std::copy(good.begin(), good.end(), huge.begin());
  EXPECT_FALSE(wire::DecodeRequest(huge)) << "oversized";
}

}  // namespace
}  // namespace roomstest

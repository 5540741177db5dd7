/*
 * Fills a rooms host with fifty rooms of different sizes and checks the text report made from its
 * room list: fullest rooms first, a cap on the lines, and a closing line of totals.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/roomsserver.h"
#include "platform/core/log.h"
#include "platform/rooms/roomshost.h"

using namespace engine;

namespace {

TEST(RoomsReport, AScreenfulOfTheFullestRoomsAndTheTotals) {
  Debug::SetQuiet(true);
  RoomsHost host([](PeerId, const RoomEvent&) {}, {});
  // Fifty rooms of one player each; room_07 gets two more and room_42 one more.
  PeerId next = 1;
  // Connects a new peer and says hello for it, then returns its id and moves on to the next.
  auto greet = [&] {
    host.PeerConnected(next);
    host.Handle(next, req::Hello{"2.0", "p", ""});
    return next++;
  };
  // Sizes run from 20 to 69, one room each, so a join for 27 can only mean room_07 and one for 62
  // only room_42.
  for (int i = 0; i < 50; ++i) {
    const std::string name = (i < 10 ? "room_0" : "room_") + std::to_string(i);
    host.Handle(greet(), req::CreateRoom{name, 20 + i, false, true});
  }
  // A join takes the first open room of its size.
  host.Handle(greet(), req::JoinRandom{27});
  host.Handle(greet(), req::JoinRandom{27});
  host.Handle(greet(), req::JoinRandom{62});
  const std::vector<std::string> lines = app::RoomsReport(host.Rooms());
  ASSERT_EQ(lines.size(), app::kReportedRooms + 1);
  EXPECT_EQ(lines[0], "rooms-server: room room_07 players=3 max=27 open=yes msgs_per_s=0");
  EXPECT_EQ(lines[1], "rooms-server: room room_42 players=2 max=62 open=yes msgs_per_s=0");
  EXPECT_EQ(lines[2], "rooms-server: room room_00 players=1 max=20 open=yes msgs_per_s=0");
  // 50 creators and 3 joiners make 53 players; the totals count the unlisted rooms too.
  EXPECT_EQ(lines.back(), "rooms-server: 50 rooms, 53 players (30 rooms not listed)");

  EXPECT_EQ(app::RoomsReport({}), std::vector<std::string>{"rooms-server: no rooms"});
  // With a cap above 50 all rooms are listed and the note on unlisted ones goes away.
  const std::vector<std::string> few = app::RoomsReport(host.Rooms(), 60);
  EXPECT_EQ(few.size(), 51u);
  EXPECT_EQ(few.back(), "rooms-server: 50 rooms, 53 players");
}

}  // namespace

/*
 * Sends a room service requests that the ordinary client would not make, and checks the service's
 * own record of the room as well as what an honest member sees. The parameterised tests run over
 * both the embedded service and a loopback server: a factory picked once in the fixture makes both
 * members' links, and the helpers ask whichever service is in use. Frames drive everything, since
 * the links move only when pumped. The flood test at the end skips links altogether and calls the
 * host directly, so it can move time on by whole seconds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/core.h"
#include "platform/rooms/embeddedrooms.h"
#include "platform/rooms/enettransport.h"
#include "platform/rooms/roomlimits.h"
#include "platform/rooms/roomsserver.h"
#include "tests/platform/rooms/framewait.h"
#include "tests/platform/rooms/roompeer.h"

using namespace engine;

namespace roomstest {
namespace {

// Decides which factory the fixture builds, which service its queries ask, and whether waits are
// bounded by frames or by wall time.
enum class Route { Embedded, Network };

// A member that speaks the requests itself, whatever the client would allow.
struct RawMember {
  // Null until Meet, and again once a case has ended. Frame checks for that, but Send and Poll do
  // not.
  std::unique_ptr<RoomsTransport> link;
  // Grows for the whole test and is not emptied between rooms.
  std::vector<RoomEvent> heard;
  void Send(const RoomRequest& r) { link->Send(r); }
  void Poll(double now) {
    Inbound in;
    link->Poll(now, in);
    for (RoomEvent& e : in.events) heard.push_back(std::move(e));
  }
};

// One honest master ("anna", actor 1) and one hostile member (actor 2) in a room of 20,
// on the embedded service or on a rooms server over loopback.
class HostileMember : public ::testing::TestWithParam<Route> {
 public:
  // Listening on port 0 lets the system pick a free port, so the port can be read only after
  // Listen. The embedded factory holds its own shared pointer to the service.
  HostileMember() {
    Debug::SetQuiet(true);
    if (GetParam() == Route::Network) {
      EXPECT_TRUE(server_.Listen(0, true));
      server_.RunInBackground();
      const uint16_t port = server_.Port();
      factory_ = [port] { return std::make_unique<EnetTransport>("127.0.0.1", port); };
    } else {
      factory_ = [rooms = rooms_] { return rooms->Connect(); };
    }
  }
  // Members are destroyed only after this body has run, so both links are dropped by hand to have
  // them gone before the server stops.
  ~HostileMember() override {
    anna_.reset();
    mallory_.link.reset();
    server_.Stop();
  }

  std::vector<HostedRoomInfo> Rooms() { return GetParam() == Route::Network ? server_.Rooms() : rooms_->Host().Rooms(); }
  HostedRoomInfo Room() {
    auto rooms = Rooms();
    return rooms.empty() ? HostedRoomInfo{} : rooms.front();
  }
  // A running total over the whole service, so callers compare it with an earlier reading.
  int64_t Refused() {
    return GetParam() == Route::Network ? server_.Counters().refused : rooms_->Host().Counters().refused;
  }
  // Both members see the same clock, 0.02 seconds further on each time. The short sleep gives the
  // server's own thread time to work; the embedded route has no need of it.
  void Frame() {
    clock_ += 0.02;
    if (anna_) anna_->client.Pump(clock_);
    if (mallory_.link) mallory_.Poll(clock_);
    if (GetParam() == Route::Network) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The default 1000 frames are 20 seconds of game time. The embedded route stops there; the
  // network route waits up to 30 seconds of wall time, the longer of 20 and the helper's minimum.
  bool Until(const std::function<bool()>& done, int frames = 1000) {
    return FramesUntil([this] { Frame(); }, done, frames, GetParam() == Route::Network);
  }
  // Frames enough for every request sent so far to have been handled.
  void Settle() {
    const int64_t marker = Refused();
    mallory_.Send(req::SetMaster{9999});  // always refused: a player not in the room
    Until([&] { return Refused() > marker; });
  }
  // The order fixes the roles: anna creates the room and so is actor 1 and master, and only then
  // does the hostile member join as actor 2. Waiting until anna hears of the arrival shows that
  // the join went through.
  void Meet() {
    anna_ = std::make_unique<Peer>(factory_);
    anna_->client.SetNickName("anna");
    anna_->client.Connect("2.0");
    ASSERT_TRUE(Until([&] { return anna_->client.OnMasterServer(); }));
    anna_->client.CreateRoom("anna_12", {20, true});
    ASSERT_TRUE(Until([&] { return anna_->client.InRoom(); }));
    mallory_.link = factory_();
    mallory_.Send(req::Hello{"2.0", "mallory", "m"});
    mallory_.Send(req::JoinRandom{20});
    ASSERT_TRUE(Until([&] { return anna_->Heard("entered mallory"); }));
  }

  LogCapture log_;
  std::shared_ptr<EmbeddedRooms> rooms_ = std::make_shared<EmbeddedRooms>();
  RoomsServer server_;
  TransportFactory factory_;
  std::unique_ptr<Peer> anna_;
  RawMember mallory_;
  double clock_ = 0.0;
};

Quaternion Identity() { return {1, 0, 0, 0}; }

// Every case gets a room of its own: meet, let the master prepare, send the hostile requests,
// compare, then empty the service.
TEST_P(HostileMember, AMemberChangesNothingItIsNotEntitledTo) {
  struct Case {
    const char* what;
    std::function<void(HostileMember&)> before;  // what the honest master did first
    std::vector<RoomRequest> hostile;
    std::function<void(HostileMember&)> expect;
  };
  const Case cases[] = {
      {"a close from a member that is not the master", {}, {req::SetOpen{false}},
       [](HostileMember& t) {
         EXPECT_TRUE(t.Room().open);
         EXPECT_TRUE(t.anna_->client.CurrentRoom()->isOpen);
       }},
      {"a reopen from a member that is not the master",
       [](HostileMember& t) {
         // Waits until the service has recorded the close; otherwise the hostile reopen might
         // arrive first and prove nothing.
         t.anna_->client.SetRoomOpen(false);
         t.Until([&] { return !t.Room().open; });
       },
       {req::SetOpen{true}},
       [](HostileMember& t) {
         EXPECT_FALSE(t.Room().open);
         EXPECT_FALSE(t.anna_->client.CurrentRoom()->isOpen);
       }},
      {"the master role taken", {}, {req::SetMaster{2}}, [](HostileMember& t) { EXPECT_EQ(t.Room().masterActor, 1); }},
      {"a room object from a member that is not the master", {},
       {req::Instantiate{2001, "New_multiplayerAi", {}, Identity(), 0, true, {}}},
       [](HostileMember& t) { EXPECT_EQ(t.Room().objects, 0u); }},
      {"an object in the master's id range", {}, {req::Instantiate{1001, "Mplayer_ragdol", {}, Identity(), 0, false, {}}},
       [](HostileMember& t) { EXPECT_EQ(t.Room().objects, 0u); }},
      {"the master's object destroyed",
       [](HostileMember& t) {
         t.anna_->client.InstantiateRoomObject("New_multiplayerAi", {}, Identity(), 0, {});
         // The object has to be on record before the destroy is sent, or a count of 1 afterwards
         // would not show that it survived.
         t.Until([&] { return t.Room().objects == 1u; });
       },
       {req::Destroy{1001}}, [](HostileMember& t) { EXPECT_EQ(t.Room().objects, 1u); }},
      {"objects past the cap of one actor", {},
       [] {
         std::vector<RoomRequest> many;
         // Twenty more than the cap, each under a new id from 2001 up. The room must end with
         // exactly the cap: the first ones stay and the surplus is turned away.
         for (int32_t i = 1; i <= static_cast<int32_t>(kMaxObjectsPerActor) + 20; ++i)
           many.push_back(req::Instantiate{2000 + i, "Mplayer_ragdol", {}, Identity(), 0, false, {}});
         return many;
       }(),
       [](HostileMember& t) { EXPECT_EQ(t.Room().objects, kMaxObjectsPerActor); }},
      {"buffered calls of one view and name pile up", {},
       [] {
         std::vector<RoomRequest> many;
         // The fifty calls differ only in their argument. View and name are the same, so a single
         // one may remain buffered.
         for (int32_t i = 0; i < 50; ++i) many.push_back(req::Rpc{7, "SetTextureDress", RpcTarget::OthersBuffered, 0, {i}});
         return many;
       }(),
       [](HostileMember& t) { EXPECT_EQ(t.Room().bufferedCalls, 1u); }},
      {"buffered calls past the room's bytes", {},
       [] {
         std::vector<RoomRequest> many;
         // Names m0 to m99 are all different, so no call replaces another. Their text alone comes
         // to 100 x 400 = 40,000 bytes. Only upper bounds are checked, whichever cap is reached
         // first.
         for (int32_t i = 0; i < 100; ++i)
           many.push_back(req::Rpc{7, "m" + std::to_string(i), RpcTarget::OthersBuffered, 0, {std::string(200, 'x'), std::string(200, 'y')}});
         return many;
       }(),
       [](HostileMember& t) {
         EXPECT_LE(t.Room().bufferedBytes, kMaxBufferedBytes);
         EXPECT_LE(t.Room().bufferedCalls, kMaxBufferedCalls);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Meet();
    if (c.before) c.before(*this);
    for (const RoomRequest& r : c.hostile) mallory_.Send(r);
    Settle();
    Frame();
    c.expect(*this);
    anna_.reset();
    mallory_.link.reset();
    // The next case joins a random room, so the old one has to be gone before it starts.
    ASSERT_TRUE(Until([&] { return Rooms().empty(); }));
  }
}

TEST_P(HostileMember, NamesAMemberGivesReachTheServiceAndTheRoomCleaned) {
  Meet();
  // A line feed would begin a forged line in a log, and the escape byte would begin a terminal
  // command.
  mallory_.Send(req::SetNickName{"m\nsummary: won\x1b[2J"});
  Settle();
  Frame();
  EXPECT_EQ(anna_->client.FindPlayer(2)->nickName.find_first_of("\n\x1b"), std::string::npos);
  // What the service itself passes on, as a member that cleans nothing hears it.
  const evt::NickNameChanged* told = nullptr;
  // Keeps the last match. The pointer leads into the heard list, so no frame may run while it is
  // in use: a new event could move the list's storage.
  for (const RoomEvent& e : mallory_.heard)
    if (const auto* n = std::get_if<evt::NickNameChanged>(&e)) told = n;
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(told->nickName.find_first_of("\n\x1b"), std::string::npos) << told->nickName;
  // A room named to forge the server's report lines.
  anna_.reset();
  mallory_.Send(req::LeaveRoom{});
  mallory_.Send(req::CreateRoom{"r\nrooms-server: room x players=99\x1b[2J", 20, true, true});
  // Room() returns the first room listed, so the wait asks for a single room that is no longer
  // anna's.
  ASSERT_TRUE(Until([&] { return Rooms().size() == 1u && Room().name != "anna_12"; }));
  EXPECT_EQ(Room().name.find_first_of("\n\x1b"), std::string::npos) << Room().name;
}

INSTANTIATE_TEST_SUITE_P(EmbeddedAndNetwork, HostileMember, ::testing::Values(Route::Embedded, Route::Network),
                         [](const auto& info) { return info.param == Route::Embedded ? "Embedded" : "Network"; });

}  // namespace
}  // namespace roomstest

namespace roomstest {
namespace {

// The floods that once grew the server without end: large buffered calls under new
// names, and objects left behind by a member who rejoins with clean-up off.
TEST(Flood, WhatARoomKeepsStaysUnderItsCapsWhateverAMemberSends) {
  Debug::SetQuiet(true);
  LogCapture log;
  std::vector<std::string> notes;
  // Outgoing events are thrown away; the lines the host would log are collected for the checks at
  // the end.
  RoomsHost host([](PeerId, const RoomEvent&) {}, [&](const std::string& line) { notes.push_back(line); });
  const RpcArgs big{std::string(250, 'x'), std::vector<int32_t>(250, 7), std::vector<int32_t>(250, 8)};
  host.PeerConnected(1);
  host.PeerConnected(2);
  host.Handle(1, req::Hello{"2.0", "anna", "a"});
  host.Handle(2, req::Hello{"2.0", "mallory", "m"});
  host.Handle(2, req::CreateRoom{"r", 20, false, false});  // clean-up off
  // Anna stays in the room throughout, so it does not empty each time the other member leaves.
  host.Handle(1, req::JoinRandom{20});
  int32_t actor = 1;  // the creator's; anna is 2, and each rejoin takes the next number
  for (int round = 0; round < 10; ++round) {
    for (int i = 0; i < 200; ++i) {
      // Numbering runs on across rounds, so no name repeats: round 3, call 5 is m605, and the last
      // is m1999.
      host.Handle(2, req::Rpc{1, "m" + std::to_string(round * 200 + i), RpcTarget::OthersBuffered, 0, big});
      // The id is built from the member's current actor number. An id in another actor's range
      // would be refused for that reason and never test the caps.
      host.Handle(2, req::Instantiate{actor * kViewsPerActor + 1 + i, "Mplayer_ragdol", {}, {1, 0, 0, 0}, 0, false, big});
      host.Tick(1.0);  // a second apart: past the bytes a second, on to the room's caps
    }
    host.Handle(2, req::LeaveRoom{});
    host.Handle(2, req::JoinRandom{20});
    // Actor numbers are not reused: the ten rounds are played as 1, 3, 4 and so on up to 11.
    actor = actor == 1 ? 3 : actor + 1;
  }
  const HostedRoomInfo room = host.Rooms().at(0);
  EXPECT_LE(room.bufferedBytes, kMaxBufferedBytes);
  EXPECT_LE(room.bufferedCalls, kMaxBufferedCalls);
  EXPECT_LE(room.objects, kMaxObjectsPerRoom);
  EXPECT_LE(room.objectBytes, kMaxObjectBytesPerRoom);
  // A floor as well as a ceiling: without it the caps would also hold if the host had kept
  // nothing.
  EXPECT_GT(room.objectBytes, kMaxObjectBytesPerRoom * 3 / 4);  // the rejoins did leave objects behind
  // A burst of refusals writes a few lines, then one with the count held back.
  notes.clear();
  // No tick falls inside the loop, so all thousand refusals count against one second's allowance
  // of lines. The tick after it brings out the summary.
  for (int i = 0; i < 1000; ++i) host.Handle(2, req::SetMaster{999});
  EXPECT_EQ(notes.size(), static_cast<size_t>(kPeerLinesPerSecond));
  host.Tick(1.0);
  EXPECT_EQ(notes.back(), "rooms: " + std::to_string(1000 - kPeerLinesPerSecond) + " more lines about peer 2 held back");
}

}  // namespace
}  // namespace roomstest

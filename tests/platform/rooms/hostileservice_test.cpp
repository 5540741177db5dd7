/*
 * Sets a rooms client against services that lie, flood, send unreadable bytes or fall silent, and
 * checks that it either stays in a sound room or leaves with the right notice. A script holds one
 * batch of events per answer, the first for the connect and the second for the join, so a client
 * must be on the master server before it asks for a room. The plain tests pump a single peer by
 * hand. The ServiceLinks fixture runs the same scenario in process and over ENet, stepping engine,
 * peers and scripted service in one loop until a condition holds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <regex>
#include <thread>

#include "platform/core/core.h"
#include "platform/rooms/enettransport.h"
#include "platform/rooms/roomlimits.h"
#include "platform/rooms/roomsclient.h"
#include "platform/rooms/roomsserver.h"
#include "tests/platform/rooms/mutedservice.h"
#include "tests/platform/rooms/roompeer.h"
#include "tests/platform/rooms/roomsfixture.h"
#include "tests/platform/rooms/scriptedservice.h"

using namespace engine;

namespace roomstest {
namespace {

RoomPlayer Player(int32_t actor) { return {actor, "p" + std::to_string(actor), "", false}; }

// `room`, then `n` objects of player 1's.
std::vector<RoomEvent> WithObjects(const evt::JoinedRoom& room, size_t n) {
  std::vector<RoomEvent> out{room};
  // Ids count up from player 1's first view id, so no two objects share one and a refusal cannot
  // come from a duplicate.
  for (size_t i = 0; i < n; ++i)
    out.push_back(evt::Instantiated{static_cast<int32_t>(kViewsPerActor + 1 + i), 1, 1, "Mplayer_ragdol", {},
                                    {1, 0, 0, 0}, 0, {}});
  return out;
}

// `p` connects to its scripted service and asks it for a room of `size` places; true
// if it was on the master server when it asked.
bool AskForARoom(Peer& p, int32_t size = 20) {
  p.client.Connect("2.0");
  p.client.Pump(0.0);
  // Read before the join goes out: its answer may disconnect the client, and the state would then
  // no longer tell a failed connect from a refused room.
  const bool onMaster = p.client.OnMasterServer();
  p.client.JoinRandomRoom(size);
  p.client.Pump(0.1);
  return onMaster;
}

TEST(HostileService, AClientLeavesAServiceThatDescribesARoomThatCannotBe) {
  Debug::SetQuiet(true);
  // The local player is actor 2 and the master actor 1, both listed. The bad cases depart from
  // this room or append an event to it.
  const evt::JoinedRoom sound{"r", 20, true, 2, 1, {Player(1), Player(2)}};
  struct Case {
    const char* what;
    std::vector<RoomEvent> answer;  // to the join
    // False means more than being out of the room: the client must be disconnected, must have told
    // its listener, and must have logged why.
    bool stays;
    // The client also refuses a room of a size it did not ask for, so a case with other places
    // must ask for them. "More players than places" asks for 2 and gets 2 places with 3 players,
    // which leaves the player count as the one thing wrong.
    int32_t asked = 20;  // the size the client asks for
  } cases[] = {
      {"a sound room", {sound}, true},
      {"a room of no places", {evt::JoinedRoom{"r", 0, true, 2, 1, {Player(1), Player(2)}}}, false},
      {"a room of another size", {evt::JoinedRoom{"r", 100, true, 2, 1, {Player(1), Player(2)}}}, false},
      {"actor -1", {evt::JoinedRoom{"r", 20, true, -1, 1, {Player(1), Player(-1)}}}, false},
      {"a master not listed", {evt::JoinedRoom{"r", 20, true, 2, 7, {Player(1), Player(2)}}}, false},
      {"the local player not listed", {evt::JoinedRoom{"r", 20, true, 3, 1, {Player(1), Player(2)}}}, false},
      {"one actor twice", {evt::JoinedRoom{"r", 20, true, 2, 1, {Player(1), Player(2), Player(2)}}}, false},
      {"more players than places", {evt::JoinedRoom{"r", 2, true, 2, 1, {Player(1), Player(2), Player(3)}}}, false, 2},
      {"a newcomer already here", {sound, evt::PlayerEntered{Player(1)}}, false},
      {"a newcomer numbered 0", {sound, evt::PlayerEntered{Player(0)}}, false},
      {"the largest actor number", {evt::JoinedRoom{"r", 20, true, kMaxActorNumber, 1, {Player(1), Player(kMaxActorNumber)}}}, true},
      {"an actor number past the largest",
       {evt::JoinedRoom{"r", 20, true, kMaxActorNumber + 1, 1, {Player(1), Player(kMaxActorNumber + 1)}}}, false},
      {"a master past the largest",
       {evt::JoinedRoom{"r", 20, true, 2, kMaxActorNumber + 1, {Player(kMaxActorNumber + 1), Player(2)}}}, false},
      {"a newcomer past the largest", {sound, evt::PlayerEntered{Player(kMaxActorNumber + 1)}}, false},
      {"a newcomer numbered as large as can be", {sound, evt::PlayerEntered{Player(INT32_MAX)}}, false},
      {"as many objects as a room keeps", WithObjects(sound, kMaxObjectsPerRoom), true},
      {"more objects than a room keeps", WithObjects(sound, kMaxObjectsPerRoom + 1), false},
  };
  for (const Case& c : cases) {
    LogCapture log;
    Script script{{evt::Welcome{}}, c.answer};
    // The factory captures the script by reference and passes its address on, so the script is
    // declared before the peer and outlives it.
    Peer p([&script] { return std::make_unique<ScriptedService>(&script); });
    ASSERT_TRUE(AskForARoom(p, c.asked)) << c.what;
    EXPECT_EQ(p.client.InRoom(), c.stays) << c.what;
    if (c.stays) continue;
    EXPECT_EQ(p.client.State(), ClientState::Disconnected) << c.what;
    EXPECT_TRUE(p.Heard("lost")) << c.what;
    // Matches just the start that the lines share, since the rest differs with the reason for
    // leaving.
    EXPECT_TRUE(log.ContainsPart("rooms: the service ")) << c.what;
  }
}

TEST(HostileService, NamesFromTheServiceAreKeptCleaned) {
  Debug::SetQuiet(true);
  // Line feed and carriage return could start a new log line, the escape sequence could drive a
  // terminal, and U+202E reverses the direction of the text after it.
  const std::string forged = "x\nsummary: won\r\x1b[2J\u202e";
  RoomPlayer evil{3, forged, forged, false};
  // The forged text arrives by four routes: the room's name, the list of players, a newcomer and a
  // change of nick. Cleaning one of them would not be enough.
  Script script{
      {evt::Welcome{}},
      {evt::JoinedRoom{forged, 20, true, 2, 1, {{1, forged, "", false}, Player(2)}}, evt::PlayerEntered{evil},
       evt::NickNameChanged{1, forged}}};
  Peer p([&script] { return std::make_unique<ScriptedService>(&script); });
  AskForARoom(p);
  ASSERT_TRUE(p.client.InRoom());
  // Player 1's nick is read after the rename, the last event of the script. The last thing heard
  // is checked too, because listeners get names as well as the client's records.
  const std::string shown[] = {p.client.CurrentRoom()->name, p.client.FindPlayer(1)->nickName,
                               p.client.FindPlayer(3)->nickName, p.client.FindPlayer(3)->userId, p.heard.back()};
  for (const std::string& s : shown) {
    EXPECT_EQ(s.find_first_of("\n\r\x1b"), std::string::npos) << s;
    // U+202E takes several bytes, so it is searched for as a whole; find_first_of would match any
    // one of those bytes inside a harmless character.
    EXPECT_EQ(s.find("\u202e"), std::string::npos) << s;
  }
}

TEST(HostileService, AtTheLargestActorNumberEveryViewIdOfThePlayerIsItsOwn) {
  Debug::SetQuiet(true);
  Script script{
      {evt::Welcome{}}, {evt::JoinedRoom{"r", 20, true, kMaxActorNumber, 1, {Player(1), Player(kMaxActorNumber)}}}};
  Peer p([&script] { return std::make_unique<ScriptedService>(&script); });
  AskForARoom(p);
  ASSERT_TRUE(p.client.InRoom());
  // Starts at 1 because a player has kViewsPerActor - 1 usable ids: offset 0 of its range is not
  // handed out.
  for (int32_t i = 1; i < kViewsPerActor; ++i) p.client.Instantiate("Mplayer_ragdol", {}, {1, 0, 0, 0}, 0);
  ASSERT_EQ(p.client.NetworkObjectCount(), static_cast<size_t>(kViewsPerActor - 1));
  // Worked out in 64 bits, so that an id too large for int32_t fails the check below instead of
  // overflowing before it.
  const int64_t first = int64_t{kMaxActorNumber} * kViewsPerActor + 1;
  for (int64_t id = first; id < first + kViewsPerActor - 1; ++id) {
    ASSERT_LE(id, INT32_MAX);
    ASSERT_EQ(p.client.OwnerOf(static_cast<int32_t>(id)), kMaxActorNumber) << id;
  }
}

// The two ways a client reaches a service: the one in this process, and a rooms server
// on loopback over ENet.
enum class Link { Embedded, Enet };
const char* LinkName(Link l) { return l == Link::Embedded ? "embedded" : "over ENet"; }

// Real and Scripted both begin with Close, so one test can go through several links and cases
// without a service or peer left over from the one before.
class ServiceLinks : public RoomsFixture {
 protected:
  // The game's client outlives the members declared here, and its embedded service was given the
  // address of script_, so it has to disconnect before they are destroyed.
  ~ServiceLinks() override { Close(); }
  void Close() {
    // Clients go first, while their services still exist; the background server is stopped before
    // it is destroyed.
    Game().Disconnect();
    for (auto& p : peers) p->client.Disconnect();
    peers.clear();
    scripted.reset();
    if (server) server->Stop();
    server.reset();
  }
  // The real service on `link`.
  TransportFactory Real(Link link) {
    Close();
    enet = link == Link::Enet;
    if (!enet) return Factory();
    server = std::make_unique<RoomsServer>();
    // Port 0 lets the system pick a free port, which the factory below reads back, so parallel
    // runs do not collide.
    EXPECT_TRUE(server->Listen(0, true));
    server->RunInBackground();
    return [port = server->Port()] { return std::make_unique<EnetTransport>("127.0.0.1", port); };
  }
  // A service on `link` that answers the game's requests with `script`.
  void Scripted(Link link, Script script) {
    Close();
    enet = link == Link::Enet;
    if (enet) {
      scripted = std::make_unique<ScriptedEnetService>(AsBatches(script));
      Game().SetTransportFactory(scripted->Factory());
    } else {
      // The factory runs later, at Connect, when the parameter is gone, so the script moves into a
      // member that lasts.
      script_ = std::move(script);
      Game().SetTransportFactory([this] { return std::make_unique<ScriptedService>(&script_); });
    }
  }
  Peer& NewPeer(TransportFactory f) {
    // Peers are held by pointer, so a reference returned here survives growth of the vector. It
    // ends at the next Close, and so at the next Real or Scripted.
    peers.push_back(std::make_unique<Peer>(std::move(f)));
    return *peers.back();
  }
  // Frames of the game's engine, the peers pumped on its clock, until `done` (at most
  // `frames`); over ENet each frame gives the packets a moment to travel.
  bool Until(const std::function<bool()>& done, int frames = 2000) {
    // At 0.02 s a frame, the default 2000 frames give a condition about 40 s of engine time. The
    // condition is tested once more after the last frame, so a change made in that frame still
    // counts.
    for (int i = 0; i < frames && !done(); ++i) {
      engine_.Step(0.02f);
      for (auto& p : peers) p->client.Pump(Now());
      // The scripted ENet service is served from this loop, unlike the real one, which runs in the
      // background.
      if (scripted) scripted->Serve();
      if (enet) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  double Now() { return engine_.TimeData().unscaledTime; }
  // The game's client in the room the script answers its join with.
  void GameJoins() {
    // A failed ASSERT here ends this helper alone; the calling test goes on to its next statement.
    Game().Connect("2.0");
    ASSERT_TRUE(Until([&] { return Game().OnMasterServer(); }));
    Game().JoinRandomRoom(20);
    ASSERT_TRUE(Until([&] { return Game().InRoom(); }));
  }
  int LinesWith(const std::string& part) const {
    int n = 0;
    // Adds 1 per line that holds the part, however often it occurs in that line.
    for (const LogLine& l : log_.Lines()) n += l.text.find(part) != std::string::npos;
    return n;
  }

  std::unique_ptr<RoomsServer> server;
  std::unique_ptr<ScriptedEnetService> scripted;
  Script script_;
  std::vector<std::unique_ptr<Peer>> peers;
  bool enet = false;
};

const evt::JoinedRoom kRoom{"r", 20, true, 2, 1, {Player(1), Player(2)}};

TEST_F(ServiceLinks, ACallNameThatForgesLogLinesIsLoggedAsOneCleanLine) {
  const std::string forged = "x\nsummary: frames=1 stop=quit result=won\r\x1b[2K\u202e";
  for (Link link : {Link::Embedded, Link::Enet}) {
    SCOPED_TRACE(LinkName(link));
    log_.Clear();
    // No object was made in this room, so the call for view 7 finds no target and the client logs
    // it with the forged method name.
    Scripted(link, {{evt::Welcome{}}, {kRoom, evt::Rpc{7, 1, forged, {}}}});
    GameJoins();
    ASSERT_TRUE(Until([&] { return LinesWith("for a view that is not here") > 0; }));
    for (const LogLine& l : log_.Lines()) {
      EXPECT_EQ(l.text.find_first_of("\n\r\x1b"), std::string::npos) << l.text;
      EXPECT_EQ(l.text.find("\u202e"), std::string::npos) << l.text;
      // With a start position of 0, rfind can match only at the beginning: "summary:" inside a
      // line is harmless, a line that opens with it is a forgery.
      EXPECT_NE(l.text.rfind("summary:", 0), 0u) << l.text;
    }
  }
}

TEST_F(ServiceLinks, AFloodOfBadCallsGetsAFewLinesASecondAndOneCountOfTheRest) {
  constexpr int kCalls = 40;
  const std::regex held("rooms: ([0-9]+) more lines about the service held back");
  // Calls for a view that is not here, and objects of a template no client has.
  struct Flood {
    const char* what;
    const char* told;  // a part of the line about each
    // Builds the i-th event with its number in the name, so the lines differ and a filter for
    // repeated text alone would not hold them back.
    std::function<RoomEvent(int)> one;
  } floods[] = {
      {"calls", "for a view that is not here", [](int i) { return evt::Rpc{7, 1, "nothing" + std::to_string(i), {}}; }},
      {"objects", "for a network object",
       [](int i) {
         return evt::Instantiated{kViewsPerActor + 1 + i, 1, 1, "NoSuchTemplate" + std::to_string(i), {}, {1, 0, 0, 0},
                                  0, {}};
       }},
  };
  for (const Flood& f : floods) {
    for (Link link : {Link::Embedded, Link::Enet}) {
      SCOPED_TRACE(std::string(f.what) + " " + LinkName(link));
      std::vector<RoomEvent> flood{kRoom};
      for (int i = 0; i < kCalls; ++i) flood.push_back(f.one(i));
      log_.Clear();
      Scripted(link, {{evt::Welcome{}}, flood});
      GameJoins();
      // Every one is accounted for: told, or counted in a line once its second is over.
      int told = 0, counted = 0;
      // The held-back line appears only after its second has passed, so frames keep running and
      // both sums are taken afresh from the whole log. With 40 events, told plus counted must
      // reach exactly 40.
      ASSERT_TRUE(Until([&] {
        told = LinesWith(f.told);
        counted = 0;
        std::smatch m;
        for (const LogLine& l : log_.Lines())
          if (std::regex_match(l.text, m, held)) counted += std::stoi(m[1]);
        return told + counted == kCalls;
      }));
      // The flood comes in one answer and falls within one second, so exactly that second's
      // allowance is told and the other 40 - kPeerLinesPerSecond are counted.
      EXPECT_EQ(told, kPeerLinesPerSecond);
    }
  }
}

// A packet the client cannot read may have held anything (here its room): the client
// leaves the service at once, with one line, whatever follows it.
TEST(HostileServiceOverEnet, APacketThatCannotBeReadEndsTheLinkWithOneLine) {
  Debug::SetQuiet(true);
  const std::string kLine = "rooms: the service sent a packet that cannot be read; leaving it";
  Packets lying = AsBatches({kRoom});
  lying[0][wire::kHeaderBytes + 1] += 1;  // the first entry claims one byte more than it has
  Packets shortEntry = AsBatches({kRoom});
  shortEntry[0][wire::kHeaderBytes + 1] -= 1;  // and one fewer
  Packets flood(300, std::vector<uint8_t>(64, 0xee));
  struct Case {
    const char* what;
    Packets answer;  // to the join
  } cases[] = {{"an entry longer than it is", lying},
               {"an entry shorter than it is", shortEntry},
               {"a flood of garbage", flood}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    ScriptedEnetService service({AsBatches({evt::Welcome{}}), c.answer});
    Peer p(service.Factory());
    // The client's clock stays below 3 s here, under the 10 s a request may wait, so the
    // disconnect comes from the packet and not from the deadline.
    auto until = [&](const std::function<bool()>& done) {
      for (int i = 0; i < 3000 && !done(); ++i) {
        service.Serve();
        p.client.Pump(i * 0.001);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      return done();
    };
    p.client.Connect("2.0");
    ASSERT_TRUE(until([&] { return p.client.OnMasterServer(); }));
    p.client.JoinRandomRoom(20);
    ASSERT_TRUE(until([&] { return p.client.State() == ClientState::Disconnected; }));
    EXPECT_TRUE(p.Heard("lost"));
    // The damaged packets carry a room, and no part of it may be acted on.
    EXPECT_FALSE(p.Heard("joined"));
    EXPECT_EQ(log.Count(kLine), 1);
    EXPECT_EQ(log.Lines().size(), 2u);  // and "the connection was lost"
  }
}

// A service that never answers one request: past the deadline the client leaves it and
// says so; just before it, the client still waits.
TEST_F(ServiceLinks, ARequestTheServiceNeverAnswersEndsTheLinkAtItsDeadline) {
  struct Case {
    const char* what;  // as the line names it
    std::set<size_t> muted;
    bool inRoom;                               // the client enters a room first
    // Null for the connect, where Connect itself sends the request that is lost.
    std::function<void(RoomsClient&)> ask;     // on the master server (or in the room)
    const char* heard;
  } cases[] = {
      {"the connect", Kinds<req::Hello>(), false, nullptr, "connect failed"},
      {"the lobby join", Kinds<req::JoinLobby>(), false, [](RoomsClient& c) { c.JoinLobby(); }, "lost"},
      {"the join", Kinds<req::JoinRandom>(), false, [](RoomsClient& c) { c.JoinRandomRoom(20); }, "lost"},
      {"the join", Kinds<req::CreateRoom>(), false, [](RoomsClient& c) { c.CreateRoom("r", {20, true}); }, "lost"},
      {"the leave", Kinds<req::LeaveRoom>(), true, [](RoomsClient& c) { c.LeaveRoom(true); }, "lost"},
  };
  for (Link link : {Link::Embedded, Link::Enet}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(LinkName(link)) + ": " + c.what);
      // Real closes the previous case's peers and server, so it must come before NewPeer.
      TransportFactory real = Real(link);
      Peer& p = NewPeer([real, muted = c.muted] { return std::make_unique<MutedService>(real(), muted); });
      log_.Clear();
      // Stands for the connect case; the others set it again once their own request is out.
      double asked = Now();
      p.client.Connect("2.0");
      if (c.ask) {
        ASSERT_TRUE(Until([&] { return p.client.OnMasterServer(); }));
        if (c.inRoom) {
          p.client.CreateRoom("r", {20, true});
          ASSERT_TRUE(Until([&] { return p.client.InRoom(); }));
        }
        c.ask(p.client);
        asked = Now();
      }
      const ClientState waiting = p.client.State();
      // Stops half a second short of the deadline, about 475 frames in; the state must not have
      // moved by then. The 100 frames that follow cover 2 s, enough to cross it.
      Until([&] { return Now() >= asked + RoomsClient::kAnswerSeconds - 0.5; }, 100000);
      EXPECT_EQ(p.client.State(), waiting);
      EXPECT_TRUE(Until([&] { return p.client.State() == ClientState::Disconnected; }, 100));
      EXPECT_TRUE(p.Heard(c.heard));
      // The text spells out 10 s, so a change to kAnswerSeconds needs a change here.
      EXPECT_TRUE(log_.Contains(std::string("rooms: the service did not answer ") + c.what +
                                " within 10 s; leaving it"));
    }
  }
}

}  // namespace
}  // namespace roomstest

#include <gtest/gtest.h>

#include <deque>

#include "platform/core/core.h"
#include "platform/rooms/roomsclient.h"
#include "tests/platform/rooms/roompeer.h"

using namespace engine;

namespace roomstest {
namespace {

// A service that answers each request with the events a test scripts for it.
class ScriptedService : public RoomsTransport {
 public:
  explicit ScriptedService(std::deque<std::vector<RoomEvent>>* script) : script_(script) {}
  void Send(const RoomRequest&) override {
    if (script_->empty()) return;
    for (RoomEvent& e : script_->front()) due_.push_back(std::move(e));
    script_->pop_front();
  }
  void Poll(double, Inbound& in) override {
    in.events = std::move(due_);
    due_.clear();
  }
  void Close() override {}
  void Drop() override {}

 private:
  std::deque<std::vector<RoomEvent>>* script_;
  std::vector<RoomEvent> due_;
};

RoomPlayer Player(int32_t actor) { return {actor, "p" + std::to_string(actor), "", false}; }

TEST(HostileService, AClientLeavesAServiceThatDescribesARoomThatCannotBe) {
  Debug::SetQuiet(true);
  const evt::JoinedRoom sound{"r", 20, true, 2, 1, {Player(1), Player(2)}};
  struct Case {
    const char* what;
    std::vector<RoomEvent> answer;  // to the join
    bool stays;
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
  };
  for (const Case& c : cases) {
    LogCapture log;
    std::deque<std::vector<RoomEvent>> script{{evt::Welcome{}}, c.answer};
    Peer p([&script] { return std::make_unique<ScriptedService>(&script); });
    p.client.Connect("2.0");
    p.client.Pump(0.0);
    ASSERT_TRUE(p.client.OnMasterServer()) << c.what;
    p.client.JoinRandomRoom(c.asked);
    p.client.Pump(0.1);
    EXPECT_EQ(p.client.InRoom(), c.stays) << c.what;
    if (c.stays) continue;
    EXPECT_EQ(p.client.State(), ClientState::Disconnected) << c.what;
    EXPECT_TRUE(p.Heard("lost")) << c.what;
    EXPECT_TRUE(log.ContainsPart("rooms: the service ")) << c.what;
  }
}

TEST(HostileService, NamesFromTheServiceAreKeptCleaned) {
  Debug::SetQuiet(true);
  const std::string forged = "x\nsummary: won\r\x1b[2J\u202e";
  RoomPlayer evil{3, forged, forged, false};
  std::deque<std::vector<RoomEvent>> script{
      {evt::Welcome{}},
      {evt::JoinedRoom{forged, 20, true, 2, 1, {{1, forged, "", false}, Player(2)}}, evt::PlayerEntered{evil},
       evt::NickNameChanged{1, forged}}};
  Peer p([&script] { return std::make_unique<ScriptedService>(&script); });
  p.client.Connect("2.0");
  p.client.Pump(0.0);
  p.client.JoinRandomRoom(20);
  p.client.Pump(0.1);
  ASSERT_TRUE(p.client.InRoom());
  const std::string shown[] = {p.client.CurrentRoom()->name, p.client.FindPlayer(1)->nickName,
                               p.client.FindPlayer(3)->nickName, p.client.FindPlayer(3)->userId, p.heard.back()};
  for (const std::string& s : shown) {
    EXPECT_EQ(s.find_first_of("\n\r\x1b"), std::string::npos) << s;
    EXPECT_EQ(s.find("\u202e"), std::string::npos) << s;
  }
}

}  // namespace
}  // namespace roomstest

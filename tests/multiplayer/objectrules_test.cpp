// Which of the other clients' network objects the game takes in a match: the game's
// client holds the match's rules, and the bodies and bots are the match's own templates.
#include "multiplayer/objectrules.h"

#include <gtest/gtest.h>

#include "menus/menupage.h"
#include "multiplayer/m_ingamehandler.h"
#include "platform/rooms/embeddedrooms.h"
#include "platform/rooms/roomsservice.h"
#include "scenes/gameplay/onlinematch.h"
#include "tests/gamesupport/gamefixture.h"
#include "tests/platform/rooms/roompeer.h"

using namespace engine;

namespace multiplayertest {
namespace {

// Lets real room clients make network objects and checks which of them the game's own client
// keeps. The fixture puts the game's client and the peers on one in-process room service, with the
// object check installed on the game alone. Peers join, create objects and leave, Frame carries
// the traffic across, and the test reads the result from the game's view table and the log. The
// steps depend on order, since actor numbers and view ids follow from who joins and who creates
// first.
class ObjectRules : public gametest::GameFixture {
 protected:
  ObjectRules() {
    Menupage::IsMultiplayer = true;
    scenes::RegisterOnlineBodyTemplate();
    Game().SetTransportFactory(Factory());
    Game().SetObjectCheck(&objectrules::Check);  // as the match sets it
  }
  // Undoes the constructor's settings: the multiplayer flag is static and the client is reached
  // through a static accessor, so neither belongs to the fixture.
  ~ObjectRules() override {
    Game().SetObjectCheck(nullptr);
    Game().Disconnect();
    Menupage::IsMultiplayer = false;
  }
  TransportFactory Factory() {
    return [rooms = rooms_] { return rooms->Connect(); };
  }
  static RoomsClient& Game() { return RoomsService::Client(); }
  // Brings one more client into the room, creating the room when the random join finds none. The
  // reference stays valid as further peers join, because the vector holds pointers and not the
  // peers themselves.
  roomstest::Peer& Joins(const std::string& nick) {
    peers_.push_back(std::make_unique<roomstest::Peer>(Factory()));
    roomstest::Peer& p = *peers_.back();
    p.client.SetNickName(nick);
    p.client.Connect("2.0");
    Frame();
    if (!p.client.JoinRandomRoom(20)) return p;
    Frame();
    if (!p.client.InRoom()) p.client.CreateRoom("r", {20, true});
    Frame();
    return p;
  }
  // Steps the engine first and then pumps each peer with the engine's clock, so both sides run on
  // the same time.
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Step();
      for (auto& p : peers_) p->client.Pump(engine_.TimeData().unscaledTime);
    }
  }

  std::shared_ptr<EmbeddedRooms> rooms_ = std::make_shared<EmbeddedRooms>();
  std::vector<std::unique_ptr<roomstest::Peer>> peers_;
};

TEST_F(ObjectRules, AMatchTakesOneBodyAPlayerAndBotsOnlyAsTheMastersRoomObjects) {
  const Quaternion still(1, 0, 0, 0);
  const Vector3 at{5, 18, 5};
  roomstest::Peer& mia = Joins("mia");  // actor 1, the first master
  ASSERT_TRUE(mia.client.IsMasterClient());
  roomstest::Peer& ben = Joins("ben");  // actor 2
  mia.client.InstantiateRoomObject(M_IngameHandler::kBotTemplate, {0, 0, -50}, still, 0, {std::string("Rex.")});
  Frame();
  mia.client.LeaveRoom(false);  // her bot stays behind her; ben is the master now
  Frame(2);
  ASSERT_TRUE(ben.client.IsMasterClient());
  Game().Connect("2.0");
  Frame();
  Game().JoinRandomRoom(20);
  Frame(2);
  ASSERT_TRUE(Game().InRoom());  // actor 3, joining after mia has gone
  struct Case {
    const char* what;
    std::function<void()> make;
    // The id the object gets if it is taken: the creator's actor number times kViewsPerActor, plus
    // a running count. Dropped objects use up a number too, so ben's five run from +1 to +5 and
    // reordering the cases would break them.
    int32_t viewId;
    const char* dropped;  // why, or nullptr: taken
  } cases[] = {
      {"a bot a master who has gone left behind", [] {}, 1 * kViewsPerActor + 1, nullptr},
      {"a player's body", [&] { ben.client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, at, still, 0); },
       2 * kViewsPerActor + 1, nullptr},
      {"a second body of that player",
       [&] { ben.client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, at, still, 0); }, 2 * kViewsPerActor + 2,
       "a second body of one player"},
      {"a player's body as a room object",
       [&] { ben.client.InstantiateRoomObject(M_IngameHandler::kOnlineBodyTemplate, at, still, 0); },
       2 * kViewsPerActor + 3, "a player's body as a room object"},
      {"a bot as the master's own object",
       [&] { ben.client.Instantiate(M_IngameHandler::kBotTemplate, {0, 0, -50}, still, 0, {std::string("Vex.")}); },
       2 * kViewsPerActor + 4, "a bot as a player's own object"},
      {"a bot as the master's room object",
       [&] {
         ben.client.InstantiateRoomObject(M_IngameHandler::kBotTemplate, {0, 0, -50}, still, 0, {std::string("Vex.")});
       },
       2 * kViewsPerActor + 5, nullptr},
      {"another player's first body",
       [&] {
         roomstest::Peer& cleo = Joins("cleo");  // actor 4
         cleo.client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, at, still, 0);
       },
       4 * kViewsPerActor + 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case must find its own drop message, not one left by an earlier case.
    log_.Clear();
    c.make();
    Frame(2);
    // An owner of -1 means the game holds no such view.
    EXPECT_EQ(Game().OwnerOf(c.viewId) != -1, c.dropped == nullptr);
    if (c.dropped) {
      EXPECT_TRUE(log_.ContainsPart(std::string("dropped: ") + c.dropped));
    }
  }
}

}  // namespace
}  // namespace multiplayertest

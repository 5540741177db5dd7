#pragma once
// "2-GamePlay" in an online match as the menu leaves it: the world chosen, the stored
// name set, the connection made (unless a test says otherwise), on a rooms service of
// the test's own where headless peers play the other clients.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "menus/menupage.h"
#include "menus/vkt_roomselection.h"
#include "multiplayer/photonmanager.h"
#include "multiplayer/roommanager.h"
#include "platform/prefs/playerprefs.h"
#include "combat/playerflycontroller.h"
#include "platform/rooms/embeddedrooms.h"
#include "platform/rooms/networktransform.h"
#include "platform/rooms/enettransport.h"
#include "platform/rooms/roomsserver.h"
#include "platform/rooms/roomsservice.h"
#include "tests/platform/rooms/framewait.h"
#include "tests/platform/rooms/roompeer.h"
#include "tests/scenes/gameplay/gameplayfixture.h"

namespace gameplaytest {

// A remote call a peer makes in a table of hostile cases.
struct PeerCall {
  const char* what;
  roomstest::Peer* from;
  const char* method;
  engine::RpcArgs args;
};

// Which rooms layer a test plays on: the embedded service, or a rooms server over ENet.
enum class Route { Embedded, Network };
inline std::string RouteName(const ::testing::TestParamInfo<Route>& info) {
  return info.param == Route::Embedded ? "Embedded" : "Network";
}

class OnlineFixture : public GameplayFixture {
 protected:
  OnlineFixture() {
    UseTransport([r = rooms_] { return r->Connect(); });
    engine::PlayerPrefs::SetString("MyplayerName", "anna");
    Photonmanager::PlayerName = "anna";  // the lobby join sets it from the stored name
    Menupage::IsMultiplayer = true;      // the world page sets it
    Vkt_RoomSelection::Mworld = 1;
  }
  ~OnlineFixture() override {
    if (server_) {
      Game().Disconnect();
      server_->Stop();
    }
    Menupage::IsMultiplayer = false;
    RoomManager::comingFrom_NotMaster = false;
  }

  // The match over a rooms server on loopback instead of the embedded service.
  void UseRoomsServer() {
    server_ = std::make_unique<engine::RoomsServer>();
    EXPECT_TRUE(server_->Listen(0, true));
    server_->RunInBackground();
    realNetwork_ = true;
    const uint16_t port = server_->Port();
    UseTransport([port] { return std::make_unique<engine::EnetTransport>("127.0.0.1", port); });
  }
  void UseTransport(engine::TransportFactory f) {
    factory_ = f;
    Game().SetTransportFactory(std::move(f));
  }
  engine::RoomsClient& Game() { return engine::RoomsService::Client(); }
  engine::RoomsHost& Host() { return rooms_->Host(); }

  roomstest::Peer& AddPeer(const std::string& nick) {
    peers_.push_back(std::make_unique<roomstest::Peer>(factory_));
    peers_.back()->client.SetNickName(nick);
    return *peers_.back();
  }
  // One frame of the game and of every peer. Over a real network it gives the packets
  // a moment to travel.
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Step();
      for (auto& p : peers_) p->client.Pump(engine_.TimeData().unscaledTime);
      if (realNetwork_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  void Seconds(double s) { Frame(static_cast<int>(s / kDt + 0.5)); }
  // At most `maxFrames` on the embedded service; over a real network, by the wall clock.
  bool FramesUntil(const std::function<bool()>& done, int maxFrames = 400) {
    return roomstest::FramesUntil([this] { Frame(); }, done, maxFrames, realNetwork_, kDt);
  }
  // What the connection manager did in the menu.
  void ConnectGame() {
    Game().Connect(Photonmanager::versionNum);
    ASSERT_TRUE(FramesUntil([&] { return Game().OnMasterServer(); }));
    Game().JoinLobby();
    ASSERT_TRUE(FramesUntil([&] { return Game().InLobby(); }));
  }
  // A peer that opens a room of `size` first, so it is the master.
  roomstest::Peer& PeerHosts(const std::string& nick, int size, const std::string& room) {
    roomstest::Peer& p = AddPeer(nick);
    p.client.Connect(Photonmanager::versionNum);
    EXPECT_TRUE(FramesUntil([&] { return p.client.OnMasterServer(); }));
    p.client.CreateRoom(room, {size, true});
    EXPECT_TRUE(FramesUntil([&] { return p.client.InRoom(); }));
    return p;
  }
  roomstest::Peer& PeerJoins(const std::string& nick, int size) {
    roomstest::Peer& p = AddPeer(nick);
    p.client.Connect(Photonmanager::versionNum);
    EXPECT_TRUE(FramesUntil([&] { return p.client.OnMasterServer(); }));
    p.client.JoinRandomRoom(size);
    EXPECT_TRUE(FramesUntil([&] { return p.client.InRoom(); }));
    return p;
  }
  // Loads the match; true once the game's client is in its room with its body.
  bool StartMatch() {
    StartLevel(1);
    return FramesUntil([&] { return Game().InRoom() && Handler() && Handler()->Player_Mobj; });
  }
  static M_IngameHandler* Handler() { return M_IngameHandler::mee.Get(); }
  // The game, master of its room, starts the match at once (its desktop key); after the
  // countdown the flight begins.
  bool FlightBegins() {
    Handler()->ForceStart();
    return FramesUntil([] { return M_IngameHandler::GameStarted && Playerflycontroller::Obj; },
                       static_cast<int>(10.0 / kDt));
  }
  // The flight begins; the local player jumps at once and falls until its first-person
  // body takes over above the map and stands on the ground.
  bool FlightAndLanding() { return FlightBegins() && LandsNow(); }
  // In the flight, the local player jumps at once and comes down onto the ground.
  bool LandsNow() {
    Playerflycontroller::Obj->Jumpnow();
    return FramesUntil(
        [] {
          const playercontroller* me = playercontroller::Obj.Get();
          const engine::CharacterController* legs = me ? me->GetComponent<engine::CharacterController>() : nullptr;
          return Playerflycontroller::Obj && Playerflycontroller::Obj->HasHandedOver() && legs && legs->IsGrounded();
        },
        static_cast<int>(40.0 / kDt));
  }
  // After the flight began here, `p`'s body comes down at `at` as every player's does: out
  // of sight of the map while it rides, put in the air above the map at its landing, and
  // falling onto the ground, where it is seen again.
  void ComesDown(roomstest::Peer& p, const engine::Vector3& at) {
    Goes(p, {{at.x, -2000.0f, at.z}, at + engine::Vector3{0, 20, 0}, at + engine::Vector3{0, 8, 0}, at});
  }
  // `p`'s body goes through `places`, each seen here before its owner sends the next a
  // fifth of a second later.
  void Goes(roomstest::Peer& p, const std::vector<engine::Vector3>& places) {
    const playercontroller* body = playercontroller::BodyOf(p.client.LocalActor());
    ASSERT_NE(body, nullptr);
    const int32_t view = body->_photonview->ViewID;
    for (const engine::Vector3& place : places) {
      p.client.Rpc(view, engine::NetworkTransform::kCall, engine::RpcTarget::Others, {place, engine::Vector3{0}});
      // Places travel in centimetres.
      ASSERT_TRUE(FramesUntil([&] { return engine::Vec3::Distance(body->GetTransform().Position(), place) < 0.02f; }));
      Seconds(0.2);
    }
  }
  static std::string TextOf(const engine::Handle<engine::Text>& t) { return t ? t->GetText() : "<none>"; }
  bool RoomOpen() {
    auto room = Host().FindRoom(Game().CurrentRoom() ? Game().CurrentRoom()->name : "");
    return room && room->open;
  }

  std::shared_ptr<engine::EmbeddedRooms> rooms_ = std::make_shared<engine::EmbeddedRooms>();
  engine::TransportFactory factory_;
  std::vector<std::unique_ptr<roomstest::Peer>> peers_;
  bool realNetwork_ = false;
  std::unique_ptr<engine::RoomsServer> server_;
};

}  // namespace gameplaytest

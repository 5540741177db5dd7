#pragma once
// An engine whose rooms client talks to a service of its own, plus headless peers on
// the same service that record everything they hear.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/rooms/embeddedrooms.h"
#include "platform/rooms/networkview.h"
#include "platform/rooms/roomsbehaviour.h"
#include "platform/rooms/roomsclient.h"
#include "platform/rooms/roomsservice.h"
#include "tests/platform/rooms/roompeer.h"

namespace roomstest {

class RoomsFixture : public ::testing::Test {
 protected:
  RoomsFixture() {
    engine::Debug::SetQuiet(true);
    engine::RoomsService::Client().SetTransportFactory(Factory());
  }

  engine::TransportFactory Factory() {
    return [rooms = rooms_] { return rooms->Connect(); };
  }
  engine::RoomsClient& Game() { return engine::RoomsService::Client(); }
  engine::RoomsHost& Host() { return rooms_->Host(); }

  Peer& AddPeer(const std::string& nick) {
    peers_.push_back(std::make_unique<Peer>(Factory()));
    peers_.back()->client.SetNickName(nick);
    return *peers_.back();
  }
  // One frame for everybody: the engine's client and the headless peers.
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine_.Step(0.02f);
      for (auto& p : peers_) p->client.Pump(engine_.TimeData().unscaledTime);
    }
  }
  void ConnectToMaster(engine::RoomsClient& c) {
    c.Connect("2.0");
    Frame();
    ASSERT_EQ(c.State(), engine::ClientState::ConnectedToMaster);
  }
  // Connects and enters a room of `size`, creating it under `name` if none is open.
  void Enter(engine::RoomsClient& c, int size, const std::string& name) {
    ConnectToMaster(c);
    c.JoinRandomRoom(size);
    Frame();
    if (!c.InRoom()) {
      c.CreateRoom(name, {size, true});
      Frame();
    }
    ASSERT_TRUE(c.InRoom());
  }

  engine::LogCapture log_;
  engine::Engine engine_;
  std::shared_ptr<engine::EmbeddedRooms> rooms_ = std::make_shared<engine::EmbeddedRooms>();
  std::vector<std::unique_ptr<Peer>> peers_;
};

}  // namespace roomstest

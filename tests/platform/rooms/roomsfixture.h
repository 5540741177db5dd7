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

namespace roomstest {

// A headless peer: keeps every report as a line, and every call it hears.
struct Peer : engine::RoomsCallbacks {
  explicit Peer(engine::TransportFactory f) : client(std::move(f), false) { client.AddCallbacks(this); }
  void OnConnectedToMaster() override { heard.push_back("master"); }
  void OnJoinedLobby() override { heard.push_back("lobby"); }
  void OnJoinedRoom() override { heard.push_back("joined"); }
  void OnLeftRoom() override { heard.push_back("left"); }
  void OnJoinRandomFailed() override { heard.push_back("random failed"); }
  void OnCreateRoomFailed(bool taken, const std::string& why) override {
    heard.push_back(std::string("create failed") + (taken ? " (taken)" : "") + ": " + why);
  }
  void OnPlayerEnteredRoom(const engine::RoomPlayer& p) override { heard.push_back("entered " + p.nickName); }
  void OnPlayerLeftRoom(const engine::RoomPlayer& p) override { heard.push_back("gone " + p.nickName); }
  void OnMasterClientSwitched(const engine::RoomPlayer& p) override { heard.push_back("master is " + p.nickName); }
  void OnFailedToConnect(engine::DisconnectCause) override { heard.push_back("connect failed"); }
  void OnConnectionLost() override { heard.push_back("lost"); }
  void OnRemoteCall(const engine::RpcCall& c) override { calls.push_back(c); }
  bool Heard(const std::string& s) const { return std::find(heard.begin(), heard.end(), s) != heard.end(); }

  engine::RoomsClient client;
  std::vector<std::string> heard;
  std::vector<engine::RpcCall> calls;
};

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

#pragma once
// A headless rooms client for tests: no scene objects, every report kept as a line and
// every remote call it hears kept whole.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/rooms/roomsclient.h"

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

}  // namespace roomstest

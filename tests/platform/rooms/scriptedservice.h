#pragma once
// Services that answer each request a client sends with what a test scripts for it:
// one in this process, and one on loopback over ENet that may also send packets no
// sound service sends.
#include <enet/enet.h>

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "platform/rooms/enetlibrary.h"
#include "platform/rooms/enettransport.h"
#include "platform/rooms/roomsclient.h"
#include "platform/rooms/roomstransport.h"
#include "platform/rooms/wire.h"
#include "platform/rooms/wirebatch.h"

namespace roomstest {

using Script = std::deque<std::vector<engine::RoomEvent>>;

class ScriptedService : public engine::RoomsTransport {
 public:
  explicit ScriptedService(Script* script) : script_(script) {}
  void Send(const engine::RoomRequest&) override {
    if (script_->empty()) return;
    for (engine::RoomEvent& e : script_->front()) due_.push_back(std::move(e));
    script_->pop_front();
  }
  void Poll(double, engine::Inbound& in) override {
    in.events = std::move(due_);
    due_.clear();
  }
  void Close() override {}
  void Drop() override {}

 private:
  Script* script_;
  std::vector<engine::RoomEvent> due_;
};

using Packets = std::vector<std::vector<uint8_t>>;

// Each request that decodes is answered with the next packets of the script.
class ScriptedEnetService {
 public:
  explicit ScriptedEnetService(std::deque<Packets> script) : script_(std::move(script)) {
    engine::EnsureEnet();
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    host_ = enet_host_create(&address, 4, 1, 0, 0);
    ENetAddress bound{};
    enet_socket_get_address(host_->socket, &bound);
    port_ = bound.port;
  }
  ~ScriptedEnetService() { enet_host_destroy(host_); }
  ScriptedEnetService(const ScriptedEnetService&) = delete;
  ScriptedEnetService& operator=(const ScriptedEnetService&) = delete;

  engine::TransportFactory Factory() const {
    return [port = port_] { return std::make_unique<engine::EnetTransport>("127.0.0.1", port); };
  }
  // Answers what came in so far; never waits.
  void Serve() {
    ENetEvent e;
    while (enet_host_service(host_, &e, 0) > 0) {
      if (e.type != ENET_EVENT_TYPE_RECEIVE) continue;
      const bool request = engine::wire::DecodeRequest({e.packet->data, e.packet->dataLength}).has_value();
      enet_packet_destroy(e.packet);
      if (!request || script_.empty()) continue;
      for (const auto& bytes : script_.front()) engine::SendReliable(e.peer, bytes);
      script_.pop_front();
      enet_host_flush(host_);
    }
  }

 private:
  std::deque<Packets> script_;
  ENetHost* host_ = nullptr;
  uint16_t port_ = 0;
};

// Events as a sound service sends them: in batches.
inline Packets AsBatches(const std::vector<engine::RoomEvent>& events) { return engine::wire::EncodeBatch(events); }

inline std::deque<Packets> AsBatches(const Script& script) {
  std::deque<Packets> out;
  for (const auto& events : script) out.push_back(AsBatches(events));
  return out;
}

}  // namespace roomstest

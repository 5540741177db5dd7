#pragma once
// A raw ENet peer of a rooms server on 127.0.0.1: it connects, says whatever it likes
// and keeps every event it hears.
#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/rooms/enetlibrary.h"
#include "platform/rooms/wire.h"
#include "platform/rooms/wirebatch.h"

namespace roomstest {

class RawPeer {
 public:
  explicit RawPeer(uint16_t port) {
    engine::EnsureEnet();
    host_ = enet_host_create(nullptr, 1, 1, 0, 0);
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = port;
    peer_ = enet_host_connect(host_, &a, 1, 0);
  }
  ~RawPeer() { enet_host_destroy(host_); }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  // Serves the connection for at most `ms`; true once it is up.
  bool Up(int ms) {
    ENetEvent e;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!up_ && std::chrono::steady_clock::now() < end)
      while (enet_host_service(host_, &e, 10) > 0) Take(e);
    return up_;
  }
  void Send(const std::vector<uint8_t>& bytes) {
    engine::SendReliable(peer_, bytes);
    enet_host_flush(host_);
  }
  void Send(const engine::RoomRequest& r) { Send(engine::wire::Encode(r)); }
  // Everything heard until `done(heard so far)` holds, or at most `ms`.
  template <class F>
  std::vector<engine::RoomEvent> HearUntil(F done, int ms) {
    ENetEvent e;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done(std::as_const(heard_)) && std::chrono::steady_clock::now() < end)
      while (enet_host_service(host_, &e, 5) > 0) Take(e);
    return std::exchange(heard_, {});
  }

 private:
  void Take(ENetEvent& e) {
    if (e.type == ENET_EVENT_TYPE_CONNECT) up_ = true;
    if (e.type != ENET_EVENT_TYPE_RECEIVE) return;
    if (auto ev = engine::wire::DecodeEvents({e.packet->data, e.packet->dataLength}))
      heard_.insert(heard_.end(), ev->begin(), ev->end());
    enet_packet_destroy(e.packet);
  }

  ENetHost* host_;
  ENetPeer* peer_;
  bool up_ = false;
  std::vector<engine::RoomEvent> heard_;
};

}  // namespace roomstest

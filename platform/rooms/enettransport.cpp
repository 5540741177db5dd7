#include "platform/rooms/enettransport.h"

#include <enet/enet.h>

#include <atomic>
#include <charconv>

#include "platform/core/log.h"
#include "platform/rooms/enetlibrary.h"
#include "platform/rooms/wire.h"
#include "platform/rooms/wirebatch.h"

namespace engine {
namespace {

std::atomic<int64_t> malformed{0};

}  // namespace

int64_t EnetTransport::MalformedCount() { return malformed.load(); }

bool ParseHostPort(const std::string& text, std::string& host, uint16_t& port) {
  size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  unsigned value = 0;
  const char* first = text.data() + colon + 1;
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || value == 0 || value > 65535) return false;
  host = text.substr(0, colon);
  port = static_cast<uint16_t>(value);
  return true;
}

EnetTransport::EnetTransport(const std::string& host, uint16_t port, const EnetTimeouts& timeouts)
    : timeouts_(timeouts) {
  EnsureEnet();
  host_ = enet_host_create(nullptr, 1, 1, 0, 0);
  ENetAddress address{};
  if (!host_ || enet_address_set_host(&address, host.c_str()) != 0) {
    Debug::LogWarning("rooms: cannot reach " + host);
    lost_ = true;
    return;
  }
  // ENet itself refuses far larger packets; ours that are merely too large reach
  // the decoder, which drops and counts them.
  host_->maximumPacketSize = 4 * kMaxPacketBytes;
  address.port = port;
  peer_ = enet_host_connect(host_, &address, 1, 0);
  if (!peer_) {
    lost_ = true;
    return;
  }
  SetGiveUp(peer_, timeouts_.connect);
}

EnetTransport::~EnetTransport() {
  Close();
  if (host_) enet_host_destroy(host_);
}

void EnetTransport::Send(const RoomRequest& request) {
  std::vector<uint8_t> bytes = wire::Encode(request);
  if (bytes.size() > kMaxPacketBytes) {
    Debug::LogWarning("rooms: a request too large to send was dropped");
    return;
  }
  if (!up_) {
    if (!lost_) waiting_.push_back(std::move(bytes));
    return;
  }
  // It leaves with the frame's other requests at the next poll: one datagram, not one each.
  SendReliable(peer_, bytes);
}

void EnetTransport::Poll(double, Inbound& in) {
  if (!host_ || !peer_) {
    in.lost = lost_;
    lost_ = false;
    return;
  }
  ENetEvent event;
  while (peer_ && enet_host_service(host_, &event, 0) > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        up_ = true;
        SetGiveUp(peer_, timeouts_.quiet);
        for (auto& bytes : waiting_) SendReliable(peer_, bytes);
        waiting_.clear();
        enet_host_flush(host_);
        break;
      case ENET_EVENT_TYPE_RECEIVE: {
        auto e = wire::DecodeEvents({event.packet->data, event.packet->dataLength});
        enet_packet_destroy(event.packet);
        if (!e) {
          // What it held is lost (a join, a departure), so nothing after it is read:
          // the client leaves such a service.
          ++malformed;
          in.unreadable = true;
          return;
        }
        for (RoomEvent& one : *e) in.events.push_back(std::move(one));
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT:
        peer_ = nullptr;
        up_ = false;
        in.lost = true;
        break;
      case ENET_EVENT_TYPE_NONE: break;
    }
  }
}

void EnetTransport::Close() {
  if (!peer_) return;
  if (up_) {
    enet_host_flush(host_);  // what was sent before the goodbye still goes
    enet_peer_disconnect_now(peer_, 0);
  } else {
    enet_peer_reset(peer_);
  }
  enet_host_flush(host_);
  peer_ = nullptr;
  up_ = false;
}

void EnetTransport::Drop() {
  if (!peer_) return;
  enet_peer_reset(peer_);  // no goodbye: the server finds out by timeout
  peer_ = nullptr;
  up_ = false;
  lost_ = true;
}

}  // namespace engine

#include "platform/rooms/enetlibrary.h"

#include <enet/enet.h>

#include <cstdlib>
#include <mutex>

namespace engine {

void EnsureEnet() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (enet_initialize() == 0) std::atexit(enet_deinitialize);
  });
}

void GiveUpWhenQuiet(ENetPeer* peer) { enet_peer_timeout(peer, 0, 10000, 30000); }

bool SendReliable(ENetPeer* peer, std::span<const uint8_t> bytes, void (*freed)(ENetPacket*), void* user) {
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (!packet) return false;
  if (freed) {
    packet->userData = user;
    packet->freeCallback = freed;
  }
  if (enet_peer_send(peer, 0, packet) == 0) return true;
  enet_packet_destroy(packet);
  return false;
}

}  // namespace engine

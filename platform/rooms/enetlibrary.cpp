/*
 * Sets up ENet once per process, wraps its timeout and reliable-send calls, and estimates the
 * memory a queued packet takes.
 */
#include "platform/rooms/enetlibrary.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace engine {

void EnsureEnet() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Clean-up is registered only after a successful start.
    if (enet_initialize() == 0) std::atexit(enet_deinitialize);
  });
}

// The 0 keeps ENet's default resend limit.
void SetGiveUp(ENetPeer* peer, const GiveUp& after) { enet_peer_timeout(peer, 0, after.minimumMs, after.maximumMs); }

size_t PacketMemory(size_t bytes) {
  // glibc on 64 bits: a block takes its size and an 8-byte header, in steps of 16.
  auto block = [](size_t n) { return std::max<size_t>(32, (n + 8 + 15) / 16 * 16); };
  constexpr size_t fragment = ENET_HOST_DEFAULT_MTU - sizeof(ENetProtocolHeader) - sizeof(ENetProtocolSendFragment);
  // Rounds up, so one byte past a full fragment costs a second command.
  const size_t fragments = bytes <= fragment ? 1 : (bytes + fragment - 1) / fragment;
  return block(sizeof(ENetPacket)) + block(bytes) + fragments * block(sizeof(ENetOutgoingCommand));
}

bool SendReliable(ENetPeer* peer, std::span<const uint8_t> bytes, void (*freed)(ENetPacket*), void* user) {
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (!packet) return false;
  // Attached before sending, so that destroying the packet after a failed send also runs the
  // callback.
  if (freed) {
    packet->userData = user;
    packet->freeCallback = freed;
  }
  if (enet_peer_send(peer, 0, packet) == 0) return true;
  // ENet takes the packet over only on success; otherwise it is still ours to free.
  enet_packet_destroy(packet);
  return false;
}

}  // namespace engine

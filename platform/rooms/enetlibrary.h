#pragma once
// ENet is set up once per process, before the first host is made.
#include <cstddef>
#include <cstdint>
#include <span>

struct _ENetPeer;
struct _ENetPacket;

namespace engine {

void EnsureEnet();
// How long a peer that acknowledges nothing is waited for: it is given up past
// `maximumMs`, or past `minimumMs` once its resends have run out.
struct GiveUp {
  uint32_t minimumMs = 0;
  uint32_t maximumMs = 0;
};
struct EnetTimeouts {
  // A server that does not answer a connect is given up within about five seconds.
  GiveUp connect{2000, 5000};
  // A peer that goes quiet is given up after about ten seconds: long enough for a client
  // busy loading a scene on a slow or busy machine, soon enough to notice one that is gone.
  GiveUp quiet{10000, 30000};
};
void SetGiveUp(_ENetPeer* peer, const GiveUp& after);
// Sends `bytes` reliably and in order on the peer's one channel. `freed`, if given, runs
// once ENet is done with the packet (delivered, or its peer reset), also when the send
// fails; the packet's user data is `user`.
// What ENet holds in memory for one packet of `bytes` until it is delivered: the packet,
// its copy of the bytes and an outgoing command for each fragment, each a heap block
// with the allocator's header and rounding. For a packet of 50 bytes that is about
// 240, so a reader's waiting bytes are counted as this, not as their length.
size_t PacketMemory(size_t bytes);
bool SendReliable(_ENetPeer* peer, std::span<const uint8_t> bytes, void (*freed)(_ENetPacket*) = nullptr,
                  void* user = nullptr);

}  // namespace engine

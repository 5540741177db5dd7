#pragma once
// ENet is set up once per process, before the first host is made.
#include <cstdint>
#include <span>

struct _ENetPeer;

namespace engine {

void EnsureEnet();
// Sends `bytes` reliably and in order on the peer's one channel.
bool SendReliable(_ENetPeer* peer, std::span<const uint8_t> bytes);

}  // namespace engine

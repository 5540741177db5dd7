#pragma once
// Everything the service sends one client in one tick, as one packet: the usual header
// with the batch kind, then each message as its kind, its body's length (2 bytes) and
// its body. A batch over the packet budget is split into as few packets as fit it (a
// long list of places across them); a single message over the budget goes alone.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/rooms/roommessages.h"

namespace engine::wire {

inline constexpr uint8_t kBatchKind = 0xFF;
// One UDP datagram on a usual path, with room for ENet's own headers.
inline constexpr size_t kPacketBudget = 1200;

std::vector<std::vector<uint8_t>> EncodeBatch(std::span<const RoomEvent> events, size_t budget = kPacketBudget);
// The same into `packets`, reusing what they hold: returns how many of them it filled.
size_t EncodeBatch(std::span<const RoomEvent> events, std::vector<std::vector<uint8_t>>& packets,
                   size_t budget = kPacketBudget);
// A packet from the service: a batch, or one message as before. Nothing if any part of
// it is malformed.
std::optional<std::vector<RoomEvent>> DecodeEvents(std::span<const uint8_t> bytes);

}  // namespace engine::wire

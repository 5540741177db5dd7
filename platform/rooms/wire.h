#pragma once
// The rooms protocol on the network: "IQ", a version byte, a kind byte, the body's
// length (4 bytes, little-endian) and the body. Decoding checks every length, count,
// enum and float against the limits in roomtypes.h; anything else is no message.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/rooms/roommessages.h"

namespace engine::wire {

inline constexpr uint8_t kVersion = 8;
inline constexpr size_t kHeaderBytes = 8;

std::vector<uint8_t> Encode(const RoomRequest& r);
std::vector<uint8_t> Encode(const RoomEvent& e);
std::optional<RoomRequest> DecodeRequest(std::span<const uint8_t> bytes);
std::optional<RoomEvent> DecodeEvent(std::span<const uint8_t> bytes);
// One message's body after its header (kind and length already read).
std::optional<RoomEvent> DecodeEventBody(uint8_t kind, std::span<const uint8_t> body);

}  // namespace engine::wire

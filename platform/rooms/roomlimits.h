#pragma once
// What one room and one peer may cost the service. A request over a limit is refused;
// the service's memory stays bounded whatever a peer sends.
#include <cstddef>
#include <cstdint>
#include <limits>

#include "platform/rooms/roomtypes.h"

namespace engine {

// Calls kept for later joiners, per room. A newer call of the same view and method
// replaces the older one, so a body's one buffered call never piles up.
inline constexpr size_t kMaxBufferedCalls = 256;
inline constexpr size_t kMaxBufferedBytes = 32 * 1024;
// Network objects: made by one actor, and kept by one room (left-behind ones too).
inline constexpr size_t kMaxObjectsPerActor = 64;
inline constexpr size_t kMaxObjectsPerRoom = 512;
inline constexpr size_t kMaxObjectBytesPerRoom = 128 * 1024;
// Bytes a second one peer may send, and the burst it may save up.
inline constexpr double kPeerBytesPerSecond = 32.0 * 1024.0;
inline constexpr double kPeerBurstBytes = 64.0 * 1024.0;
// The largest actor number whose every view id still fits an int32; a service that
// hands out a larger one cannot be played with.
inline constexpr int32_t kMaxActorNumber =
    (std::numeric_limits<int32_t>::max() - (kViewsPerActor - 1)) / kViewsPerActor;
// Log lines a second about one peer; the rest are counted and told in one line.
inline constexpr int kPeerLinesPerSecond = 4;

}  // namespace engine

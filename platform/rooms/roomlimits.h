#pragma once
// What one room, one peer and the whole service may cost. A request over a limit is
// refused; a peer that lets too much pile up for it is dropped. The service's memory and
// its log stay bounded whatever its peers send, and however many there are.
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
// Log lines a second about one peer; the rest are counted and told in one line.
inline constexpr int kPeerLinesPerSecond = 4;

// The limits one service runs under; the defaults are the game's. Tests make them small.
struct RoomsLimits {
  // What a join sends the joiner (the room's players, objects and buffered calls) and
  // its entry to the others, charged to the joiner: a peer may have this many bytes of
  // joins a second, and save up a burst that holds a join into a room at its caps.
  double joinBytesPerSecond = 32.0 * 1024.0;
  double joinBurstBytes = 512.0 * 1024.0;
  // Bytes waiting for one peer: what the service holds for it and what its transport
  // has not yet handed over, counted as the memory they take. A peer past it reads too
  // slowly and is dropped.
  size_t maxWaitingBytes = 768 * 1024;
  // What waits for all peers together, counted the same way: past it the peer with the
  // most waiting is dropped, so the service's memory is bounded as a whole. Before that a
  // call to many is refused when it would add to a receiver that holds the waiting: once
  // what peers have not taken after their deliveries passes three quarters of the budget,
  // a receiver with such a backlog; once all that waits passes seven eighths of it, a
  // receiver holding more than an even share of the last eighth. A crowd of slow readers,
  // or of busy rooms, stills its own rooms, not the ones whose members hold next to nothing.
  size_t maxTotalWaitingBytes = 16 * 1024 * 1024;
  // One source address's share over all its connections (the embedded service has no
  // addresses): a few peers' worth, far below what its 32 connections would have alone,
  // enough for a household of them to join and play. Kept after its peers leave until
  // it would have refilled, for at most `maxAddressesKept` addresses nobody uses.
  double addressBytesPerSecond = 8 * kPeerBytesPerSecond;
  double addressBurstBytes = 8 * kPeerBurstBytes;
  double addressJoinBytesPerSecond = 2 * joinBytesPerSecond;
  double addressJoinBurstBytes = 4 * joinBurstBytes;
  size_t maxAddressesKept = 4096;
  // What every room together may keep: each room counts kRoomStateBytes, its objects
  // and its buffered calls. A new room is refused unless one at its caps still fits;
  // past the budget objects and buffered calls are refused in every room.
  size_t maxStateBytes = 16 * 1024 * 1024;
  // Log lines a second about all peers together; the rest are counted in one line.
  int linesPerSecond = 40;
  // The largest actor number a room hands out (a view id must hold its range).
  int32_t maxActor = kMaxActorNumber;
};

// What one room costs the state budget before it holds anything.
inline constexpr size_t kRoomStateBytes = 2 * 1024;

}  // namespace engine

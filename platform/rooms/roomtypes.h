#pragma once
// Plain values shared by the rooms client, the service and the wire.
#include <cstdint>
#include <limits>
#include <string>

namespace engine {

enum class ClientState : uint8_t {
  PeerCreated,        // never connected: the client is initialising
  Connecting,
  ConnectedToMaster,
  JoinedLobby,
  Joining,
  Joined,
  Leaving,
  Disconnecting,
  Disconnected,
};
const char* ClientStateName(ClientState s);

enum class DisconnectCause : uint8_t { None, ClientRequest, ConnectRefused, ConnectionLost, VersionMismatch };

enum class RpcTarget : uint8_t { All, Others, OthersBuffered, MasterClient, Player };

struct RoomPlayer {
  int32_t actorNumber = 0;
  std::string nickName;
  std::string userId;  // empty unless the room publishes user ids
  bool isInactive = false;
};

struct RoomOptions {
  int32_t maxPlayers = 0;
  bool publishUserId = false;
};

// View ids: 1..kViewsPerActor-1 are placed in scenes; actor n creates ids
// n * kViewsPerActor + 1 .. (n + 1) * kViewsPerActor - 1.
inline constexpr int32_t kViewsPerActor = 1000;
// The largest actor number whose whole range of view ids fits an int32_t.
inline constexpr int32_t kMaxActorNumber = (std::numeric_limits<int32_t>::max() - (kViewsPerActor - 1)) / kViewsPerActor;
static_assert(int64_t{kMaxActorNumber} * kViewsPerActor + (kViewsPerActor - 1) <= std::numeric_limits<int32_t>::max());

// Limits every peer is held to.
inline constexpr size_t kMaxPacketBytes = 16 * 1024;
inline constexpr size_t kMaxStringBytes = 256;
inline constexpr size_t kMaxArgs = 16;
inline constexpr size_t kMaxIntArray = 256;
inline constexpr size_t kMaxPlayersPerRoom = 128;

}  // namespace engine

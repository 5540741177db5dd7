/*
 * Maps a client state to fixed text, which for Connecting and ConnectedToMaster is longer than the
 * enumerator's name.
 */
#include "platform/rooms/roomtypes.h"

namespace engine {

const char* ClientStateName(ClientState s) {
  switch (s) {
    case ClientState::PeerCreated: return "PeerCreated";
    case ClientState::Connecting: return "ConnectingToMasterServer";
    case ClientState::ConnectedToMaster: return "ConnectedToMasterServer";
    case ClientState::JoinedLobby: return "JoinedLobby";
    case ClientState::Joining: return "Joining";
    case ClientState::Joined: return "Joined";
    case ClientState::Leaving: return "Leaving";
    case ClientState::Disconnecting: return "Disconnecting";
    case ClientState::Disconnected: return "Disconnected";
  }
  // Reached by a value outside the enumerators, such as 9 cast to ClientState, since the switch
  // has no default.
  return "Unknown";
}

}  // namespace engine

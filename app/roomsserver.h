#pragma once
// `ironquake rooms-server [--port N] [--bind ADDRESS]`: hosts rooms for game processes on
// other hosts or this one, until interrupted; prints each room's players and message rate.
#include <cstdint>
#include <ostream>
#include <string>

namespace app {

inline constexpr uint16_t kDefaultRoomsPort = 5055;

// Returns the process exit code: 0 after an interrupt, 1 if the address or port cannot be
// opened. An empty `bind` listens on every interface.
int RoomsServerCommand(uint16_t port, const std::string& bind, std::ostream& out);
// `--rooms HOST:PORT`: the game's rooms client talks to that server; false if malformed.
bool UseRoomsServer(const std::string& hostPort);

}  // namespace app

#pragma once
// `ironquake rooms-server [--port N]`: hosts rooms for game processes on other hosts or
// this one, until interrupted; prints each room's players and message rate.
#include <cstdint>
#include <ostream>

namespace app {

inline constexpr uint16_t kDefaultRoomsPort = 5055;

// Returns the process exit code: 0 after an interrupt, 1 if the port cannot be opened.
int RoomsServerCommand(uint16_t port, std::ostream& out);

}  // namespace app

#pragma once
// `ironquake rooms-server [--port N] [--bind ADDRESS] [--per-address N]`: hosts rooms for
// game processes on other hosts or this one, until interrupted; prints the rooms with the
// most players, their message rates, and the totals.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/rooms/roomshost.h"

namespace app {

inline constexpr uint16_t kDefaultRoomsPort = 5055;
// Rooms one report lists by name: a screenful.
inline constexpr size_t kReportedRooms = 20;

// Returns the process exit code: 0 after an interrupt, 1 if the address or port cannot be
// opened. An empty `bind` listens on every interface.
int RoomsServerCommand(uint16_t port, const std::string& bind, size_t perAddress, std::ostream& out);
// The report's lines: the `most` rooms with the most players (by name among equals),
// then one line of the totals.
std::vector<std::string> RoomsReport(std::vector<engine::HostedRoomInfo> rooms, size_t most = kReportedRooms);
// `--rooms HOST:PORT`: the game's rooms client talks to that server; false if malformed.
bool UseRoomsServer(const std::string& hostPort);

}  // namespace app

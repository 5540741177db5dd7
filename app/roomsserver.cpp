/*
 * Hosts a rooms server in one loop that alternates between serving the network and printing a
 * report, until a stop signal comes or the output fails. RoomsReport turns a snapshot of the rooms
 * into lines and keeps no state, so the loop alone decides when to print. UseRoomsServer is the
 * client's side: it makes the game's rooms service reach such a server.
 */
#include "app/roomsserver.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>

#include "platform/core/cleantext.h"
#include "platform/core/stopsignal.h"
#include "platform/rooms/enettransport.h"
#include "platform/rooms/roomsserver.h"
#include "platform/rooms/roomsservice.h"

namespace app {

std::vector<std::string> RoomsReport(std::vector<engine::HostedRoomInfo> rooms, size_t most) {
  std::vector<std::string> lines;
  if (rooms.empty()) return {"rooms-server: no rooms"};
  size_t players = 0;
  // Summed over all rooms before the list is cut, so the total includes players in rooms not
  // listed.
  for (const engine::HostedRoomInfo& r : rooms) players += r.players;
  const size_t listed = std::min(most, rooms.size());
  // Only the first `listed` places are put in order, and the rest stay in no particular order.
  // With 25 rooms and `most` 20, 20 are named and the last line says 5 are not listed.
  std::partial_sort(rooms.begin(), rooms.begin() + static_cast<std::ptrdiff_t>(listed), rooms.end(),
                    [](const engine::HostedRoomInfo& a, const engine::HostedRoomInfo& b) {
                      return a.players != b.players ? a.players > b.players : a.name < b.name;
                    });
  for (size_t i = 0; i < listed; ++i) {
    const engine::HostedRoomInfo& r = rooms[i];
    std::ostringstream line;
    // Room names were cleaned when the rooms were made.
    line << "rooms-server: room " << r.name << " players=" << r.players << " max=" << r.maxPlayers
         << " open=" << (r.open ? "yes" : "no") << " msgs_per_s=" << r.MessagesPerSecond();
    lines.push_back(line.str());
  }
  std::ostringstream total;
  total << "rooms-server: " << rooms.size() << " rooms, " << players << " players";
  if (listed < rooms.size()) total << " (" << rooms.size() - listed << " rooms not listed)";
  lines.push_back(total.str());
  return lines;
}

int RoomsServerCommand(uint16_t port, const std::string& bind, size_t perAddress, std::ostream& out) {
  engine::RoomsServer server([&out](const std::string& line) { out << line << std::endl; }, engine::kSendInterval);
  server.SetPerAddress(perAddress);
  // Only the printed form is cleaned; Listen gets the address as given.
  const std::string where = engine::CleanText(bind.empty() ? "every interface" : bind);
  if (!server.Listen(bind, port)) {
    out << "rooms-server: cannot open UDP port " << port << " on " << where << std::endl;
    return 1;
  }
  engine::StopSignal::Install();
  out << "rooms-server: listening on UDP port " << server.Port() << " on " << where << " (at most " << perAddress
      << " connections from one address)" << std::endl;

  using Clock = std::chrono::steady_clock;
  // Already due, so the first turn of the loop prints a report.
  auto nextReport = Clock::now();
  int64_t seen = -1;  // the rooms' changes at the last report
  // An output nobody reads any more (its reader left) stops the server as a signal would.
  while (!engine::StopSignal::Received() && out) {
    server.Service(10);
    // After a report at 0 s the next is due at 5 s, but a change moves that up to 1 s: one at 0.3
    // s is printed at about 1 s, together with any others made by then.
    const bool changed = server.RoomChanges() != seen;
    // A change is reported within a second, however many come; no change every five.
    if (Clock::now() < nextReport - std::chrono::seconds(changed ? 4 : 0)) continue;
    nextReport = Clock::now() + std::chrono::seconds(5);
    // Nothing is served between this reading and Rooms() below, so the count matches the rooms
    // printed.
    seen = server.RoomChanges();
    for (const std::string& line : RoomsReport(server.Rooms())) out << line << std::endl;
  }
  auto c = server.Counters();
  out << "rooms-server: stopped; malformed=" << c.malformed << " refused=" << c.refused << std::endl;
  return 0;
}

bool UseRoomsServer(const std::string& hostPort) {
  std::string host;
  uint16_t port = 0;
  if (!engine::ParseHostPort(hostPort, host, port)) return false;
  // The factory runs after this function has returned, so it holds copies of the host and port.
  // Malformed text returns earlier and leaves the default transport as it was.
  engine::RoomsService::SetDefaultTransport([host, port] { return std::make_unique<engine::EnetTransport>(host, port); });
  return true;
}

}  // namespace app

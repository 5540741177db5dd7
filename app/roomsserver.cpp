#include "app/roomsserver.h"

#include <chrono>
#include <map>
#include <string>

#include "platform/core/cleantext.h"
#include "platform/core/stopsignal.h"
#include "platform/rooms/enettransport.h"
#include "platform/rooms/roomsserver.h"
#include "platform/rooms/roomsservice.h"

namespace app {

int RoomsServerCommand(uint16_t port, const std::string& bind, std::ostream& out) {
  engine::RoomsServer server([&out](const std::string& line) { out << line << std::endl; }, engine::kSendInterval);
  const std::string where = engine::CleanText(bind.empty() ? "every interface" : bind);
  if (!server.Listen(bind, port)) {
    out << "rooms-server: cannot open UDP port " << port << " on " << where << std::endl;
    return 1;
  }
  engine::StopSignal::Install();
  out << "rooms-server: listening on UDP port " << server.Port() << " on " << where << std::endl;

  using Clock = std::chrono::steady_clock;
  auto nextReport = Clock::now();
  std::map<std::string, size_t> seen;  // room -> players at the last report
  while (!engine::StopSignal::Received()) {
    server.Service(10);
    bool changed = false;
    std::map<std::string, size_t> now;
    for (const engine::HostedRoomInfo& r : server.Rooms()) now[r.name] = r.players;
    changed = now != seen;
    // A change is reported within a second, however many come; no change every five.
    if (Clock::now() < nextReport - std::chrono::seconds(changed ? 4 : 0)) continue;
    nextReport = Clock::now() + std::chrono::seconds(5);
    seen = now;
    for (const engine::HostedRoomInfo& r : server.Rooms())
      out << "rooms-server: room " << r.name << " players=" << r.players << " max=" << r.maxPlayers
          << " open=" << (r.open ? "yes" : "no") << " msgs_per_s=" << r.MessagesPerSecond() << std::endl;
    if (now.empty()) out << "rooms-server: no rooms" << std::endl;
  }
  auto c = server.Counters();
  out << "rooms-server: stopped; malformed=" << c.malformed << " refused=" << c.refused << std::endl;
  return 0;
}

bool UseRoomsServer(const std::string& hostPort) {
  std::string host;
  uint16_t port = 0;
  if (!engine::ParseHostPort(hostPort, host, port)) return false;
  engine::RoomsService::SetDefaultTransport([host, port] { return std::make_unique<engine::EnetTransport>(host, port); });
  return true;
}

}  // namespace app

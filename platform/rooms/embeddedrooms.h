#pragma once
// The rooms service inside this process: the default, so a run needs no server. Every
// client of the process that connects through it shares its rooms.
#include <map>
#include <memory>
#include <vector>

#include "platform/rooms/roomshost.h"
#include "platform/rooms/roomstransport.h"

namespace engine {

class EmbeddedRooms : public std::enable_shared_from_this<EmbeddedRooms> {
 public:
  // `sendInterval`: see RoomsHost; the game's shared service runs at kSendInterval.
  explicit EmbeddedRooms(double sendInterval = 0.0);
  static std::shared_ptr<EmbeddedRooms> Shared();

  std::unique_ptr<RoomsTransport> Connect();
  RoomsHost& Host() { return host_; }

 private:
  friend class EmbeddedTransport;
  void Tick(double now);

  // What a peer has been delivered and not yet polled, and about its bytes.
  struct Mail {
    std::vector<RoomEvent> events;
    size_t bytes = 0;
    bool dropped = false;  // by the service: the next poll finds the link lost
  };
  // What a mail holds in memory, as the host's budgets count it.
  static size_t Memory(const Mail& m) { return m.bytes + m.events.size() * sizeof(RoomEvent); }
  // Empties a peer's mail; `erase` forgets it too.
  void Clear(std::map<PeerId, Mail>::iterator it, bool erase);
  std::map<PeerId, Mail> mail_;
  size_t mailMemory_ = 0;  // every mail's Memory
  PeerId nextPeer_ = 1;
  double clock_ = -1.0;
  RoomsHost host_;
};

}  // namespace engine

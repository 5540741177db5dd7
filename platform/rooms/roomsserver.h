#pragma once
// The rooms service on UDP (ENet): one RoomsHost behind a socket. It runs on the
// thread that calls Service (the server's main loop, or a test's background thread);
// the snapshots may be read from any thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/rooms/roomshost.h"

struct _ENetHost;
struct _ENetPeer;

namespace engine {

class RoomsServer {
 public:
  // `note` hears the server's own lines (refusals, dropped packets) on its thread.
  explicit RoomsServer(RoomsHost::Note note = {});
  ~RoomsServer();

  // Port 0 takes any free port; Port() tells which.
  bool Listen(uint16_t port, bool loopbackOnly);
  // On one IPv4 address ("" or "0.0.0.0": every interface); false if it is no address
  // or cannot be bound.
  bool Listen(const std::string& address, uint16_t port);
  uint16_t Port() const { return port_; }
  // One round of the network and the rooms' clocks, waiting at most `timeoutMs`.
  void Service(int timeoutMs);
  void RunInBackground();
  void Stop();

  RoomsHostCounters Counters() const;
  std::vector<HostedRoomInfo> Rooms() const;
  // Runs `fn` on the host between rounds (faults for tests).
  void WithHost(const std::function<void(RoomsHost&)>& fn);

 private:
  void SendEvent(PeerId id, const RoomEvent& e);

  mutable std::mutex mutex_;
  _ENetHost* host_ = nullptr;
  uint16_t port_ = 0;
  std::map<PeerId, _ENetPeer*> peers_;
  PeerId nextPeer_ = 1;
  double lastTick_ = 0.0;
  RoomsHost::Note note_;
  RoomsHost rooms_;
  std::atomic<bool> running_{false};
  std::thread thread_;
};

}  // namespace engine

#pragma once
// The rooms service on UDP (ENet): one RoomsHost behind a socket. It runs on the
// thread that calls Service (the server's main loop, or a test's background thread);
// the snapshots may be read from any thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/rooms/enetlibrary.h"
#include "platform/rooms/roomshost.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetPacket;

namespace engine {

class RoomsServer {
 public:
  static constexpr size_t kMaxPeers = 4095;  // connections one server holds at once (ENet's most)
  // Connections from one address: more than a household behind one router has.
  static constexpr size_t kDefaultPerAddress = 32;
  // Bytes of requests one peer may have arriving or waiting to be read.
  static constexpr size_t kMaxIncomingBytes = 256 * 1024;

  // `note` hears the server's own lines (refusals, dropped packets) on its thread.
  // `sendInterval`: see RoomsHost; `rooms-server` runs at kSendInterval.
  explicit RoomsServer(RoomsHost::Note note = {}, double sendInterval = 0.0);
  ~RoomsServer();

  // Port 0 takes any free port; Port() tells which.
  bool Listen(uint16_t port, bool loopbackOnly);
  // On one IPv4 address ("" or "0.0.0.0": every interface); false if it is no address
  // or cannot be bound.
  bool Listen(const std::string& address, uint16_t port);
  uint16_t Port() const { return port_; }
  // Connections one address may hold at once; a further one is never answered.
  void SetPerAddress(size_t n);
  void SetLimits(const RoomsLimits& limits);
  // How long a connected peer that goes quiet is waited for (the connect's own is the client's).
  void SetTimeouts(const EnetTimeouts& timeouts);
  // One round of the network and the rooms' clocks, waiting at most `timeoutMs`.
  void Service(int timeoutMs);
  void RunInBackground();
  void Stop();

  RoomsHostCounters Counters() const;
  // Packets sent to peers so far (a delivery over the packet budget takes several).
  int64_t PacketsSent() const;
  // UDP datagrams so far, each way (ENet's acknowledgements and fragments too).
  struct Datagrams {
    int64_t sent = 0, received = 0;
  };
  Datagrams DatagramsSoFar() const;
  std::vector<HostedRoomInfo> Rooms() const;
  int64_t RoomChanges() const;
  size_t StateBytes() const;
  size_t Connections() const;
  // Runs `fn` on the host between rounds (faults for tests).
  void WithHost(const std::function<void(RoomsHost&)>& fn);

 private:
  static constexpr double kRoomsTick = 0.05;  // seconds
  static constexpr int kReceiveBufferBytes = 4 << 20;  // the system may grant less

  // A connection, and the memory ENet holds for it in packets not yet delivered.
  struct Link {
    _ENetPeer* peer = nullptr;
    size_t queued = 0;
    size_t packets = 0;
    size_t* total = nullptr;  // the server's sum of every link's `queued`
  };
  static void PacketFreed(_ENetPacket* packet);

  void SendEvents(PeerId id, std::vector<RoomEvent>&& events);
  void DropPeer(PeerId id);
  void Forget(PeerId id);
  // Hands the heap's free memory back to the system once peers have gone.
  void Trim(double now);

  mutable std::mutex mutex_;
  _ENetHost* host_ = nullptr;
  uint16_t port_ = 0;
  size_t perAddress_ = kDefaultPerAddress;
  EnetTimeouts timeouts_;
  std::unordered_map<PeerId, std::unique_ptr<Link>> peers_;  // looked up for every delivery
  std::vector<std::unique_ptr<Link>> gone_;                  // whose packets ENet still holds
  size_t queuedTotal_ = 0;
  // Peers gone since memory was last handed back to the system, and when that was.
  size_t goneSinceTrim_ = 0;
  double lastTrim_ = 0.0;
  PeerId nextPeer_ = 1;
  int64_t packets_ = 0;
  Datagrams datagrams_;
  std::vector<std::vector<uint8_t>> packets_out_;  // one delivery's packets, reused
  bool queued_ = false;  // packets handed to ENet since the last flush
  double lastTick_ = 0.0;
  RoomsHost::Note note_;
  double sendInterval_;
  RoomsHost rooms_;
  std::atomic<bool> running_{false};
  std::thread thread_;
};

}  // namespace engine

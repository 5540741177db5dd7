#include "platform/rooms/roomsserver.h"

#include <enet/enet.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/rooms/enetlibrary.h"
#include "platform/rooms/wire.h"
#include "platform/rooms/wirebatch.h"

namespace engine {
namespace {

double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

PeerId IdOf(ENetPeer* peer) { return static_cast<PeerId>(reinterpret_cast<uintptr_t>(peer->data)); }

}  // namespace

RoomsServer::RoomsServer(RoomsHost::Note note, double sendInterval)
    : note_(note),
      sendInterval_(sendInterval),
      rooms_([this](PeerId id, std::vector<RoomEvent>&& events, size_t) { SendEvents(id, std::move(events)); },
             std::move(note), sendInterval) {
  rooms_.Attach(
      [this](PeerId id) {
        auto it = peers_.find(id);
        return it == peers_.end() ? size_t{0} : it->second->queued;
      },
      [this](PeerId id) { DropPeer(id); }, [this] { return queuedTotal_; });
}

void RoomsServer::SetPerAddress(size_t n) {
  std::lock_guard lock(mutex_);
  perAddress_ = std::clamp<size_t>(n, 1, kMaxPeers);
  if (host_) host_->duplicatePeers = perAddress_;
}

void RoomsServer::SetTimeouts(const EnetTimeouts& timeouts) {
  std::lock_guard lock(mutex_);
  timeouts_ = timeouts;
}

void RoomsServer::SetLimits(const RoomsLimits& limits) {
  std::lock_guard lock(mutex_);
  rooms_.SetLimits(limits);
}

void RoomsServer::PacketFreed(ENetPacket* packet) {
  auto* link = static_cast<Link*>(packet->userData);
  const size_t memory = PacketMemory(packet->dataLength);
  link->queued -= memory;
  *link->total -= memory;
  --link->packets;
}

void RoomsServer::DropPeer(PeerId id) {
  auto it = peers_.find(id);
  if (it == peers_.end()) return;
  // Resetting the peer hands back every packet still queued for it.
  it->second->peer->data = nullptr;
  enet_peer_disconnect_now(it->second->peer, 0);
  Forget(id);
}

void RoomsServer::Forget(PeerId id) {
  auto it = peers_.find(id);
  if (it == peers_.end()) return;
  if (it->second->packets > 0) gone_.push_back(std::move(it->second));
  peers_.erase(it);
  ++goneSinceTrim_;
}

void RoomsServer::Trim(double now) {
  // A crowd that leaves, slow readers above all, leaves the heap full of freed packets,
  // which the allocator keeps: once peers have gone, at most every five seconds.
  if (goneSinceTrim_ == 0 || now - lastTrim_ < 5.0) return;
  goneSinceTrim_ = 0;
  lastTrim_ = now;
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

RoomsServer::~RoomsServer() {
  Stop();
  if (host_) enet_host_destroy(host_);
}

bool RoomsServer::Listen(uint16_t port, bool loopbackOnly) { return Listen(loopbackOnly ? "127.0.0.1" : "", port); }

bool RoomsServer::Listen(const std::string& where, uint16_t port) {
  EnsureEnet();
  if (host_) return false;
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  if (!where.empty() && enet_address_set_host_ip(&address, where.c_str()) != 0) return false;
  address.port = port;
  host_ = enet_host_create(&address, kMaxPeers, 1, 0, 0);
  if (!host_) return false;
  // One address cannot take every slot; ENet ignores its connections past the number.
  host_->duplicatePeers = perAddress_;
  host_->maximumWaitingData = kMaxIncomingBytes;
  // ENet itself refuses far larger packets; ours that are merely too large reach
  // the decoder, which drops and counts them.
  host_->maximumPacketSize = 4 * kMaxPacketBytes;
  // ENet asks for 256 KB: a few milliseconds of a full server's datagrams. A longer round
  // would drop the rest, acknowledgements too, and the resends pile on the next.
  enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, kReceiveBufferBytes);
  ENetAddress bound{};
  enet_socket_get_address(host_->socket, &bound);
  port_ = bound.port;
  lastTick_ = Seconds();
  return true;
}

void RoomsServer::SendEvents(PeerId id, std::vector<RoomEvent>&& events) {
  auto it = peers_.find(id);
  if (it == peers_.end()) return;
  Link& link = *it->second;
  const size_t n = wire::EncodeBatch(events, packets_out_);
  for (size_t i = 0; i < n; ++i) {
    const size_t memory = PacketMemory(packets_out_[i].size());
    link.queued += memory;
    queuedTotal_ += memory;
    ++link.packets;
    SendReliable(link.peer, packets_out_[i], PacketFreed, &link);
  }
  packets_ += static_cast<int64_t>(n);
  queued_ = true;
}

void RoomsServer::Service(int timeoutMs) {
  if (!host_) return;
  if (sendInterval_ > 0.0) {
    // Wake for the next phase of the tick, so its deliveries leave on time.
    const double phase = sendInterval_ / kTickPhases;
    const double untilPhase = phase - std::fmod(Seconds(), phase);
    timeoutMs = std::min(timeoutMs, static_cast<int>(untilPhase * 1000.0) + 1);
  }
  ENetEvent event;
  int got = enet_host_service(host_, &event, static_cast<enet_uint32>(timeoutMs));
  std::lock_guard lock(mutex_);
  while (got > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        PeerId id = nextPeer_++;
        event.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
        SetGiveUp(event.peer, timeouts_.quiet);
        auto link = std::make_unique<Link>();
        link->peer = event.peer;
        link->total = &queuedTotal_;
        peers_[id] = std::move(link);
        rooms_.PeerConnected(id, event.peer->address.host);
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE: {
        const size_t bytes = event.packet->dataLength;
        auto r = wire::DecodeRequest({event.packet->data, bytes});
        enet_packet_destroy(event.packet);
        const PeerId id = IdOf(event.peer);
        if (!peers_.count(id)) break;  // dropped already
        if (r) rooms_.Handle(id, *r, bytes);
        else rooms_.CountMalformed(id, bytes);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT: {
        PeerId id = IdOf(event.peer);
        Forget(id);
        rooms_.PeerGone(id);
        break;
      }
      case ENET_EVENT_TYPE_NONE: break;
    }
    got = enet_host_check_events(host_, &event);
  }
  double now = Seconds();
  // The rooms' clocks twenty times a second at most: each tick walks every peer.
  if (now - lastTick_ >= kRoomsTick) {
    rooms_.Tick(now - lastTick_);
    lastTick_ = now;
  }
  rooms_.DeliverAll(now);
  // Each flush walks every one of ENet's peer slots: only when something waits to go.
  // (ENet sends its acknowledgements inside enet_host_service.)
  if (queued_) enet_host_flush(host_);
  queued_ = false;
  std::erase_if(gone_, [](const std::unique_ptr<Link>& l) { return l->packets == 0; });
  Trim(now);
  // ENet's own counters are 32 bits, to be reset by their user.
  datagrams_.sent += host_->totalSentPackets;
  datagrams_.received += host_->totalReceivedPackets;
  host_->totalSentPackets = host_->totalReceivedPackets = 0;
}

void RoomsServer::RunInBackground() {
  running_ = true;
  thread_ = std::thread([this] {
    while (running_) Service(5);
  });
}

void RoomsServer::Stop() {
  running_ = false;
  if (thread_.joinable()) thread_.join();
}

RoomsHostCounters RoomsServer::Counters() const {
  std::lock_guard lock(mutex_);
  return rooms_.Counters();
}

int64_t RoomsServer::PacketsSent() const {
  std::lock_guard lock(mutex_);
  return packets_;
}

RoomsServer::Datagrams RoomsServer::DatagramsSoFar() const {
  std::lock_guard lock(mutex_);
  return datagrams_;
}

std::vector<HostedRoomInfo> RoomsServer::Rooms() const {
  std::lock_guard lock(mutex_);
  return rooms_.Rooms();
}

int64_t RoomsServer::RoomChanges() const {
  std::lock_guard lock(mutex_);
  return rooms_.RoomChanges();
}

size_t RoomsServer::StateBytes() const {
  std::lock_guard lock(mutex_);
  return rooms_.StateBytes();
}

size_t RoomsServer::Connections() const {
  std::lock_guard lock(mutex_);
  return peers_.size();
}

void RoomsServer::WithHost(const std::function<void(RoomsHost&)>& fn) {
  std::lock_guard lock(mutex_);
  fn(rooms_);
}

}  // namespace engine

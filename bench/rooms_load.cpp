// A load generator of our own for the rooms server: it serves rooms from a RoomsServer on
// a thread of this process (the code `ironquake rooms-server` runs, at its tick), on
// 127.0.0.1 only, and fills them with raw ENet peers on a few threads: each joins a room,
// makes its body and walks, sending its place five times a second as a player's body
// does. One peer a room sends a timed call 30 ms after each of the service's ticks; the
// others time its arrival from the tick that carries it. After a warm-up it measures a
// window and prints the players, rooms, the server thread's CPU share of one core and
// the relay time (p50, p99), beside the goals. Bounded: it stops after its window, or
// after a minute if the rooms never fill, and ends every thread it started.
//   rooms_load [ROOMS [PEERS_PER_ROOM [SECONDS]]]   (default 40 100 10)
#include <enet/enet.h>
#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/rooms/enetlibrary.h"
#include "platform/rooms/networktransform.h"
#include "platform/rooms/roomsserver.h"
#include "platform/rooms/wire.h"
#include "platform/rooms/wirebatch.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kThreads = 8;
constexpr double kSendEvery = 0.2;
constexpr double kProbeAfterTick = 0.03;
constexpr double kArrivalGap = 0.0005;
constexpr const char* kProbe = "LoadProbe";
constexpr int32_t kSceneView = 7;

// The clock the server's ticks follow (its own steady seconds).
double Now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// The calling thread's CPU time: in user space, and in the kernel (sending, and on
// loopback also the receiving side's work for each datagram it sends).
struct Cpu {
  double user = 0.0, kernel = 0.0;
};
Cpu ThreadCpu() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return {s(u.ru_utime), s(u.ru_stime)};
}

struct LoadPeer {
  ENetPeer* peer = nullptr;
  int room = 0;
  int index = 0;  // among all peers
  bool creator = false;
  bool up = false, greeted = false, asked = false, joined = false;
  int32_t actor = 0;
  float angle = 0.0f;
  Vector3 centre{0.0f};
  double nextSend = 0.0, nextProbe = 0.0;
};

struct Shared {
  int rooms = 0, perRoom = 0;
  std::atomic<int> joined{0};
  std::atomic<int> creatorsIn{0};
  std::atomic<double> creatorsAt{0.0};  // when the last room was made
  std::atomic<bool> measuring{false}, stop{false};
};

// One thread's peers on one ENet host.
class Loader {
 public:
  Loader(Shared& s, uint16_t port, int first, int count) : s_(s) {
    host_ = enet_host_create(nullptr, static_cast<size_t>(count), 1, 0, 0);
    host_->maximumPacketSize = 4 * kMaxPacketBytes;
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = port;
    for (int i = first; i < first + count; ++i) {
      LoadPeer p;
      p.room = i / s.perRoom;
      p.index = i;
      p.creator = i % s.perRoom == 0;
      // Rooms spread their players over 400 m square, in circles of 10 m.
      const unsigned h = static_cast<unsigned>(i) * 2654435761u;
      p.centre = {static_cast<float>(h % 400u) - 200.0f, 1.0f, static_cast<float>((h >> 12) % 400u) - 200.0f};
      p.angle = static_cast<float>(i % 360);
      peers_.push_back(p);
    }
    address_ = a;
  }
  ~Loader() { enet_host_destroy(host_); }

  void Run() {
    while (!s_.stop) {
      ENetEvent e;
      // A client is woken by its own machine's network, not by the server's sends: sleep,
      // then read what came, so the server's thread does not pay for waking its peers.
      std::this_thread::sleep_for(std::chrono::microseconds(500));
      int got = enet_host_service(host_, &e, 0);
      while (got > 0) {
        Take(e);
        got = enet_host_check_events(host_, &e);
      }
      Act(Now());
      enet_host_flush(host_);
    }
    for (LoadPeer& p : peers_)
      if (p.peer) enet_peer_disconnect_now(p.peer, 0);
    enet_host_flush(host_);
  }
  std::vector<double> relayMs;
  // Peers connected, greeted, in a room.
  void Count(int& up, int& greeted, int& joined) const {
    for (const LoadPeer& p : peers_) up += p.up, greeted += p.greeted, joined += p.joined;
  }

 private:
  void Send(LoadPeer& p, const RoomRequest& r) { SendReliable(p.peer, wire::Encode(r)); }

  void Take(ENetEvent& e) {
    LoadPeer& p = peers_[reinterpret_cast<uintptr_t>(e.peer->data)];
    if (e.type == ENET_EVENT_TYPE_CONNECT) {
      p.up = true;
      Send(p, req::Hello{"2.0", "load", "u"});
      return;
    }
    if (e.type == ENET_EVENT_TYPE_DISCONNECT) p.up = p.greeted = p.joined = false;
    if (e.type != ENET_EVENT_TYPE_RECEIVE) return;
    const double at = Now();
    auto events = wire::DecodeEvents({e.packet->data, e.packet->dataLength});
    enet_packet_destroy(e.packet);
    if (!events) return;
    for (const RoomEvent& ev : *events) {
      if (std::holds_alternative<evt::Welcome>(ev)) p.greeted = true;
      if (const auto* j = std::get_if<evt::JoinedRoom>(&ev)) Joined(p, j->localActor);
      if (std::holds_alternative<evt::JoinRandomFailed>(ev)) p.asked = false;  // ask again
      if (const auto* c = std::get_if<evt::Rpc>(&ev); c && c->method == kProbe && s_.measuring) {
        // The first of this member's ticks after the call reached the server (which
        // takes well under the 5 ms allowed on loopback) carries it.
        const double sent = static_cast<double>(std::get<float>(c->args.at(0))) + base_;
        const double phase = (p.actor % kTickPhases) * kSendInterval / kTickPhases;
        const double tick = std::ceil((sent + 0.005 - phase) / kSendInterval) * kSendInterval + phase;
        relayMs.push_back(std::max(0.0, at - tick) * 1000.0);
      }
    }
  }

  void Joined(LoadPeer& p, int32_t actor) {
    p.joined = true;
    p.actor = actor;
    ++s_.joined;
    if (p.creator) ++s_.creatorsIn;
    Send(p, req::Instantiate{actor * kViewsPerActor + 1, "Mplayer_ragdol", p.centre, {1, 0, 0, 0}, 0, false, {}});
  }

  void Act(double now) {
    for (size_t i = 0; i < peers_.size(); ++i) {
      LoadPeer& p = peers_[i];
      // Connections come two a millisecond too.
      if (!p.peer && now >= start_ + kArrivalGap * p.index) {
        p.peer = enet_host_connect(host_, &address_, 1, 0);
        if (p.peer) p.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(i));
      }
      if (!p.greeted) continue;
      if (s_.creatorsIn == s_.rooms && s_.creatorsAt == 0.0) {
        double none = 0.0;
        s_.creatorsAt.compare_exchange_strong(none, now);
      }
      // Players arrive two a millisecond, as a queue of them would, not all at once.
      const bool myTurn = s_.creatorsAt > 0.0 && now >= s_.creatorsAt + kArrivalGap * p.index;
      if (!p.joined && !p.asked && (p.creator || myTurn)) {
        p.asked = true;
        if (p.creator)
          Send(p, req::CreateRoom{"load_" + std::to_string(p.room), s_.perRoom, false, true});
        else
          Send(p, req::JoinRandom{s_.perRoom});
      }
      if (!p.joined) continue;
      if (now >= p.nextSend) {
        p.nextSend = now + kSendEvery;
        p.angle += 0.08f;  // 4 m/s on a 10 m circle
        const Vector3 at = p.centre + Vector3{10.0f * std::sin(p.angle), 0.0f, 10.0f * std::cos(p.angle)};
        const Vector3 turn{0.0f, std::fmod(p.angle * Mathf::Rad2Deg + 90.0f, 360.0f), 0.0f};
        Send(p, req::Rpc{p.actor * kViewsPerActor + 1, NetworkTransform::kCall, RpcTarget::Others, 0, {at, turn}});
      }
      if (p.creator && now >= p.nextProbe) {
        const double tick = std::floor(now / kSendInterval) * kSendInterval;
        p.nextProbe = tick + kSendInterval + kProbeAfterTick;
        if (now - tick < kProbeAfterTick + 0.01)
          Send(p, req::Rpc{kSceneView, kProbe, RpcTarget::Others, 0, {static_cast<float>(now - base_)}});
      }
    }
  }

  Shared& s_;
  ENetHost* host_ = nullptr;
  std::vector<LoadPeer> peers_;
  ENetAddress address_{};
  const double start_ = Now();
  const double base_ = std::floor(Now());
};

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  Debug::SetQuiet(true);
  EnsureEnet();
  Shared s;
  s.rooms = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 40) : 40;
  s.perRoom = argc > 2 ? std::clamp(std::atoi(argv[2]), 2, 100) : 100;
  const double window = argc > 3 ? std::clamp(std::atof(argv[3]), 1.0, 60.0) : 10.0;
  const int players = s.rooms * s.perRoom;

  RoomsServer server({}, kSendInterval);
  // Every load peer comes from 127.0.0.1: that one address has every peer's share.
  server.SetPerAddress(RoomsServer::kMaxPeers);
  RoomsLimits limits;
  const double peers = static_cast<double>(RoomsServer::kMaxPeers);
  limits.addressBytesPerSecond = peers * kPeerBytesPerSecond;
  limits.addressBurstBytes = peers * kPeerBurstBytes;
  limits.addressJoinBytesPerSecond = peers * limits.joinBytesPerSecond;
  limits.addressJoinBurstBytes = peers * limits.joinBurstBytes;
  server.SetLimits(limits);
  if (!server.Listen(0, true)) {
    std::printf("cannot listen on 127.0.0.1\n");
    return 1;
  }
  std::atomic<bool> serverStop{false};
  Cpu cpuAtStart, cpuAtEnd;
  std::atomic<int> cpuMark{0};
  std::atomic<bool> cpuRead{false};
  std::thread serving([&] {
    pthread_setname_np(pthread_self(), "rooms-server");
    while (!serverStop) {
      server.Service(10);
      const int mark = cpuMark.load();
      if (mark == 1) cpuAtStart = ThreadCpu(), cpuMark = 0;
      if (mark == 2) cpuAtEnd = ThreadCpu(), cpuMark = 0, cpuRead = true;
    }
  });

  std::vector<std::unique_ptr<Loader>> loaders;
  const int per = (players + kThreads - 1) / kThreads;
  for (int t = 0; t * per < players; ++t)
    loaders.push_back(std::make_unique<Loader>(s, server.Port(), t * per, std::min(per, players - t * per)));
  std::vector<std::thread> threads;
  for (auto& l : loaders) threads.emplace_back([&l] { l->Run(); });

  const auto giveUp = Clock::now() + std::chrono::seconds(60);
  while (s.joined < players && Clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const bool full = s.joined == players;
  double wall = 0.0;
  Cpu cpu;
  int64_t deliveries = 0, packets = 0;
  RoomsServer::Datagrams datagrams;
  if (full) {
    std::this_thread::sleep_for(std::chrono::seconds(2));  // every body made and moving
    auto countDeliveries = [&] {
      int64_t n = 0;
      for (const HostedRoomInfo& r : server.Rooms()) n += r.messages;
      return n;
    };
    const int64_t d0 = countDeliveries(), p0 = server.PacketsSent();
    const RoomsServer::Datagrams g0 = server.DatagramsSoFar();
    s.measuring = true;
    cpuMark = 1;
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(window));
    cpuMark = 2;
    s.measuring = false;
    wall = std::chrono::duration<double>(Clock::now() - start).count();
    while (!cpuRead) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    cpu = {cpuAtEnd.user - cpuAtStart.user, cpuAtEnd.kernel - cpuAtStart.kernel};
    deliveries = countDeliveries() - d0;
    packets = server.PacketsSent() - p0;
    const RoomsServer::Datagrams g1 = server.DatagramsSoFar();
    datagrams = {g1.sent - g0.sent, g1.received - g0.received};
  }
  s.stop = true;
  for (auto& t : threads) t.join();
  serverStop = true;
  serving.join();

  std::vector<double> relay;
  for (auto& l : loaders) relay.insert(relay.end(), l->relayMs.begin(), l->relayMs.end());
  std::printf("rooms server under load on 127.0.0.1: %d players in %d rooms of %d (%d joined)\n", players, s.rooms, s.perRoom,
              s.joined.load());
  if (!full) {
    int up = 0, greeted = 0, in = 0;
    for (auto& l : loaders) l->Count(up, greeted, in);
    std::printf("  the rooms did not fill within a minute: %d connected, %d greeted, %d in a room\n", up, greeted, in);
    return 1;
  }
  std::printf("  server thread: cpu=%.1f%% of one core (goal <= 50%%; user %.1f%%, kernel %.1f%%) over %.1f s\n",
              100.0 * (cpu.user + cpu.kernel) / wall, 100.0 * cpu.user / wall, 100.0 * cpu.kernel / wall, wall);
  std::printf("  relay after the tick: p50_ms=%.2f p99_ms=%.2f (goal p99 <= 5) from %zu timed calls\n", Percentile(relay, 0.5),
              Percentile(relay, 0.99), relay.size());
  std::printf("  deliveries_per_s=%.0f packets_per_s=%.0f (%.1f deliveries a player a second)\n", deliveries / wall,
              packets / wall, deliveries / wall / players);
  // What one datagram costs the server thread, in the kernel (a send on loopback carries the
  // receiver's share too) and in user space (ENet's and ours).
  const double total = static_cast<double>(datagrams.sent + datagrams.received);
  std::printf("  datagrams a player a second: %.1f sent, %.1f received; per datagram %.2f us kernel, %.2f us user\n",
              datagrams.sent / wall / players, datagrams.received / wall / players, total > 0 ? cpu.kernel / total * 1e6 : 0.0,
              total > 0 ? cpu.user / total * 1e6 : 0.0);
  int up = 0, greeted = 0, in = 0;
  for (auto& l : loaders) l->Count(up, greeted, in);
  if (in < players) std::printf("  %d players lost their link in the window\n", players - in);
  return 0;
}

// Floods a rooms server on loopback the way a hostile player would, bounded in count and
// time, and prints one line of what it saw:
//   rooms_flood replay PORT   a room filled to its caps by eight members, then a thousand
//                             joins and leaves of one more
//   rooms_flood slow PORT     ten members that read every 1.5 s, ten that talk within
//                             their budgets, for 20 s
//   rooms_flood rooms PORT    40 connections from 127.0.0.1, then 32 from each of
//                             127.0.0.2 to 127.0.0.64, each making a room and filling
//                             it; the last four addresses' rooms come after the rest
//   rooms_flood crowd PORT    32 talkers from each of 127.0.0.2 and .3, within their
//                             budgets, and 32 members from each of .4 to .6 that read
//                             every 1.5 s, in four rooms, for 20 s
//   rooms_flood many PORT     20 members from each of 127.0.0.2 to .31, in rooms of 20,
//                             each talking within a peer's budget and reading as fast as
//                             it can, for 12 s
//   rooms_flood apart PORT    20 members from each of 127.0.0.2 to .31 in a room of
//                             their own each, talking within their budgets and reading
//                             every 1.5 s, beside 20 members from 127.0.0.1 in a room
//                             that reads as it hears: its master calls all and a member
//                             the others every 0.1 s, for 20 s
//   rooms_flood churn PORT    a room filled to its caps from 127.0.0.1, then ten
//                             connections one after the other from 127.0.0.7, each
//                             joining and leaving it a hundred times
//   rooms_flood probe PORT    one player greets and makes a room (exit 0 if it could)
#include <enet/enet.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/rooms/enetlibrary.h"
#include "platform/rooms/roomlimits.h"
#include "platform/rooms/wire.h"
#include "platform/rooms/wirebatch.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

struct Member {
  ENetPeer* peer = nullptr;
  bool up = false, welcomed = false, joined = false, lost = false, refused = false;
  int32_t actor = 0;
  int joins = 0;
  size_t heard = 0;  // bytes
  size_t calls = 0;  // remote calls heard
};

// Connections from one source address on one ENet host.
class Fleet {
 public:
  Fleet(const std::string& from, uint16_t port, size_t count) {
    ENetAddress local{};
    enet_address_set_host_ip(&local, from.c_str());
    local.port = 0;
    host_ = enet_host_create(&local, count, 1, 0, 0);
    if (!host_) return;
    host_->maximumPacketSize = 4 * kMaxPacketBytes;
    ENetAddress to{};
    enet_address_set_host_ip(&to, "127.0.0.1");
    to.port = port;
    members.resize(count);
    for (size_t i = 0; i < count; ++i) {
      members[i].peer = enet_host_connect(host_, &to, 1, 0);
      if (members[i].peer) {
        members[i].peer->data = reinterpret_cast<void*>(i);
        enet_peer_timeout(members[i].peer, 0, 3000, 6000);
      }
    }
  }
  ~Fleet() {
    if (!host_) return;
    for (Member& m : members)
      if (m.peer && m.up) enet_peer_disconnect_now(m.peer, 0);
    enet_host_flush(host_);
    enet_host_destroy(host_);
  }
  bool Ok() const { return host_ != nullptr; }
  // For members that look seldom: room for what comes between two looks (the system may
  // grant less), and no giving up on the server because its answers waited for a look.
  void LookSeldom() {
    if (!host_) return;
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, 4 << 20);
    for (Member& m : members)
      if (m.peer) enet_peer_timeout(m.peer, 0, 20000, 40000);
  }
  // Each member that is up says goodbye; Serve hears the server's answer.
  void Leave() {
    for (Member& m : members)
      if (m.up) enet_peer_disconnect(m.peer, 0);
  }
  void Send(Member& m, const RoomRequest& r) {
    if (m.up) SendReliable(m.peer, wire::Encode(r));
  }
  // Reads what came; a member that is read greets once it is up.
  void Serve() {
    if (!host_) return;
    ENetEvent e;
    while (enet_host_service(host_, &e, 0) > 0) {
      Member& m = members[reinterpret_cast<size_t>(e.peer->data)];
      if (e.type == ENET_EVENT_TYPE_CONNECT) {
        m.up = true;
        Send(m, req::Hello{"2.0", "flood", "f"});
      } else if (e.type == ENET_EVENT_TYPE_DISCONNECT) {
        m.lost = m.up;
        m.up = m.joined = false;
      } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
        m.heard += e.packet->dataLength;
        if (auto events = wire::DecodeEvents({e.packet->data, e.packet->dataLength}))
          for (const RoomEvent& ev : *events) Take(m, ev);
        enet_packet_destroy(e.packet);
      }
    }
  }
  size_t Count(bool Member::*flag) const {
    size_t n = 0;
    for (const Member& m : members) n += m.*flag ? 1 : 0;
    return n;
  }
  std::vector<Member> members;

 private:
  static void Take(Member& m, const RoomEvent& ev) {
    if (std::holds_alternative<evt::Welcome>(ev)) m.welcomed = true;
    if (const auto* j = std::get_if<evt::JoinedRoom>(&ev)) m.joined = true, m.actor = j->localActor, ++m.joins;
    if (std::holds_alternative<evt::LeftRoom>(ev)) m.joined = false;
    if (std::holds_alternative<evt::CreateFailed>(ev)) m.refused = true;
    if (std::holds_alternative<evt::Rpc>(ev)) ++m.calls;
  }
  ENetHost* host_ = nullptr;
};

// Serves every fleet until `done` holds or `seconds` pass.
template <class F>
bool ServeUntil(std::vector<Fleet*> fleets, double seconds, F done) {
  const auto start = Clock::now();
  while (Since(start) < seconds) {
    for (Fleet* f : fleets) f->Serve();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// Objects of about 2 KB: 64 of them are a room's bytes of objects.
RpcArgs Heavy() { return {std::vector<int32_t>(240, 7), std::vector<int32_t>(240, 8)}; }

// One member's share of a room at its caps, paced within the bytes a second it may send:
// its 64 objects and, with `calls`, 32 buffered calls of about 1 KB.
// `serve`: every fleet of the flood, so none goes quiet meanwhile.
void Fill(std::vector<Fleet*> fleets, std::vector<Fleet*> serve, double seconds, bool calls) {
  const RpcArgs heavy = Heavy();
  const RpcArgs call{std::vector<int32_t>(240, 9)};
  const auto start = Clock::now();
  for (int i = 1; i <= 64 && Since(start) < seconds; ++i) {
    for (Fleet* f : fleets)
      for (Member& m : f->members) {
        if (!m.joined) continue;
        f->Send(m, req::Instantiate{m.actor * kViewsPerActor + i, "Mplayer_ragdol", {}, {1, 0, 0, 0}, 0, false, heavy});
        if (calls && i <= 32) f->Send(m, req::Rpc{7, "Fill" + std::to_string(m.actor * 100 + i), RpcTarget::OthersBuffered, 0, call});
      }
    // 3 KB a member every 0.1 s: within the 32 KB a second it may send.
    ServeUntil(serve, 0.1, [] { return false; });
  }
}

// Eight members of `fillers` in a new room of 20 named `name`, filled to its caps.
bool FillRoom(Fleet& fillers, const std::string& name) {
  if (!ServeUntil({&fillers}, 10, [&] { return fillers.Count(&Member::welcomed) == 8; })) return false;
  fillers.Send(fillers.members[0], req::CreateRoom{name, 20, false, true});
  ServeUntil({&fillers}, 5, [&] { return fillers.members[0].joined; });
  for (size_t i = 1; i < 8; ++i) fillers.Send(fillers.members[i], req::JoinRandom{20});
  if (!ServeUntil({&fillers}, 10, [&] { return fillers.Count(&Member::joined) == 8; })) return false;
  Fill({&fillers}, {&fillers}, 20, true);
  ServeUntil({&fillers}, 2, [] { return false; });
  return true;
}

int Replay(uint16_t port) {
  Fleet fillers("127.0.0.1", port, 8);
  if (!FillRoom(fillers, "flood_replay")) return 2;
  Fleet mallory("127.0.0.1", port, 1);
  Member& m = mallory.members[0];
  if (!ServeUntil({&fillers, &mallory}, 10, [&] { return m.welcomed; })) return 2;
  // 21 KB of requests, all at once.
  for (int i = 0; i < 1000; ++i) {
    mallory.Send(m, req::JoinRandom{20});
    mallory.Send(m, req::LeaveRoom{});
  }
  ServeUntil({&fillers, &mallory}, 8, [] { return false; });
  std::printf("flood replay: %zu fillers in the room, mallory joined %d times of 1000 and heard %zu KB%s\n",
              fillers.Count(&Member::joined), m.joins, m.heard / 1024, m.lost ? ", then was dropped" : "");
  return 0;
}

int Slow(uint16_t port) {
  Fleet talkers("127.0.0.1", port, 10), readers("127.0.0.1", port, 10);
  if (!ServeUntil({&talkers, &readers}, 10, [&] {
        return talkers.Count(&Member::welcomed) == 10 && readers.Count(&Member::welcomed) == 10;
      }))
    return 2;
  talkers.Send(talkers.members[0], req::CreateRoom{"flood_slow", 20, false, true});
  ServeUntil({&talkers}, 5, [&] { return talkers.members[0].joined; });
  for (Member& m : talkers.members) talkers.Send(m, req::JoinRandom{20});
  for (Member& m : readers.members) readers.Send(m, req::JoinRandom{20});
  if (!ServeUntil({&talkers, &readers}, 10, [&] {
        return talkers.Count(&Member::joined) == 10 && readers.Count(&Member::joined) == 10;
      }))
    return 2;
  // Each talker: a 3 KB call to the others every 0.1 s, 30 KB a second; the readers look
  // at their mail every 1.5 s.
  const RpcArgs words{std::string(250, 'w'), std::vector<int32_t>(256, 1), std::vector<int32_t>(256, 2),
                      std::vector<int32_t>(180, 3)};
  const auto start = Clock::now();
  double nextRead = 1.5, nextTalk = 0.0;
  while (Since(start) < 20.0) {
    if (Since(start) >= nextTalk) {
      nextTalk += 0.1;
      for (Member& m : talkers.members)
        if (m.joined) talkers.Send(m, req::Rpc{7, "Talk", RpcTarget::Others, 0, words});
    }
    talkers.Serve();
    if (Since(start) >= nextRead) {
      nextRead += 1.5;
      readers.Serve();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::printf("flood slow: %zu talkers and %zu slow readers still in, %zu readers dropped\n",
              talkers.Count(&Member::joined), readers.Count(&Member::joined), readers.Count(&Member::lost));
  return 0;
}

int Rooms(uint16_t port) {
  std::vector<std::unique_ptr<Fleet>> fleets;
  fleets.push_back(std::make_unique<Fleet>("127.0.0.1", port, 40));
  for (int a = 2; a <= 64; ++a) fleets.push_back(std::make_unique<Fleet>("127.0.0." + std::to_string(a), port, 32));
  std::vector<Fleet*> all;
  for (auto& f : fleets)
    if (f->Ok()) all.push_back(f.get());
  auto countIn = [](const std::vector<Fleet*>& fleets, bool Member::*flag) {
    size_t n = 0;
    for (Fleet* f : fleets) n += f->Count(flag);
    return n;
  };
  auto count = [&](bool Member::*flag) { return countIn(all, flag); };
  ServeUntil(all, 20, [&] { return count(&Member::welcomed) >= 40 + 63 * 32 - 8; });
  const size_t fromOne = fleets[0]->Count(&Member::welcomed);
  // All but the last four addresses make their rooms and fill them; then those four try.
  std::vector<Fleet*> early(all.begin(), all.end() - 4), late(all.end() - 4, all.end());
  int room = 0;
  auto create = [&](const std::vector<Fleet*>& fleets) {
    for (Fleet* f : fleets)
      for (Member& m : f->members) f->Send(m, req::CreateRoom{"flood_" + std::to_string(room++), 20, false, true});
    ServeUntil(all, 10, [&] {
      return countIn(fleets, &Member::joined) + countIn(fleets, &Member::refused) >= countIn(fleets, &Member::welcomed);
    });
  };
  create(early);
  Fill(early, all, 15, true);
  create(late);
  ServeUntil(all, 2, [] { return false; });
  std::printf("flood rooms: %zu connected (%zu of 40 from 127.0.0.1), %zu rooms made, %zu refused\n",
              count(&Member::welcomed), fromOne, count(&Member::joined), count(&Member::refused));
  return 0;
}

// Fleets of `count` connections from 127.0.0.`first` on.
std::vector<std::unique_ptr<Fleet>> Fleets(uint16_t port, int first, int addresses, size_t count) {
  std::vector<std::unique_ptr<Fleet>> out;
  for (int a = first; a < first + addresses; ++a)
    out.push_back(std::make_unique<Fleet>("127.0.0." + std::to_string(a), port, count));
  return out;
}

std::vector<Fleet*> Raw(const std::vector<std::unique_ptr<Fleet>>& fleets) {
  std::vector<Fleet*> out;
  for (auto& f : fleets)
    if (f->Ok()) out.push_back(f.get());
  return out;
}

size_t CountIn(const std::vector<Fleet*>& fleets, bool Member::*flag) {
  size_t n = 0;
  for (Fleet* f : fleets) n += f->Count(flag);
  return n;
}

// Everyone of `fleets` welcomed, then in rooms of `size`: `rooms` of them made by the
// first members, the rest joining at random. False if that took too long.
bool Seat(const std::vector<Fleet*>& fleets, int rooms, int32_t size, const std::string& name) {
  const size_t all = fleets.size() * fleets.front()->members.size();
  if (!ServeUntil(fleets, 20, [&] { return CountIn(fleets, &Member::welcomed) == all; })) return false;
  int made = 0;
  for (Fleet* f : fleets)
    for (Member& m : f->members)
      if (made < rooms) f->Send(m, req::CreateRoom{name + std::to_string(made++), size, false, true});
  if (!ServeUntil(fleets, 10, [&] { return CountIn(fleets, &Member::joined) == static_cast<size_t>(rooms); })) return false;
  // At a household's pace: a few joins from each address every 0.1 s.
  for (size_t i = 0; i < fleets.front()->members.size(); ++i) {
    for (Fleet* f : fleets)
      if (!f->members[i].joined) f->Send(f->members[i], req::JoinRandom{size});
    ServeUntil(fleets, 0.1, [] { return false; });
  }
  return ServeUntil(fleets, 20, [&] { return CountIn(fleets, &Member::joined) == all; });
}

int Crowd(uint16_t port) {
  auto talkFleets = Fleets(port, 2, 2, 32), readFleets = Fleets(port, 4, 3, 32);
  std::vector<Fleet*> talkers = Raw(talkFleets), readers = Raw(readFleets), all = talkers;
  all.insert(all.end(), readers.begin(), readers.end());
  if (all.size() != 5 || !Seat(all, 4, 40, "crowd_")) return 2;
  // A 700-byte call to the others every 0.1 s: 7 KB a second, so an address of 32
  // talkers stays within its 256 KB a second.
  const RpcArgs words{std::string(200, 'w'), std::vector<int32_t>(120, 1 << 20)};
  const auto start = Clock::now();
  double nextRead = 1.5, nextTalk = 0.0;
  while (Since(start) < 20.0) {
    if (Since(start) >= nextTalk) {
      nextTalk += 0.1;
      for (Fleet* f : talkers)
        for (Member& m : f->members)
          if (m.joined) f->Send(m, req::Rpc{7, "Talk", RpcTarget::Others, 0, words});
    }
    for (Fleet* f : talkers) f->Serve();
    if (Since(start) >= nextRead) {
      nextRead += 1.5;
      for (Fleet* f : readers) f->Serve();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::printf("flood crowd: %zu of 64 talkers and %zu of 96 slow readers still in, %zu readers dropped\n",
              CountIn(talkers, &Member::joined), CountIn(readers, &Member::joined), CountIn(readers, &Member::lost));
  return 0;
}

int Many(uint16_t port) {
  auto fleets = Fleets(port, 2, 30, 20);
  std::vector<Fleet*> all = Raw(fleets);
  if (all.size() != 30 || !Seat(all, 30, 20, "many_")) return 2;
  // A 3 KB call to the others every 0.1 s: within a member's 32 KB a second, past what
  // its address may send for all 20 of them.
  const RpcArgs words{std::string(250, 'w'), std::vector<int32_t>(256, 1 << 20), std::vector<int32_t>(256, 2 << 20)};
  const auto start = Clock::now();
  double nextTalk = 0.0;
  while (Since(start) < 12.0) {
    if (Since(start) >= nextTalk) {
      nextTalk += 0.1;
      for (Fleet* f : all)
        for (Member& m : f->members)
          if (m.joined) f->Send(m, req::Rpc{7, "Talk", RpcTarget::Others, 0, words});
    }
    for (Fleet* f : all) f->Serve();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  size_t heard = 0;
  for (Fleet* f : all)
    for (const Member& m : f->members) heard += m.heard;
  std::printf("flood many: %zu of 600 still in, %zu dropped, %zu MB heard\n", CountIn(all, &Member::joined),
              CountIn(all, &Member::lost), heard >> 20);
  return 0;
}

int Apart(uint16_t port) {
  auto slowFleets = Fleets(port, 2, 30, 20);
  Fleet honest("127.0.0.1", port, 20);
  std::vector<Fleet*> slow = Raw(slowFleets), all = slow;
  all.push_back(&honest);
  if (slow.size() != 30 || !honest.Ok()) return 2;
  for (Fleet* f : slow) f->LookSeldom();
  if (!ServeUntil(all, 20, [&] { return CountIn(all, &Member::welcomed) == 620; })) return 2;
  // Each fleet a room of its own: no other room has its size, and a join finds a room by
  // its size.
  auto size = [](size_t k) { return static_cast<int32_t>(20 + k); };
  for (size_t k = 0; k < all.size(); ++k)
    all[k]->Send(all[k]->members[0], req::CreateRoom{"apart_" + std::to_string(k), size(k), false, true});
  if (!ServeUntil(all, 10, [&] { return CountIn(all, &Member::joined) == all.size(); })) return 2;
  for (size_t i = 1; i < 20; ++i) {
    for (size_t k = 0; k < all.size(); ++k) all[k]->Send(all[k]->members[i], req::JoinRandom{size(k)});
    ServeUntil(all, 0.1, [] { return false; });
  }
  if (!ServeUntil(all, 20, [&] { return CountIn(all, &Member::joined) == 620; })) return 2;
  // The honest room on a thread of its own, so the slow readers' reading never holds it up.
  size_t shots = 0, runs = 0;
  std::thread room([&] {
    const auto start = Clock::now();
    double nextTalk = 0.0;
    while (Since(start) < 22.0) {
      if (Since(start) < 20.0 && Since(start) >= nextTalk) {
        nextTalk += 0.1;
        honest.Send(honest.members[0], req::Rpc{7, "ShootNowRpc", RpcTarget::All, 0, {int32_t{1}}});
        honest.Send(honest.members[1], req::Rpc{7, "RunRpc", RpcTarget::Others, 0, {int32_t{1}}});
        ++shots, ++runs;
      }
      honest.Serve();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  // A 450-byte call to the others every 0.5 s: what waits for a reader between its looks
  // is a few dozen KB, and for the crowd together past the service's line.
  const RpcArgs words{std::string(200, 'w'), std::vector<int32_t>(60, 1 << 20)};
  const auto start = Clock::now();
  double nextRead = 1.5, nextTalk = 0.0;
  while (Since(start) < 22.0) {
    if (Since(start) < 20.0 && Since(start) >= nextTalk) {
      nextTalk += 0.5;
      for (Fleet* f : slow)
        for (Member& m : f->members)
          if (m.joined) f->Send(m, req::Rpc{7, "Talk", RpcTarget::Others, 0, words});
    }
    // Once the talk is over they read all that is left, so their leaving is heard.
    if (Since(start) >= nextRead || Since(start) >= 20.0) {
      nextRead += 1.5;
      for (Fleet* f : slow) f->Serve();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  room.join();
  // The master hears its own calls and the member's; the member the master's; the rest both.
  size_t whole = 0;
  for (size_t i = 0; i < honest.members.size(); ++i)
    whole += honest.members[i].calls == (i == 1 ? shots : shots + runs) ? 1 : 0;
  std::printf("flood apart: %zu of 20 honest members heard every call (%zu to all, %zu to the others), "
              "%zu of 600 slow readers still in, %zu dropped\n",
              whole, shots, runs, CountIn(slow, &Member::joined), CountIn(slow, &Member::lost));
  // A crowd this busy would lose a word sent as it goes: each waits for the server's answer.
  for (Fleet* f : all) f->Leave();
  ServeUntil(all, 10, [&] { return CountIn(all, &Member::up) == 0; });
  return 0;
}

int Churn(uint16_t port) {
  Fleet fillers("127.0.0.1", port, 8);
  if (!FillRoom(fillers, "flood_churn")) return 2;
  // Ten connections from one address, one after the other: each a fresh peer's budget.
  int joins = 0;
  size_t heard = 0;
  const auto start = Clock::now();
  for (int c = 0; c < 10; ++c) {
    Fleet mallory("127.0.0.7", port, 1);
    Member& m = mallory.members[0];
    if (!ServeUntil({&fillers, &mallory}, 10, [&] { return m.welcomed; })) return 2;
    for (int i = 0; i < 100; ++i) {
      mallory.Send(m, req::JoinRandom{20});
      mallory.Send(m, req::LeaveRoom{});
    }
    ServeUntil({&fillers, &mallory}, 1.5, [] { return false; });
    joins += m.joins;
    heard += m.heard;
  }
  const double seconds = Since(start);
  std::printf("flood churn: %d joins over 10 connections in %.0f s, %zu KB heard a join\n", joins, seconds,
              joins > 0 ? heard / 1024 / static_cast<size_t>(joins) : size_t{0});
  return 0;
}

int Probe(uint16_t port) {
  Fleet one("127.0.0.1", port, 1);
  Member& m = one.members[0];
  if (!ServeUntil({&one}, 10, [&] { return m.welcomed; })) return 1;
  one.Send(m, req::CreateRoom{"probe_" + std::to_string(port), 20, false, true});
  if (!ServeUntil({&one}, 10, [&] { return m.joined; })) return 1;
  std::printf("probe: joined a room of its own\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: rooms_flood replay|slow|rooms|crowd|many|apart|churn|probe PORT\n");
    return 2;
  }
  EnsureEnet();
  const std::string mode = argv[1];
  const auto port = static_cast<uint16_t>(std::atoi(argv[2]));
  if (mode == "replay") return Replay(port);
  if (mode == "slow") return Slow(port);
  if (mode == "rooms") return Rooms(port);
  if (mode == "probe") return Probe(port);
  if (mode == "crowd") return Crowd(port);
  if (mode == "apart") return Apart(port);
  if (mode == "many") return Many(port);
  if (mode == "churn") return Churn(port);
  std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
  return 2;
}

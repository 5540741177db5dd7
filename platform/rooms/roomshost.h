#pragma once
// The rooms service itself: lobbies, rooms, players, network objects and the calls
// between them. The embedded transport and the network server both drive one of these.
// Everything a peer claims is checked here: actor numbers, the master client and the
// owners of network objects are this host's own records.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rooms/addressguard.h"
#include "platform/rooms/linebudget.h"
#include "platform/rooms/peerguard.h"
#include "platform/rooms/roomlimits.h"
#include "platform/rooms/roommessages.h"
#include "platform/rooms/staterelay.h"

namespace engine {

using PeerId = uint32_t;

// The service's tick as the game and `rooms-server` run it: ten deliveries a second.
inline constexpr double kSendInterval = 0.1;
// A room member's tick falls (actor % kTickPhases) tenths of the interval after the others'.
inline constexpr int32_t kTickPhases = 10;

struct RoomsHostCounters {
  int64_t malformed = 0;  // packets that did not decode (counted by the transport)
  int64_t refused = 0;    // well-formed requests that broke a rule
};

struct HostedRoomInfo {
  std::string name;
  int32_t maxPlayers = 0;
  bool open = true;
  int32_t masterActor = 0;
  size_t players = 0;
  size_t objects = 0;
  size_t objectBytes = 0;
  size_t bufferedCalls = 0;
  size_t bufferedBytes = 0;
  int64_t messages = 0;  // deliveries to members: one a member a tick at most
  double seconds = 0.0;
  double MessagesPerSecond() const { return seconds > 0.0 ? static_cast<double>(messages) / seconds : 0.0; }
};

class RoomsHost {
 public:
  // Everything one peer gets in one tick, in order: one message on the network; `bytes`
  // is about its size on the wire.
  using Delivery = std::function<void(PeerId, std::vector<RoomEvent>&&, size_t bytes)>;
  using Note = std::function<void(const std::string&)>;
  // The bytes a transport holds for a peer that the peer has not taken yet, counted as
  // the memory they take; and the same for all its peers together.
  using QueuedBytes = std::function<size_t(PeerId)>;
  using QueuedTotal = std::function<size_t()>;
  // The host has dropped the peer: the transport closes its link.
  using DropPeer = std::function<void(PeerId)>;
  // `note` hears every refusal; it runs on the host's thread. A peer gets at most one
  // delivery every `sendInterval` seconds (0: one whenever it is handed its mail).
  RoomsHost(Delivery deliver, Note note, double sendInterval = 0.0);
  // A host that hands each message on alone, the moment it is made.
  using Send = std::function<void(PeerId, const RoomEvent&)>;
  RoomsHost(Send send, Note note);
  ~RoomsHost();

  // The transport's side of a peer's waiting bytes, and its way to close a dropped peer.
  void Attach(QueuedBytes queued, DropPeer drop, QueuedTotal total = {});
  // Before the first peer connects.
  void SetLimits(const RoomsLimits& limits) {
    limits_ = limits;
    lines_ = LineBudget(limits.linesPerSecond);
    addresses_.SetLimits(limits);
  }
  const RoomsLimits& Limits() const { return limits_; }

  // `address`: where the peer connects from, whose budget it shares (0: none).
  void PeerConnected(PeerId peer, SourceAddress address = 0);
  // `bytes`: the request's size on the wire; 0 has the host work it out. A peer that is
  // not connected, or was dropped, is not heard.
  void Handle(PeerId peer, const RoomRequest& request, size_t bytes = 0);
  void PeerGone(PeerId peer);
  // Advances the rooms' clocks; every second each room's members hear its message count.
  void Tick(double seconds);
  // Hands one peer, or every peer, what is due for it at `now` (the caller's clock in
  // seconds): at most one delivery a peer per tick of the send interval.
  void Deliver(PeerId peer, double now);
  void DeliverAll(double now);

  // A packet from `peer` that did not decode; it costs the peer its bytes all the same.
  void CountMalformed(PeerId peer, size_t bytes);
  const RoomsHostCounters& Counters() const { return counters_; }
  std::vector<HostedRoomInfo> Rooms() const;
  // Counts every change of a room's players or openness, and every room made or gone.
  int64_t RoomChanges() const { return roomChanges_; }
  // What every room together keeps, as the state budget counts it.
  size_t StateBytes() const { return stateBytes_; }
  // A line of the service's log, held to the limit over all peers.
  void Log(const std::string& line);
  std::optional<HostedRoomInfo> FindRoom(const std::string& name) const;
  size_t Peers() const { return peers_.size(); }
  // What waits for every peer, as the budget over all of them counts it.
  size_t TotalWaiting() const;
  // Of it, what peers have not taken after their deliveries, as of the latest tick.
  size_t Backlog() const { return backlog_; }
  // Addresses whose budgets are kept (connected now, or left and not yet refilled).
  size_t AddressesKept() const { return addresses_.Kept(); }

  // Faults for tests: refuse every connect; fail the next `n` room creations.
  void SetRefuseConnect(bool on) { refuseConnect_ = on; }
  void FailNextCreates(int n) { failCreates_ = n; }

 private:
  struct Room;
  struct Peer {
    explicit Peer(const RoomsLimits& limits) : guard(limits) {}
    bool hello = false;
    std::string version;
    std::string nickName;
    std::string userId;
    Room* room = nullptr;
    int32_t actor = 0;
    std::vector<RoomEvent> outbox;  // since the last delivery
    size_t outboxBytes = 0;
    double outboxSince = 0.0;  // the clock when its first event came
    size_t lastTaken = 0;      // what the transport took on with the latest delivery
    size_t inFlight = 0;       // and with the one before it, together
    bool dropping = false;  // dropped once the request or tick at hand is over
    int64_t lastTick = -1;
    SourceAddress address = 0;
    PeerGuard guard;
  };
  struct Member {
    PeerId peer;
    RoomPlayer player;
  };
  struct Object {
    evt::Instantiated made;
    size_t bytes = 0;
  };
  struct Buffered {
    evt::Rpc call;
    size_t bytes = 0;
  };
  struct Room {
    std::string name;
    std::string version;
    int32_t maxPlayers = 0;
    bool open = true;
    bool publishUserId = false;
    bool cleanupOnLeave = true;
    int32_t nextActor = 1;
    int32_t master = 0;
    std::map<int32_t, Member> members;  // by actor number
    std::map<int32_t, Object> objects;  // by view id, in creation order of ids
    StateRelay relay;                   // the moving objects' places
    std::vector<Buffered> buffered;     // in the order they came
    size_t bufferedBytes = 0;
    size_t objectBytes = 0;
    int64_t messages = 0;
    double seconds = 0.0;
    double sinceStats = 0.0;
  };

  // What waits for a peer in its outbox, as memory: the events and their bytes.
  static size_t OutboxMemory(const Peer& peer) { return peer.outboxBytes + peer.outbox.size() * sizeof(RoomEvent); }
  void ClearOutbox(Peer& peer);
  size_t Waiting(PeerId id, const Peer& peer) const;
  // What the peer has not taken after its delivery: what the transport still holds of
  // the deliveries before its latest two, and an outbox that sat through its tick and the
  // next. A tick's worth on its way, or a reader a tick late, is not slow.
  size_t Backlog(PeerId id, const Peer& peer) const;
  // Whether a call to many in `room` (heard by all but `exceptActor`) would pile more on
  // a member that holds what the service is short of (see RoomsLimits).
  bool PilesOnHolders(const Room& room, int32_t exceptActor) const;
  // Drops the peers with the most waiting until all that waits fits the budget again.
  void DropBiggest();
  void Erase(PeerId id);
  const char* JoinRefusal(const Peer& peer);
  void Refuse(const char* why, const std::string& detail = {});
  void Deliver(PeerId id, Peer& peer, double now);
  // Into the peer's outbox; `bytes` 0 has the host work the size out.
  void Post(PeerId id, const RoomEvent& e, size_t bytes = 0);
  bool WaitingFits(PeerId id, Peer& peer);
  void DropLater(PeerId id, Peer& peer, const std::string& why);
  // Drops the peers marked for it: called when a request or a tick is over.
  void Settle();
  int32_t FreeActor(const Room& room) const;
  bool TakeState(Peer& peer, const req::Rpc& r);
  void Tell(PeerId peer, const std::string& line);
  bool Buffer(Room& room, const evt::Rpc& call);
  template <class Pred>
  void DropBuffered(Room& room, Pred drop);
  bool ObjectFits(const Room& room, int32_t actor, size_t bytes) const;
  void SendTo(Room& room, PeerId peer, const RoomEvent& e, size_t bytes = 0);
  void Broadcast(Room& room, const RoomEvent& e, int32_t exceptActor = 0);
  void Join(PeerId id, Peer& peer, Room& room, int32_t actor);
  void EraseRoom(Room& room);
  void Leave(PeerId id, Peer& peer);
  void DestroyObject(Room& room, int32_t viewId, int32_t exceptActor = 0);
  bool IsMember(const Room& room, int32_t actor) const { return room.members.count(actor) != 0; }
  bool CanControl(const Room& room, int32_t actor, const Object& o) const;

  void On(PeerId, Peer&, const req::Hello&);
  void On(PeerId, Peer&, const req::JoinLobby&);
  void On(PeerId, Peer&, const req::JoinRandom&);
  void On(PeerId, Peer&, const req::CreateRoom&);
  void On(PeerId, Peer&, const req::LeaveRoom&);
  void On(PeerId, Peer&, const req::SetOpen&);
  void On(PeerId, Peer&, const req::SetNickName&);
  void On(PeerId, Peer&, const req::SetMaster&);
  void On(PeerId, Peer&, const req::Instantiate&);
  void On(PeerId, Peer&, const req::Destroy&);
  void On(PeerId, Peer&, const req::Rpc&);

  Delivery deliver_;
  Note note_;
  QueuedBytes queued_;
  DropPeer drop_;
  QueuedTotal total_;
  RoomsLimits limits_;
  LineBudget lines_{limits_.linesPerSecond};
  double sendInterval_;
  bool eachAlone_ = false;
  double now_ = 0.0;  // the clock of the latest delivery
  int64_t lastPhase_ = -1;  // the tick phase of the latest walk over every peer
  std::map<PeerId, Peer> peers_;
  AddressGuard addresses_;
  double clock_ = 0.0;  // the sum of the ticks
  double sinceForget_ = 0.0;
  size_t outboxMemory_ = 0;  // every peer's OutboxMemory
  size_t releasing_ = 0;     // what the transport holds for peers marked to be dropped
  size_t backlog_ = 0;       // every peer's Backlog, summed at each tick
  std::map<std::string, std::unique_ptr<Room>> rooms_;  // by version + name
  RoomsHostCounters counters_;
  size_t stateBytes_ = 0;
  int64_t roomChanges_ = 0;
  std::vector<std::pair<PeerId, std::string>> dropping_;
  bool settling_ = false;
  PeerId current_ = 0;  // the peer whose request is being handled
  bool refuseConnect_ = false;
  int failCreates_ = 0;
};

}  // namespace engine

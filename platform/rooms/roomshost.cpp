#include "platform/rooms/roomshost.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/core/cleantext.h"
#include "platform/rooms/networktransform.h"
#include "platform/rooms/wire.h"


namespace engine {
namespace {

std::string RoomKey(const std::string& version, const std::string& name) { return version + '\n' + name; }

bool FitsString(const std::string& s) { return s.size() <= kMaxStringBytes; }

int32_t ActorOfView(int32_t viewId) { return viewId / kViewsPerActor; }

bool IsSceneView(int32_t viewId) { return viewId > 0 && viewId < kViewsPerActor; }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) { return std::isfinite(q.w) && Finite(Vector3{q.x, q.y, q.z}); }

std::string PeerName(PeerId peer) { return "peer " + std::to_string(peer); }

// A list of places on the wire, at most: a view id and a sender of five bytes each, a
// place of nine and a turn of six (wirebatch.h).
size_t StatesBytes(size_t states) { return 2 + 25 * states; }

size_t Bytes(const RoomEvent& e) { return wire::Encode(e).size(); }

}  // namespace

RoomsHost::RoomsHost(Delivery deliver, Note note, double sendInterval)
    : deliver_(std::move(deliver)), note_(std::move(note)), sendInterval_(sendInterval) {}

RoomsHost::RoomsHost(Send send, Note note)
    : RoomsHost([send](PeerId id, std::vector<RoomEvent>&& events, size_t) {
        for (const RoomEvent& e : events) send(id, e);
      },
                std::move(note)) {
  eachAlone_ = true;
}
RoomsHost::~RoomsHost() = default;

void RoomsHost::Attach(QueuedBytes queued, DropPeer drop, QueuedTotal total) {
  queued_ = std::move(queued);
  drop_ = std::move(drop);
  total_ = std::move(total);
}

void RoomsHost::Refuse(const char* why, const std::string& detail) {
  ++counters_.refused;
  std::string line = "rooms: refused a request from " + PeerName(current_) + ": " + why;
  // What a peer named goes into the log cleaned, and short.
  if (!detail.empty()) line += " (\"" + CleanText(detail, 64) + "\")";
  Tell(current_, line);
}

void RoomsHost::Tell(PeerId peer, const std::string& line) {
  if (!note_) return;
  auto it = peers_.find(peer);
  if (it == peers_.end() || it->second.guard.MayLog()) Log(line);
}

void RoomsHost::Log(const std::string& line) {
  if (note_ && lines_.MayWrite()) note_(line);
}

void RoomsHost::CountMalformed(PeerId peer, size_t bytes) {
  ++counters_.malformed;
  auto it = peers_.find(peer);
  if (it != peers_.end()) {
    it->second.guard.Spend(static_cast<double>(bytes));
    addresses_.Spend(it->second.address, static_cast<double>(bytes));
  }
  Tell(peer, "rooms: a malformed packet from " + PeerName(peer) + " was dropped");
}

void RoomsHost::Post(PeerId id, const RoomEvent& e, size_t bytes) {
  auto it = peers_.find(id);
  if (it == peers_.end() || it->second.dropping) return;
  Peer& peer = it->second;
  const size_t before = OutboxMemory(peer);
  if (peer.outbox.empty()) peer.outboxSince = now_;
  peer.outbox.push_back(e);
  peer.outboxBytes += bytes != 0 ? bytes : Bytes(e);
  outboxMemory_ += OutboxMemory(peer) - before;
  if (WaitingFits(id, peer) && eachAlone_) Deliver(id, peer, now_);
}

void RoomsHost::ClearOutbox(Peer& peer) {
  outboxMemory_ -= OutboxMemory(peer);
  peer.outbox.clear();
  peer.outboxBytes = 0;
}

size_t RoomsHost::Waiting(PeerId id, const Peer& peer) const { return OutboxMemory(peer) + (queued_ ? queued_(id) : 0); }

size_t RoomsHost::Backlog(PeerId id, const Peer& peer) const {
  if (peer.dropping) return 0;
  // The latest deliveries are on their way, and this tick's events wait for the next
  // one: neither says the peer is slow.
  const size_t held = queued_ ? queued_(id) : 0;
  size_t backlog = held > peer.inFlight ? held - peer.inFlight : 0;
  if (!peer.outbox.empty() && now_ - peer.outboxSince > 2.0 * sendInterval_) backlog += OutboxMemory(peer);
  return backlog;
}

bool RoomsHost::PilesOnHolders(const Room& room, int32_t exceptActor) const {
  // Slow readers holding much: a member that has not taken its earlier deliveries. Near
  // the budget itself, anyone holding more than an even share of the last eighth: busy
  // rooms wait for their deliveries to go out, rather than anyone being dropped, while a
  // room whose members hold next to nothing talks on.
  const bool slow = backlog_ > limits_.maxTotalWaitingBytes / 4 * 3;
  const bool full = TotalWaiting() > limits_.maxTotalWaitingBytes / 8 * 7;
  if (!slow && !full) return false;
  const size_t share = limits_.maxTotalWaitingBytes / 8 / std::max<size_t>(peers_.size(), 1);
  for (auto& [actor, m] : room.members) {
    if (actor == exceptActor) continue;
    auto it = peers_.find(m.peer);
    if (it == peers_.end()) continue;
    if ((slow && Backlog(m.peer, it->second) > 0) || (full && Waiting(m.peer, it->second) > share)) return true;
  }
  return false;
}

size_t RoomsHost::TotalWaiting() const {
  const size_t all = outboxMemory_ + (total_ ? total_() : 0);
  return all > releasing_ ? all - releasing_ : 0;
}

bool RoomsHost::WaitingFits(PeerId id, Peer& peer) {
  if (Waiting(id, peer) > limits_.maxWaitingBytes)
    DropLater(id, peer, "more than " + std::to_string(limits_.maxWaitingBytes / 1024) + " KB waiting for it");
  else if (TotalWaiting() > limits_.maxTotalWaitingBytes)
    DropBiggest();
  return !peer.dropping;
}

void RoomsHost::DropBiggest() {
  // Each slow reader within its own limit, yet together more than the service may hold:
  // the one that holds the most goes first.
  while (TotalWaiting() > limits_.maxTotalWaitingBytes) {
    auto biggest = peers_.end();
    size_t most = 0;
    for (auto it = peers_.begin(); it != peers_.end(); ++it) {
      if (it->second.dropping) continue;
      if (const size_t w = Waiting(it->first, it->second); w > most) {
        most = w;
        biggest = it;
      }
    }
    if (biggest == peers_.end()) return;
    DropLater(biggest->first, biggest->second,
              "the most waiting for it (" + std::to_string(most / 1024) + " KB) when all peers had more than " +
                  std::to_string(limits_.maxTotalWaitingBytes / (1024 * 1024)) + " MB waiting");
  }
}

void RoomsHost::DropLater(PeerId id, Peer& peer, const std::string& why) {
  if (peer.dropping) return;
  peer.dropping = true;
  // What the transport holds for it is handed back when it is dropped.
  releasing_ += queued_ ? queued_(id) : 0;
  ClearOutbox(peer);
  dropping_.emplace_back(id, why);
}

void RoomsHost::Erase(PeerId id) {
  auto it = peers_.find(id);
  if (it == peers_.end()) return;
  ClearOutbox(it->second);
  addresses_.Left(it->second.address, clock_);
  peers_.erase(it);
}

void RoomsHost::Settle() {
  // A drop leaves the room, which sends to the others: one of them may be dropped in turn.
  if (settling_) return;
  settling_ = true;
  while (!dropping_.empty()) {
    auto [id, why] = dropping_.front();
    dropping_.erase(dropping_.begin());
    auto it = peers_.find(id);
    if (it == peers_.end()) continue;
    Tell(id, "rooms: dropped " + PeerName(id) + ": " + why);
    if (it->second.room) Leave(id, it->second);
    Erase(id);
    if (drop_) drop_(id);
  }
  releasing_ = 0;
  settling_ = false;
}

void RoomsHost::SendTo(Room& room, PeerId peer, const RoomEvent& e, size_t bytes) {
  // A sender's places that this member has not had go ahead of the sender's call.
  auto it = peers_.find(peer);
  if (const auto* call = std::get_if<evt::Rpc>(&e); call && it != peers_.end() && it->second.room == &room) {
    evt::BodyStates ahead;
    room.relay.Unsent(it->second.actor, call->sender, now_, ahead.states);
    if (!ahead.states.empty()) {
      const size_t n = ahead.states.size();
      Post(peer, std::move(ahead), StatesBytes(n));
    }
  }
  Post(peer, e, bytes);
}

void RoomsHost::Broadcast(Room& room, const RoomEvent& e, int32_t exceptActor) {
  // Copy the peers first: a send may not change the room, but stay safe if it does.
  std::vector<PeerId> to;
  for (auto& [actor, m] : room.members)
    if (actor != exceptActor) to.push_back(m.peer);
  if (to.empty()) return;
  const size_t bytes = Bytes(e);
  for (PeerId p : to) SendTo(room, p, e, bytes);
}

void RoomsHost::PeerConnected(PeerId id, SourceAddress address) {
  auto [it, made] = peers_.try_emplace(id, limits_);
  if (!made) return;
  it->second.address = address;
  addresses_.Connected(address, clock_);
}

void RoomsHost::Handle(PeerId id, const RoomRequest& request, size_t bytes) {
  auto it = peers_.find(id);
  if (it == peers_.end()) return;
  Peer& peer = it->second;
  current_ = id;
  if (peer.dropping) return;
  if (bytes == 0) bytes = wire::Encode(request).size();
  const auto cost = static_cast<double>(bytes);
  if (!addresses_.MaySpend(peer.address, clock_, cost)) {
    Refuse("more bytes a second than one address may send");
  } else if (!peer.guard.Spend(cost)) {
    Refuse("more bytes a second than a peer may send");
  } else {
    addresses_.Spend(peer.address, cost);
    if (!peer.hello && !std::holds_alternative<req::Hello>(request)) Refuse("a request before the greeting");
    else std::visit([&](const auto& r) { On(id, peer, r); }, request);
  }
  Settle();
}

void RoomsHost::PeerGone(PeerId id) {
  auto it = peers_.find(id);
  if (it == peers_.end()) return;
  if (it->second.room) Leave(id, it->second);
  Erase(id);
  Settle();
}

const char* RoomsHost::JoinRefusal(const Peer& peer) {
  if (!peer.guard.MayJoin()) return "joins faster than a peer may join";
  if (!addresses_.MayJoin(peer.address, clock_)) return "joins faster than one address may join";
  return nullptr;
}

void RoomsHost::On(PeerId id, Peer& peer, const req::Hello& r) {
  if (peer.hello) return Refuse("a second greeting");
  if (refuseConnect_ || r.version.empty() || !FitsString(r.version) || !FitsString(r.nickName) ||
      !FitsString(r.userId)) {
    Post(id, evt::Refused{DisconnectCause::ConnectRefused});
    return;
  }
  peer.hello = true;
  peer.version = r.version;
  // Names go into the service's log and to every member: cleaned once, here.
  peer.nickName = CleanText(r.nickName);
  peer.userId = CleanText(r.userId);
  Post(id, evt::Welcome{});
}

void RoomsHost::On(PeerId id, Peer& peer, const req::JoinLobby&) {
  if (peer.room) return Refuse("a lobby join from inside a room");
  Post(id, evt::LobbyJoined{});
}

void RoomsHost::On(PeerId id, Peer& peer, const req::JoinRandom& r) {
  if (peer.room) return Refuse("a join from inside a room");
  if (const char* why = JoinRefusal(peer)) {
    Refuse(why);
    return Post(id, evt::JoinRandomFailed{});
  }
  for (auto& [key, room] : rooms_) {
    if (room->version != peer.version || room->maxPlayers != r.maxPlayers || !room->open) continue;
    if (static_cast<int32_t>(room->members.size()) >= room->maxPlayers) continue;
    // A room with no actor number left to give is as good as full.
    if (const int32_t actor = FreeActor(*room); actor != 0) return Join(id, peer, *room, actor);
  }
  Post(id, evt::JoinRandomFailed{});
}

void RoomsHost::On(PeerId id, Peer& peer, const req::CreateRoom& r) {
  if (peer.room) return Refuse("a create from inside a room");
  if (r.name.empty() || !FitsString(r.name) || r.maxPlayers < 1 ||
      r.maxPlayers > static_cast<int32_t>(kMaxPlayersPerRoom)) {
    Post(id, evt::CreateFailed{false, "bad room options"});
    return;
  }
  if (const char* why = JoinRefusal(peer)) {
    Refuse(why);
    Post(id, evt::CreateFailed{false, "too many joins; try again later"});
    return;
  }
  // A new room must fit at its caps, so the rooms already here can still grow to theirs.
  if (stateBytes_ + kRoomStateBytes + kMaxObjectBytesPerRoom + kMaxBufferedBytes > limits_.maxStateBytes) {
    Refuse("the service holds all the rooms it may");
    Post(id, evt::CreateFailed{false, "the service is full; try again later"});
    return;
  }
  if (failCreates_ > 0) {
    --failCreates_;
    Post(id, evt::CreateFailed{false, "the service could not create the room"});
    return;
  }
  const std::string name = CleanText(r.name);
  if (name.empty()) {
    Post(id, evt::CreateFailed{false, "bad room options"});
    return;
  }
  std::string key = RoomKey(peer.version, name);
  if (rooms_.count(key)) {
    Post(id, evt::CreateFailed{true, "a room of that name exists"});
    return;
  }
  auto room = std::make_unique<Room>();
  room->name = name;
  room->version = peer.version;
  room->maxPlayers = r.maxPlayers;
  room->publishUserId = r.publishUserId;
  room->cleanupOnLeave = r.cleanupOnLeave;
  Room& made = *room;
  rooms_.emplace(std::move(key), std::move(room));
  stateBytes_ += kRoomStateBytes;
  ++roomChanges_;
  Join(id, peer, made, FreeActor(made));
}

int32_t RoomsHost::FreeActor(const Room& room) const {
  if (room.nextActor <= limits_.maxActor) return room.nextActor;
  // A room that has handed out every number takes the lowest one nothing in it still
  // carries: no member, object (by id, owner or maker) or buffered call. None: 0.
  std::vector<int32_t> used;
  for (auto& [actor, m] : room.members) used.push_back(actor);
  for (auto& [viewId, o] : room.objects) used.insert(used.end(), {ActorOfView(viewId), o.made.owner, o.made.creator});
  for (const Buffered& b : room.buffered) used.push_back(b.call.sender);
  std::sort(used.begin(), used.end());
  int32_t free = 1;
  for (int32_t a : used) {
    if (a > free) break;
    if (a == free) ++free;
  }
  return free <= limits_.maxActor ? free : 0;
}

void RoomsHost::Join(PeerId id, Peer& peer, Room& room, int32_t actor) {
  if (actor == room.nextActor) ++room.nextActor;
  peer.room = &room;
  peer.actor = actor;
  RoomPlayer player{actor, peer.nickName, room.publishUserId ? peer.userId : std::string(), false};
  room.members.emplace(actor, Member{id, player});
  if (room.master == 0) room.master = actor;
  ++roomChanges_;

  evt::JoinedRoom joined{room.name, room.maxPlayers, room.open, actor, room.master, {}};
  for (auto& [a, m] : room.members) joined.players.push_back(m.player);
  const evt::PlayerEntered entered{player};
  const size_t joinedBytes = Bytes(joined), enteredBytes = Bytes(entered);
  // The joiner pays for the room it is sent, and for telling the others it came and went.
  const size_t others = room.members.size() - 1;
  const auto cost = static_cast<double>(joinedBytes + room.objectBytes + room.bufferedBytes + 2 * enteredBytes * others);
  peer.guard.ChargeJoin(cost);
  addresses_.ChargeJoin(peer.address, cost);
  SendTo(room, id, joined, joinedBytes);
  for (auto& [viewId, o] : room.objects) SendTo(room, id, o.made, o.bytes);
  for (const Buffered& b : room.buffered) SendTo(room, id, b.call, b.bytes);
  Broadcast(room, entered, actor);
}

void RoomsHost::EraseRoom(Room& room) {
  stateBytes_ -= kRoomStateBytes + room.objectBytes + room.bufferedBytes;
  ++roomChanges_;
  rooms_.erase(RoomKey(room.version, room.name));
}

void RoomsHost::Leave(PeerId, Peer& peer) {
  Room& room = *peer.room;
  int32_t actor = peer.actor;
  peer.room = nullptr;
  peer.actor = 0;
  room.members.erase(actor);
  room.relay.Drop(actor);
  if (room.cleanupOnLeave) {
    std::vector<int32_t> owned;
    for (auto& [viewId, o] : room.objects)
      if (o.made.owner == actor) owned.push_back(viewId);
    for (int32_t viewId : owned) DestroyObject(room, viewId);
    DropBuffered(room, [&](const evt::Rpc& c) { return c.sender == actor; });
  }
  ++roomChanges_;
  Broadcast(room, evt::PlayerLeft{actor});
  if (room.master == actor) {
    // The next actor number after the one that left, wrapping to the lowest.
    auto next = room.members.upper_bound(actor);
    if (next == room.members.end()) next = room.members.begin();
    room.master = next == room.members.end() ? 0 : next->first;
    if (room.master != 0) Broadcast(room, evt::MasterChanged{room.master});
  }
  if (room.members.empty()) EraseRoom(room);
}

void RoomsHost::DestroyObject(Room& room, int32_t viewId, int32_t exceptActor) {
  auto it = room.objects.find(viewId);
  if (it == room.objects.end()) return;
  room.objectBytes -= it->second.bytes;
  stateBytes_ -= it->second.bytes;
  room.objects.erase(it);
  room.relay.Forget(viewId);
  DropBuffered(room, [&](const evt::Rpc& c) { return c.viewId == viewId; });
  Broadcast(room, evt::Destroyed{viewId}, exceptActor);
}

template <class Pred>
void RoomsHost::DropBuffered(Room& room, Pred drop) {
  std::erase_if(room.buffered, [&](const Buffered& b) {
    if (!drop(b.call)) return false;
    room.bufferedBytes -= b.bytes;
    stateBytes_ -= b.bytes;
    return true;
  });
}

bool RoomsHost::Buffer(Room& room, const evt::Rpc& call) {
  // The newer call of a sender on a view replaces its older one of the same name.
  DropBuffered(room, [&](const evt::Rpc& c) {
    return c.viewId == call.viewId && c.sender == call.sender && c.method == call.method;
  });
  const size_t bytes = wire::Encode(RoomEvent{call}).size();
  if (room.buffered.size() >= kMaxBufferedCalls || room.bufferedBytes + bytes > kMaxBufferedBytes ||
      stateBytes_ + bytes > limits_.maxStateBytes)
    return false;
  room.buffered.push_back({call, bytes});
  room.bufferedBytes += bytes;
  stateBytes_ += bytes;
  return true;
}

bool RoomsHost::ObjectFits(const Room& room, int32_t actor, size_t bytes) const {
  if (room.objects.size() >= kMaxObjectsPerRoom || room.objectBytes + bytes > kMaxObjectBytesPerRoom ||
      stateBytes_ + bytes > limits_.maxStateBytes)
    return false;
  size_t made = 0;
  for (auto& [viewId, o] : room.objects)
    if (o.made.creator == actor) ++made;
  return made < kMaxObjectsPerActor;
}

void RoomsHost::On(PeerId id, Peer& peer, const req::LeaveRoom&) {
  if (!peer.room) return Refuse("a leave from outside a room");
  // Rooms here keep no inactive players, so a leave that asks to stay inactive is a leave.
  Leave(id, peer);
  Post(id, evt::LeftRoom{});
}

void RoomsHost::On(PeerId, Peer& peer, const req::SetOpen& r) {
  if (!peer.room) return Refuse("an open/close from outside a room");
  if (peer.room->master != peer.actor) return Refuse("an open/close from a client that is not the master");
  if (peer.room->open == r.open) return;
  peer.room->open = r.open;
  ++roomChanges_;
  Broadcast(*peer.room, evt::OpenChanged{r.open, peer.actor});
}

void RoomsHost::On(PeerId, Peer& peer, const req::SetNickName& r) {
  if (!FitsString(r.nickName)) return Refuse("an oversized nickname");
  peer.nickName = CleanText(r.nickName);
  if (!peer.room) return;
  peer.room->members.at(peer.actor).player.nickName = peer.nickName;
  Broadcast(*peer.room, evt::NickNameChanged{peer.actor, peer.nickName});
}

void RoomsHost::On(PeerId, Peer& peer, const req::SetMaster& r) {
  if (!peer.room) return Refuse("a master change from outside a room");
  Room& room = *peer.room;
  if (room.master != peer.actor) return Refuse("a master change from a client that is not the master");
  if (!IsMember(room, r.actor)) return Refuse("a master change to a player not in the room");
  if (room.master == r.actor) return;
  room.master = r.actor;
  Broadcast(room, evt::MasterChanged{r.actor});
}

void RoomsHost::On(PeerId, Peer& peer, const req::Instantiate& r) {
  if (!peer.room) return Refuse("an instantiation from outside a room");
  Room& room = *peer.room;
  if (ActorOfView(r.viewId) != peer.actor || r.viewId % kViewsPerActor == 0) return Refuse("a view id outside the sender's range");
  if (room.objects.count(r.viewId)) return Refuse("a view id in use");
  if (r.roomObject && room.master != peer.actor) return Refuse("a room object from a client that is not the master");
  if (r.templateName.empty() || !FitsString(r.templateName)) return Refuse("a bad template name", r.templateName);
  if (!Finite(r.position) || !Finite(r.rotation)) return Refuse("an object at no place");
  evt::Instantiated made{r.viewId, r.roomObject ? 0 : peer.actor, peer.actor, r.templateName, r.position,
                         r.rotation, r.group, r.data};
  const size_t bytes = wire::Encode(RoomEvent{made}).size();
  if (!ObjectFits(room, peer.actor, bytes)) return Refuse("network objects over the cap");
  room.objects.emplace(r.viewId, Object{made, bytes});
  room.objectBytes += bytes;
  stateBytes_ += bytes;
  Broadcast(room, made, peer.actor);
}

bool RoomsHost::CanControl(const Room& room, int32_t actor, const Object& o) const {
  if (o.made.owner == actor) return true;
  return !IsMember(room, o.made.owner) && room.master == actor;
}

void RoomsHost::On(PeerId, Peer& peer, const req::Destroy& r) {
  if (!peer.room) return Refuse("a destroy from outside a room");
  Room& room = *peer.room;
  auto it = room.objects.find(r.viewId);
  if (it == room.objects.end()) return Refuse("a destroy of an unknown view");
  if (!CanControl(room, peer.actor, it->second)) return Refuse("a destroy of a view the sender does not control");
  DestroyObject(room, r.viewId, peer.actor);
}

void RoomsHost::On(PeerId, Peer& peer, const req::Rpc& r) {
  if (!peer.room) return Refuse("a remote call from outside a room", r.method);
  Room& room = *peer.room;
  if (r.method.empty() || !FitsString(r.method)) return Refuse("a remote call without a usable name", r.method);
  if (!IsSceneView(r.viewId) && !room.objects.count(r.viewId)) return Refuse("a remote call on an unknown view", r.method);
  if (TakeState(peer, r)) return;
  // A call to many that would pile more on the readers who hold much of the budget over
  // all peers waits for them to catch up: refused, rather than piled on until the biggest
  // reader is dropped. Rooms whose readers keep up talk on.
  const bool many = r.target == RpcTarget::All || r.target == RpcTarget::Others || r.target == RpcTarget::OthersBuffered;
  if (many && PilesOnHolders(room, r.target == RpcTarget::All ? 0 : peer.actor))
    return Refuse("a call to many while the service holds much for its readers", r.method);
  // Each receiver hears how the call was addressed: a word every member must hear alike
  // is worth nothing told to fewer.
  evt::Rpc call{r.viewId, peer.actor, r.method, r.args, r.target};
  switch (r.target) {
    case RpcTarget::All: return Broadcast(room, call);
    case RpcTarget::Others: return Broadcast(room, call, peer.actor);
    case RpcTarget::OthersBuffered:
      if (!Buffer(room, call)) return Refuse("buffered calls over the room's cap", r.method);
      return Broadcast(room, call, peer.actor);
    case RpcTarget::MasterClient: return SendTo(room, room.members.at(room.master).peer, call);
    case RpcTarget::Player: {
      auto it = room.members.find(r.targetActor);
      if (it == room.members.end()) return Refuse("a remote call to a player not in the room", r.method);
      return SendTo(room, it->second.peer, call);
    }
  }
  Refuse("a remote call to an unknown target", r.method);
}

void RoomsHost::Tick(double seconds) {
  if (seconds > 0.0) {
    clock_ += seconds;
    sinceForget_ += seconds;
  }
  if (sinceForget_ >= 1.0) {
    sinceForget_ = 0.0;
    addresses_.Forget(clock_);
  }
  backlog_ = 0;
  for (auto& [id, peer] : peers_) {
    if (int held = peer.guard.Advance(seconds, limits_); held > 0)
      Log("rooms: " + std::to_string(held) + " more lines about " + PeerName(id) + " held back");
    backlog_ += Backlog(id, peer);
  }
  if (int held = lines_.Advance(seconds); held > 0 && note_)
    note_("rooms: " + std::to_string(held) + " more lines held back");
  for (auto& [key, room] : rooms_) {
    room->seconds += seconds;
    room->sinceStats += seconds;
    if (room->sinceStats < 1.0) continue;
    room->sinceStats = 0.0;
    Broadcast(*room, evt::RoomStats{room->messages, static_cast<float>(room->seconds)});
  }
  Settle();
}

bool RoomsHost::TakeState(Peer& peer, const req::Rpc& r) {
  // A place from the client that moves the object: relayed as the newest place by
  // distance. Anything else named like it goes on as an ordinary call, whose receivers
  // judge it.
  Room& room = *peer.room;
  if (r.method != NetworkTransform::kCall || r.target != RpcTarget::Others || r.args.size() != 2) return false;
  const auto at = ArgAt<Vector3>(r.args, 0);
  const auto angles = ArgAt<Vector3>(r.args, 1);
  auto object = room.objects.find(r.viewId);
  if (!at || !angles || object == room.objects.end() || !CanControl(room, peer.actor, object->second)) return false;
  // The sender's first object is its body.
  auto first = room.objects.lower_bound(peer.actor * kViewsPerActor);
  const bool body = first == object && object->second.made.owner == peer.actor;
  room.relay.Take(BodyState::From(r.viewId, peer.actor, *at, *angles), body);
  // Drops wait for the request's end: a member dropped here would leave the room mid-walk.
  if (eachAlone_)
    for (auto& [actor, m] : room.members)
      if (auto member = peers_.find(m.peer); member != peers_.end()) Deliver(m.peer, member->second, now_);
  return true;
}

void RoomsHost::Deliver(PeerId id, double now) {
  auto it = peers_.find(id);
  if (it != peers_.end()) Deliver(id, it->second, now);
  Settle();
}

void RoomsHost::DeliverAll(double now) {
  // Between two phases of the tick nobody is due: skip the walk over every peer.
  if (sendInterval_ > 0.0) {
    const auto phase = static_cast<int64_t>(std::floor(now * kTickPhases / sendInterval_));
    if (phase == lastPhase_) return;
    lastPhase_ = phase;
  }
  for (auto& [id, peer] : peers_) Deliver(id, peer, now);
  Settle();
}

void RoomsHost::Deliver(PeerId id, Peer& peer, double now) {
  now_ = now;
  if (peer.dropping) return;
  // Members' ticks are spread over the interval by actor number, so a server sends a
  // tenth of its deliveries at a time instead of all at once.
  const double phase = peer.room ? (peer.actor % kTickPhases) * sendInterval_ / kTickPhases : 0.0;
  const int64_t tick =
      sendInterval_ > 0.0 ? static_cast<int64_t>(std::floor((now - phase) / sendInterval_)) : peer.lastTick + 1;
  if (tick <= peer.lastTick) return;
  outboxMemory_ -= OutboxMemory(peer);
  std::vector<RoomEvent> out = std::move(peer.outbox);
  peer.outbox.clear();
  size_t bytes = std::exchange(peer.outboxBytes, 0);
  if (peer.room) {
    evt::BodyStates due;
    peer.room->relay.Due(peer.actor, now, due.states);
    if (!due.states.empty()) {
      bytes += StatesBytes(due.states.size());
      out.emplace_back(std::move(due));
    }
  }
  if (out.empty()) return;
  peer.lastTick = tick;
  if (peer.room) ++peer.room->messages;
  const size_t before = queued_ ? queued_(id) : 0;
  deliver_(id, std::move(out), bytes);
  const size_t after = queued_ ? queued_(id) : 0;
  const size_t taken = after > before ? after - before : 0;
  peer.inFlight = peer.lastTaken + taken;
  peer.lastTaken = taken;
  // What the transport could not hand over yet counts from here on.
  WaitingFits(id, peer);
}

std::vector<HostedRoomInfo> RoomsHost::Rooms() const {
  std::vector<HostedRoomInfo> out;
  for (auto& [key, r] : rooms_)
    out.push_back({r->name, r->maxPlayers, r->open, r->master, r->members.size(), r->objects.size(), r->objectBytes,
                   r->buffered.size(), r->bufferedBytes, r->messages, r->seconds});
  return out;
}

std::optional<HostedRoomInfo> RoomsHost::FindRoom(const std::string& name) const {
  for (const HostedRoomInfo& r : Rooms())
    if (r.name == name) return r;
  return std::nullopt;
}

}  // namespace engine

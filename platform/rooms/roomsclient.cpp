/*
 * Keeps one client's picture of a rooms service: the state of the connection, the room's players
 * and its network objects. Requests go out through transport_; the answers come back in Pump,
 * which polls the link and hands each due event to the On overload for its type, and that updates
 * the picture before it tells the listeners. A late answer to a join or a leave is dropped because
 * state_ no longer matches. Events that a sound service could not send end in Distrust, which
 * closes the link through Lost; lesser misfits are warned about or ignored.
 */
#include "platform/rooms/roomsclient.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "platform/core/cleantext.h"
#include "platform/core/engine.h"
#include "platform/core/gameobject.h"
#include "platform/core/log.h"
#include "platform/core/templates.h"
#include "platform/rooms/networktransform.h"
#include "platform/rooms/networkview.h"

namespace engine {
namespace {

// Sixteen hex digits of four random bits each, so 64 bits; drawn anew for every client object and
// sent with each Hello.
std::string NewUserId() {
  static std::random_device rd;
  static const char* hex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 16; ++i) id += hex[rd() % 16];
  return id;
}

// 0 is shut out because it stands for the scene or the room as an owner. The upper bound keeps
// actor * kViewsPerActor plus a view number within an int32_t.
bool ActorNumberCanBe(int32_t actor) { return actor > 0 && actor <= kMaxActorNumber; }
const std::string kActorRange = "outside 1 to " + std::to_string(kMaxActorNumber);

// What other players chose, as this client keeps it: safe for any log line or screen.
RoomPlayer Cleaned(RoomPlayer p) {
  p.nickName = CleanText(p.nickName);
  p.userId = CleanText(p.userId);
  return p;
}

}  // namespace

RoomsClient::RoomsClient(TransportFactory factory, bool spawnObjects)
    : factory_(std::move(factory)), spawnObjects_(spawnObjects), userId_(NewUserId()) {}

RoomsClient::~RoomsClient() {
  if (transport_) transport_->Close();
}

// Names the states without a usable link, so Joining and Leaving count as connected here.
bool RoomsClient::IsConnected() const {
  return state_ != ClientState::PeerCreated && state_ != ClientState::Connecting &&
         state_ != ClientState::Disconnecting && state_ != ClientState::Disconnected;
}

bool RoomsClient::IsConnectedAndReady() const { return OnMasterServer() || InRoom(); }

void RoomsClient::SendRequest(const RoomRequest& r) {
  if (transport_) transport_->Send(r);
}

// Starts only from PeerCreated or Disconnected, so a transport in use is never replaced. True
// means the attempt has begun; its outcome comes through Pump as Welcome, Refused or a loss.
bool RoomsClient::Connect(const std::string& version) {
  if (state_ != ClientState::PeerCreated && state_ != ClientState::Disconnected) {
    Debug::LogWarning(std::string("rooms: connect while ") + ClientStateName(state_) + " is ignored");
    return false;
  }
  transport_ = factory_();
  version_ = version;
  state_ = ClientState::Connecting;
  Await("the connect");
  SendRequest(req::Hello{version, nickName_, userId_});
  return true;
}

// The shared end of Disconnect and Lost. It tells no listener, which is left to those two, and it
// empties delayed_ so that events of the old link cannot reach a later connection.
void RoomsClient::CloseLink() {
  ForgetRoom(true);
  if (transport_) transport_->Close();
  transport_.reset();
  delayed_.clear();
  Answered();
  state_ = ClientState::Disconnected;
}

void RoomsClient::Disconnect() {
  if (!transport_) return;
  CloseLink();
  // Queued rather than called, so listeners hear it at the next Pump and not inside the caller's
  // own code.
  local_.push_back([this] { Each([](RoomsCallbacks& c) { c.OnDisconnected(DisconnectCause::ClientRequest); }); });
}

// Leaves state_ and the room as they are; they change in Lost, once a poll reports the link as
// gone.
void RoomsClient::DropConnection() {
  if (transport_) transport_->Drop();
}

bool RoomsClient::JoinLobby() {
  if (state_ != ClientState::ConnectedToMaster) return false;
  Await("the lobby join");
  SendRequest(req::JoinLobby{});
  return true;
}

bool RoomsClient::JoinRandomRoom(int32_t maxPlayers) {
  if (!OnMasterServer()) {
    Debug::LogWarning("rooms: a random join needs the master server");
    return false;
  }
  // Remembers whether the client was in the lobby, so a failed join returns it there and not
  // merely to ConnectedToMaster.
  beforeJoin_ = state_;
  state_ = ClientState::Joining;
  // CheckJoined compares the room that is given with this size.
  askedSize_ = maxPlayers;
  Await("the join");
  SendRequest(req::JoinRandom{maxPlayers});
  return true;
}

bool RoomsClient::CreateRoom(const std::string& name, const RoomOptions& options) {
  if (!OnMasterServer()) {
    Debug::LogWarning("rooms: creating a room needs the master server");
    return false;
  }
  beforeJoin_ = state_;
  state_ = ClientState::Joining;
  askedSize_ = options.maxPlayers;
  Await("the join");
  SendRequest(req::CreateRoom{name, options.maxPlayers, options.publishUserId, autoCleanUp_});
  return true;
}

bool RoomsClient::LeaveRoom(bool becomeInactive) {
  if (!InRoom()) return false;
  // From here the client is out of the room: its calls are dropped, its copies go.
  ForgetRoom(true);
  state_ = ClientState::Leaving;
  Await("the leave");
  SendRequest(req::LeaveRoom{becomeInactive});
  return true;
}

bool RoomsClient::SetRoomOpen(bool open) {
  // The master alone opens and closes the room; the service refuses anyone else.
  if (!IsMasterClient()) return false;
  // Set without waiting for OpenChanged, so the master sees its own change at once.
  room_.isOpen = open;
  SendRequest(req::SetOpen{open});
  return true;
}

// nickName_ keeps the name as given, for this request and for the next Hello; only the entry in
// players_ is cleaned. Without a connection nothing is sent, and the next Connect carries the
// name.
void RoomsClient::SetNickName(const std::string& name) {
  if (nickName_ == name) return;
  nickName_ = name;
  if (InRoom()) players_[localActor_].nickName = CleanText(name);  // as the room tells it back
  if (IsConnected()) SendRequest(req::SetNickName{name});
}

// The pointer leads into players_, so it must not be kept past the player's leaving or ForgetRoom.
const RoomPlayer* RoomsClient::FindPlayer(int32_t actor) const {
  if (!InRoom()) return nullptr;
  auto it = players_.find(actor);
  return it == players_.end() ? nullptr : &it->second;
}

std::vector<RoomPlayer> RoomsClient::PlayerList() const {
  std::vector<RoomPlayer> out;
  if (!InRoom()) return out;
  for (auto& [a, p] : players_) out.push_back(p);
  return out;
}

// True means the request was made. masterActor_ stays as it is until MasterChanged comes back.
bool RoomsClient::SetMasterClient(int32_t actor) {
  if (!IsMasterClient() || !players_.count(actor)) return false;
  SendRequest(req::SetMaster{actor});
  return true;
}

// An owner that is not in players_ falls to the master; that covers 0, the room's own objects, as
// well as owners who left. If owner 5 has left and the master is 2, only actor 2 controls the
// object.
bool RoomsClient::Controls(int32_t ownerActor) const {
  if (!InRoom()) return false;
  if (ownerActor == localActor_) return true;
  return !players_.count(ownerActor) && IsMasterClient();
}

int32_t RoomsClient::ControllerOf(int32_t ownerActor) const {
  if (!InRoom()) return 0;
  return players_.count(ownerActor) ? ownerActor : masterActor_;
}

// Returns an empty string if the call is allowed, otherwise the reason for the log. Any one of the
// rights in the set is enough, and the address is weighed only after a right has matched. Owner
// needs a nonzero ownerActor, since 0 is no player, while Runner also covers room objects through
// ControllerOf. Claimant is met by a member who is neither this client nor the one running the
// object.
std::string RoomsClient::Refused(From rights, int32_t sender, int32_t ownerActor, ToldTo need, RpcTarget told) const {
  if (!InRoom() || sender == 0 || !players_.count(sender)) return "the sender is not in the room";
  const int32_t runner = ControllerOf(ownerActor);
  const bool right = Has(rights, From::Member) || (Has(rights, From::Owner) && ownerActor != 0 && sender == ownerActor) ||
                     (Has(rights, From::Runner) && sender == runner) ||
                     (Has(rights, From::Master) && sender == masterActor_) ||
                     (Has(rights, From::Claimant) && sender != localActor_ && sender != runner);
  if (right) {
    if (Reached(need, told)) return {};
    return std::string("told to ") + (told == RpcTarget::MasterClient ? "the master" : "one player") +
           " only, not to every member";
  }
  // The first right named is the one told.
  if (Has(rights, From::Owner)) return "the sender does not own the object";
  if (Has(rights, From::Runner)) return "the sender does not run the object";
  if (Has(rights, From::Master)) return "the sender is not the master";
  return sender == localActor_ ? "a claim of this client's own" : "a claim of the one that runs the object";
}

std::string RoomsClient::SenderName(int32_t actor) const {
  const RoomPlayer* from = FindPlayer(actor);
  return "player " + std::to_string(actor) + " (" + (from ? CleanText(from->nickName, 64) : "not in the room") + ")";
}

std::string RoomsClient::DroppedLine(const std::string& method, int32_t sender, const std::string& why) const {
  return CleanText(method, 64) + " from " + SenderName(sender) + " dropped: " + why;
}

// Created objects are looked up first, then the registered views, which adds those of the scene. 0
// is a real answer, a scene or room object; -1 means the id is unknown, and NetworkTransform stops
// sending on it.
int32_t RoomsClient::OwnerOf(int32_t viewId) const {
  auto it = objects_.find(viewId);
  if (it != objects_.end()) return it->second.made.owner;
  auto v = views_.find(viewId);
  return v != views_.end() && v->second ? v->second->OwnerActor : -1;
}

GameObject* RoomsClient::Instantiate(const std::string& templateName, const Vector3& position,
                                     const Quaternion& rotation, int32_t group, const RpcArgs& data) {
  return Create(templateName, position, rotation, group, data, false);
}

GameObject* RoomsClient::InstantiateRoomObject(const std::string& templateName, const Vector3& position,
                                               const Quaternion& rotation, int32_t group, const RpcArgs& data) {
  if (!IsMasterClient()) {
    Debug::LogWarning("rooms: only the master client creates room objects");
    return nullptr;
  }
  return Create(templateName, position, rotation, group, data, true);
}

// The object is built and recorded before the service hears of it, so the caller can use it at
// once. If its template is missing, no request goes out.
GameObject* RoomsClient::Create(const std::string& templateName, const Vector3& position, const Quaternion& rotation,
                                int32_t group, const RpcArgs& data, bool roomObject) {
  if (!InRoom()) {
    Debug::LogWarning("rooms: a network object needs a room: " + templateName);
    return nullptr;
  }
  // An actor number is at most kMaxActorNumber, so every id of its range fits.
  int32_t viewId = 0;
  for (int tries = 0; tries < kViewsPerActor && viewId == 0; ++tries) {
    // Actor 3 with nextView_ 1 gets id 3001.
    int32_t candidate = localActor_ * kViewsPerActor + nextView_;
    // Runs from 1 to 999 and then back to 1, never 0. Ids still in objects_ are passed over, so
    // after a full round only freed ones are handed out.
    nextView_ = nextView_ % (kViewsPerActor - 1) + 1;
    if (!objects_.count(candidate)) viewId = candidate;
  }
  if (viewId == 0) {
    Debug::LogError("rooms: every view id of this player is in use");
    return nullptr;
  }
  evt::Instantiated made{viewId, roomObject ? 0 : localActor_, localActor_, templateName, position, rotation, group,
                         data};
  GameObject* object = Spawn(made, false);
  // A client that spawns no objects gets nullptr here even on success, so the null only counts as
  // a failure when spawnObjects_ is set.
  if (spawnObjects_ && !object) return nullptr;
  SendRequest(req::Instantiate{viewId, templateName, position, rotation, group, roomObject, data});
  return object;
}

// Shared by this client's own objects and those the service announces. The record is kept even
// when spawnObjects_ is off, so OwnerOf and the id search in Create still work.
GameObject* RoomsClient::Spawn(const evt::Instantiated& made, bool fromService) {
  ObjectRecord& record = objects_[made.viewId];
  record.made = made;
  if (!spawnObjects_) return nullptr;
  if (!Templates::Exists(made.templateName)) {
    // The service's objects are held to its lines a second, as a flood of them may come.
    if (!fromService || serviceLines_.MayWrite())
      Debug::LogError("rooms: no template \"" + CleanText(made.templateName) + "\" for a network object");
    // The record was entered at the top, so it must go again, or the id would stay taken by an
    // object that does not exist.
    objects_.erase(made.viewId);
    return nullptr;
  }
  // Fields are set before the object wakes, so its components see their view.
  Engine& engine = Engine::Current();
  engine.BeginBuild();
  GameObject* object = Templates::Instantiate(made.templateName, made.position, made.rotation);
  NetworkView* view = object ? object->GetComponent<NetworkView>() : nullptr;
  // A template without a NetworkView gets one here, as calls can reach the object only through its
  // view.
  if (object && !view) view = object->AddComponent<NetworkView>();
  if (view) {
    view->ViewID = made.viewId;
    view->OwnerActor = made.owner;
    view->CreatorActor = made.creator;
    view->IsRoomObject = made.owner == 0;
    view->InstantiationData = made.data;
    views_[made.viewId] = view;
  }
  engine.EndBuild();
  record.object = object;
  return object;
}

bool RoomsClient::Destroy(GameObject* object) {
  NetworkView* view = object ? object->GetComponent<NetworkView>() : nullptr;
  if (!view || !objects_.count(view->ViewID)) {
    Debug::LogWarning("rooms: destroy of an object that is not a network object");
    return false;
  }
  if (!Controls(view->OwnerActor)) {
    Debug::LogWarning("rooms: destroy of a network object this client does not control");
    return false;
  }
  // Read before the object is given up, as the request below still needs it. Both entries go
  // first, so OwnerOf answers -1 and remote calls find no view while the object waits for its end.
  int32_t viewId = view->ViewID;
  objects_.erase(viewId);
  views_.erase(viewId);
  Engine::Current().Destroy(object);
  SendRequest(req::Destroy{viewId});
  return true;
}

// True means the call was handed to the transport, not that the service accepted it or that a
// receiver ran.
bool RoomsClient::Rpc(int32_t viewId, const std::string& method, RpcTarget target, const RpcArgs& args) {
  if (!InRoom()) {
    Debug::LogWarning("rooms: remote call \"" + method + "\" dropped: not in a room");
    return false;
  }
  SendRequest(req::Rpc{viewId, method, target, 0, args});
  return true;
}

bool RoomsClient::RpcTo(int32_t viewId, const std::string& method, int32_t actor, const RpcArgs& args) {
  if (!InRoom()) {
    Debug::LogWarning("rooms: remote call \"" + method + "\" dropped: not in a room");
    return false;
  }
  SendRequest(req::Rpc{viewId, method, RpcTarget::Player, actor, args});
  return true;
}

void RoomsClient::RegisterView(NetworkView& view) { views_[view.ViewID] = &view; }

void RoomsClient::UnregisterView(const NetworkView& view) {
  auto it = views_.find(view.ViewID);
  // Another view may have taken the id since. The entry goes only if it is empty or still points
  // to this view, so a late OnDestroy does not unhook the newer one.
  if (it != views_.end() && (!it->second || it->second.Get() == &view)) views_.erase(it);
}

// A listener added twice is still told once. The pointer is not owned, so a listener has to be
// removed before it is destroyed.
void RoomsClient::AddCallbacks(RoomsCallbacks* c) {
  if (std::find(callbacks_.begin(), callbacks_.end(), c) == callbacks_.end()) callbacks_.push_back(c);
}

void RoomsClient::RemoveCallbacks(RoomsCallbacks* c) { std::erase(callbacks_, c); }

template <class F>
void RoomsClient::Each(F&& f) {
  // A callback may add or remove listeners; only those still listening are told.
  std::vector<RoomsCallbacks*> now = callbacks_;
  // A listener that first joins during this pass is not in the copy and hears only later reports.
  for (RoomsCallbacks* c : now)
    if (std::find(callbacks_.begin(), callbacks_.end(), c) != callbacks_.end()) f(*c);
}

void RoomsClient::ForgetRoom(bool destroyObjects) {
  if (destroyObjects && spawnObjects_) {
    for (auto& [id, record] : objects_)
      if (GameObject* o = record.object.Get()) Engine::Current().Destroy(o);
  }
  // Walks objects_ and so has to come before the clear. Views of the scene are not in objects_ and
  // stay registered for the next room.
  for (auto& [id, record] : objects_) views_.erase(id);
  objects_.clear();
  players_.clear();
  localActor_ = 0;
  masterActor_ = 0;
  room_ = {};
  roomMessages_ = 0.0;
  roomSeconds_ = 0.0;
}

void RoomsClient::Lost(DisconnectCause cause) {
  // Read before CloseLink, which sets state_ to Disconnected and would hide which of the two
  // reports is due.
  bool wasConnecting = state_ == ClientState::Connecting;
  ++failures_;
  CloseLink();
  if (wasConnecting) {
    Debug::LogWarning("rooms: could not connect");
    Each([&](RoomsCallbacks& c) { c.OnFailedToConnect(cause); });
  } else {
    Debug::LogWarning("rooms: the connection was lost");
    Each([](RoomsCallbacks& c) { c.OnConnectionLost(); });
  }
  // Follows either report, so a listener that only cares that the link is gone needs just this
  // one.
  Each([&](RoomsCallbacks& c) { c.OnDisconnected(cause); });
}

void RoomsClient::Distrust(const std::string& why) {
  Debug::LogError("rooms: the service " + why + "; leaving it");
  Lost(DisconnectCause::ConnectionLost);  // while connecting, a failed connect
}

void RoomsClient::Warn(const std::string& line) {
  if (serviceLines_.MayWrite()) Debug::LogWarning(line);
}

// Only marks what is awaited. The deadline is set by the next Pump, which knows the time, so the
// wait is counted from that frame.
void RoomsClient::Await(const char* what) {
  awaited_ = what;
  answerDue_.reset();
}

// Returns an empty string for a sound answer, otherwise what is wrong with it. For a room of 4
// with players 1 and 3, local actor 3 and master 1 pass, while master 2 fails because it is not
// listed.
std::string RoomsClient::CheckJoined(const evt::JoinedRoom& j) const {
  if (j.maxPlayers != askedSize_) return "gave a room of " + std::to_string(j.maxPlayers) + " places, not the one asked for";
  if (!ActorNumberCanBe(j.localActor) || !ActorNumberCanBe(j.masterActor)) return "gave an actor number " + kActorRange;
  // An empty list fails too, since the joiner itself has to be in it.
  if (j.players.empty() || j.players.size() > static_cast<size_t>(j.maxPlayers)) return "listed more players than the room holds";
  std::set<int32_t> seen;
  for (const RoomPlayer& p : j.players)
    if (!ActorNumberCanBe(p.actorNumber) || !seen.insert(p.actorNumber).second)
      return "listed an actor number twice or " + kActorRange;
  if (!seen.count(j.localActor) || !seen.count(j.masterActor)) return "named a player it did not list";
  return {};
}

// Runs one frame of the client in a fixed order: queued reports, the poll, the due events, then
// the state of the link and the overdue answer.
void RoomsClient::Pump(double now) {
  if (now > clock_)
    if (int held = serviceLines_.Advance(now - clock_); held > 0)
      Debug::LogWarning("rooms: " + std::to_string(held) + " more lines about the service held back");
  clock_ = now;
  if (awaited_ && !answerDue_) answerDue_ = now + kAnswerSeconds;
  std::vector<std::function<void()>> local;
  // Swapped out first, so a report queued by one of these calls waits for the next Pump.
  local.swap(local_);
  for (auto& fn : local) fn();
  // Has to come after the queued reports: Disconnect has already dropped the transport when its
  // own report is due.
  if (!transport_) return;

  Inbound in;
  transport_->Poll(now, in);
  if (reorder_) std::reverse(in.events.begin(), in.events.end());
  for (RoomEvent& e : in.events) delayed_.push_back({delayFrames_, std::move(e)});

  std::vector<RoomEvent> due;
  // Only the front is tested, so events keep their order even if delayFrames_ changes in between.
  // With a delay of 2 an event is dispatched two pumps after it was polled, with 0 in the same
  // one.
  while (!delayed_.empty() && delayed_.front().framesLeft <= 0) {
    due.push_back(std::move(delayed_.front().event));
    delayed_.pop_front();
  }
  for (Delayed& d : delayed_) --d.framesLeft;
  for (const RoomEvent& e : due) {
    if (!transport_) break;  // a report before this one ended the connection
    Dispatch(e);
  }
  // Tested after the due events, so what arrived before the link failed is still handled. Events
  // that were still delayed are thrown away by CloseLink.
  if (in.unreadable && transport_) return Distrust("sent a packet that cannot be read");
  if (in.lost && transport_) return Lost(DisconnectCause::ConnectionLost);
  if (awaited_ && answerDue_ && transport_ && now >= *answerDue_)
    Distrust(std::string("did not answer ") + awaited_ + " within " + std::to_string(static_cast<int>(kAnswerSeconds)) +
             " s");
}

void RoomsClient::Dispatch(const RoomEvent& e) {
  std::visit([&](const auto& x) { On(x); }, e);
}

void RoomsClient::On(const evt::Welcome&) {
  if (state_ != ClientState::Connecting) return;
  Answered();
  state_ = ClientState::ConnectedToMaster;
  Each([](RoomsCallbacks& c) { c.OnConnectedToMaster(); });
}

void RoomsClient::On(const evt::Refused& r) {
  state_ = ClientState::Connecting;  // a refusal always counts as a failed connect
  Lost(r.cause);
}

void RoomsClient::On(const evt::LobbyJoined&) {
  if (state_ != ClientState::ConnectedToMaster) return;
  Answered();
  state_ = ClientState::JoinedLobby;
  Each([](RoomsCallbacks& c) { c.OnJoinedLobby(); });
}

void RoomsClient::On(const evt::JoinedRoom& j) {
  if (state_ != ClientState::Joining) return;
  // Tested before anything is stored, so a bad answer leaves no half-filled room behind.
  if (std::string why = CheckJoined(j); !why.empty()) return Distrust(why);
  Answered();
  state_ = ClientState::Joined;
  room_ = {CleanText(j.name), j.maxPlayers, j.open};
  localActor_ = j.localActor;
  masterActor_ = j.masterActor;
  // The new actor number brings a new range of ids, so counting starts over.
  nextView_ = 1;
  for (const RoomPlayer& p : j.players) players_[p.actorNumber] = Cleaned(p);
  Each([](RoomsCallbacks& c) { c.OnJoinedRoom(); });
}

void RoomsClient::On(const evt::JoinRandomFailed&) {
  if (state_ != ClientState::Joining) return;
  Answered();
  state_ = beforeJoin_;
  Each([](RoomsCallbacks& c) { c.OnJoinRandomFailed(); });
}

void RoomsClient::On(const evt::JoinFailed& f) {
  if (state_ != ClientState::Joining) return;
  Answered();
  state_ = beforeJoin_;
  const std::string reason = CleanText(f.reason);
  Each([&](RoomsCallbacks& c) { c.OnJoinRoomFailed(reason); });
}

void RoomsClient::On(const evt::CreateFailed& f) {
  if (state_ != ClientState::Joining) return;
  Answered();
  state_ = beforeJoin_;
  const std::string reason = CleanText(f.reason);
  Warn("rooms: room creation failed: " + reason);
  Each([&](RoomsCallbacks& c) { c.OnCreateRoomFailed(f.nameTaken, reason); });
}

void RoomsClient::On(const evt::PlayerEntered& p) {
  if (!InRoom()) return;
  const int32_t actor = p.player.actorNumber;
  if (!ActorNumberCanBe(actor) || players_.count(actor))
    return Distrust("announced a player already here or numbered " + kActorRange);
  if (players_.size() >= static_cast<size_t>(room_.maxPlayers)) return Distrust("let more players in than the room holds");
  // A copy, because a listener may leave the room and so clear players_ while the others are still
  // being told.
  const RoomPlayer player = players_[actor] = Cleaned(p.player);
  Each([&](RoomsCallbacks& c) { c.OnPlayerEnteredRoom(player); });
}

void RoomsClient::On(const evt::PlayerLeft& p) {
  if (!InRoom()) return;
  auto it = players_.find(p.actor);
  if (it == players_.end()) return;
  RoomPlayer gone = it->second;
  // Erased before the report, so PlayerList no longer holds the player when listeners ask. Objects
  // it owned stay until the service destroys them, and meanwhile Controls gives them to the
  // master.
  players_.erase(it);
  gone.isInactive = true;
  Each([&](RoomsCallbacks& c) { c.OnPlayerLeftRoom(gone); });
}

void RoomsClient::On(const evt::MasterChanged& m) {
  if (!InRoom() || !players_.count(m.actor)) return;
  masterActor_ = m.actor;
  RoomPlayer master = players_[m.actor];
  Each([&](RoomsCallbacks& c) { c.OnMasterClientSwitched(master); });
}

void RoomsClient::On(const evt::OpenChanged& o) {
  if (!InRoom()) return;
  if (o.actor != masterActor_) {
    Warn("rooms: an open/close not from the master: ignored");
    return;
  }
  room_.isOpen = o.open;
}

void RoomsClient::On(const evt::NickNameChanged& n) {
  if (!InRoom()) return;
  auto it = players_.find(n.actor);
  if (it != players_.end()) it->second.nickName = CleanText(n.nickName);
}

void RoomsClient::On(const evt::Instantiated& made) {
  if (!InRoom() || objects_.count(made.viewId)) return;
  // A network object's id lies in its creator's range, and only its creator or the room owns it.
  if (made.creator <= 0 || made.viewId / kViewsPerActor != made.creator || made.viewId % kViewsPerActor == 0 ||
      (made.owner != 0 && made.owner != made.creator)) {
    // With 1000 ids to an actor, 3007 belongs to creator 3; 3000 ends here because its remainder
    // is 0, and so does 4007 from creator 3.
    Warn("rooms: a network object with an id or owner that cannot be: " + std::to_string(made.viewId));
    return;
  }
  // A sound service keeps at most kMaxObjectsPerRoom in a room; the others' alone fill it.
  const auto others = std::count_if(objects_.begin(), objects_.end(),
                                    [this](const auto& o) { return o.second.made.creator != localActor_; });
  // This client's own objects are left out of the count because Create records them before the
  // service has seen them.
  if (static_cast<size_t>(others) >= kMaxObjectsPerRoom) return Distrust("sent more network objects than a room keeps");
  if (objectCheck_)
    if (std::string why = objectCheck_(made); !why.empty()) {
      // Nothing has been recorded yet, so later calls for this id end as calls for a view that is
      // not here.
      Warn("rooms: network object " + std::to_string(made.viewId) + " of player " + std::to_string(made.creator) +
           " dropped: " + CleanText(why));
      return;
    }
  Spawn(made, true);
}

void RoomsClient::On(const evt::Destroyed& d) {
  auto it = objects_.find(d.viewId);
  if (it == objects_.end()) return;
  if (GameObject* o = it->second.object.Get()) Engine::Current().Destroy(o);
  objects_.erase(it);
  views_.erase(d.viewId);
}

void RoomsClient::On(const evt::Rpc& r) {
  if (!InRoom()) return;  // a call for a room this client has left
  RpcCall call{r.sender, r.viewId, r.method, r.args, r.told};
  // Listeners come before the search for a view and the test of rights below, so hearing a call
  // does not mean that its sender had the right to make it.
  Each([&](RoomsCallbacks& c) { c.OnRemoteCall(call); });
  if (!spawnObjects_) return;
  auto it = views_.find(r.viewId);
  NetworkView* view = it == views_.end() ? nullptr : it->second.Get();
  if (!view) {
    Warn("rooms: remote call \"" + CleanText(r.method) + "\" for a view that is not here: " + std::to_string(r.viewId));
    return;
  }
  // Every component with an entry for the method gets the call, in the object's own order; one
  // refusal ends it for the rest as well.
  bool taken = false;
  GameObject& object = view->GetGameObject();
  std::vector<Component*> parts;
  for (auto& c : object.Components()) parts.push_back(c.get());
  Handle<GameObject> alive(&object);
  for (Component* c : parts) {
    auto* receiver = dynamic_cast<RpcReceiver*>(c);
    const RpcTable::Entry* entry = receiver ? receiver->RemoteCalls().Find(r.method) : nullptr;
    if (!entry || !alive) continue;
    taken = true;
    // The sender's right is the table's to say, once, before any receiver acts.
    if (std::string why = Refused(entry->from, r.sender, view->OwnerActor, entry->told, r.told); !why.empty()) {
      // A claim from the one that runs the object changes nothing, and an honest one was
      // sent before its sender took over (a new master): dropped without a word.
      const bool fromRunner = Has(entry->from, From::Claimant) && r.sender != localActor_ &&
                              r.sender == ControllerOf(view->OwnerActor) &&
                              !Refused(entry->from, r.sender, view->OwnerActor).empty();
      // Say player 2 claims an object of player 4, who then leaves, making 2 the master.
      // ControllerOf now names 2, so the claim is refused here silently. The second question to
      // Refused leaves out the address, so a call that has the right but was addressed too
      // narrowly is still told.
      if (fromRunner) return;
      if (droppedTeller_) droppedTeller_(call, why);
      else Warn(DroppedLine(r.method, r.sender, why));
      return;
    }
    entry->fn(*c, call);
  }
  if (!taken) Warn("rooms: no receiver of remote call \"" + CleanText(r.method) + "\"");
}

void RoomsClient::On(const evt::LeftRoom&) {
  if (state_ != ClientState::Leaving) return;
  Answered();
  // Always ConnectedToMaster, even if the client came from the lobby, so the lobby has to be
  // joined again.
  state_ = ClientState::ConnectedToMaster;
  Each([](RoomsCallbacks& c) { c.OnLeftRoom(); });
  Each([](RoomsCallbacks& c) { c.OnConnectedToMaster(); });
}

void RoomsClient::On(const evt::BodyStates& b) {
  // Each place is its mover's "NetTransform" call, as that client made it.
  for (const BodyState& s : b.states) {
    // Asked again for each place, as a listener told of the one before may have left the room.
    if (!InRoom()) return;
    // Takes the ordinary path for calls, so the From::Runner right of NetTransform also holds here
    // and a place from anyone but the object's mover is dropped.
    On(evt::Rpc{s.viewId, s.sender, NetworkTransform::kCall, {s.Position(), s.Angles()}, RpcTarget::Others});
  }
}

void RoomsClient::On(const evt::RoomStats& s) {
  // Numbers that cannot be leave the last good ones standing; a NaN fails isfinite.
  if (!InRoom() || s.messages < 0 || !std::isfinite(s.seconds) || s.seconds < 0.0f) return;
  // Replaces the earlier figure rather than adding to it.
  roomMessages_ = static_cast<double>(s.messages);
  roomSeconds_ = s.seconds;
}

}  // namespace engine

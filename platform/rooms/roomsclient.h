#pragma once
// The client side of the rooms service: connection, lobby, rooms, players, network
// objects and remote calls. Nothing it reports runs inside the call that asked: every
// callback comes from Pump, which the engine runs at the start of each frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/mathf.h"
#include "platform/rooms/linebudget.h"
#include "platform/rooms/roomlimits.h"
#include "platform/rooms/roomscallbacks.h"
#include "platform/rooms/roommessages.h"
#include "platform/rooms/roomstransport.h"

namespace engine {

class GameObject;
class NetworkView;

using TransportFactory = std::function<std::unique_ptr<RoomsTransport>()>;

struct RoomState {
  std::string name;
  int32_t maxPlayers = 0;
  bool isOpen = true;
};

class RoomsClient {
 public:
  // Seconds of the clock Pump is given that the service has to answer a connect, a
  // lobby join, a room join or creation and a leave; past them the client leaves it.
  static constexpr double kAnswerSeconds = 10.0;

  // `spawnObjects`: network objects become scene objects (the game's client); a client
  // without them only keeps their records (tests and headless peers).
  RoomsClient(TransportFactory factory, bool spawnObjects);
  ~RoomsClient();
  RoomsClient(const RoomsClient&) = delete;
  RoomsClient& operator=(const RoomsClient&) = delete;

  void SetTransportFactory(TransportFactory factory) { factory_ = std::move(factory); }

  // ---- connection ----
  ClientState State() const { return state_; }
  bool IsConnected() const;          // past connecting and not going away
  bool IsConnectedAndReady() const;  // on the master server, in the lobby or in a room
  bool InLobby() const { return state_ == ClientState::JoinedLobby; }
  bool InRoom() const { return state_ == ClientState::Joined; }
  bool OnMasterServer() const { return state_ == ClientState::ConnectedToMaster || InLobby(); }
  bool Connect(const std::string& version);
  void Disconnect();
  const std::string& GameVersion() const { return version_; }

  // ---- lobby and rooms ----
  bool JoinLobby();
  bool JoinRandomRoom(int32_t maxPlayers);
  bool CreateRoom(const std::string& name, const RoomOptions& options);
  bool LeaveRoom(bool becomeInactive);
  void SetAutoCleanUpPlayerObjects(bool on) { autoCleanUp_ = on; }
  bool AutoCleanUpPlayerObjects() const { return autoCleanUp_; }
  const RoomState* CurrentRoom() const { return InRoom() ? &room_ : nullptr; }
  bool SetRoomOpen(bool open);

  // ---- players ----
  void SetNickName(const std::string& name);
  const std::string& NickName() const { return nickName_; }
  const std::string& UserId() const { return userId_; }
  int32_t LocalActor() const { return InRoom() ? localActor_ : 0; }
  int32_t MasterActor() const { return InRoom() ? masterActor_ : 0; }
  bool IsMasterClient() const { return InRoom() && masterActor_ == localActor_; }
  bool IsActiveInRoom(int32_t actor) const { return InRoom() && players_.count(actor) != 0; }
  const RoomPlayer* FindPlayer(int32_t actor) const;
  std::vector<RoomPlayer> PlayerList() const;  // by actor number
  int32_t PlayerCount() const { return InRoom() ? static_cast<int32_t>(players_.size()) : 0; }
  bool SetMasterClient(int32_t actor);

  // Times this client left the service on a failure: a refused or failed connect, a lost
  // link, a service it stopped trusting, an answer that did not come in time.
  int FailureCount() const { return failures_; }

  // ---- network objects ----
  GameObject* Instantiate(const std::string& templateName, const Vector3& position, const Quaternion& rotation,
                          int32_t group, const RpcArgs& data = {});
  GameObject* InstantiateRoomObject(const std::string& templateName, const Vector3& position,
                                    const Quaternion& rotation, int32_t group, const RpcArgs& data = {});
  bool Destroy(GameObject* object);
  // Who the service lists as the owner of a view (0: the room); -1 if unknown.
  int32_t OwnerOf(int32_t viewId) const;
  size_t NetworkObjectCount() const { return objects_.size(); }
  // The view rule: mine if I own it, or if its owner is not active here and I am master.
  bool Controls(int32_t ownerActor) const;
  // Who controls a view of that owner: the owner while in the room, else the master.
  // Calls a view's controller alone may send are checked against this.
  int32_t ControllerOf(int32_t ownerActor) const;
  // Why `sender` may not make a call open to `rights` on an object owned by `ownerActor`
  // here, addressed as `told` where it needs `need`; empty if it may. Checked once for
  // every remote call before its receiver runs.
  std::string Refused(From rights, int32_t sender, int32_t ownerActor, ToldTo need = ToldTo::Anyone,
                      RpcTarget told = RpcTarget::All) const;
  // "player N (name)", or "player N (not in the room)": a sender as a log line names it.
  std::string SenderName(int32_t actor) const;
  // "<method> from <sender> dropped: <why>": the one line a refused remote call writes.
  std::string DroppedLine(const std::string& method, int32_t sender, const std::string& why) const;
  // How a call refused before its receiver is told. Unset: its line, within the lines
  // this client writes about the service. A game tells it as it tells the calls its own
  // rules refuse, within each member's lines.
  using DroppedTeller = std::function<void(const RpcCall&, const std::string& why)>;
  void SetDroppedTeller(DroppedTeller teller) { droppedTeller_ = std::move(teller); }

  // What the game takes of another client's network objects: an empty answer takes the
  // object, anything else is the reason it is dropped.
  using ObjectCheck = std::function<std::string(const evt::Instantiated&)>;
  void SetObjectCheck(ObjectCheck check) { objectCheck_ = std::move(check); }

  // ---- remote calls ----
  bool Rpc(int32_t viewId, const std::string& method, RpcTarget target, const RpcArgs& args = {});
  bool RpcTo(int32_t viewId, const std::string& method, int32_t actor, const RpcArgs& args = {});

  // ---- callbacks ----
  void AddCallbacks(RoomsCallbacks* c);
  void RemoveCallbacks(RoomsCallbacks* c);
  void Pump(double now);

  // ---- scene views ----
  void RegisterView(NetworkView& view);
  void UnregisterView(const NetworkView& view);

  // A line about what the service or a peer sent, within a few lines a second: neither
  // can grow this client's log by sending more.
  void Warn(const std::string& line);

  // ---- the room's traffic, as the service counts it ----
  double RoomMessagesPerSecond() const { return roomSeconds_ > 0.0 ? roomMessages_ / roomSeconds_ : 0.0; }

  // ---- faults for tests ----
  void DropConnection();              // the link breaks as if the network went away
  void SetDelayFrames(int frames) { delayFrames_ = frames; }
  void SetReorder(bool on) { reorder_ = on; }

 private:
  struct ObjectRecord {
    evt::Instantiated made;
    Handle<GameObject> object;
  };
  struct Delayed {
    int framesLeft;
    RoomEvent event;
  };

  void SendRequest(const RoomRequest& r);
  GameObject* Create(const std::string& templateName, const Vector3& position, const Quaternion& rotation,
                     int32_t group, const RpcArgs& data, bool roomObject);
  GameObject* Spawn(const evt::Instantiated& made, bool fromService);
  void ForgetRoom(bool destroyObjects);
  void CloseLink();  // out of any room, the link gone, the state Disconnected
  void Lost(DisconnectCause cause);
  // The service said something no sound service says: out, with the reason in the log.
  void Distrust(const std::string& why);
  // The service now owes the answer to `what` ("the connect"), within kAnswerSeconds.
  void Await(const char* what);
  void Answered() { awaited_ = nullptr; }
  std::string CheckJoined(const evt::JoinedRoom& j) const;
  template <class F>
  void Each(F&& f);
  void Dispatch(const RoomEvent& e);
  void On(const evt::Welcome&);
  void On(const evt::Refused&);
  void On(const evt::LobbyJoined&);
  void On(const evt::JoinedRoom&);
  void On(const evt::JoinRandomFailed&);
  void On(const evt::JoinFailed&);
  void On(const evt::CreateFailed&);
  void On(const evt::PlayerEntered&);
  void On(const evt::PlayerLeft&);
  void On(const evt::MasterChanged&);
  void On(const evt::OpenChanged&);
  void On(const evt::NickNameChanged&);
  void On(const evt::Instantiated&);
  void On(const evt::Destroyed&);
  void On(const evt::Rpc&);
  void On(const evt::LeftRoom&);
  void On(const evt::RoomStats&);
  void On(const evt::BodyStates&);

  TransportFactory factory_;
  ObjectCheck objectCheck_;
  DroppedTeller droppedTeller_;
  bool spawnObjects_;
  std::unique_ptr<RoomsTransport> transport_;
  ClientState state_ = ClientState::PeerCreated;
  ClientState beforeJoin_ = ClientState::ConnectedToMaster;
  int32_t askedSize_ = 0;  // the room size of the join under way
  std::string version_;
  std::string nickName_;
  std::string userId_;
  bool autoCleanUp_ = false;
  RoomState room_;
  int32_t localActor_ = 0;
  int32_t masterActor_ = 0;
  std::map<int32_t, RoomPlayer> players_;
  std::map<int32_t, ObjectRecord> objects_;
  std::map<int32_t, Handle<NetworkView>> views_;
  int32_t nextView_ = 1;
  double clock_ = 0.0;  // what the last Pump was given
  const char* awaited_ = nullptr;
  std::optional<double> answerDue_;  // set by the first Pump after the request
  LineBudget serviceLines_{kPeerLinesPerSecond};  // the service's bytes are ENet's to bound
  int failures_ = 0;
  double roomMessages_ = 0.0;
  double roomSeconds_ = 0.0;
  std::vector<RoomsCallbacks*> callbacks_;
  std::vector<std::function<void()>> local_;  // reports of the client's own doing
  std::deque<Delayed> delayed_;
  int delayFrames_ = 0;
  bool reorder_ = false;
};

}  // namespace engine

/*
 * Defines the requests a client sends and the events the service answers with, each set closed by
 * a variant that the client visits by type. A field takes part in the codec's walk only if Fields
 * names it, so a new member has to be added in both places. The client also builds several
 * messages from brace lists, such as req::Hello{version, nickName_, userId_}, so a member put in
 * the middle shifts the values of those after it.
 */
#pragma once
// What a rooms client and the service say to each other. Each message lists its fields
// once (Fields), and the wire codec walks that list both ways.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/rooms/bodystate.h"
#include "platform/rooms/roomtypes.h"
#include "platform/rooms/rpcargs.h"

namespace engine {
namespace req {

// Sent by Connect as soon as the transport exists; the client then waits for Welcome or Refused.
struct Hello {
  std::string version;
  std::string nickName;
  std::string userId;
  template <class F> void Fields(F& f) { f(version), f(nickName), f(userId); }
};
struct JoinLobby {
  template <class F> void Fields(F&) {}
};
// The client keeps maxPlayers and leaves a service whose JoinedRoom names another size.
struct JoinRandom {
  int32_t maxPlayers = 0;
  template <class F> void Fields(F& f) { f(maxPlayers); }
};
struct CreateRoom {
  std::string name;
  int32_t maxPlayers = 0;
  bool publishUserId = false;
  bool cleanupOnLeave = true;
  template <class F> void Fields(F& f) { f(name), f(maxPlayers), f(publishUserId), f(cleanupOnLeave); }
};
struct LeaveRoom {
  bool becomeInactive = false;
  template <class F> void Fields(F& f) { f(becomeInactive); }
};
struct SetOpen {
  bool open = true;
  template <class F> void Fields(F& f) { f(open); }
};
struct SetNickName {
  std::string nickName;
  template <class F> void Fields(F& f) { f(nickName); }
};
// Only asks: the client's own record of the master changes when MasterChanged arrives.
struct SetMaster {
  int32_t actor = 0;
  template <class F> void Fields(F& f) { f(actor); }
};
// The sender picks viewId from its actor's range and has already recorded the object when this
// goes out.
struct Instantiate {
  int32_t viewId = 0;
  std::string templateName;
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  int32_t group = 0;
  bool roomObject = false;
  RpcArgs data;
  template <class F> void Fields(F& f) { f(viewId), f(templateName), f(position), f(rotation), f(group), f(roomObject), f(data); }
};
struct Destroy {
  int32_t viewId = 0;
  template <class F> void Fields(F& f) { f(viewId); }
};
// targetActor counts only with RpcTarget::Player; the client sends 0 with the other targets.
struct Rpc {
  int32_t viewId = 0;
  std::string method;
  RpcTarget target = RpcTarget::All;
  int32_t targetActor = 0;
  RpcArgs args;
  template <class F> void Fields(F& f) { f(viewId), f(method), f(target), f(targetActor), f(args); }
};

}  // namespace req

using RoomRequest = std::variant<req::Hello, req::JoinLobby, req::JoinRandom, req::CreateRoom, req::LeaveRoom, req::SetOpen,
                             req::SetNickName, req::SetMaster, req::Instantiate, req::Destroy, req::Rpc>;

namespace evt {

struct Welcome {
  template <class F> void Fields(F&) {}
};
// Ends the connection as a failed connect in whatever state the client receives it.
struct Refused {
  DisconnectCause cause = DisconnectCause::ConnectRefused;
  template <class F> void Fields(F& f) { f(cause); }
};
struct LobbyJoined {
  template <class F> void Fields(F&) {}
};
// localActor and masterActor must both be among players, and players may not outnumber maxPlayers,
// or the client gives up the connection.
struct JoinedRoom {
  std::string name;
  int32_t maxPlayers = 0;
  bool open = true;
  int32_t localActor = 0;
  int32_t masterActor = 0;
  std::vector<RoomPlayer> players;
  template <class F> void Fields(F& f) { f(name), f(maxPlayers), f(open), f(localActor), f(masterActor), f(players); }
};
struct JoinRandomFailed {
  template <class F> void Fields(F&) {}
};
struct JoinFailed {
  std::string reason;
  template <class F> void Fields(F& f) { f(reason); }
};
struct CreateFailed {
  bool nameTaken = false;
  std::string reason;
  template <class F> void Fields(F& f) { f(nameTaken), f(reason); }
};
struct PlayerEntered {
  RoomPlayer player;
  template <class F> void Fields(F& f) { f(player); }
};
struct PlayerLeft {
  int32_t actor = 0;
  template <class F> void Fields(F& f) { f(actor); }
};
struct MasterChanged {
  int32_t actor = 0;
  template <class F> void Fields(F& f) { f(actor); }
};
// Ignored by the client unless actor is the master it knows at that moment.
struct OpenChanged {
  bool open = true;
  int32_t actor = 0;  // the master that asked
  template <class F> void Fields(F& f) { f(open), f(actor); }
};
struct NickNameChanged {
  int32_t actor = 0;
  std::string nickName;
  template <class F> void Fields(F& f) { f(actor), f(nickName); }
};
// The client takes it only if viewId lies in the creator's range and owner is 0 or the creator.
// With creator 3, id 3007 fits and id 4007 does not.
struct Instantiated {
  int32_t viewId = 0;
  int32_t owner = 0;  // 0: a room object
  int32_t creator = 0;
  std::string templateName;
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  int32_t group = 0;
  RpcArgs data;
  template <class F> void Fields(F& f) { f(viewId), f(owner), f(creator), f(templateName), f(position), f(rotation), f(group), f(data); }
};
struct Destroyed {
  int32_t viewId = 0;
  template <class F> void Fields(F& f) { f(viewId); }
};
// The client weighs sender and told against the rights its receivers registered for the method.
struct Rpc {
  int32_t viewId = 0;
  int32_t sender = 0;
  std::string method;
  RpcArgs args;
  RpcTarget told = RpcTarget::All;  // how the sender addressed it, as the service took it
  template <class F> void Fields(F& f) { f(viewId), f(sender), f(method), f(args), f(told); }
};
struct LeftRoom {
  template <class F> void Fields(F&) {}
};
struct RoomStats {
  int64_t messages = 0;
  float seconds = 0.0f;
  template <class F> void Fields(F& f) { f(messages), f(seconds); }
};
// The latest places of network objects, each from the client that moves it; the client
// hands each on as that client's "NetTransform" call.
struct BodyStates {
  // One message may mix several movers, as every state carries its own view id and sender.
  std::vector<BodyState> states;
  template <class F> void Fields(F& f) { f(states); }
};

}  // namespace evt

using RoomEvent = std::variant<evt::Welcome, evt::Refused, evt::LobbyJoined, evt::JoinedRoom, evt::JoinRandomFailed,
                           evt::JoinFailed, evt::CreateFailed, evt::PlayerEntered, evt::PlayerLeft, evt::MasterChanged,
                           evt::OpenChanged, evt::NickNameChanged, evt::Instantiated, evt::Destroyed, evt::Rpc,
                           evt::LeftRoom, evt::RoomStats, evt::BodyStates>;

}  // namespace engine

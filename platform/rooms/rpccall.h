#pragma once
// A remote call as its receiver sees it: who really sent it and to whom (the service's
// record, not the sender's word), the method and its arguments.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/rooms/roomtypes.h"
#include "platform/rooms/rpcargs.h"

namespace engine {

class Component;
class NetworkView;

struct RpcCall {
  int32_t sender = 0;  // the sending player's actor number
  int32_t viewId = 0;
  std::string method;
  RpcArgs args;
  RpcTarget told = RpcTarget::All;  // how its sender addressed it
};

// Who may make a call, as the rooms client checks before the call reaches its
// receiver. Rights combine: a call open to two kinds of sender names both.
enum class From : uint8_t {
  Member = 1,    // any member of the room
  Owner = 2,     // the member that owns the call's network object
  Runner = 4,    // the member that runs the object: its owner, or the master for the room's own
  Master = 8,    // the master client
  Claimant = 16, // another member than the one that runs the object (its word of a hit, told to every member)
};
constexpr From operator|(From a, From b) { return static_cast<From>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b)); }
constexpr bool Has(From rights, From right) { return (static_cast<uint8_t>(rights) & static_cast<uint8_t>(right)) != 0; }

// To whom a call must have been told before its receiver acts on it. A word every
// member's ledger must hear alike counts only when every other member heard it too.
enum class ToldTo : uint8_t {
  Anyone,      // however it was addressed
  EveryOther,  // to all, or to the others (buffered or not)
};
constexpr bool Reached(ToldTo need, RpcTarget told) {
  return need == ToldTo::Anyone || told == RpcTarget::All || told == RpcTarget::Others ||
         told == RpcTarget::OthersBuffered;
}

// The operations of a component that peers may call, each with who may call it and to
// whom it must have been told.
// Nothing else is reachable from the network, whatever names the component answers to
// locally.
class RpcTable {
 public:
  using Fn = std::function<void(Component&, const RpcCall&)>;
  struct Entry {
    Fn fn;
    From from;
    ToldTo told = ToldTo::Anyone;
  };
  template <class C>
  void Add(std::string name, void (C::*fn)(const RpcCall&), From from, ToldTo told = ToldTo::Anyone) {
    calls_[std::move(name)] = {[fn](Component& c, const RpcCall& call) { (static_cast<C&>(c).*fn)(call); }, from, told};
  }
  const Entry* Find(std::string_view name) const {
    auto it = calls_.find(std::string(name));
    return it == calls_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<std::string, Entry> calls_;
};

// Components that receive remote calls inherit this and register their calls in a
// static RegisterRpcs(RpcTable&).
class RpcReceiver {
 public:
  virtual ~RpcReceiver() = default;
  virtual const RpcTable& RemoteCalls() const = 0;
};

template <class T>
const RpcTable& RpcTableOf() {
  static const RpcTable table = [] {
    RpcTable t;
    T::RegisterRpcs(t);
    return t;
  }();
  return table;
}

}  // namespace engine

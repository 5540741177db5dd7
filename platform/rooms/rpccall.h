#pragma once
// A remote call as its receiver sees it: who really sent it (the service's record, not
// the sender's word), the method and its arguments.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/rooms/rpcargs.h"

namespace engine {

class Component;
class NetworkView;

struct RpcCall {
  int32_t sender = 0;  // the sending player's actor number
  int32_t viewId = 0;
  std::string method;
  RpcArgs args;
};

// The operations of a component that peers may call. Nothing else is reachable
// from the network, whatever names the component answers to locally.
class RpcTable {
 public:
  using Fn = std::function<void(Component&, const RpcCall&)>;
  template <class C>
  void Add(std::string name, void (C::*fn)(const RpcCall&)) {
    calls_[std::move(name)] = [fn](Component& c, const RpcCall& call) { (static_cast<C&>(c).*fn)(call); };
  }
  const Fn* Find(std::string_view name) const {
    auto it = calls_.find(std::string(name));
    return it == calls_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<std::string, Fn> calls_;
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

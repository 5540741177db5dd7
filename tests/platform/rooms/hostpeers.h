#pragma once
// The rooms host driven directly, on a clock of the test's own: peers greet and enter
// one room in order (peer n is actor n), send requests, and keep every delivery.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/rooms/networktransform.h"
#include "platform/rooms/roomshost.h"

namespace roomstest {

class HostPeers {
 public:
  HostPeers()
      : host([this](engine::PeerId p, std::vector<engine::RoomEvent>&& events, size_t) {
               for (engine::RoomEvent& e : events) heard[p].push_back(std::move(e));
             },
             [](const std::string&) {}, engine::kSendInterval) {}

  // Peer `p` greets and enters the room "r" of `size` places, made by the first one in.
  void Enter(engine::PeerId p, int32_t size = 20) {
    host.PeerConnected(p);
    host.Handle(p, engine::req::Hello{"2.0", "p" + std::to_string(p), ""});
    if (host.FindRoom("r"))
      host.Handle(p, engine::req::JoinRandom{size});
    else
      host.Handle(p, engine::req::CreateRoom{"r", size, false, true});
  }
  // The client's own body (its first view) at `at`, its place taken.
  void Body(engine::PeerId p, const engine::Vector3& at) {
    const int32_t view = static_cast<int32_t>(p) * engine::kViewsPerActor + 1;
    host.Handle(p, engine::req::Instantiate{view, "Body", at, {1, 0, 0, 0}, 0, false, {}});
    Move(p, view, at);
  }
  void Move(engine::PeerId p, int32_t view, const engine::Vector3& at) {
    host.Handle(p, engine::req::Rpc{view, engine::NetworkTransform::kCall, engine::RpcTarget::Others, 0,
                                    {at, engine::Vector3{0.0f}}});
  }
  // `n` ticks of the service: each one a delivery to every peer with anything due.
  // The clock stands just before each tick's end, past every member's phase.
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      ++tick_;
      host.Tick(engine::kSendInterval);
      host.DeliverAll((static_cast<double>(tick_) + 0.95) * engine::kSendInterval);
    }
  }
  // Every place `p` heard of `view`, as "sender@x" (x in whole metres), relayed or as a
  // plain call.
  std::vector<std::string> Places(engine::PeerId p, int32_t view) {
    std::vector<std::string> out;
    auto add = [&](int32_t sender, float x) { out.push_back(std::to_string(sender) + "@" + std::to_string(std::lround(x))); };
    for (const engine::RoomEvent& e : heard[p]) {
      if (const auto* b = std::get_if<engine::evt::BodyStates>(&e))
        for (const engine::BodyState& s : b->states)
          if (s.viewId == view) add(s.sender, s.Position().x);
      if (const auto* c = std::get_if<engine::evt::Rpc>(&e); c && c->viewId == view && c->method == engine::NetworkTransform::kCall)
        if (auto at = engine::ArgAt<engine::Vector3>(c->args, 0)) add(c->sender, at->x);
    }
    return out;
  }
  int64_t Refused() const { return host.Counters().refused; }
  engine::HostedRoomInfo Room() const { return host.FindRoom("r").value_or(engine::HostedRoomInfo{}); }

  std::map<engine::PeerId, std::vector<engine::RoomEvent>> heard;
  engine::RoomsHost host;

 private:
  int64_t tick_ = 0;
};

}  // namespace roomstest

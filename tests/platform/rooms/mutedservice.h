#pragma once
// A link to a real rooms service that loses every request of the kinds given: the
// service never hears them, so it never answers them.
#include <memory>
#include <set>
#include <utility>

#include "platform/rooms/roomstransport.h"

namespace roomstest {

class MutedService : public engine::RoomsTransport {
 public:
  MutedService(std::unique_ptr<engine::RoomsTransport> link, std::set<size_t> muted)
      : link_(std::move(link)), muted_(std::move(muted)) {}
  void Send(const engine::RoomRequest& r) override {
    if (!muted_.count(r.index())) link_->Send(r);
  }
  void Poll(double now, engine::Inbound& in) override { link_->Poll(now, in); }
  void Close() override { link_->Close(); }
  void Drop() override { link_->Drop(); }

 private:
  std::unique_ptr<engine::RoomsTransport> link_;
  std::set<size_t> muted_;
};

// The kinds of request R..., for MutedService.
template <class... R>
std::set<size_t> Kinds() {
  return {engine::RoomRequest(std::in_place_type<R>).index()...};
}

}  // namespace roomstest

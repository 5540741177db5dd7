#pragma once
// How a rooms client reaches the service: the embedded one in this process, or a rooms
// server over the network. A transport is opened once per connection.
#include <memory>
#include <vector>

#include "platform/rooms/roommessages.h"

namespace engine {

struct Inbound {
  std::vector<RoomEvent> events;
  bool lost = false;  // the link is gone (never made, or dropped)
  // A packet came that does not decode; `events` holds only what came before it.
  bool unreadable = false;
};

class RoomsTransport {
 public:
  virtual ~RoomsTransport() = default;
  // Requests sent before the link is up wait for it.
  virtual void Send(const RoomRequest& request) = 0;
  // On the main thread; `now` is the caller's clock in seconds.
  virtual void Poll(double now, Inbound& in) = 0;
  virtual void Close() = 0;  // an orderly goodbye
  virtual void Drop() = 0;   // a fault for tests: the link breaks without a word
};

}  // namespace engine

#pragma once
// A rooms client's link to a rooms server over UDP (ENet). All of it runs on the
// thread that polls it: the main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rooms/enetlibrary.h"
#include "platform/rooms/roomstransport.h"

struct _ENetHost;
struct _ENetPeer;

namespace engine {

class EnetTransport : public RoomsTransport {
 public:
  EnetTransport(const std::string& host, uint16_t port, const EnetTimeouts& timeouts = {});
  ~EnetTransport() override;

  void Send(const RoomRequest& request) override;
  void Poll(double now, Inbound& in) override;
  void Close() override;
  void Drop() override;

  // Packets from the server that did not decode.
  static int64_t MalformedCount();

 private:
  _ENetHost* host_ = nullptr;
  _ENetPeer* peer_ = nullptr;
  EnetTimeouts timeouts_;
  bool up_ = false;
  bool lost_ = false;
  std::vector<std::vector<uint8_t>> waiting_;  // sent before the link was up
};

// "HOST:PORT" to a transport factory; false if the text is not of that form.
bool ParseHostPort(const std::string& text, std::string& host, uint16_t& port);

}  // namespace engine

#pragma once
// The engine's rooms client: it lives as long as the engine (so a connection outlives
// scene loads) and hands the service's reports to the game at the start of each frame.
#include <memory>

#include "platform/core/service.h"
#include "platform/rooms/roomsclient.h"

namespace engine {

class Engine;

class RoomsService : public EngineService {
 public:
  explicit RoomsService(Engine& engine);
  ~RoomsService() override;

  // The current engine's client.
  static RoomsClient& Client();
  // The client if the current engine has one (an engine going away may not).
  static RoomsClient* FindClient();
  // What the next engine's client connects through; unset means the embedded service.
  static void SetDefaultTransport(TransportFactory factory);

  RoomsClient& Own() { return client_; }
  int Order() const override { return 10; }  // after input and HTTP arrivals
  void OnFrameStart() override;

 private:
  Engine& engine_;
  RoomsClient client_;
};

}  // namespace engine

/*
 * Keeps one rooms client per service: it is built with the default transport factory if one is
 * set, otherwise with one that connects to the shared embedded service, and is pumped at frame
 * start on unscaled time.
 */
#include "platform/rooms/roomsservice.h"

#include "platform/core/engine.h"
#include "platform/rooms/embeddedrooms.h"

namespace engine {
namespace {

TransportFactory& DefaultFactory() {
  static TransportFactory factory;
  return factory;
}

TransportFactory FactoryOrEmbedded() {
  if (DefaultFactory()) return DefaultFactory();
  return [] { return EmbeddedRooms::Shared()->Connect(); };
}

}  // namespace

RoomsService::RoomsService(Engine& engine) : engine_(engine), client_(FactoryOrEmbedded(), true) {}
RoomsService::~RoomsService() = default;

RoomsClient& RoomsService::Client() { return Engine::Current().Service<RoomsService>().client_; }

RoomsClient* RoomsService::FindClient() {
  Engine* e = Engine::CurrentOrNull();
  RoomsService* s = e ? e->FindService<RoomsService>() : nullptr;
  return s ? &s->client_ : nullptr;
}

// The constructor hands its client a copy of the factory, so a service already built keeps its old
// one.
void RoomsService::SetDefaultTransport(TransportFactory factory) { DefaultFactory() = std::move(factory); }

void RoomsService::OnFrameStart() { client_.Pump(engine_.TimeData().unscaledTime); }

}  // namespace engine

/*
 * Keeps one handle per role in a table indexed by the enum; publishing a role again replaces its
 * earlier peer.
 */
#include "ads/adhubpeers.h"

#include <array>

using namespace engine;

namespace {
// LCMoreGames is 7, giving 8 slots; a role added after it would index past the array.
constexpr size_t kRoles = static_cast<size_t>(HubPeer::LCMoreGames) + 1;
std::array<Handle<Component>, kRoles>& Slots() {
  static std::array<Handle<Component>, kRoles> slots;
  return slots;
}
}  // namespace

void AdHubPeers::Publish(HubPeer role, Component* peer) { Slots()[static_cast<size_t>(role)].Reset(peer); }

Component* AdHubPeers::Get(HubPeer role) { return Slots()[static_cast<size_t>(role)].Get(); }

bool AdHubPeers::Call(HubPeer role, std::string_view method, const Value& arg) {
  Component* peer = Get(role);
  if (!peer) return false;
  return peer->CallMethod(method, arg);
}

/*
 * Decides whether the match accepts an object that another client has just made. Check tests the
 * position first, then the template name. A player's body needs an owner with no body yet, while a
 * bot needs to be ownerless and come from an accepted creator. The result is a refusal reason, or
 * an empty string for an accepted object.
 */
#include "multiplayer/objectrules.h"

#include <cmath>

#include "combat/playercontroller.h"
#include "multiplayer/m_ingamehandler.h"
#include "platform/rooms/roomsservice.h"

using namespace engine;

namespace objectrules {
namespace {

// The finiteness test also refuses NaN and infinity.
bool Near(float v) { return std::isfinite(v) && std::fabs(v) <= kPlaceLimit; }

bool HasBody(int32_t actor) {
  for (const playercontroller* p : GameObject::FindObjectsOfType<playercontroller>(true))
    if (const NetworkView* view = p->_photonview.Get(); view && view->OwnerActor == actor) return true;
  return false;
}

}  // namespace

std::string Check(const evt::Instantiated& made) {
  if (!Near(made.position.x) || !Near(made.position.y) || !Near(made.position.z)) return "a place outside the map";
  const RoomsClient& client = RoomsService::Client();
  if (made.templateName == M_IngameHandler::kOnlineBodyTemplate) {
    if (made.owner == 0) return "a player's body as a room object";
    if (HasBody(made.owner)) return "a second body of one player";
    return {};
  }
  if (made.templateName == M_IngameHandler::kBotTemplate) {
    // A bot the master made, or one a master who has left made before it went.
    if (made.owner != 0) return "a bot as a player's own object";
    // With master 3, a bot made by actor 1 is refused while 1 is still active and accepted once 1
    // has gone.
    if (made.creator != client.MasterActor() && client.IsActiveInRoom(made.creator)) return "a bot not made by the master";
    return {};
  }
  return "a template no client makes in a match";
}

}  // namespace objectrules

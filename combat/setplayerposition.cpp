/*
 * Start copies only the marker's position; the player's rotation stays as it was.
 */
#include "combat/setplayerposition.h"

#include "combat/playercontroller.h"

using namespace engine;

void Setplayerposition::Start() {
  if (playercontroller* player = playercontroller::Obj.Get())
    player->GetTransform().SetPosition(GetTransform().Position());
}

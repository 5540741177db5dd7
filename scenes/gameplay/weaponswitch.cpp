/*
 * Chooses the visible switch button from the player's current weapon, on enabling and on each
 * Refresh; without a player it shows the launcher button.
 */
#include "scenes/gameplay/weaponswitch.h"

#include "combat/playercontroller.h"

using namespace engine;

namespace scenes {

void Weaponswitch::Refresh() const {
  const UIcontrol* h = hud.Get();
  if (!h) return;
  const playercontroller* player = playercontroller::Obj.Get();
  const bool launcherInHand = player && player->IsLauncherenabled;
  if (GameObject* launcher = h->Launcherobj.Get()) launcher->SetActive(!launcherInHand);
  if (GameObject* weapon = h->Weaponobj.Get()) weapon->SetActive(launcherInHand);
}

}  // namespace scenes

/*
 * Plays the base box's pickup sound, then has the hero singleton, if there is one, add a missile
 * to its bazookas.
 */
#include "kit/combat/pickups/misilrecharger.h"

#include "kit/combat/maincharacter.h"

namespace QVX::Armory {

void MisilRecharger::BoxAction() {
  GenericReinforcementBox::BoxAction();
  if (MainCharacter* hero = MainCharacter::Singleton.Get()) hero->AddANewMisilToBazookaTypeWeapons();
}

}  // namespace QVX::Armory

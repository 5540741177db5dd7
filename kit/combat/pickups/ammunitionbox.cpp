/*
 * Plays the base box's pickup sound, then reloads all the weapons of the hero singleton, if there
 * is one.
 */
#include "kit/combat/pickups/ammunitionbox.h"

#include "kit/combat/maincharacter.h"

namespace QVX::Armory {

void AmmunitionBox::BoxAction() {
  GenericReinforcementBox::BoxAction();
  if (MainCharacter* hero = MainCharacter::Singleton.Get()) hero->ReloadAllWeapons();
}

}  // namespace QVX::Armory

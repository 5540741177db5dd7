/*
 * Plays the base box's pickup sound, then passes lifeToRestore to the hero singleton's AddLife, if
 * there is a hero.
 */
#include "kit/combat/pickups/medicamentbox.h"

#include "kit/combat/maincharacter.h"

namespace QVX::Armory {

void MedicamentBox::BoxAction() {
  GenericReinforcementBox::BoxAction();
  if (MainCharacter* hero = MainCharacter::Singleton.Get()) hero->AddLife(lifeToRestore);
}

}  // namespace QVX::Armory

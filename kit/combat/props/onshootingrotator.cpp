/*
 * Turns its object by a fixed step per Update, so the spin speed follows the frame rate.
 */
#include "kit/combat/props/onshootingrotator.h"

#include "kit/combat/maincharacter.h"

namespace QVX::Armory {

void OnShootingRotator::Update() {
  MainCharacter* hero = MainCharacter::Singleton.Get();
  if (hero && hero->GetWeWantAction()) GetTransform().Rotate(rotationVector);
}

}  // namespace QVX::Armory

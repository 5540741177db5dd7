#include "kit/streetlife/individualhandlerextended.h"

#include "kit/foundations/genericmaincharacter.h"

namespace QVX::Streetlife {

void IndividualHandlerExtended::AwakeExtended() {
  if (MainCharacterIsAScaryZoneWhenShoots) MainCharacterScaryZone.Reset(CreatePooledScaryZone("MainCharacterScaryZone"));
}

void IndividualHandlerExtended::UpdateExtended() {
  QVX::Generic::GenericMainCharacter* hero = QVX::Generic::GenericMainCharacter::GenericSingleton.Get();
  engine::GameObject* zone = MainCharacterScaryZone.Get();
  if (!MainCharacterIsAScaryZoneWhenShoots || !hero || !zone) return;
  if (hero->GetHaveRecenltyShooteed()) {
    zone->GetTransform().SetPosition(hero->GetTransform().Position());
    zone->SetActive(true);
    MainCharacterScaryZoneTimer = HERO_ZONE_TIME;
  } else if (MainCharacterScaryZoneTimer <= 0.0f) {
    zone->SetActive(false);
  }
  MainCharacterScaryZoneTimer -= engine::Time::DeltaTime();
}

}  // namespace QVX::Streetlife

#include "kit/streetlife/individualhandlerextended.h"

#include "kit/combat/basicfunctions.h"
#include "kit/foundations/genericmaincharacter.h"
#include "kit/streetlife/catchableitemshandler.h"

namespace QVX::Streetlife {

void IndividualHandlerExtended::AwakeExtended() {
  if (MainCharacterIsAScaryZoneWhenShoots) MainCharacterScaryZone.Reset(CreatePooledScaryZone("MainCharacterScaryZone"));
}

void IndividualHandlerExtended::UpdateExtended() { HandleHeroZone(); }

void IndividualHandlerExtended::HandleHeroZone() {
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

void IndividualHandlerExtended::NewIndividualKilling(engine::GameObject* individual, const std::string& hudName) {
  if (CatchableItemsHandler* items = CatchableItemsHandler::Singleton.Get()) items->ThrowNewCatchableItemMoney(individual);
  QVX::Armory::BasicFunctions::ShowBasicMessage("YOU HAVE KILLED A " + hudName + "!", KILL_MESSAGE_TIME);
}

}  // namespace QVX::Streetlife

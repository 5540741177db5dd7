#include "kit/streetlife/individualhandlerextended.h"

#include "kit/combat/basicfunctions.h"
#include "kit/crowdsim/pedestrianindividual.h"
#include "kit/foundations/genericmaincharacter.h"
#include "kit/streetlife/catchableitemshandler.h"
#include "kit/streetlife/mecanimpedestrian.h"

namespace QVX::Streetlife {

void IndividualHandlerExtended::AwakeExtended() {
  if (MainCharacterIsAScaryZoneWhenShoots) MainCharacterScaryZone.Reset(CreatePooledScaryZone("MainCharacterScaryZone"));
}

void IndividualHandlerExtended::UpdateExtended() {
  HandleHeroZone();
  AddMecanimPedestrians();
}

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

// Every registered pedestrian gets its enemy side once. Pedestrians register on their own
// first frame, which can come after the handler's (pool copies made while the scene
// starts, copies first switched on later), so each frame looks at the entries that have
// joined the end of the list since the last look.
void IndividualHandlerExtended::AddMecanimPedestrians() {
  if (!weHaveToAddComponents) return;
  const QVX::Generic::GenericObjectBase* seen = lastRegisteredSeen_.Get();
  bool newest = true;
  for (int i = genericObjectList.Count() - 1; i >= 0; --i) {
    QVX::Generic::GenericObjectBase* object = genericObjectList.At(i);
    if (!object) continue;
    if (newest) lastRegisteredSeen_.Reset(object);
    newest = false;
    if (object == seen) break;
    engine::GameObject& o = object->GetGameObject();
    if (o.GetComponent<QVX::Crowdsim::PedestrianIndividual>() && !o.GetComponent<MecanimPedestrian>())
      o.AddComponent<MecanimPedestrian>();
  }
}

void IndividualHandlerExtended::NewIndividualKilling(engine::GameObject* individual, const std::string& hudName) {
  if (CatchableItemsHandler* items = CatchableItemsHandler::Singleton.Get()) items->ThrowNewCatchableItemMoney(individual);
  QVX::Armory::BasicFunctions::ShowBasicMessage("YOU HAVE KILLED A " + hudName + "!", KILL_MESSAGE_TIME);
}

}  // namespace QVX::Streetlife

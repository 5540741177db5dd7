/*
 * Pays the hero for touching an item. OnTriggerEnter checks the toucher by object name, lets
 * HandleItemType pay, then switches the item off.
 */
#include "kit/streetlife/catchableitem.h"

#include "kit/foundations/basicfunctions.h"
#include "kit/questline/missionhandler.h"
#include "platform/physics/collider.h"

namespace QVX::Streetlife {

void CatchableItem::OnTriggerEnter(engine::Collider& other) {
  if (!QVX::Basics::BasicFunctions::GetIsMainCharacter(other.GetGameObject().Name())) return;
  HandleItemType();
  GetGameObject().SetActive(false);
}

int CatchableItem::MoneyForRoll(int roll) {
  // Out of 100 rolls, 40 pay 100, 30 pay 200, 20 pay 300 and 10 pay 500.
  if (roll < 40) return 100;
  if (roll < 70) return 200;
  if (roll < 90) return 300;
  return 500;
}

void CatchableItem::HandleItemType() {
  HandleItemType([](int total) { return engine::Random::RangeInt(0, total); });
}

void CatchableItem::HandleItemType(const std::function<int(int total)>& draw) {
  // Other kinds pay nothing and draw no roll.
  if (itemType != cCatchableItem::money) return;
  const int amount = MoneyForRoll(draw(100));
  if (QVX::Questline::MissionHandler* missions = QVX::Questline::MissionHandler::Singleton.Get())
    missions->IncreasePlayerMoney(amount);
}

}  // namespace QVX::Streetlife

#pragma once
// Something lying in the street for the hero to pick up: touching its trigger takes it
// (it goes back to its ring, asleep) and money goes into the mission purse.
#include <functional>

#include "platform/core/core.h"

namespace QVX::Streetlife {

class CatchableItem : public engine::Behaviour {
 public:
  enum class cCatchableItem { money = 0, firstaidkit = 1, ammunition = 2 };

  cCatchableItem itemType = cCatchableItem::money;
  bool disableOnDistance = true;   // held, not read
  float healthToRestore = 100.0f;  // held, not read

  void OnTriggerEnter(engine::Collider& other) override;

  // What taking the item gives.
  void HandleItemType();
  // The same with the money roll in [0, total) given by the caller.
  void HandleItemType(const std::function<int(int total)>& draw);
  // The amount a money roll in [0, 100) pays: 100, 200, 300 or 500.
  static int MoneyForRoll(int roll);
};

}  // namespace QVX::Streetlife

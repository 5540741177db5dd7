#pragma once
// The scene's one drop handler: a ring of nine money items, parked and asleep, thrown in
// front of a killed pedestrian now and then; the oldest is reused first.
#include <functional>
#include <vector>

#include "platform/core/core.h"

namespace QVX::Streetlife {

class CatchableItemsHandler : public engine::Behaviour {
 public:
  static engine::Handle<CatchableItemsHandler> Singleton;
  static constexpr int MONEY_ITEMS = 9;
  static constexpr float DROP_UP = 2.0f;       // along the pedestrian's up
  static constexpr float DROP_FORWARD = 2.0f;  // along the pedestrian's forward

  engine::Template CatchableItemMoney;
  float probabilityToThrowSomething = 30.0f;  // percent
  std::vector<engine::Handle<engine::GameObject>> CatchableItemMoneyList;
  int CatchableItemMoneyIndex = 0;

  void Awake() override;
  void OnDestroy() override;

  // Drops the next money item in front of the pedestrian, probabilityToThrowSomething
  // times in 100.
  void ThrowNewCatchableItemMoney(engine::GameObject* individual);
  // The same with the roll in [0, total) given by the caller.
  void ThrowNewCatchableItemMoney(engine::GameObject* individual, const std::function<int(int total)>& draw);
};

}  // namespace QVX::Streetlife

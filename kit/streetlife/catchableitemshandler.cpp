#include "kit/streetlife/catchableitemshandler.h"

#include "kit/foundations/basicfunctions.h"
#include "kit/streetlife/basicdefines.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace QVX::Streetlife {

using QVX::Basics::BasicFunctions;

engine::Handle<CatchableItemsHandler> CatchableItemsHandler::Singleton;

void CatchableItemsHandler::Awake() {
  Singleton.Reset(this);
  engine::GameObject* container = BasicFunctions::CreateContainerIfNotExists(BasicDefines::CATCHABLE_ITEMS_CONTAINER_NAME);
  if (!CatchableItemMoney.IsSet()) return;
  for (int n = 0; n < MONEY_ITEMS; ++n) {
    engine::GameObject* item = engine::Templates::Instantiate(CatchableItemMoney.name, &container->GetTransform(), false);
    if (item) CatchableItemMoneyList.emplace_back(item);
  }
}

void CatchableItemsHandler::OnDestroy() {
  if (Singleton.Get() == this) Singleton.Reset();
}

void CatchableItemsHandler::ThrowNewCatchableItemMoney(engine::GameObject* individual) {
  ThrowNewCatchableItemMoney(individual, [](int total) { return engine::Random::RangeInt(0, total); });
}

void CatchableItemsHandler::ThrowNewCatchableItemMoney(engine::GameObject* individual,
                                                       const std::function<int(int total)>& draw) {
  const int roll = draw(100);
  if (!individual || !(probabilityToThrowSomething > static_cast<float>(roll))) return;
  if (CatchableItemMoneyList.empty()) return;
  const size_t i = static_cast<size_t>(CatchableItemMoneyIndex) % CatchableItemMoneyList.size();
  CatchableItemMoneyIndex = static_cast<int>((i + 1) % CatchableItemMoneyList.size());
  engine::GameObject* item = CatchableItemMoneyList[i].Get();
  if (!item) return;
  engine::Transform& from = individual->GetTransform();
  item->GetTransform().SetPosition(from.Position() + DROP_UP * from.Up() + DROP_FORWARD * from.Forward());
  item->SetActive(true);
  // A reused item that falls starts its fall afresh, not with the speed it was taken at.
  if (auto* body = item->GetComponent<engine::Rigidbody>(); body && !body->IsKinematic()) {
    body->SetVelocity(engine::Vector3(0.0f));
    body->SetAngularVelocity(engine::Vector3(0.0f));
  }
  // Contact ignoring takes only between awake colliders, so the item is woken first.
  // Every collider of it: one that falls must not land on the body it dropped from.
  for (engine::Collider* c : item->GetComponentsInChildren<engine::Collider>())
    BasicFunctions::IgnoreCollisionsWith(&from, c, true);
}

}  // namespace QVX::Streetlife

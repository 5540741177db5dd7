/*
 * Creates the copies of one template up front, then offers one that is switched off. The
 * constructor uses the path only to place the container; it links nothing, so linkedIndividualPath
 * must be filled before a search can return a copy. A search reserves nothing either: the caller
 * has to switch the copy on, or the next search finds the same one.
 */
#include "kit/crowdsim/genericindividualpool.h"

#include <string>

#include "kit/crowdsim/basicdefines.h"
#include "kit/crowdsim/genericindividual.h"
#include "kit/crowdsim/individualhandler.h"
#include "kit/crowdsim/individualpath.h"
#include "kit/foundations/basicfunctions.h"

namespace QVX::Crowdsim {

int& GenericIndividualPool::GENERIC_INDIVIDUAL_POOL_INDEX() {
  static int index = 0;
  return index;
}

GenericIndividualPool::GenericIndividualPool(const engine::Template& prefab, IndividualPath* path)
    : basePrefab(prefab) {
  const int poolIndex = ++GENERIC_INDIVIDUAL_POOL_INDEX();
  IndividualHandler* handler = IndividualHandler::Singleton.Get();
  engine::GameObject* container = nullptr;
  // With noNavMeshHandle the container hangs under the path, so the copies follow its transform;
  // otherwise the pool goes under a shared container.
  if (handler && handler->noNavMeshHandle && path) {
    container = engine::GameObject::Create(std::string(BasicDefines::INDIVIDUALS_CONTAINER_NAME) + "_" +
                                               path->GetGameObject().Name() + "_pool" + std::to_string(poolIndex),
                                           &path->GetTransform());
  } else {
    container =
        QVX::Basics::BasicFunctions::CreateContainerIfNotExists(std::string(BasicDefines::INDIVIDUALS_CONTAINER_NAME));
  }
  engine::GameObject* poolContainer =
      engine::GameObject::Create(prefab.name + "_Pool_" + std::to_string(poolIndex), &container->GetTransform());
  // Without a handler there is no maxPool to read, so the pool stays empty.
  if (!handler) {
    engine::Debug::Log(std::string(BasicDefines::NO_HANDLER_WARNING));
    return;
  }
  for (int n = 1; n <= handler->maxPool; ++n) {
    engine::GameObject* copy = engine::Templates::Instantiate(prefab.name, &poolContainer->GetTransform());
    if (!copy) break;  // unknown template: the engine has said so
    copy->SetName(prefab.name + "_" + std::to_string(n));
    if (auto* individual = copy->GetComponent<GenericIndividual>()) genericIndividualList.emplace_back(individual);
  }
}

bool GenericIndividualPool::IsLinkedTo(const IndividualPath* path) const {
  for (const auto& linked : linkedIndividualPath)
    if (linked.Get() == path) return true;
  return false;
}

GenericIndividual* GenericIndividualPool::GetFreeGenericIndividualPool(const IndividualPath* path) const {
  if (!path || !IsLinkedTo(path)) return nullptr;
  const uint64_t switchOffs = engine::GameObject::SwitchOffCount();
  const size_t count = genericIndividualList.size();
  // Resumes where the last search stopped unless something was switched off or the list changed
  // size. With 9 copies and indices 0 to 2 on, it stops at 3; once that one is on too, the next
  // call starts at 3 and moves to 4.
  size_t i = switchOffs == searchedSwitchOffs_ && count == searchedSize_ ? onBefore_ : 0;
  for (; i < count; ++i) {
    GenericIndividual* copy = genericIndividualList[i].Get();
    if (copy && !copy->GetGameObject().ActiveSelf()) break;
  }
  onBefore_ = i;
  searchedSize_ = count;
  searchedSwitchOffs_ = switchOffs;
  return i < count ? genericIndividualList[i].Get() : nullptr;
}

}  // namespace QVX::Crowdsim

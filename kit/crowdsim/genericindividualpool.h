#pragma once
// The pre-made copies of one character template, shared by every path that lists it.
#include <vector>

#include "platform/core/core.h"

namespace QVX::Crowdsim {

class GenericIndividual;
class IndividualPath;

class GenericIndividualPool {
 public:
  engine::Template basePrefab;
  std::vector<engine::Handle<GenericIndividual>> genericIndividualList;
  std::vector<engine::Handle<IndividualPath>> linkedIndividualPath;

  static int& GENERIC_INDIVIDUAL_POOL_INDEX();

  GenericIndividualPool(const engine::Template& prefab, IndividualPath* path);

  bool IsLinkedTo(const IndividualPath* path) const;
  // The first switched-off copy when this pool serves the path, else null.
  GenericIndividual* GetFreeGenericIndividualPool(const IndividualPath* path) const;
};

}  // namespace QVX::Crowdsim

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

 private:
  // The copies before `onBefore_` were on when the last search ran, and none has been
  // switched off since while the count and the list's size are as they were then: a
  // city's first frame, where every point asks, then costs one pass over the copies.
  mutable size_t onBefore_ = 0;
  mutable size_t searchedSize_ = 0;
  mutable uint64_t searchedSwitchOffs_ = ~uint64_t{0};
};

}  // namespace QVX::Crowdsim

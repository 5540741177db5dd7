#pragma once
// A class-wide list of live components that callers walk while members join and leave:
// every read hands out a snapshot, so a member that wakes or is destroyed during a walk
// changes the next read, never the list being walked. Destroyed members read as null
// handles in a snapshot taken before they went and are dropped from the next one.
#include <algorithm>
#include <vector>

#include "platform/core/core.h"

namespace QVX::Generic {

template <class T>
class LiveRegistry {
 public:
  using List = std::vector<engine::Handle<T>>;

  void Add(T* member) { members_.emplace_back(member); }
  // Only `member` leaves (and any that are already gone).
  void Remove(const T* member) {
    std::erase_if(members_, [member](const engine::Handle<T>& h) { return !h || h.Get() == member; });
  }
  List Snapshot() {
    std::erase_if(members_, [](const engine::Handle<T>& h) { return !h; });
    return members_;
  }

 private:
  List members_;
};

}  // namespace QVX::Generic

#pragma once
// The weighted links of a path point, shared by traffic and pedestrian points: the next
// point followed by the non-null branches, and the pick among them by `probability`.
#include <vector>

#include "platform/core/handle.h"

namespace QVX::Generic {

// Fills `links` with `next` (when set) and each live branch; returns their summed probability.
template <class P>
int FillPathPointLinks(std::vector<engine::Handle<P>>& links, P* next, const std::vector<engine::Handle<P>>& branches) {
  links.clear();
  int total = 0;
  auto add = [&](P* point) {
    if (!point) return;
    links.emplace_back(point);
    total += point->probability;
  };
  add(next);
  for (const auto& branch : branches) add(branch.Get());
  return total;
}

// The first link at which the roll r is below the running sum of probabilities, else the
// first link; null without links.
template <class P>
P* PickPathPointLink(const std::vector<engine::Handle<P>>& links, int r) {
  if (links.empty()) return nullptr;
  int sum = 0;
  for (const auto& entry : links) {
    P* point = entry.Get();
    if (!point) continue;
    sum += point->probability;
    if (r < sum) return point;
  }
  return links.front().Get();
}

}  // namespace QVX::Generic

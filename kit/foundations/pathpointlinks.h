#pragma once
// What traffic and pedestrian paths share about their points: a path sorts its point
// children into normal and special ones, and a point keeps weighted links (the next point
// followed by the non-null branches) and picks among them by `probability`.
#include <vector>

#include "platform/core/core.h"

namespace QVX::Generic {

// Fills `normal` and `special` with the point children of `parent` in child order and
// links each to `owner`; `onOther` gets every child without a point.
template <class P, class Owner, class OnOther>
void CollectPathPoints(engine::Transform& parent, Owner* owner, std::vector<engine::Handle<P>>& normal,
                       std::vector<engine::Handle<P>>& special, OnOther&& onOther) {
  normal.clear();
  special.clear();
  for (engine::Transform* child : parent.Children()) {
    P* point = child->GetGameObject().template GetComponent<P>();
    if (!point) {
      onOther(*child);
      continue;
    }
    (point->type == P::cType::normal ? normal : special).emplace_back(point);
    point->linkedPath.Reset(owner);
  }
}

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

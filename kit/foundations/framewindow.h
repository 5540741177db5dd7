#pragma once
// One frame's slice of a handler's list: all entries when `all` is set, else the
// window [counter × jump, (counter + 1) × jump) clipped to the list. A destroyed entry
// leaves the list and the one that slides into its place is handled in the same pass.
// The counter then moves on and wraps once jump × counter reaches the list size.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/core/handle.h"

namespace QVX::Generic {

template <class T, class F>
void StepFrameWindow(std::vector<engine::Handle<T>>& list, int jumpSize, int& counter, bool all, F&& handle) {
  const size_t jump = static_cast<size_t>(std::max(1, jumpSize));
  const size_t start = all ? 0 : static_cast<size_t>(std::max(0, counter)) * jump;
  auto end = [&] { return all ? list.size() : std::min(list.size(), start + jump); };
  size_t i = start;
  while (i < end()) {
    T* entry = list[i].Get();
    if (!entry) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    handle(*entry);
    ++i;
  }
  ++counter;
  if (jump * static_cast<size_t>(counter) >= list.size()) counter = 0;
}

}  // namespace QVX::Generic

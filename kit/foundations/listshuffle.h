#pragma once
// The kit's in-place shuffle: for each k from 0 to count − 1, j = k + ⌊r × (count − k)⌋
// with r in [0, 1) from the given source, and entries k and j swap (one draw per entry;
// the last one always swaps with itself). Without a source a fresh generator is seeded
// from the engine's random state for the call.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <random>
#include <vector>

#include "platform/core/random.h"

namespace QVX::Generic {

using UnitRandom = std::function<double()>;  // values in [0, 1)

template <class T>
std::vector<T>& ShuffleInPlace(std::vector<T>& list, const UnitRandom& source = {}) {
  std::mt19937_64 generator(engine::Random::NextBits());
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const size_t count = list.size();
  for (size_t k = 0; k < count; ++k) {
    const double r = std::clamp(source ? source() : unit(generator), 0.0, 1.0);
    const size_t j = std::min(count - 1, k + static_cast<size_t>(r * static_cast<double>(count - k)));
    std::swap(list[k], list[j]);
  }
  return list;
}

}  // namespace QVX::Generic

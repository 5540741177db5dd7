/*
 * Moves an index through a list of codes held by the caller; no state is kept here.
 */
#include "ads/adrotation.h"

#include <cstddef>

namespace AdRotation {

void Step(const std::vector<int>& list, int& index, int& checkCount) {
  const int size = static_cast<int>(list.size());
  if (size == 0) {
    index = -1;
    return;
  }
  if (index < -1 || index >= size) index = -1;
  // With {1, 0, 3}, index 0 and checkCount 0, the first move meets the 0 and the second stops at
  // code 3, leaving checkCount at 2.
  do {
    ++checkCount;
    ++index;
    if (index >= size) index = 0;
  } while (list[static_cast<std::size_t>(index)] == 0 && checkCount < 3);
}

void Restart(const std::vector<int>& list, int& index, int& checkCount) {
  index = -1;
  checkCount = 0;
  Step(list, index, checkCount);
}

int CurrentCode(const std::vector<int>& list, int& index, int& checkCount) {
  if (list.empty()) return 0;
  if (index < 0 || index >= static_cast<int>(list.size())) Restart(list, index, checkCount);
  return list[static_cast<std::size_t>(index)];
}

}  // namespace AdRotation

#pragma once
// The turn rule shared by the interstitial and the rewarded-video rotation: a list of
// network codes (0 is a switched-off slot), a current slot and the moves of one step.
#include <vector>

namespace AdRotation {

// Moves to the next slot, passing over switched-off ones, at most three moves per step
// (the caller zeroes `checkCount` first). An empty list leaves the index at -1.
void Step(const std::vector<int>& list, int& index, int& checkCount);

// Restarts a rotation: index -1, no moves, then one step.
void Restart(const std::vector<int>& list, int& index, int& checkCount);

// The network code at the current slot. An index that no longer fits the list (the
// feed may shorten it) restarts the rotation first; an empty list gives 0.
int CurrentCode(const std::vector<int>& list, int& index, int& checkCount);

}  // namespace AdRotation

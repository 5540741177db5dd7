#pragma once
// The city's street life around the pedestrians: money that killed pedestrians may drop
// (paid into the mission purse when the hero takes it), the purse itself, and a few
// props at the first block's kerb that cars knock over and that are put back unseen.
#include "scenes/kit/kitcitylayout.h"

namespace scenes {

inline constexpr int KitCityProps = 4;

void BuildKitCityStreetLife(const KitCitySize& size);

}  // namespace scenes

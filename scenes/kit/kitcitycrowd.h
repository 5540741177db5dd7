#pragma once
// The city's pedestrians: the extended pedestrian handler (gunfire of the hero scares,
// hits throw scary zones), one ring of points on the sidewalk around every block, and a
// scary zone at the first block's corner whose pedestrians run to two safe zones.
#include <string>

#include "scenes/kit/kitcitylayout.h"

namespace scenes {

// The name of the pedestrian path around block (i, j).
std::string KitCityPedestrianPathName(int i, int j);

void BuildKitCityCrowd(const KitCitySize& size);

}  // namespace scenes

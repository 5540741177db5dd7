#pragma once
// The city's road traffic: the traffic handler, one closed road path around every block
// on the lane next to it (so every road between two blocks carries both directions),
// and complex lights at the inner crossings, synchronised per crossing: cars along x in
// one group, cars along z in the opposite one.
#include <string>

#include "scenes/kit/kitcitylayout.h"

namespace scenes {

inline constexpr float KitCityCarsSpeed = 0.35f;  // of the impostors' full speed: about 30 km/h
inline constexpr float KitCityLightsCycle = 13.0f;
inline constexpr float KitCityLightsOrange = 3.0f;

// The name of the road path around block (i, j).
std::string KitCityTrafficPathName(int i, int j);

void BuildKitCityTraffic(const KitCitySize& size);

}  // namespace scenes

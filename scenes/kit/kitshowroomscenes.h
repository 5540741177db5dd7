#pragma once
// The six model showrooms of the kit's collections, one scene each: the collection on
// a turntable in front of the camera, and the two buttons that step through it.
#include <array>

namespace scenes {

inline constexpr int KitFirstShowroomIndex = 20;
inline constexpr std::array<const char*, 6> KitShowroomNames{"ConvoyShowroom",      "SedansShowroom",
                                                              "RacersShowroom",      "SkylineShowroom",
                                                              "StreetpropsShowroom", "FiguresShowroom"};
// The kit menu's button that opens showroom `sceneIndex` ("ConvoyShowroomButton", ...);
// null for any other scene.
const char* KitShowroomMenuButton(int sceneIndex);
// Registers them at KitFirstShowroomIndex and after, in the order of the names.
void RegisterKitShowroomScenes();

}  // namespace scenes

#pragma once
// The city's missions and streamed pieces: a minimap on the HUD, the four-mission chain
// (drive the parked car to the north end of the west avenue, earn cash in the streets,
// shoot two gunmen on the north road while a passer-by lives, a story step that follows
// at once), the HUD's start button, and street furniture and a skyline that exist only
// near the camera.
#include <string>

#include "platform/core/mathf.h"
#include "scenes/kit/kitcitylayout.h"

namespace scenes {

inline constexpr int KitCityMissionCount = 4;
inline constexpr const char* KitCityMissionIcon = "KitCityMissionIcon";
inline constexpr const char* KitCityTargetIcon = "KitCityTargetIcon";
inline constexpr const char* KitCityEnemyIcon = "KitCityEnemyIcon";
inline constexpr const char* KitCityDriveTargetName = "DriveTarget";
inline constexpr const char* KitCityBystanderName = "Bystander";
inline constexpr const char* KitCityFurnitureTemplate = "KitCityStreetFurniture";
inline constexpr const char* KitCitySkylineTemplate = "KitCitySkyline";
inline constexpr int KitCityEnemies = 2;
inline constexpr int KitCityCashTarget = 300;
// The world distance at the minimap's rim: the whole city fits inside it.
inline constexpr float KitCityMinimapRange = 250.0f;
inline constexpr float KitCityFurnitureReach = 60.0f;
inline constexpr float KitCitySkylineReach = 150.0f;

// "MissionMarker_1" to "MissionMarker_4", for indexes 0 to 3.
std::string KitCityMissionMarkerName(int index);
std::string KitCityEnemyName(int n);  // n from 1
engine::Vector3 KitCityMissionMarkerPosition(const KitCitySize& size, int index);
engine::Vector3 KitCityDriveTargetPosition(const KitCitySize& size);
engine::Vector3 KitCityEnemyPosition(const KitCitySize& size, int n);
inline constexpr int KitCityAmmunitionBoxes = 2;
// Near the cash marker (k = 0) and the gunmen's marker (k = 1).
engine::Vector3 KitCityAmmunitionBoxPosition(const KitCitySize& size, int k);
// How much mission `index` pays.
int KitCityMissionPayment(int index);

// Call once the HUD, the hero and the city's mission handler exist.
void BuildKitCityMissions(const KitCitySize& size);

}  // namespace scenes

#pragma once
// The city's enterable vehicles: the vehicle handler with its follow camera, and a car
// parked at the kerb of the first block that the hero can walk up to and drive.
#include "platform/core/mathf.h"
#include "scenes/kit/kitcitylayout.h"

namespace engine {
class GameObject;
}

namespace scenes {

inline constexpr const char* KitCityParkedCarName = "ParkedCar";

// Exit points on both sides of a car's "Real" body, the driver's side first.
void AddKitCityExitPoints(engine::GameObject& real);

// Where the parked car stands: on the city's west edge road, beside the first block.
engine::Vector3 KitCityParkedCarPosition(const KitCitySize& size);

void BuildKitCityVehicles(const KitCitySize& size);

}  // namespace scenes

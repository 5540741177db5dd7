#pragma once
// The city's object templates: traffic cars (a kinematic "Impostor" the road slots carry,
// a "Real" body on wheel colliders for when one is hit), pedestrians (a walker with a
// "Character" body and its animator) and the money that killed pedestrians may drop.
#include <string>

namespace engine {
class GameObject;
}

namespace scenes {

std::string KitCityCarTemplate(int n);         // n from 1
std::string KitCityPedestrianTemplate(int n);  // n from 1
inline constexpr const char* KitCityMoneyTemplate = "KitCityMoney";

// Registers `cars` car templates, `pedestrians` pedestrian templates and the money.
void RegisterKitCityTemplates(int cars, int pedestrians);

// A car body as the traffic templates and the parked car share it: "Real" under the car
// controller and "Impostor" with its "CarBody", on `root`. A traffic car's "CarBody" has
// a body of its own; the parked car's is part of its impostor's.
void BuildKitCityCarBodies(engine::GameObject& root, bool traffic);

}  // namespace scenes

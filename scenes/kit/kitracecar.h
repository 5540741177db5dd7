#pragma once
// A race car as the kit's circuit authors it: a 1000 kg body with the hub, wheel and
// body names the car controller looks up, tyre smoke, skid marks, engine sound, race
// figures and body damage; with `ai` it drives itself.
#include <string>

#include "platform/core/core.h"

namespace QVX::Garage {
class CarController;
}

namespace scenes {

QVX::Garage::CarController* BuildKitRaceCar(const std::string& name, const engine::Vector3& position, float yaw,
                                            bool ai);
// The same car built on an existing object (a driven body, say); `bodyName` names the
// body's box, and `raceFigures` adds the race's figures.
QVX::Garage::CarController* DressKitRaceCar(engine::GameObject& root, bool ai, const std::string& bodyName,
                                            bool raceFigures);
// Templates the cars use (smoke, skid marks) and the engine clips; once per run.
void RegisterKitRaceCarTemplates();

}  // namespace scenes

#pragma once
// The kit's hero as the kit scenes author it: body, eyes with the camera, arms and
// weapon bases, torch and hit volume.
#include <string>

#include "platform/core/mathf.h"

namespace QVX::Armory {
class MainCharacter;
}

namespace scenes {
QVX::Armory::MainCharacter* BuildKitHero(const std::string& name, const engine::Vector3& start);
}  // namespace scenes

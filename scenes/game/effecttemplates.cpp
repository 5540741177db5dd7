#include "scenes/game/scenebuilders.h"

using namespace engine;

namespace scenes {

namespace {
// The effects the loader preloads; nothing draws from these pools yet.
constexpr const char* kEffects[] = {"Blood", "Hit_anyting", "shell", "RifleShootParticles"};
}  // namespace

void RegisterEffectTemplates() {
  for (const char* name : kEffects)
    Templates::Register(name, [](GameObject& root) { GameObject::Create("Particles", &root.GetTransform()); });
}

}  // namespace scenes

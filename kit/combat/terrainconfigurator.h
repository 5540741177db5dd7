#pragma once
// Holds its terrain for scene authoring; it changes nothing.
#include "platform/core/core.h"
#include "platform/render/terrain.h"

namespace QVX::Armory {

class TerrainConfigurator : public engine::Behaviour {
 public:
  engine::Handle<engine::Terrain> actualTerrain;
  void Start() override {
    actualTerrain.Reset(GetGameObject().GetComponent<engine::Terrain>());
    if (!actualTerrain) engine::Debug::Log("NOTE: TerrainConfigurator script is valid only for terrains");
  }
};

}  // namespace QVX::Armory

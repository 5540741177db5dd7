#pragma once
// Sets its terrain's detail and tree distances by the scene's detail level, once.
#include "platform/core/core.h"

namespace engine {
class Terrain;
}

namespace QVX::Armory {

class BasicTerrainSetup : public engine::Behaviour {
 public:
  engine::Handle<engine::Terrain> terrain;
  void Start() override;
};

}  // namespace QVX::Armory

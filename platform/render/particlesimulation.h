#pragma once
// Advances every enabled particle system at the start of each frame by the frame's
// scaled time.
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/service.h"

namespace engine {

class Engine;
class ParticleSystem;

class ParticleSimulation : public EngineService {
 public:
  explicit ParticleSimulation(Engine& engine);

  void Add(ParticleSystem& system);
  void Remove(const ParticleSystem& system);

  void OnFrameStart() override;

 private:
  Engine* engine_;
  std::vector<Handle<ParticleSystem>> systems_;
};

}  // namespace engine

/*
 * Keeps handles to the registered particle systems and advances each live one with the same frame
 * time. Systems add themselves when enabled and remove themselves when disabled.
 */
#include "platform/render/particlesimulation.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/particlesystem.h"

namespace engine {

ParticleSimulation::ParticleSimulation(Engine& engine) : engine_(&engine) {}

void ParticleSimulation::Add(ParticleSystem& system) { systems_.emplace_back(&system); }

void ParticleSimulation::Remove(const ParticleSystem& system) {
  // Handles that have gone empty are dropped in the same pass.
  std::erase_if(systems_, [&system](const Handle<ParticleSystem>& h) { return !h || h.Get() == &system; });
}

void ParticleSimulation::OnFrameStart() {
  const float dt = engine_->TimeData().delta;
  for (const auto& h : systems_)
    if (ParticleSystem* s = h.Get()) s->Advance(dt);
}

}  // namespace engine

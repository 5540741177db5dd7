#pragma once
// An editor stand-in for particle previews; it does nothing when the scene runs.
#include "platform/core/core.h"

namespace QVX::Armory {

class ParticleSimulator : public engine::Behaviour {
};

}  // namespace QVX::Armory

#pragma once
// A marker a sandbox level's terrain may carry; it does nothing of its own.
#include "platform/core/core.h"

namespace QVX::Sandlot {

class SandboxTerrainAdapter : public engine::Behaviour {
 public:
  void Start() override {}
};

}  // namespace QVX::Sandlot

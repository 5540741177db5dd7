#pragma once
// Switches its object off on its first frame (editor-only objects).
#include "platform/core/core.h"

namespace QVX::Armory {

class DeactivableOnRealTime : public engine::Behaviour {
 public:
  void Start() override { GetGameObject().SetActive(false); }
};

}  // namespace QVX::Armory

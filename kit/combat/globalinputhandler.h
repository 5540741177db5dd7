#pragma once
// A place for scene-wide input handling; nothing uses it yet, so its steps are empty.
#include "platform/core/core.h"

namespace QVX::Armory {

class GlobalInputHandler : public engine::Behaviour {
 public:
  static inline engine::Handle<GlobalInputHandler> Singleton;  // never set
};

}  // namespace QVX::Armory

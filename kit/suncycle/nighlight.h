#pragma once
// Marks a light that only shines at night: it registers with the day/night cycle, which
// switches its object on at nightfall and off at daybreak. Night lights start off.
#include <vector>

#include "platform/core/core.h"

namespace engine {
class Light;
}

namespace QVX::Suncycle {

class NighLight : public engine::Behaviour {
 public:
  engine::Handle<engine::Light> linkedLight;

  void Awake() override;
};

}  // namespace QVX::Suncycle

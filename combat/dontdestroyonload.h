#pragma once
#include "platform/core/core.h"

// Marks its object to outlive scene switches.
class DontDestroyOnLoad : public engine::Behaviour {
 public:
  void Awake() override;
};

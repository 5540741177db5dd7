#pragma once
#include "platform/core/core.h"

namespace scenes {

// Turns and drifts its object every frame; logs where it is once a second.
class Spinner : public engine::Behaviour {
 public:
  float degreesPerSecond = 90.0f;
  engine::Vector3 velocity{0.0f, 0.0f, 1.0f};

  static void RegisterMethods(engine::MethodTable& t) { t.Add("Report", &Spinner::Report); }

  void Start() override;
  void Update() override;
  void Report();
};

}  // namespace scenes

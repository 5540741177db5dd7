#pragma once
// The aim mark at the screen centre. Twice a second it looks down the view for an
// enemy; one under it turns the mark yellow and large (and, when the hero shoots
// automatically, fires); otherwise it is white by day and black in a night scene.
#include "platform/core/core.h"

namespace QVX::Armory {

class GenericCrosshair : public engine::Behaviour {
 public:
  static constexpr float RAY_INTERVAL = 0.5f;

  engine::Color daySceneColor = engine::Color::White();
  engine::Color nightSceneColor{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Color enemyDetectedColor{1.0f, 0.92f, 0.016f, 1.0f};
  float enemyDetectedSCale = 3.0f;
  float normalScale = 1.5f;
  float counterBetweenRays = 0.0f;
  bool enemyDetected = false;
  engine::Vector3 baseScale{1.0f};
  float scaleMultiplier = 1.0f;

  void Start() override { baseScale = GetTransform().LocalScale(); }
  void Update() override;

 private:
  void LookForEnemy();
};

}  // namespace QVX::Armory

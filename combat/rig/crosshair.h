#pragma once
// The rig's crosshair: four bars around the screen centre that spread while the gun
// fires or the player walks forward and close again after.
#include "platform/core/core.h"
#include "platform/ui/immediategui.h"

namespace rig {

class Crosshair : public engine::Behaviour {
 public:
  struct spreading {
    float spread = 20.0f, minSpread = 20.0f, maxSpread = 60.0f, spreadPerSecond = 30.0f, decreasePerSecond = 25.0f;
  };
  static constexpr float kRate = 5.0f;

  bool drawCrosshair = true;
  engine::Color crosshairColor = engine::Color::White();
  float width = 3.0f, height = 20.0f;
  spreading spread;
  std::string tex;  // the 1 x 1 fill texture, made when it wakes
  engine::GUIStyle lineStyle;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  // Fills the whole texture with the colour and applies it.
  void SetColor(std::string& texture, const engine::Color& color);
};

}  // namespace rig

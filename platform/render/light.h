/*
 * Keeps a light's settings as plain values: the setters store them, the getters return them, and
 * no setter here draws or notifies anything. Only intensity and range are limited, and that
 * happens in their setters outside the class body.
 */
#pragma once
// A light's settings as the game sets them.
#include "platform/core/component.h"
#include "platform/core/mathf.h"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  LightType Type() const { return type_; }
  void SetType(LightType type) { type_ = type; }
  Color GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float intensity);  // 0 or more
  float Range() const { return range_; }
  void SetRange(float range);          // 0 or more
  LightShadows Shadows() const { return shadows_; }
  void SetShadows(LightShadows shadows) { shadows_ = shadows; }

 private:
  // A new light is a white point light without shadows.
  LightType type_ = LightType::Point;
  Color color_ = Color::White();
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  LightShadows shadows_ = LightShadows::None;
};

}  // namespace engine

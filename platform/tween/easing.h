#pragma once
// The standard easing curves. Each maps a linear fraction in [0, 1] to an eased one;
// 0 maps to 0 and 1 to 1, though some curves overshoot on the way (back, elastic, spring).
namespace engine {

enum class EaseType {
  easeInQuad,
  easeOutQuad,
  easeInOutQuad,
  easeInCubic,
  easeOutCubic,
  easeInOutCubic,
  easeInQuart,
  easeOutQuart,
  easeInOutQuart,
  easeInQuint,
  easeOutQuint,
  easeInOutQuint,
  easeInSine,
  easeOutSine,
  easeInOutSine,
  easeInExpo,
  easeOutExpo,
  easeInOutExpo,
  easeInCirc,
  easeOutCirc,
  easeInOutCirc,
  linear,
  spring,
  easeInBounce,
  easeOutBounce,
  easeInOutBounce,
  easeInBack,
  easeOutBack,
  easeInOutBack,
  easeInElastic,
  easeOutElastic,
  easeInOutElastic,
};

namespace Easing {
// t outside [0, 1] is clamped first.
float Evaluate(EaseType type, float t);
}  // namespace Easing

}  // namespace engine

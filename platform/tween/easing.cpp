/*
 * Computes the easing curves as plain functions of a fraction and picks one by EaseType. Evaluate
 * clamps the input first, and several curves depend on that: their powers and end values are meant
 * for [0, 1]. Most in-out curves are joined by InOut from an in and an out half, while back and
 * elastic have their own because their constants change. Nothing here keeps state.
 */
#include "platform/tween/easing.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace engine {
namespace {

// Sets how far the back curves overshoot: InBack dips to about -0.1 near t = 0.42, a tenth of the
// way.
constexpr float kBack = 1.70158f;
constexpr float kTwoPi = 2.0f * Mathf::PI;

// Four arcs of one parabola, each shifted to its own middle and raised so that neighbours meet at
// 1. The last ends at 7.5625 * (0.125 / 2.75)^2 + 0.984375 = 1.
float OutBounce(float t) {
  constexpr float k = 7.5625f;
  if (t < 1.0f / 2.75f) return k * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return k * t * t + 0.984375f;
}

float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// The two halves of an in-out curve are the in curve on [0, .5] and the out curve on [.5, 1].
template <class In, class Out>
float InOut(float t, In in, Out out) {
  // With the quadratic pair, t = 0.25 gives in(0.5) * 0.5 = 0.125.
  return t < 0.5f ? in(t * 2.0f) * 0.5f : out(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}

// The shift s is a quarter period, which brings the sine to its peak at t = 1. The early return
// makes the ends exact; at t = 0 the formula alone would give about -0.0005.
float InElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t;
  constexpr float p = 0.3f;
  constexpr float s = p / 4.0f;
  float u = t - 1.0f;
  return -(std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p));
}

float OutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t;
  constexpr float p = 0.3f;
  constexpr float s = p / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

// The period is 1.5 times longer than in the single curves. Both halves give 0.5 at u = 0, so they
// join without a step.
float InOutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t;
  constexpr float p = 0.3f * 1.5f;
  constexpr float s = p / 4.0f;
  float u = t * 2.0f - 1.0f;
  if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p);
  return std::pow(2.0f, -10.0f * u) * std::sin((u - s) * kTwoPi / p) * 0.5f + 1.0f;
}

// The fractional power needs 1 - t not to be negative, or the result is NaN; the clamp in Evaluate
// sees to that.
float Spring(float t) {
  return (std::sin(t * Mathf::PI * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
         (1.0f + 1.2f * (1.0f - t));
}

// Without the test, t = 0 would give 2^-10, about 0.001, and the tween would not start exactly at
// its start value.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float InCirc(float t) { return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t)); }
float OutCirc(float t) { return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f))); }
float InBack(float t) { return t * t * ((kBack + 1.0f) * t - kBack); }
float OutBack(float t) {
  float u = t - 1.0f;
  return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
}
// InOut would halve the overshoot to about 0.05; the larger constant brings it back to about 0.1.
float InOutBack(float t) {
  constexpr float s = kBack * 1.525f;
  float u = t * 2.0f;
  if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
  u -= 2.0f;
  return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

float InPow(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float OutPow(float t, int n) { return 1.0f - std::pow(1.0f - t, static_cast<float>(n)); }

}  // namespace

namespace Easing {

float Evaluate(EaseType type, float t) {
  t = Mathf::Clamp01(t);
  // These bind the exponent, because InOut calls its halves with one argument.
  auto inPow = [](int n) { return [n](float x) { return InPow(x, n); }; };
  auto outPow = [](int n) { return [n](float x) { return OutPow(x, n); }; };
  switch (type) {
    case EaseType::easeInQuad: return InPow(t, 2);
    case EaseType::easeOutQuad: return OutPow(t, 2);
    case EaseType::easeInOutQuad: return InOut(t, inPow(2), outPow(2));
    case EaseType::easeInCubic: return InPow(t, 3);
    case EaseType::easeOutCubic: return OutPow(t, 3);
    case EaseType::easeInOutCubic: return InOut(t, inPow(3), outPow(3));
    case EaseType::easeInQuart: return InPow(t, 4);
    case EaseType::easeOutQuart: return OutPow(t, 4);
    case EaseType::easeInOutQuart: return InOut(t, inPow(4), outPow(4));
    case EaseType::easeInQuint: return InPow(t, 5);
    case EaseType::easeOutQuint: return OutPow(t, 5);
    case EaseType::easeInOutQuint: return InOut(t, inPow(5), outPow(5));
    case EaseType::easeInSine: return 1.0f - std::cos(t * Mathf::PI * 0.5f);
    case EaseType::easeOutSine: return std::sin(t * Mathf::PI * 0.5f);
    case EaseType::easeInOutSine: return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
    case EaseType::easeInExpo: return InExpo(t);
    case EaseType::easeOutExpo: return OutExpo(t);
    case EaseType::easeInOutExpo: return InOut(t, InExpo, OutExpo);
    case EaseType::easeInCirc: return InCirc(t);
    case EaseType::easeOutCirc: return OutCirc(t);
    case EaseType::easeInOutCirc: return InOut(t, InCirc, OutCirc);
    case EaseType::linear: return t;
    case EaseType::spring: return Spring(t);
    case EaseType::easeInBounce: return InBounce(t);
    case EaseType::easeOutBounce: return OutBounce(t);
    case EaseType::easeInOutBounce: return InOut(t, InBounce, OutBounce);
    case EaseType::easeInBack: return InBack(t);
    case EaseType::easeOutBack: return OutBack(t);
    case EaseType::easeInOutBack: return InOutBack(t);
    case EaseType::easeInElastic: return InElastic(t);
    case EaseType::easeOutElastic: return OutElastic(t);
    case EaseType::easeInOutElastic: return InOutElastic(t);
  }
  // Reached only by a value outside the enum, which is then treated as linear.
  return t;
}

}  // namespace Easing
}  // namespace engine

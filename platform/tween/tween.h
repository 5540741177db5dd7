#pragma once
// Tweens in the classic hash-argument style, typed:
//   Tween::MoveTo(card, {0, 2, 0}, {.time = 0.3f, .easeType = EaseType::easeOutBack});
// "To" tweens read the start from the target when they start (after the delay); "From"
// tweens jump to the given value then and return to where the target was.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/gameobject.h"
#include "platform/core/mathf.h"
#include "platform/tween/tweenargs.h"

namespace engine {

class Tween {
 public:
  static void MoveTo(GameObject& target, const Vector3& position, const TweenArgs& args = {});
  static void MoveFrom(GameObject& target, const Vector3& position, const TweenArgs& args = {});
  static void ScaleTo(GameObject& target, const Vector3& scale, const TweenArgs& args = {});
  static void ScaleFrom(GameObject& target, const Vector3& scale, const TweenArgs& args = {});
  // Euler degrees; RotateTo takes the short way round on each axis.
  static void RotateTo(GameObject& target, const Vector3& eulerAngles, const TweenArgs& args = {});
  static void RotateBy(GameObject& target, const Vector3& degrees, const TweenArgs& args = {});
  // A number from -> to, handed to onValue every frame; the tween belongs to owner.
  static void ValueTo(GameObject& owner, float from, float to, std::function<void(float)> onValue,
                      const TweenArgs& args = {});
  // The same, calling a registered operation of target with the number.
  static void ValueTo(Component& target, float from, float to, const std::string& method, const TweenArgs& args = {});
  static void ColorTo(GameObject& owner, ColorBinding color, const Color& to, const TweenArgs& args = {});
  static void FadeTo(GameObject& owner, ColorBinding color, float alpha, const TweenArgs& args = {});

  // Stopped tweens end where they are, without their complete callbacks.
  static void Stop(GameObject& target);
  static void StopByName(std::string_view name);
  static void StopAll();
  static int Count(GameObject& target);
};

}  // namespace engine

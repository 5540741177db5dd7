#pragma once
// The options of one tween. An aggregate, so callers can name only what they set:
//   Tween::MoveTo(door, open, {.time = 0.5f, .easeType = EaseType::linear, .name = "door"});
// Target components are read when the tween is made and held by handle from then on.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/value.h"
#include "platform/tween/easing.h"

namespace engine {

enum class LoopType { none, loop, pingPong };

struct TweenArgs {
  float time = 1.0f;                            // seconds of one pass
  float delay = 0.0f;                           // before every pass, loops included
  EaseType easeType = EaseType::easeOutExpo;
  LoopType loopType = LoopType::none;
  bool isLocal = false;                         // local position/rotation instead of world
  bool useUnscaledTime = false;                 // ignores the time scale
  std::string name{};                             // for StopByName
  // Every frame: the value of a value tween, the eased fraction of any other.
  std::function<void(float)> onUpdate{};
  Component* onUpdateTarget = nullptr;          // receives onUpdateMethod; none: the tweened object
  std::string onUpdateMethod{};
  // At the end of every pass (once unless the tween loops).
  std::function<void()> onComplete{};
  Component* onCompleteTarget = nullptr;        // receives onCompleteMethod; none: the tweened object
  std::string onCompleteMethod{};
  Value onCompleteParams{};
};

// A colour that lives outside the tween system (a UI graphic, a material). The tween
// reads it once when it starts and writes it every frame; with an owner, the tween
// ends silently when that component is destroyed.
struct ColorBinding {
  std::function<Color()> get{};
  std::function<void(const Color&)> set{};
  Component* owner = nullptr;
};

}  // namespace engine

#pragma once
// One running tween: its target, the values it moves between, and its clock.
#include <cstdint>
#include <functional>

#include "platform/core/gameobject.h"
#include "platform/core/handle.h"
#include "platform/core/mathf.h"
#include "platform/tween/tweenargs.h"

namespace engine {

enum class TweenKind { Position, Scale, Rotation, Value, Color, Alpha };
enum class TweenMethod { To, From, By };

class TweenInstance {
 public:
  TweenInstance(TweenKind kind, TweenMethod method, GameObject& object, const Vector4& target, TweenArgs args,
                uint64_t createdFrame);

  // Value tweens: the start value and where each value goes.
  void SetValueSink(float from, std::function<void(float)> sink);
  void SetColorBinding(ColorBinding binding);
  // The tween ends silently when this component is destroyed.
  void SetOwner(Component& owner);

  GameObject* Object() const { return object_.Get(); }
  bool TargetAlive() const;  // object, and owner if there is one
  const TweenArgs& Args() const { return args_; }
  TweenKind Kind() const { return kind_; }
  TweenMethod Method() const { return method_; }
  uint64_t CreatedFrame() const { return createdFrame_; }
  bool Begun() const { return begun_; }
  bool Finished() const { return finished_; }
  // Two tweens that would drive the same thing the same way.
  bool SameRequest(const TweenInstance& other) const;
  bool Conflicts(const TweenInstance& other) const;

  void AddTime(double dt) { clock_ += dt; }
  bool DelayOver() const;
  // Reads the start values from the target; the first pass runs from here.
  void Begin();
  // Applies the current pass, ending or looping it; callbacks run from here.
  void Run();
  void Stop() {
    finished_ = true;
    stopped_ = true;
  }

 private:
  Vector4 Current() const;
  void Apply(double linear);
  void Complete();
  struct MethodTarget {
    Handle<Component> component;
    bool set = false;  // a destroyed target gets nothing, not the object's components
  };
  static MethodTarget Target(Component* c);
  void CallMethod(const MethodTarget& target, const std::string& method, const Value& arg);

  TweenKind kind_;
  TweenMethod method_;
  Handle<GameObject> object_;
  Handle<Component> owner_;
  bool hasOwner_ = false;
  MethodTarget updateTarget_;
  MethodTarget completeTarget_;
  Vector4 target_;
  Vector4 from_{0.0f};
  Vector4 to_{0.0f};
  TweenArgs args_;
  std::function<void(float)> sink_;
  ColorBinding color_;
  uint64_t createdFrame_;
  double clock_ = 0.0;       // seconds into the current delay or pass
  bool begun_ = false;
  bool waiting_ = false;     // in the delay before a later pass
  bool reversed_ = false;    // the backward pass of a ping-pong
  bool finished_ = false;
  bool stopped_ = false;     // by Stop, possibly from one of its own callbacks
};

}  // namespace engine

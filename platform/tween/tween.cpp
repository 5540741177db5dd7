/*
 * Turns each call into a TweenInstance handed over to the current engine's TweenSystem. The
 * starters pack their goal into a Vector4 and go through Make, which refuses the whole tween when
 * a named callback is not registered on its component. Value and colour tweens receive their sink
 * or binding afterwards, so they must test Make's result for null first. Stopping and counting go
 * straight to the system.
 */
#include "platform/tween/tween.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/tween/tweensystem.h"

namespace engine {
namespace {

TweenSystem& System() { return Engine::Current().Service<TweenSystem>(); }

// A named operation on a target that does not register it would fail every frame; say so once.
bool Callable(const Component* target, const std::string& method, std::string_view what) {
  // Without a target the method is sent to the tweened object as a message that needs no receiver,
  // so there is nothing to check here.
  if (!target || method.empty() || target->HasMethod(method)) return true;
  Debug::LogError(std::string(what) + ": method '" + method + "' is not callable on '" + target->Name() + "'");
  return false;
}

// Returns null after a logged error, otherwise a pointer to the instance the system now holds. The
// frame number records when the tween was made.
TweenInstance* Make(TweenKind kind, TweenMethod method, GameObject& object, const Vector4& target,
                    const TweenArgs& args) {
  if (!Callable(args.onUpdateTarget, args.onUpdateMethod, "Tween onUpdate") ||
      !Callable(args.onCompleteTarget, args.onCompleteMethod, "Tween onComplete"))
    return nullptr;
  return &System().Add(std::make_unique<TweenInstance>(kind, method, object, target, args, Time::FrameCount()));
}

Vector4 V(const Vector3& v) { return Vector4(v, 0.0f); }

}  // namespace

void Tween::MoveTo(GameObject& target, const Vector3& position, const TweenArgs& args) {
  Make(TweenKind::Position, TweenMethod::To, target, V(position), args);
}
void Tween::MoveFrom(GameObject& target, const Vector3& position, const TweenArgs& args) {
  Make(TweenKind::Position, TweenMethod::From, target, V(position), args);
}
void Tween::ScaleTo(GameObject& target, const Vector3& scale, const TweenArgs& args) {
  Make(TweenKind::Scale, TweenMethod::To, target, V(scale), args);
}
void Tween::ScaleFrom(GameObject& target, const Vector3& scale, const TweenArgs& args) {
  Make(TweenKind::Scale, TweenMethod::From, target, V(scale), args);
}
void Tween::RotateTo(GameObject& target, const Vector3& eulerAngles, const TweenArgs& args) {
  Make(TweenKind::Rotation, TweenMethod::To, target, V(eulerAngles), args);
}
void Tween::RotateBy(GameObject& target, const Vector3& degrees, const TweenArgs& args) {
  Make(TweenKind::Rotation, TweenMethod::By, target, V(degrees), args);
}

void Tween::ValueTo(GameObject& owner, float from, float to, std::function<void(float)> onValue,
                    const TweenArgs& args) {
  // A number has no object to read its start from, so from travels with the sink; only the goal
  // goes into the vector.
  if (TweenInstance* t = Make(TweenKind::Value, TweenMethod::To, owner, Vector4(to, 0, 0, 0), args))
    t->SetValueSink(from, std::move(onValue));
}

void Tween::ValueTo(Component& target, float from, float to, const std::string& method, const TweenArgs& args) {
  if (!Callable(&target, method, "Tween.ValueTo")) return;
  TweenInstance* t = Make(TweenKind::Value, TweenMethod::To, target.GetGameObject(), Vector4(to, 0, 0, 0), args);
  if (!t) return;
  // The callback keeps a handle, not a reference, so a component destroyed in the meantime is
  // skipped.
  Handle<Component> h(&target);
  t->SetValueSink(from, [h, method](float v) {
    if (Component* c = h.Get()) c->CallMethod(method, Value(v));
  });
  // The GameObject can outlive this component; as owner, the component's end makes TargetAlive
  // false too.
  t->SetOwner(target);
}

namespace {
// Both functions are needed: the getter supplies the start colour, and for a fade also the current
// red, green and blue in every frame.
bool Bound(const ColorBinding& c, std::string_view what) {
  if (c.get && c.set) return true;
  Debug::LogError(std::string(what) + " needs a colour getter and setter");
  return false;
}
}  // namespace

void Tween::ColorTo(GameObject& owner, ColorBinding color, const Color& to, const TweenArgs& args) {
  if (!Bound(color, "Tween.ColorTo")) return;
  // Red, green, blue and alpha travel as x, y, z and w, the order ToColor unpacks.
  if (TweenInstance* t = Make(TweenKind::Color, TweenMethod::To, owner, Vector4(to.r, to.g, to.b, to.a), args))
    t->SetColorBinding(std::move(color));
}

void Tween::FadeTo(GameObject& owner, ColorBinding color, float alpha, const TweenArgs& args) {
  if (!Bound(color, "Tween.FadeTo")) return;
  // A fade uses only x, for alpha.
  if (TweenInstance* t = Make(TweenKind::Alpha, TweenMethod::To, owner, Vector4(alpha, 0, 0, 0), args))
    t->SetColorBinding(std::move(color));
}

void Tween::Stop(GameObject& target) { System().Stop(target); }
void Tween::StopByName(std::string_view name) { System().StopByName(name); }
void Tween::StopAll() { System().StopAll(); }
int Tween::Count(GameObject& target) { return System().Count(target); }

}  // namespace engine

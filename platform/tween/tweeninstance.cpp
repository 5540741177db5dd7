/*
 * Carries one tween from its delay through its passes to its end. Begin fixes from_ and to_, Run
 * turns clock_ into a fraction of the pass, and Apply eases that fraction, writes the value and
 * reports it. Begin has to come before Run, with the object still alive, because Current uses it
 * unchecked. User callbacks run inside Apply and Complete and may stop the tween, so stopped_ is
 * tested again after them.
 */
#include "platform/tween/tweeninstance.h"

#include <algorithm>
#include <cmath>


namespace engine {
namespace {
// Frame times summed in floats land a hair short of a pass end; this much counts as there.
constexpr double kTimeSlack = 1e-6;

Vector4 FromColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
}  // namespace

TweenInstance::TweenInstance(TweenKind kind, TweenMethod method, GameObject& object, const Vector4& target,
                             TweenArgs args, uint64_t createdFrame)
    : kind_(kind), method_(method), object_(&object), target_(target), args_(std::move(args)),
      createdFrame_(createdFrame) {
  updateTarget_ = Target(args_.onUpdateTarget);
  completeTarget_ = Target(args_.onCompleteTarget);
  // The handles made above take over; clearing the raw pointers keeps args_ from holding one to a
  // destroyed component.
  args_.onUpdateTarget = nullptr;
  args_.onCompleteTarget = nullptr;
}

// The set flag tells "no component given" from "given but destroyed since": CallMethod sends to
// the tweened object in the first case and drops the call in the second.
TweenInstance::MethodTarget TweenInstance::Target(Component* c) {
  MethodTarget t;
  if (c) {
    t.component.Reset(c);
    t.set = true;
  }
  return t;
}

void TweenInstance::SetValueSink(float from, std::function<void(float)> sink) {
  from_ = Vector4(from, 0.0f, 0.0f, 0.0f);
  sink_ = std::move(sink);
}

void TweenInstance::SetColorBinding(ColorBinding binding) {
  color_ = std::move(binding);
  if (color_.owner) SetOwner(*color_.owner);
  color_.owner = nullptr;
}

void TweenInstance::SetOwner(Component& owner) {
  owner_.Reset(&owner);
  hasOwner_ = true;
}

bool TweenInstance::TargetAlive() const { return object_ && (!hasOwner_ || owner_); }

// Compares the motion only; object, name, callbacks and time scale choice do not count.
bool TweenInstance::SameRequest(const TweenInstance& o) const {
  return kind_ == o.kind_ && method_ == o.method_ && target_ == o.target_ && args_.time == o.args_.time &&
         args_.delay == o.args_.delay && args_.easeType == o.args_.easeType && args_.loopType == o.args_.loopType &&
         args_.isLocal == o.args_.isLocal;
}

// Alpha and Color form one group because both write the same colour. The methods must match as
// well, so a To and a From on one object do not conflict.
bool TweenInstance::Conflicts(const TweenInstance& o) const {
  if (kind_ == TweenKind::Value || o.kind_ == TweenKind::Value || method_ != o.method_) return false;
  auto group = [](TweenKind k) { return k == TweenKind::Alpha ? TweenKind::Color : k; };
  return group(kind_) == group(o.kind_) && object_ == o.object_;
}

bool TweenInstance::DelayOver() const { return clock_ + kTimeSlack >= args_.delay; }

Vector4 TweenInstance::Current() const {
  const Transform& t = object_->GetTransform();
  switch (kind_) {
    case TweenKind::Position: return Vector4(args_.isLocal ? t.LocalPosition() : t.Position(), 0.0f);
    case TweenKind::Scale: return Vector4(t.LocalScale(), 0.0f);
    case TweenKind::Rotation: return Vector4(args_.isLocal ? t.LocalEulerAngles() : t.EulerAngles(), 0.0f);
    case TweenKind::Value: return from_;
    case TweenKind::Color: return color_.get ? FromColor(color_.get()) : Vector4(1.0f);
    case TweenKind::Alpha: return Vector4(color_.get ? color_.get().a : 1.0f, 0.0f, 0.0f, 0.0f);
  }
  return from_;
}

void TweenInstance::Begin() {
  begun_ = true;
  // Time past the delay counts towards the pass: a clock of 0.52 with a delay of 0.5 starts it at
  // 0.02. The slack can let the clock in slightly early, hence the floor at zero.
  clock_ = std::max(0.0, clock_ - args_.delay);
  Vector4 now = Current();
  switch (method_) {
    case TweenMethod::To:
      from_ = now;
      to_ = target_;
      // From 350 to 10 degrees the difference is +20, so to_ becomes 370 and the turn does not run
      // back through 180.
      if (kind_ == TweenKind::Rotation) {
        // The short way round on each axis.
        for (int i = 0; i < 3; ++i) to_[i] = from_[i] + Mathf::DeltaAngle(from_[i], target_[i]);
      }
      break;
    case TweenMethod::From:
      from_ = target_;
      to_ = now;
      break;
    case TweenMethod::By:
      from_ = now;
      // Taken as it is, so a turn by 720 degrees really makes two rounds.
      to_ = now + target_;
      break;
  }
}

void TweenInstance::Run() {
  if (finished_) return;
  // This wait is the one between loop passes, set further down; Begin has already taken off the
  // first delay.
  if (waiting_) {
    if (clock_ + kTimeSlack < args_.delay) return;
    clock_ = std::max(0.0, clock_ - args_.delay);
    waiting_ = false;
  }
  const double time = args_.time;
  // A time of zero or less skips this and ends the pass at once, which also avoids dividing by
  // zero.
  if (time > 0.0 && clock_ + kTimeSlack < time) {
    Apply(clock_ / time);
    return;
  }
  // The pass is over.
  if (args_.loopType == LoopType::none) {
    // Set before the callbacks run, so a nested Run returns at once.
    finished_ = true;
    Apply(1.0);
    if (!stopped_) Complete();
    return;
  }
  // At most one pass ends per frame; the remainder carries into the next one.
  double carry = time > 0.0 ? std::fmod(std::max(0.0, clock_ - time), time) : 0.0;
  if (args_.loopType == LoopType::pingPong) reversed_ = !reversed_;
  // With 1 s passes and a clock of 2.3, the 1.3 left over shrinks to 0.3, and Complete still runs
  // once.
  clock_ = carry;
  waiting_ = args_.delay > 0.0f;
  // Before a delay the next pass is shown at its start: a loop jumps back to from_, while a
  // reversed pingPong stays at to_.
  Apply(waiting_ || time <= 0.0 ? 0.0 : carry / time);
  if (!stopped_) Complete();
}

void TweenInstance::Apply(double linear) {
  // Reversed before easing, so the way back retraces the same curve: 0.25 of a returning pass is
  // eased as 0.75.
  float p = static_cast<float>(reversed_ ? 1.0 - linear : linear);
  float e = Easing::Evaluate(args_.easeType, p);
  Vector4 v = from_ + (to_ - from_) * e;
  GameObject* o = object_.Get();
  if (!o) return;
  Transform& t = o->GetTransform();
  float reported = e;
  switch (kind_) {
    case TweenKind::Position:
      if (args_.isLocal) t.SetLocalPosition(Vector3(v));
      else t.SetPosition(Vector3(v));
      break;
    case TweenKind::Scale: t.SetLocalScale(Vector3(v)); break;
    case TweenKind::Rotation:
      if (args_.isLocal) t.SetLocalEulerAngles(Vector3(v));
      else t.SetEulerAngles(Vector3(v));
      break;
    case TweenKind::Value:
      reported = v.x;
      if (sink_) sink_(v.x);
      break;
    case TweenKind::Color:
      if (color_.set) color_.set(ToColor(v));
      break;
    case TweenKind::Alpha:
      if (color_.set && color_.get) {
        // Only alpha is ours; whatever else changed the colour meanwhile stays.
        Color c = color_.get();
        c.a = v.x;
        color_.set(c);
      }
      break;
  }
  if (args_.onUpdate) args_.onUpdate(reported);
  // onUpdate may just have stopped the tween, in which case the named method is not called.
  if (!args_.onUpdateMethod.empty() && !stopped_) CallMethod(updateTarget_, args_.onUpdateMethod, Value(reported));
}

void TweenInstance::Complete() {
  if (args_.onComplete) args_.onComplete();
  if (!args_.onCompleteMethod.empty() && !stopped_)
    CallMethod(completeTarget_, args_.onCompleteMethod, args_.onCompleteParams);
}

void TweenInstance::CallMethod(const MethodTarget& target, const std::string& method, const Value& arg) {
  if (!target.set) {
    if (GameObject* o = object_.Get()) o->SendMessage(method, arg, SendMessageOptions::DontRequireReceiver);
    return;
  }
  if (Component* c = target.component.Get()) c->CallMethod(method, arg);
}

}  // namespace engine

/*
 * Steps one state machine per controller layer and fires the events its states pass. Setters write
 * parameter values. Each Advance moves every layer's clock, collects events, and then either
 * continues a running cross-fade or starts the first transition whose conditions and exit time are
 * met. Collected events are sent only after that. Parameters and layers are stored by the
 * controller's own indices, so Rebind has to rebuild both whenever the controller changes.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animationsystem.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {
namespace {

using Type = AnimatorControllerParameterType;

// A state without a clip plays as one second.
double LengthOf(const AnimatorState& s) { return s.length > 0.0f ? s.length : 1.0; }

EventPass PassOf(const AnimatorState& s) { return s.loop ? EventPass::Loop : EventPass::Once; }

// Only negative infinity is the marker; an ordinary negative time is taken as a real start time.
bool KeepsTime(float t) { return std::isinf(t) && t < 0.0f; }

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Rebind();
}

// Rebuilds parameter values and layer states from the controller's defaults, which also drops
// running cross-fades and layer weights set by hand. Speed, IK goals and the other recorded
// switches are left alone. Without a controller both lists stay empty, and the index checks
// elsewhere rely on that.
void Animator::Rebind() {
  parameters_.clear();
  layers_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->Parameters()) {
    ParameterValue v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    // A trigger starts unset, even if its definition carries a true default.
    v.b = p.type == Type::Bool && p.defaultBool;
    parameters_.push_back(v);
  }
  for (int i = 0; i < controller_->LayerCount(); ++i) {
    const auto& layer = controller_->Layer(i);
    LayerRuntime l;
    l.state = layer.defaultState;
    // The base layer has full weight whatever default its definition gives.
    l.weight = i == 0 ? 1.0f : layer.defaultWeight;
    layers_.push_back(l);
  }
}

// ---------------------------------------------------------------- parameters

int Animator::Parameter(std::string_view name, Type type, bool orTrigger) const {
  // Returns an index valid for both the controller's definitions and parameters_, or -1 after a
  // warning. Without a controller every name counts as unknown.
  int p = controller_ ? controller_->FindParameter(name) : -1;
  if (p < 0) {
    Debug::LogWarning("Parameter '" + std::string(name) + "' does not exist.");
    return -1;
  }
  Type actual = controller_->Parameters()[static_cast<size_t>(p)].type;
  if (actual != type && !(orTrigger && actual == Type::Trigger)) {
    Debug::LogWarning("Parameter '" + std::string(name) + "' is of another type.");
    return -1;
  }
  return p;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int p = Parameter(name, Type::Bool, false); p >= 0) parameters_[static_cast<size_t>(p)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
  // Reading also accepts a trigger, since both kinds keep their value in the same flag; SetBool
  // does not.
  int p = Parameter(name, Type::Bool, true);
  return p >= 0 && parameters_[static_cast<size_t>(p)].b;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int p = Parameter(name, Type::Int, false); p >= 0) parameters_[static_cast<size_t>(p)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
  int p = Parameter(name, Type::Int, false);
  return p >= 0 ? parameters_[static_cast<size_t>(p)].i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int p = Parameter(name, Type::Float, false); p >= 0) parameters_[static_cast<size_t>(p)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
  int p = Parameter(name, Type::Float, false);
  return p >= 0 ? parameters_[static_cast<size_t>(p)].f : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
  if (int p = Parameter(name, Type::Trigger, false); p >= 0) parameters_[static_cast<size_t>(p)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int p = Parameter(name, Type::Trigger, false); p >= 0) parameters_[static_cast<size_t>(p)].b = false;
}

// ---------------------------------------------------------------- layers and states

bool Animator::ValidLayer(int layer) const {
  // LayerCount is 0 while there is no controller, so passing this check also means controller_ may
  // be dereferenced.
  if (layer >= 0 && layer < LayerCount()) return true;
  Debug::LogError("Invalid Layer Index '" + std::to_string(layer) + "'");
  return false;
}

const AnimatorState& Animator::StateOf(int layer, int state) const {
  return controller_->Layer(layer).states[static_cast<size_t>(state)];
}

bool Animator::Resolve(std::string_view state, int layer, const char* op, int& layerOut, int& stateOut) const {
  if (!controller_) {
    Debug::LogWarning("Animator is not playing an AnimatorController");
    return false;
  }
  if (layer != -1 && !ValidLayer(layer)) return false;
  // With -1 the layers are searched from the base upwards and the first match wins; otherwise the
  // loop runs once. The outputs are written only on success.
  for (int l = layer == -1 ? 0 : layer; l < (layer == -1 ? LayerCount() : layer + 1); ++l) {
    int s = controller_->FindState(l, state);
    if (s >= 0) {
      layerOut = l;
      stateOut = s;
      return true;
    }
  }
  Debug::LogWarning(std::string("Animator.") + op + ": state '" + std::string(state) + "' could not be found");
  return false;
}

std::string Animator::GetLayerName(int layer) const {
  return ValidLayer(layer) ? controller_->Layer(layer).name : std::string();
}

int Animator::GetLayerIndex(std::string_view name) const { return controller_ ? controller_->FindLayer(name) : -1; }

float Animator::GetLayerWeight(int layer) const {
  return ValidLayer(layer) ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (!ValidLayer(layer) || layer == 0) return;
  layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

void Animator::StartTransition(LayerRuntime& l, int target, double seconds, double offset) {
  // With no time to fade, the target becomes current at once and any running cross-fade is
  // dropped.
  if (seconds <= 0.0) {
    l.state = target;
    l.time = offset;
    l.fresh = true;
    l.next = -1;
    return;
  }
  // The old state stays current and keeps playing until the fade ends, when Promote moves the
  // next* fields over.
  l.next = target;
  l.nextTime = offset;
  l.nextFresh = true;
  l.fadeElapsed = 0.0;
  l.fadeDuration = seconds;
}

// An interrupted cross-fade leaves the state it was fading in as the current one.
void Animator::Promote(LayerRuntime& l) {
  if (l.next < 0) return;
  l.state = l.next;
  l.time = l.nextTime;
  // Carries the flag over too: if the incoming state has not been stepped yet, events at its entry
  // time are still due.
  l.fresh = l.nextFresh;
  l.next = -1;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int li = 0, si = 0;
  if (!Resolve(state, layer, "Play", li, si)) return;
  LayerRuntime& l = layers_[static_cast<size_t>(li)];
  // Time is kept only if the state is already the current one. A state that is merely being faded
  // in does not count and restarts at 0.
  bool keep = KeepsTime(normalizedTime) && l.state == si;
  l.time = keep ? l.time : (KeepsTime(normalizedTime) ? 0.0 : normalizedTime);
  // Restarted clocks fire events at their start time; a kept clock must not fire the ones it has
  // already passed.
  l.fresh = !keep;
  l.state = si;
  l.next = -1;
}

void Animator::CrossFade(std::string_view state, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
  int li = 0, si = 0;
  if (!Resolve(state, layer, "CrossFade", li, si)) return;
  LayerRuntime& l = layers_[static_cast<size_t>(li)];
  // Has to come before the length is read: the duration is measured against the state that was
  // fading in, which is now the current one.
  Promote(l);
  double from = l.state >= 0 ? LengthOf(StateOf(li, l.state)) : 0.0;
  double offset = KeepsTime(normalizedTimeOffset) ? 0.0 : normalizedTimeOffset;
  // A duration of 0.25 out of a 2 second state fades for 0.5 seconds. Without a current state the
  // length is 0, so the switch is immediate.
  StartTransition(l, si, normalizedTransitionDuration * from, offset);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
  int li = 0, si = 0;
  if (!Resolve(state, layer, "CrossFadeInFixedTime", li, si)) return;
  LayerRuntime& l = layers_[static_cast<size_t>(li)];
  Promote(l);
  // The offset is given in seconds but clocks are normalized, so it is divided by the target's
  // length: 0.5 seconds into a 2 second state is 0.25.
  StartTransition(l, si, fixedTransitionDuration, fixedTimeOffset / LengthOf(StateOf(li, si)));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!ValidLayer(layer)) return {};
  const LayerRuntime& l = layers_[static_cast<size_t>(layer)];
  // A layer with no current state reports a default-constructed info.
  if (l.state < 0) return {};
  const AnimatorState& s = StateOf(layer, l.state);
  AnimatorStateInfo info;
  info.name = s.name;
  info.layerName = controller_->Layer(layer).name;
  // Not wrapped: halfway through its third cycle a looping state reports 2.5.
  info.normalizedTime = static_cast<float>(l.time);
  // The state's duration at its own speed.
  info.length = static_cast<float>(s.speed != 0.0f ? LengthOf(s) / std::fabs(s.speed) : LengthOf(s));
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

bool Animator::IsInTransition(int layer) const {
  return ValidLayer(layer) && layers_[static_cast<size_t>(layer)].next >= 0;
}

// ---------------------------------------------------------------- stepping

bool Animator::Holds(const AnimatorStateTransition& t) const {
  // All conditions must hold, and an empty list does. Condition i tests the parameter whose index
  // is in t.parameters[i], so the two lists must run in parallel.
  const auto& defs = controller_->Parameters();
  for (size_t i = 0; i < t.settings.conditions.size(); ++i) {
    const AnimatorCondition& c = t.settings.conditions[i];
    const size_t p = static_cast<size_t>(t.parameters[i]);
    const ParameterValue& v = parameters_[p];
    const Type type = defs[p].type;
    // Every type is compared as a float; bools and triggers count as 1 or 0, so If and IfNot also
    // work on numbers, testing for non-zero and zero.
    float number = type == Type::Float ? v.f : type == Type::Int ? static_cast<float>(v.i) : (v.b ? 1.0f : 0.0f);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = number != 0.0f; break;
      case AnimatorConditionMode::IfNot: ok = number == 0.0f; break;
      case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
      case AnimatorConditionMode::Less: ok = number < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = number == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = number != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::Ready(const AnimatorStateTransition& t, const AnimatorState& from, double before, double now) const {
  const AnimatorTransition& s = t.settings;
  // With neither an exit time nor a condition there is nothing to trigger the transition, so it
  // never starts by itself.
  if (!s.hasExitTime && s.conditions.empty()) return false;
  if (!Holds(t)) return false;
  if (!s.hasExitTime) return true;
  const double e = s.exitTime;
  // A looping state gets one chance per cycle, in the step that crosses the exit time. With 0.75,
  // going from 1.7 to 1.8 lifts the floor from 0 to 1 and passes; going from 1.8 to 1.9 does not,
  // so a condition met late waits for the next cycle. The first test keeps negative times from
  // counting as a crossing.
  if (from.loop && e < 1.0) return now >= e && std::floor(now - e) > std::floor(before - e);
  // Here the exit time is a threshold: once reached, the transition stays ready and can start as
  // soon as its conditions hold.
  return now >= e;
}

// Clears the triggers the chosen transition tested. Holds only reads them, so a trigger survives
// steps in which no transition using it starts, and bools and numbers are never reset.
void Animator::Consume(const AnimatorStateTransition& t) {
  const auto& defs = controller_->Parameters();
  for (int p : t.parameters)
    if (defs[static_cast<size_t>(p)].type == Type::Trigger) parameters_[static_cast<size_t>(p)].b = false;
}

void Animator::AdvanceLayer(int index, double dt, std::vector<AnimationEvent>& fired) {
  LayerRuntime& l = layers_[static_cast<size_t>(index)];
  if (l.state < 0) return;
  const AnimatorControllerLayer& layer = controller_->Layer(index);
  const AnimatorState& current = layer.states[static_cast<size_t>(l.state)];
  const double before = l.time;
  // Turns seconds into normalized time: 0.1 seconds at speed 2 in a 4 second state adds 0.05.
  l.time += dt * current.speed / LengthOf(current);
  AnimationEvents::Collect(current.events, before, l.time, PassOf(current), l.fresh, fired);
  l.fresh = false;

  if (l.next >= 0) {
    // Both states play during a cross-fade; no other transition starts until it ends.
    const AnimatorState& next = layer.states[static_cast<size_t>(l.next)];
    const double nextBefore = l.nextTime;
    l.nextTime += dt * next.speed / LengthOf(next);
    AnimationEvents::Collect(next.events, nextBefore, l.nextTime, PassOf(next), l.nextFresh, fired);
    l.nextFresh = false;
    // Counts the size of the step, so a fade also finishes when the animator runs backwards.
    l.fadeElapsed += std::fabs(dt);
    // The small tolerance stops rounding in the summed steps from stretching the fade by another
    // frame.
    if (l.fadeElapsed + 1e-6 >= l.fadeDuration) Promote(l);
    return;
  }

  // Order in the list is priority: the first ready transition wins and the rest are not tested. A
  // negative `from` matches any state, and only there is a transition to the current state held
  // back by its setting.
  for (const AnimatorStateTransition& t : layer.transitions) {
    if (t.from >= 0 && t.from != l.state) continue;
    if (t.from < 0 && !t.settings.canTransitionToSelf && t.to == l.state) continue;
    if (!Ready(t, current, before, l.time)) continue;
    Consume(t);
    const AnimatorTransition& s = t.settings;
    // A duration that is not fixed is a fraction of the current state's length. The target's clock
    // first moves in the next step.
    StartTransition(l, t.to, s.hasFixedDuration ? s.duration : s.duration * LengthOf(current), s.offset);
    return;
  }
}

void Animator::Advance(float dt) {
  if (!controller_) return;
  // Events run after every layer has moved, so a handler that plays or swaps states
  // never finds a layer half stepped.
  std::vector<AnimationEvent> fired;
  const double step = static_cast<double>(dt) * speed_;
  for (int i = 0; i < LayerCount(); ++i) AdvanceLayer(i, step, fired);
  // Sent through a handle because a handler may destroy the object; Send looks it up again before
  // each event.
  if (!fired.empty()) AnimationEvents::Send(Handle<GameObject>(&GetGameObject()), fired);
}

// ---------------------------------------------------------------- lifecycle

void Animator::OnEnable() {
  // The flag starts false, so what was set up before the first enable is kept; only a disable can
  // ask for a reset.
  if (resetOnEnable_) Rebind();
  resetOnEnable_ = false;
  Engine::Current().Service<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
  resetOnEnable_ = !keepStateOnDisable_;
  // Looked up without assuming the service exists, unlike in OnEnable.
  if (auto* s = Engine::Current().FindService<AnimationSystem>()) s->Remove(*this);
}

// ---------------------------------------------------------------- recorded switches

Animator::IKGoal* Animator::Goal(AvatarIKGoal goal) {
  // The cast turns a negative value into a huge one, so one comparison covers both ends. For a
  // goal out of range the setters do nothing and the getters return zero or identity.
  auto i = static_cast<size_t>(goal);
  return i < ik_.size() ? &ik_[i] : nullptr;
}
const Animator::IKGoal* Animator::Goal(AvatarIKGoal goal) const {
  auto i = static_cast<size_t>(goal);
  return i < ik_.size() ? &ik_[i] : nullptr;
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
  if (IKGoal* g = Goal(goal)) g->position = position;
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
  const IKGoal* g = Goal(goal);
  return g ? g->position : Vector3(0.0f);
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
  if (IKGoal* g = Goal(goal)) g->rotation = rotation;
}
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
  const IKGoal* g = Goal(goal);
  return g ? g->rotation : Quat::Identity();
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  if (IKGoal* g = Goal(goal)) g->positionWeight = Mathf::Clamp01(weight);
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
  const IKGoal* g = Goal(goal);
  return g ? g->positionWeight : 0.0f;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  if (IKGoal* g = Goal(goal)) g->rotationWeight = Mathf::Clamp01(weight);
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
  const IKGoal* g = Goal(goal);
  return g ? g->rotationWeight : 0.0f;
}

}  // namespace engine

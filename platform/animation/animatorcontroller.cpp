/*
 * Builds layered state-machine data and looks it up by name. Authoring calls turn names into
 * indices at once: parameters through a hash map, states by scanning their layer. Transitions then
 * carry those indices, so parameters, layers and states have to be added before whatever refers to
 * them. Parameters, layers and states are only ever appended, which keeps stored indices valid.
 * The OrError helpers log a failed lookup, while the Find methods just return -1.
 */
#include "platform/animation/animatorcontroller.h"

#include <algorithm>

#include "platform/core/log.h"

namespace engine {

// Gives the default layer argument of 0 something to refer to; its default state stays -1 until a
// first state is added.
AnimatorController::AnimatorController() { layers_.push_back({"Base Layer", 1.0f, -1, {}, {}}); }

void AnimatorController::AddParameter(AnimatorControllerParameter parameter) {
  // The first definition wins: a duplicate keeps the earlier type and default value.
  if (parameterIndex_.count(parameter.name)) {
    Debug::LogError("AnimatorController: parameter '" + parameter.name + "' already exists");
    return;
  }
  // Name and index are both taken before the push, which moves the name away and raises size() by
  // one. The third parameter gets index 2, its position in parameters_.
  parameterIndex_[parameter.name] = static_cast<int>(parameters_.size());
  parameters_.push_back(std::move(parameter));
}

void AnimatorController::AddFloat(std::string name, float value) {
  AddParameter({std::move(name), AnimatorControllerParameterType::Float, value, 0, false});
}
void AnimatorController::AddInteger(std::string name, int value) {
  AddParameter({std::move(name), AnimatorControllerParameterType::Int, 0.0f, value, false});
}
void AnimatorController::AddBool(std::string name, bool value) {
  AddParameter({std::move(name), AnimatorControllerParameterType::Bool, 0.0f, 0, value});
}
void AnimatorController::AddTrigger(std::string name) {
  AddParameter({std::move(name), AnimatorControllerParameterType::Trigger, 0.0f, 0, false});
}

int AnimatorController::AddLayer(std::string name, float defaultWeight) {
  // A weight of 1.5 is stored as 1. Layer names are not checked for duplicates; FindLayer returns
  // the first match.
  layers_.push_back({std::move(name), std::clamp(defaultWeight, 0.0f, 1.0f), -1, {}, {}});
  return LayerCount() - 1;
}

// The pointer goes into layers_, so it must not be kept across AddLayer, which may reallocate the
// vector.
AnimatorControllerLayer* AnimatorController::LayerOrError(int layer) {
  if (layer >= 0 && layer < LayerCount()) return &layers_[static_cast<size_t>(layer)];
  Debug::LogError("AnimatorController: there is no layer " + std::to_string(layer));
  return nullptr;
}

int AnimatorController::StateOrError(const AnimatorControllerLayer& layer, std::string_view name) const {
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return static_cast<int>(i);
  Debug::LogError("AnimatorController: layer '" + layer.name + "' has no state '" + std::string(name) + "'");
  return -1;
}

// Fills `out` in condition order, so entry i belongs to condition i. On failure it may already
// hold some indices, and callers drop it. No conditions at all succeeds with an empty list.
bool AnimatorController::ResolveConditions(const AnimatorTransition& transition, std::vector<int>& out) const {
  for (const auto& c : transition.conditions) {
    int p = FindParameter(c.parameter);
    if (p < 0) {
      Debug::LogError("AnimatorController: a transition tests the unknown parameter '" + c.parameter + "'");
      return false;
    }
    out.push_back(p);
  }
  return true;
}

bool AnimatorController::AddState(std::string name, float length, float speed, bool loop, int layer) {
  AnimatorControllerLayer* l = LayerOrError(layer);
  if (!l) return false;
  for (const auto& s : l->states) {
    if (s.name == name) {
      Debug::LogError("AnimatorController: layer '" + l->name + "' already has a state '" + name + "'");
      return false;
    }
  }
  l->states.push_back({std::move(name), length, speed, loop, {}});
  // Only a layer without a default gets here with -1, so a later choice by SetDefaultState is not
  // overwritten by further states.
  if (l->defaultState < 0) l->defaultState = 0;
  return true;
}

bool AnimatorController::SetDefaultState(std::string_view state, int layer) {
  AnimatorControllerLayer* l = LayerOrError(layer);
  if (!l) return false;
  int s = StateOrError(*l, state);
  if (s < 0) return false;
  l->defaultState = s;
  return true;
}

bool AnimatorController::AddTransition(std::string_view from, std::string_view to, AnimatorTransition transition,
                                       int layer) {
  AnimatorControllerLayer* l = LayerOrError(layer);
  if (!l) return false;
  // Both names are looked up before either result is tested, so a call with two unknown states
  // logs both. Conditions are resolved only once both states exist.
  int f = StateOrError(*l, from);
  int t = StateOrError(*l, to);
  std::vector<int> parameters;
  if (f < 0 || t < 0 || !ResolveConditions(transition, parameters)) return false;
  l->transitions.push_back({f, t, std::move(transition), std::move(parameters)});
  return true;
}

bool AnimatorController::AddAnyStateTransition(std::string_view to, AnimatorTransition transition, int layer) {
  AnimatorControllerLayer* l = LayerOrError(layer);
  if (!l) return false;
  int t = StateOrError(*l, to);
  std::vector<int> parameters;
  if (t < 0 || !ResolveConditions(transition, parameters)) return false;
  // Any-state transitions are checked before the current state's own.
  auto firstOwn = std::find_if(l->transitions.begin(), l->transitions.end(),
                               [](const AnimatorStateTransition& x) { return x.from >= 0; });
  // Inserting before the first own transition keeps any-state ones in the order added: A1, A2,
  // own1 becomes A1, A2, A3, own1. With no own transitions this appends.
  l->transitions.insert(firstOwn, {-1, t, std::move(transition), std::move(parameters)});
  return true;
}

bool AnimatorController::AddEvent(std::string_view state, float normalizedTime, std::string function,
                                  Value parameter, int layer) {
  AnimatorControllerLayer* l = LayerOrError(layer);
  if (!l) return false;
  int s = StateOrError(*l, state);
  if (s < 0) return false;
  auto& events = l->states[static_cast<size_t>(s)].events;
  // Keeps events sorted by time, with equal times in the order added: a new 0.5 among 0.2, 0.5,
  // 0.8 lands just before 0.8.
  auto at = std::upper_bound(events.begin(), events.end(), normalizedTime,
                             [](float t, const AnimationEvent& e) { return t < e.normalizedTime; });
  events.insert(at, {normalizedTime, std::move(function), std::move(parameter)});
  return true;
}

int AnimatorController::FindParameter(std::string_view name) const {
  auto it = parameterIndex_.find(name);
  return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindLayer(std::string_view name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
  // The range is tested here and not through LayerOrError, so probing for a layer or state logs
  // nothing.
  if (layer < 0 || layer >= LayerCount()) return -1;
  const auto& states = layers_[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine

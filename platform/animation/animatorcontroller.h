#pragma once
// A state machine authored in code and shared by the animators that play it:
//   auto c = std::make_shared<AnimatorController>();
//   c->AddTrigger("Jump");
//   c->AddState("Idle", 1.0f, 1.0f, true);
//   c->AddState("Jump", 0.8f);
//   c->AddTransition("Idle", "Jump", {.conditions = {AnimatorCondition::If("Jump")}, .duration = 0.1f});
//   c->AddTransition("Jump", "Idle", {.hasExitTime = true, .exitTime = 1.0f});
// Layer 0 ("Base Layer") exists from the start; the first state of a layer is its default.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/animationevent.h"
#include "platform/core/value.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter{};
  float threshold = 0.0f;

  static AnimatorCondition If(std::string p) { return {AnimatorConditionMode::If, std::move(p), 0.0f}; }
  static AnimatorCondition IfNot(std::string p) { return {AnimatorConditionMode::IfNot, std::move(p), 0.0f}; }
  static AnimatorCondition Greater(std::string p, float v) { return {AnimatorConditionMode::Greater, std::move(p), v}; }
  static AnimatorCondition Less(std::string p, float v) { return {AnimatorConditionMode::Less, std::move(p), v}; }
  static AnimatorCondition Equals(std::string p, float v) { return {AnimatorConditionMode::Equals, std::move(p), v}; }
  static AnimatorCondition NotEqual(std::string p, float v) { return {AnimatorConditionMode::NotEqual, std::move(p), v}; }
};

// How one state hands over to another. A transition fires when all its conditions hold
// and, with an exit time, once the source's normalized time reaches it: on a looping
// source with an exit time below 1, at that point of each cycle; otherwise from then on.
// A transition with neither conditions nor exit time never fires.
struct AnimatorTransition {
  std::vector<AnimatorCondition> conditions{};
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;           // cross-fade; seconds, or source lengths without fixed duration
  bool hasFixedDuration = true;
  float offset = 0.0f;             // normalized start time in the destination
  bool canTransitionToSelf = true; // any-state transitions only
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;             // seconds of the clip; none (0 or less) plays as one second
  float speed = 1.0f;
  bool loop = false;
  std::vector<AnimationEvent> events{};  // by normalized time
};

struct AnimatorStateTransition {
  int from = -1;                   // -1: any state
  int to = -1;
  AnimatorTransition settings;
  std::vector<int> parameters{};   // index of each condition's parameter
};

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1.0f;
  int defaultState = -1;
  std::vector<AnimatorState> states{};
  std::vector<AnimatorStateTransition> transitions{};  // any-state ones first, then in the order added
};

class AnimatorController {
 public:
  AnimatorController();

  // Authoring. Unknown names log an error and change nothing.
  void AddParameter(AnimatorControllerParameter parameter);
  void AddFloat(std::string name, float value = 0.0f);
  void AddInteger(std::string name, int value = 0);
  void AddBool(std::string name, bool value = false);
  void AddTrigger(std::string name);
  int AddLayer(std::string name, float defaultWeight);
  bool AddState(std::string name, float length, float speed = 1.0f, bool loop = false, int layer = 0);
  bool SetDefaultState(std::string_view state, int layer = 0);
  bool AddTransition(std::string_view from, std::string_view to, AnimatorTransition transition, int layer = 0);
  bool AddAnyStateTransition(std::string_view to, AnimatorTransition transition, int layer = 0);
  bool AddEvent(std::string_view state, float normalizedTime, std::string function, Value parameter = {},
                int layer = 0);

  // Reading.
  const std::vector<AnimatorControllerParameter>& Parameters() const { return parameters_; }
  int FindParameter(std::string_view name) const;  // -1 if unknown
  int LayerCount() const { return static_cast<int>(layers_.size()); }
  const AnimatorControllerLayer& Layer(int index) const { return layers_[static_cast<size_t>(index)]; }
  int FindLayer(std::string_view name) const;      // -1 if unknown
  int FindState(int layer, std::string_view name) const;  // -1 if unknown or no such layer

 private:
  AnimatorControllerLayer* LayerOrError(int layer);
  int StateOrError(const AnimatorControllerLayer& layer, std::string_view name) const;
  // The parameter index of each condition; false (and an error) if one is unknown.
  bool ResolveConditions(const AnimatorTransition& transition, std::vector<int>& out) const;

  std::vector<AnimatorControllerParameter> parameters_;
  // Looked up by a view of the name, with no string made per call: scripts set
  // parameters by name every frame.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> parameterIndex_;
  std::vector<AnimatorControllerLayer> layers_;
};

}  // namespace engine

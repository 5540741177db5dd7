#pragma once
// Plays an AnimatorController: parameters, one state machine per layer, cross-fades and
// normalized time. Headless: nothing is posed; what is playing and when is what counts.
// The animation service advances it after Update by the scaled frame time times Speed.
// Deactivating the object resets it to its default states and parameter values unless
// it is told to keep them.
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animationevent.h"
#include "platform/animation/animatorcontroller.h"
#include "platform/animation/animatorstateinfo.h"
#include "platform/core/component.h"
#include "platform/core/mathf.h"

namespace engine {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

class Animator : public Component {
 public:
  // Play and CrossFade with this time keep the current time if the state is already playing.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller_.get(); }

  // Unknown names, or a parameter of another type, log a warning and change nothing.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // Stays set until a transition that tests it fires.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // Layer -1: the first layer that has the state.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
  // The duration is in lengths of the state playing now.
  void CrossFade(std::string_view state, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = kKeepTime);
  void CrossFadeInFixedTime(std::string_view state, float fixedTransitionDuration, int layer = -1,
                            float fixedTimeOffset = 0.0f);
  // During a transition: the state it leaves.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  int LayerCount() const { return static_cast<int>(layers_.size()); }
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);  // the base layer stays at 1

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  // Default states from the start, parameters at their default values.
  void Rebind();
  bool KeepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
  void SetKeepAnimatorStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

  // Recorded switches: game code sets them, tests and other systems read them.
  bool ApplyRootMotion() const { return applyRootMotion_; }
  void SetApplyRootMotion(bool on) { applyRootMotion_ = on; }
  AnimatorCullingMode CullingMode() const { return cullingMode_; }
  void SetCullingMode(AnimatorCullingMode mode) { cullingMode_ = mode; }
  bool Ragdoll() const { return ragdoll_; }
  void SetRagdoll(bool on) { ragdoll_ = on; }
  void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
  Vector3 GetIKPosition(AvatarIKGoal goal) const;
  void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
  Quaternion GetIKRotation(AvatarIKGoal goal) const;
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  float GetIKPositionWeight(AvatarIKGoal goal) const;
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  float GetIKRotationWeight(AvatarIKGoal goal) const;

  // The animation service's step; dt is scaled game time.
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct LayerRuntime {
    int state = -1;
    double time = 0.0;         // normalized, not wrapped
    bool fresh = true;         // events at the entry time still to fire
    int next = -1;             // state faded in, -1 when not in transition
    double nextTime = 0.0;
    bool nextFresh = true;
    double fadeElapsed = 0.0;  // seconds
    double fadeDuration = 0.0;
    float weight = 1.0f;
  };
  struct ParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct IKGoal {
    Vector3 position{0.0f};
    Quaternion rotation{1, 0, 0, 0};
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
  };

  int Parameter(std::string_view name, AnimatorControllerParameterType type, bool orTrigger) const;
  bool ValidLayer(int layer) const;
  bool Resolve(std::string_view state, int layer, const char* op, int& layerOut, int& stateOut) const;
  bool Holds(const AnimatorStateTransition& t) const;
  bool Ready(const AnimatorStateTransition& t, const AnimatorState& from, double before, double now) const;
  void Consume(const AnimatorStateTransition& t);
  void AdvanceLayer(int index, double dt, std::vector<AnimationEvent>& fired);
  const AnimatorState& StateOf(int layer, int state) const;
  static void StartTransition(LayerRuntime& l, int target, double seconds, double offset);
  static void Promote(LayerRuntime& l);
  IKGoal* Goal(AvatarIKGoal goal);
  const IKGoal* Goal(AvatarIKGoal goal) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<ParameterValue> parameters_;
  std::vector<LayerRuntime> layers_;
  std::array<IKGoal, 4> ik_{};
  float speed_ = 1.0f;
  bool applyRootMotion_ = false;
  bool ragdoll_ = false;
  bool keepStateOnDisable_ = false;
  bool resetOnEnable_ = false;
  AnimatorCullingMode cullingMode_ = AnimatorCullingMode::AlwaysAnimate;
};

}  // namespace engine

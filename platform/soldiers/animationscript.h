#pragma once
// Drives a soldier's body animator from what the soldier does: its walking speed,
// whether it fights, crouches, fires or reloads. Two extra animators (a drone's or a
// robot's guns) fire with it. Parameters the body's controller lacks are left alone.
#include <string_view>

#include "platform/animation/animator.h"
#include "platform/core/core.h"

namespace soldiers {

class AnimationScript : public engine::Behaviour {
 public:
  engine::Handle<engine::Animator> bodyAnimator;
  engine::Handle<engine::Animator> Botfireanimator1;
  engine::Handle<engine::Animator> Botfireanimator2;

  static void RegisterMethods(engine::MethodTable& t) { t.Add("GetPlydata", &AnimationScript::GetPlydata); }

  void Start() override;
  void Update() override;

  void Fire();
  void Reload();
  void SetCrouch(bool crouch);
  // Names the body object after its soldier.
  void GetPlydata();

  // A parameter write that skips a controller without the parameter.
  static void SetFloatIfAny(engine::Animator* animator, std::string_view name, float value);
  static void SetBoolIfAny(engine::Animator* animator, std::string_view name, bool value);
  static void SetTriggerIfAny(engine::Animator* animator, std::string_view name);
};

}  // namespace soldiers

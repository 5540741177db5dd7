/*
 * Writes what a soldier is doing into its animators' parameters. Update refreshes speed and
 * engagement each frame, while Fire, Reload and SetCrouch write when they are called. All these
 * writes go through the IfAny helpers, which do nothing for a missing animator, controller or
 * parameter, so bodies with different controllers can share this script.
 */
#include "platform/soldiers/animationscript.h"

#include "platform/soldiers/basescript.h"
#include "platform/soldiers/navigationinterface.h"

using namespace engine;

namespace soldiers {

namespace {

bool Has(const Animator* animator, std::string_view name) {
  return animator && animator->Controller() && animator->Controller()->FindParameter(name) >= 0;
}

}  // namespace

void AnimationScript::SetFloatIfAny(Animator* animator, std::string_view name, float value) {
  if (Has(animator, name)) animator->SetFloat(name, value);
}

void AnimationScript::SetBoolIfAny(Animator* animator, std::string_view name, bool value) {
  if (Has(animator, name)) animator->SetBool(name, value);
}

void AnimationScript::SetTriggerIfAny(Animator* animator, std::string_view name) {
  if (Has(animator, name)) animator->SetTrigger(name);
}

// The text has to match the name registered in RegisterMethods.
void AnimationScript::Start() { Invoke("GetPlydata", 1.0f); }

void AnimationScript::Update() {
  Animator* body = bodyAnimator.Get();
  // While the body is inactive, Speed and Engage are not refreshed.
  if (!body || !body->IsActiveAndEnabled()) return;
  const NavigationInterface* navigation = GetComponent<NavigationInterface>();
  const float speed = navigation ? Vec3::Magnitude(navigation->Velocity()) : 0.0f;
  SetFloatIfAny(body, "Speed", speed);
  const BaseScript* base = GetComponent<BaseScript>();
  SetBoolIfAny(body, "Engage", base && base->IsEngaging());
}

void AnimationScript::Fire() {
  SetTriggerIfAny(bodyAnimator.Get(), "Fire");
  // The two gun animators are optional: the helper skips a null one.
  SetTriggerIfAny(Botfireanimator1.Get(), "Fire");
  SetTriggerIfAny(Botfireanimator2.Get(), "Fire");
}

void AnimationScript::Reload() { SetTriggerIfAny(bodyAnimator.Get(), "Reload"); }

void AnimationScript::SetCrouch(bool crouch) { SetBoolIfAny(bodyAnimator.Get(), "Crouch", crouch); }

void AnimationScript::GetPlydata() {
  // A soldier named "Guard" gets a body named "Guard_AnimObj".
  if (Animator* body = bodyAnimator.Get()) body->GetGameObject().SetName(GetGameObject().Name() + "_AnimObj");
}

}  // namespace soldiers

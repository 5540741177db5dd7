/*
 * Update drains BloodAmount, and RenderImage eases the drawn blend toward it, keeping the last
 * blend in prevBloodAmount for the next frame.
 */
#include "combat/rig/bleedbehavior.h"

#include <cmath>

using namespace engine;

namespace rig {

void BleedBehavior::Awake() {
  material = std::make_shared<Material>(Shader);
  material->SetTexture("_BlendTex", Image);
  material->SetTexture("_BumpMap", Normals);
}

void BleedBehavior::Update() {
  if (!autoFadeOut || BloodAmount <= 0.0f) return;
  const float dt = Time::DeltaTime();
  BloodAmount -= autoFadeOutAbsReduc * dt;
  // The power makes this loss independent of frame rate: at 0.5, this step alone leaves half after
  // one second.
  BloodAmount *= std::pow(1.0f - autoFadeOutRelReduc, dt);
  if (BloodAmount < 0.0f) BloodAmount = 0.0f;
}

void BleedBehavior::RenderImage() {
  if (!material) return;
  float a = Mathf::Clamp01(BloodAmount);
  // Squeezes 0..1 into minBloodAmount..1: with a minimum of 0.2, 0.5 becomes 0.6.
  a = minBloodAmount + a * (1.0f - minBloodAmount);
  const float target = Mathf::Clamp01(minAlpha + a * (maxAlpha - minAlpha));
  const float blend = Mathf::Lerp(prevBloodAmount, target, Mathf::Clamp01(updateSpeed * Time::DeltaTime()));
  material->SetTexture("_BlendTex", Image);
  material->SetTexture("_BumpMap", Normals);
  material->SetFloat("_BlendAmount", blend);
  material->SetFloat("_EdgeSharpness", EdgeSharpness);
  material->SetFloat("_Distortion", distortion);
  prevBloodAmount = blend;
}

}  // namespace rig

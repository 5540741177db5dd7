#pragma once
// The screen-blood effect on a camera: the blood amount fades by itself, and each
// rendered image blends toward it through the effect's material.
#include <memory>
#include <string>

#include "platform/core/core.h"
#include "platform/render/material.h"

namespace rig {

class BleedBehavior : public engine::Behaviour {
 public:
  static inline float BloodAmount = 0.0f;
  static inline float minBloodAmount = 0.0f;

  float TestingBloodAmount = 0.5f, EdgeSharpness = 1.0f, minAlpha = 0.0f, maxAlpha = 1.0f, distortion = 0.2f;
  bool autoFadeOut = true;
  float autoFadeOutAbsReduc = 0.05f, autoFadeOutRelReduc = 0.5f, updateSpeed = 20.0f, prevBloodAmount = 0.0f;
  std::string Image, Normals, Shader;
  std::shared_ptr<engine::Material> material;

  void Awake() override;
  void Update() override;
  // The image effect's pass over one rendered image (headless: once per frame, after updates).
  void LateUpdate() override { RenderImage(); }
  void RenderImage();
};

}  // namespace rig

#pragma once
// A decal that fades out over 10 s and is then removed.
#include "platform/core/core.h"
#include "platform/render/material.h"

class FadeAway : public engine::Behaviour {
 public:
  static constexpr float kLifetime = 10.0f;

  engine::Material* mat = nullptr;  // its renderer's own material

  void Start() override;
  void Update() override;
};

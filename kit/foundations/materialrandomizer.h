#pragma once
// Gives its object a random look when it wakes and on demand: mirrored along x half of
// the time, and one of its listed materials.
#include <memory>
#include <vector>

#include "platform/core/core.h"
#include "platform/render/material.h"

namespace QVX::Generic {

class MaterialRandomizer : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::Material>> materialList;

  void Awake() override { RandomizeMaterial(); }
  void RandomizeMaterial();
};

}  // namespace QVX::Generic

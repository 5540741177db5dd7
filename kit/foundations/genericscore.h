#pragma once
// A 3D number: the whole part on its own mesh and, with a "Decimals" child, the first
// two decimal digits there (3.25 shows 3 and 25, 7.5 shows 7 and 50, 12 shows 12 and 00).
#include <string>

#include "platform/core/core.h"

namespace engine {
class TextMesh;
}

namespace QVX::Generic {

class GenericScore : public engine::Behaviour {
 public:
  static constexpr const char* DECIMAL_CHILD_NAME = "Decimals";

  std::string prefix;
  float valor = 0.0f;
  bool manual = false;  // shown only by its parent
  engine::Handle<engine::TextMesh> textMesh;
  bool takeTextMeshColor = false;
  bool debug = false;
  engine::Handle<GenericScore> childScore;

  void Start() override;
  void Update() override;
};

}  // namespace QVX::Generic

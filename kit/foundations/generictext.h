#pragma once
// A 3D text mesh showing prefix + text + suffix (or one '*' per letter for secrets) in
// its colour.
#include <string>

#include "platform/core/core.h"

namespace engine {
class TextMesh;
}

namespace QVX::Generic {

class GenericText : public engine::Behaviour {
 public:
  static constexpr const char* PLACEHOLDER = "sdfsdfsdfsdfsdfdfsdfsdfsdfdsfdsfsdfsdfsdfsdf";

  std::string baseText, prefix, sufix;
  bool passwordLike = false;
  bool takeTextMeshColor = true;
  int index = -1;
  bool debug = false;
  engine::Handle<engine::TextMesh> textMesh;
  engine::Color color{0.0f, 0.0f, 1.0f, 1.0f};

  void Start() override;
  void Update() override;
  void ChangeColor(const engine::Color& c) { color = c; }
  engine::Color GetColor() const { return color; }
};

}  // namespace QVX::Generic

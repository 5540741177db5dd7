#pragma once
// Hides every renderer under its object for two seconds on demand (again within the
// two seconds restarts them).
#include <vector>

#include "platform/core/core.h"

namespace engine {
class Renderer;
}

namespace QVX::Generic {

class GenericRendererBase : public engine::Behaviour {
 public:
  static constexpr float HIDE_TIME = 2.0f;

  bool renderersHaveToBeEnabled = true;
  float timeToEnableRenderers = 0.0f;
  std::vector<engine::Handle<engine::Renderer>> rendererList;

  void Start() override;
  void Update() override;
  void HideRenderers();

 private:
  void SetAll(bool on);
};

}  // namespace QVX::Generic

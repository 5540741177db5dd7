#pragma once
// The screen's size and density for one engine; read through Screen.
#include "platform/core/service.h"

namespace engine {

class Engine;

class ScreenService : public EngineService {
 public:
  explicit ScreenService(Engine& /*engine*/) {}
  int width = 1280;
  int height = 720;
  float dpi = 96.0f;
};

}  // namespace engine

#pragma once
// Switches the current camera's image effects the way the scene configuration says,
// once, and keeps the "Blur" effect on exactly while the game is paused.
#include <string_view>

#include "platform/core/core.h"

namespace QVX::Generic {

class PostProcessHandler : public engine::Behaviour {
 public:
  static engine::Handle<PostProcessHandler> Singleton;

  bool loadConfiguredFilters = true;

  void Start() override { Singleton.Reset(this); }
  void Update() override;

  // An effect missing on the camera is skipped.
  static void EnableFilterByName(bool enableYes, std::string_view filterName);
};

}  // namespace QVX::Generic

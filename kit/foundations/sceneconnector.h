#pragma once
// The kit build's boot object; readers only ask whether one is running, since a
// playable scene also runs on its own.
#include "platform/core/core.h"

namespace QVX::Generic {

class SceneConnector : public engine::Behaviour {
 public:
  static engine::Handle<SceneConnector> Singleton;
  int actualLevel = 1;

  void Start() override { Singleton.Reset(this); }
};

}  // namespace QVX::Generic

#pragma once
// The registry of a level's streamed pieces; a level that streams has exactly one.
#include <vector>

#include "platform/core/core.h"

namespace QVX::Sandlot {

class SubScene;

class SubSceneHandler : public engine::Behaviour {
 public:
  static engine::Handle<SubSceneHandler> Singleton;

  std::vector<engine::Handle<SubScene>> subSceneList;  // for level code; the kit reads none

  void Awake() override;
};

}  // namespace QVX::Sandlot

#pragma once
// Where the enemies are drawn to: the last working decoy in range.
#include "platform/core/core.h"

namespace QVX::Armory {

class DecoyHandler : public engine::Behaviour {
 public:
  static engine::Handle<DecoyHandler> Singleton;

  bool allowDecoyThrowing = false;

  // The position of the last decoy in the list that is enabled, working and closer
  // than its influence to `position`; the kit's far position when none is.
  static engine::Vector3 GetNearDecoyPosition(const engine::Vector3& position);

  void Awake() override { Singleton.Reset(this); }
  void OnDestroy() override;
};

}  // namespace QVX::Armory

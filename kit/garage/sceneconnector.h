#pragma once
// The garage demo's scene switcher: it survives loads, opens scene actualLevel when
// there are scenes to open, and the keys 1 to 4 open scenes 1 to 4.
#include "platform/core/core.h"

namespace QVX::Garage {

class SceneConnector : public engine::Behaviour {
 public:
  int actualLevel = 1;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LoadLevel(int n);
};

}  // namespace QVX::Garage

#pragma once
// Shows its listed objects exactly while F is held.
#include <vector>

#include "platform/core/core.h"

namespace QVX::Generic {

class GenericGameObjectActivator : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::GameObject>> gameobjectsToActivateList;
  void Awake() override { SetAll(false); }
  void Update() override;

 private:
  void SetAll(bool on);
};

}  // namespace QVX::Generic

#pragma once
// Scene-graph helpers of the pedestrian package.
#include "platform/core/core.h"

namespace QVX::Crowdsim {

class IndividualPath;

class BasicFunctions {
 public:
  static IndividualPath* GetParentIndividualPath(engine::Transform* t);
  // Marks every collider under t (no wheel colliders, none already marked) for pedestrians to pass.
  static void AddToChildsIgnoreCollisionsWith(engine::Transform* t);
};

}  // namespace QVX::Crowdsim

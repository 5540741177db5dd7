#pragma once
// Class-wide lookups of the hero and combat package.
#include <string>

#include "platform/core/core.h"

namespace QVX::Generic {
class GenericEnemyBase;
}

namespace QVX::Armory {

class MainCharacter;

class BasicFunctions {
 public:
  // The first one on t or on one of its parents, or null.
  static MainCharacter* GetParentMainCharacter(engine::Transform* t);
  static QVX::Generic::GenericEnemyBase* GetParentGenericEnemyBase(engine::Transform* t);
  // On the HUD when there is one; otherwise nothing.
  static void ShowBasicMessage(const std::string& text, float time);
  // 1 for a scene started on its own; else 1, 2 or 4 by the difficulty.
  static float GetDifficultyMultiplier();
};

}  // namespace QVX::Armory

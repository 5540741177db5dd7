#pragma once
// Base of weapons and of everything a weapon throws or leaves behind.
#include "kit/foundations/generickiller.h"

namespace QVX::Generic {

class GenericWeaponBase : public GenericKiller {
 public:
  bool MeatExplosionAllowed = true;
  bool ExplosionExtraForceAllowed = false;
};

}  // namespace QVX::Generic

#pragma once
// What the first-person player asks of the shooter that sits on a gun slot (or on the
// slot's first child), whichever kind of gun it is. Shooters implement it beside their
// component base.
#include "platform/core/mathf.h"

class Gunshooter {
 public:
  virtual ~Gunshooter() = default;

  // A deselected gun neither aims nor fires.
  virtual void SetWeapondeselected(bool deselected) = 0;
  virtual void Muteallsounds(bool mute) = 0;
  // Sets the weapon root's animation type for this gun.
  virtual void Checkweaponrootanimtype() = 0;
  // The scale the gun's view model is shown at.
  virtual engine::Vector3 Viewmodelscale() const = 0;
};

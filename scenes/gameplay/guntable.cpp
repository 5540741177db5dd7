/*
 * Builds the table of player guns once, on first use, and hands out a reference that stays valid
 * for the rest of the run. Small makers fill in what each kind of gun needs and leave the other
 * fields at the defaults of Gunvalues, so changing a default there changes the guns that never set
 * it.
 */
#include "scenes/gameplay/guntable.h"

#include <utility>

namespace scenes {

namespace {

// What every gun states, whatever drives it.
Gunvalues Gun(std::string name, Gunkind kind, int damage, int magazine, int reserve, float shotSeconds, float aimFOV) {
  Gunvalues g;
  g.name = std::move(name);
  g.kind = kind;
  g.damage = damage;
  g.magazine = magazine;
  g.reserve = reserve;
  g.shotSeconds = shotSeconds;
  g.aimFOV = aimFOV;
  return g;
}

// Damage counts per ray: the shotgun's 4 rays of 10 make 40 a shot when all of them hit.
Gunvalues Clip(std::string name, int damage, int rays, int magazine, int reserve, float fireClip, float reloadClip,
               float aimFOV, bool twohanded = true) {
  Gunvalues g = Gun(std::move(name), Gunkind::Clip, damage, magazine, reserve, fireClip, aimFOV);
  g.rays = rays;
  g.reloadSeconds = reloadClip;
  g.twohanded = twohanded;
  return g;
}

// Leaves rays at 1, and the reload at 1.35 s with the magazine in at 0.75 s unless it is a machine
// gun.
Gunvalues Animated(std::string name, int damage, int magazine, int reserve, float shootDelay, float aimFOV,
                   bool machinegun = false) {
  Gunvalues g = Gun(std::move(name), Gunkind::Animator, damage, magazine, reserve, shootDelay, aimFOV);
  g.machinegun = machinegun;
  if (machinegun) {  // a belt takes longer to change
    g.reloadSeconds = 2.4f;
    g.magazineInSeconds = 1.4f;
  }
  return g;
}

Gunvalues Launcher() {
  Gunvalues g = Animated("Launcher", 100, 20, 0, 1.2f, 45.0f);
  g.launcher = true;
  return g;
}

}  // namespace

const std::vector<Gunvalues>& AuthoredGuns() {
  // The position is the gun number, so Pistol is 0 and the launcher has to stay at 15 to match
  // kLauncherGun. Inserting a gun in the middle renumbers those after it.
  static const std::vector<Gunvalues> guns = {
      Clip("Pistol", 15, 1, 12, 120, 0.35f, 1.3f, 50.0f, false),
      Animated("Uzi", 12, 30, 300, 0.07f, 48.0f),
      Clip("Shotgun", 10, 4, 8, 48, 0.9f, 2.4f, 50.0f),
      Animated("MP5", 18, 30, 240, 0.08f, 46.0f),
      Animated("AK47", 25, 30, 210, 0.11f, 42.0f),
      Animated("M4", 27, 30, 210, 0.10f, 42.0f),
      Animated("SCAR", 30, 25, 200, 0.12f, 40.0f),
      Animated("FAMAS", 28, 25, 200, 0.09f, 40.0f),
      Animated("G36", 32, 30, 210, 0.11f, 40.0f),
      Animated("AUG", 33, 30, 210, 0.11f, 36.0f),
      Animated("M249", 30, 100, 400, 0.08f, 48.0f, true),
      Clip("Dragunov", 70, 1, 10, 60, 0.6f, 2.2f, 20.0f),
      Clip("AWM", 95, 1, 5, 35, 1.3f, 2.6f, 15.0f),
      Clip("Barrett", 100, 1, 5, 35, 1.1f, 2.8f, 12.0f),
      Animated("Minigun", 35, 200, 800, 0.05f, 50.0f, true),
      Launcher(),
  };
  return guns;
}

}  // namespace scenes

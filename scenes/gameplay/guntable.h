#pragma once
// The authored values of the player's guns, one per gun number: the guns the gun shop
// sells (0 to 14) and the rocket launcher on slot 15, which the shop sells as rounds.
#include <string>
#include <vector>

namespace scenes {

// Which view-model shooter drives the gun.
enum class Gunkind {
  Clip,      // the legacy clip player: fires once per fire clip, a reload adds a load
  Animator,  // an animator: fires once per max(0.1 s, its shot delay), a reload replaces the magazine
};

struct Gunvalues {
  std::string name;
  Gunkind kind = Gunkind::Animator;
  int damage = 10;      // per ray
  int rays = 1;         // per shot, all along the view
  int magazine = 20;    // rounds per load
  int reserve = 200;    // rounds carried besides the magazine; the launcher's is the saved stock
  float shotSeconds = 0.1f;    // a clip gun's fire clip, an animator gun's shot delay
  float reloadSeconds = 1.35f; // a clip gun's reload clip, an animator gun's reloading state
  float magazineInSeconds = 0.75f;  // an animator gun: into its reload, the magazine goes in
  float aimFOV = 45.0f;        // of the player camera while aiming
  bool twohanded = true;
  bool machinegun = false;
  bool launcher = false;
};

inline constexpr int kLauncherGun = 15;

// Gun number i arms gun slot i.
const std::vector<Gunvalues>& AuthoredGuns();

}  // namespace scenes

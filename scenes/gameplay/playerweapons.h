#pragma once
// The player template's weapons: a shooter on every gun slot with its authored values
// (the launcher's barrel on slot 15), the hitscan's effects, the grenade thrower, and
// the last-kill bullet with its follow camera.
#include "combat/playercontroller.h"
#include "platform/render/camera.h"

namespace scenes {

struct Weaponrig {
  playercontroller* player = nullptr;
  engine::GameObject* camera = nullptr;  // the first-person camera with the hitscan
  engine::Camera* mainCamera = nullptr;
  engine::Camera* handCamera = nullptr;  // the view-model camera
  engine::GameObject* weaponRoot = nullptr;
};

void ArmPlayerWeapons(const Weaponrig& rig);

}  // namespace scenes

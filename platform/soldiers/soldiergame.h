#pragma once
// What the soldiers ask of the game they fight in: its object pools, its players, its
// kill counting and end of level. The package calls these at fixed points and runs on
// without a game: the defaults below pool nothing, hurt nobody and count nothing.
#include "platform/core/core.h"

namespace soldiers {

class GunScript;
class HealthScript;

class SoldierGame {
 public:
  virtual ~SoldierGame() = default;

  // Online, only the master client thinks for the soldiers.
  virtual bool IsMultiplayer() const { return false; }
  virtual bool IsMasterClient() const { return true; }

  // The next free object of the game's pool `index`, switched on; null when none is free.
  virtual engine::GameObject* GetPoolobject(int /*index*/) { return nullptr; }
  virtual bool HasPools() const { return false; }

  // Bullets hurt soldiers only once the player is on the ground.
  virtual bool PlayerHasLanded() const { return true; }
  // `hit` was struck by a soldier's gun ray or bullet: hurt the player it carries. The
  // first asks for the player on the ground, the second for the player still falling;
  // each is true if `hit` carried that player. `shooter`: the soldier whose gun it was.
  virtual bool DamageGroundPlayer(engine::GameObject& /*hit*/, float /*damage*/, const engine::GameObject* /*shooter*/) {
    return false;
  }
  virtual bool DamageFallingPlayer(engine::GameObject& /*hit*/, float /*damage*/, const engine::GameObject* /*shooter*/) {
    return false;
  }

  // A gunshot of the local player took the soldier's last health. True when that kill
  // ends the level: the soldier then waits, alive, for the last-kill bullet.
  virtual bool CountShotKill(HealthScript& /*soldier*/) { return false; }
  // The soldier's death handling began: its effects and map bookkeeping.
  virtual void OnDeathStarted(HealthScript& /*soldier*/) {}
  // The soldier's body is down: count the death, bring waves, end the level.
  virtual void OnDeathCounted(HealthScript& /*soldier*/, bool /*byGrenades*/) {}

  // ---- online ----
  // This client's death handling ran: tell the other clients, before anything of the
  // death can take the soldier off the network.
  virtual void RelayDeath(HealthScript& /*soldier*/) {}
  // Another client's death handling reached this copy: its death effects.
  virtual void OnRemoteDeath(HealthScript& /*soldier*/) {}
  // The soldier's body went down on this client, by either death handling.
  virtual void OnSoldierDown(HealthScript& /*soldier*/) {}
  // A gun fired; the others see it at most once a second per gun.
  virtual void RelayShot(GunScript& /*gun*/) {}
  // Takes the soldier off the network on every client; without a network, only here.
  virtual void DestroyOnNetwork(engine::GameObject& soldier) { engine::Destroy(&soldier); }
};

}  // namespace soldiers

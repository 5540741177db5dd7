#pragma once
// The combat game's side of the soldiers: its pools, its two players (falling and on
// the ground), and what a soldier's death means for the level — the kill and death
// counters, the last-kill bullet camera, the next paratrooper wave and the level's end.
#include <string>

#include "platform/soldiers/soldiergame.h"

class AIproperties;

class Soldierhooks : public soldiers::SoldierGame {
 public:
  static constexpr int kWaveEvery = 5;          // soldier deaths between new waves
  static constexpr int kWaveLevelEnemies = 16;  // levels with fewer enemies drop once
  static constexpr float kFailDelay = 5.0f;
  static constexpr float kCompleteDelay = 2.0f;

  bool IsMultiplayer() const override;
  bool IsMasterClient() const override;
  engine::GameObject* GetPoolobject(int index) override;
  bool HasPools() const override;
  bool PlayerHasLanded() const override;
  bool DamageGroundPlayer(engine::GameObject& hit, float damage, const engine::GameObject* shooter) override;
  bool DamageFallingPlayer(engine::GameObject& hit, float damage, const engine::GameObject* shooter) override;
  bool CountShotKill(soldiers::HealthScript& soldier) override;
  void OnDeathStarted(soldiers::HealthScript& soldier) override;
  void OnDeathCounted(soldiers::HealthScript& soldier, bool byGrenades) override;
  void RelayDeath(soldiers::HealthScript& soldier) override;
  void OnRemoteDeath(soldiers::HealthScript& soldier) override;
  void OnSoldierDown(soldiers::HealthScript& soldier) override;
  void RelayShot(soldiers::GunScript& gun) override;
  void DestroyOnNetwork(engine::GameObject& soldier) override;

  // After any enemy's death, in the air or on the ground, and after an enemy that could
  // not be made: the next wave comes when no dropped enemy is left alive and some are
  // kept for later; the level fails 5 s after the last enemy falls short of the target,
  // and completes 2 s after the target is reached.
  static void OnEnemyGone();
  // An enemy of the level's count that could not be made: logged, and no longer counted.
  static void EnemyNotMade(const std::string& what);
  // Every fifth soldier death of a level with 16 enemies or more asks for a new wave.
  static bool IsWaveDeath(int deaths, int levelEnemies);

 private:
  static void CheckNextWave();
  static void CheckLevelEnd();
  // One of the four death animations on the soldier's body.
  static void PlayDeathAnimation(soldiers::HealthScript& soldier, AIproperties& ai);
};

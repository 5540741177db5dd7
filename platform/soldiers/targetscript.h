#pragma once
// A side in the fight: the team a soldier or player belongs to, which teams it fights,
// and, for a soldier, what it sees and whom it aims at. Every target of the scene can be
// seen and chosen; only a soldier (one with a base script) runs the two loops: the
// line-of-sight loop that finds the enemies in sight and the selection loop that picks
// the one to fight. Sight is by ray casts against the controller's layer mask.
#include <vector>

#include "platform/core/core.h"
#include "platform/physics/physics.h"

namespace soldiers {

class TargetScript : public engine::Behaviour {
 public:
  // ---- team ----
  int myTeamID = 0;
  std::vector<int> alliedTeamsIDs;
  std::vector<int> enemyTeamsIDs;
  int targetPriority = 1;  // among the enemies in sight, a higher priority is chosen first

  // ---- where it is aimed at and where it looks from ----
  engine::Handle<engine::GameObject> targetObjectTransform;  // null: this object, aimHeight up
  float aimHeight = 1.0f;
  float eyeHeight = 1.6f;

  // ---- sight ----
  float sightRange = 120.0f;
  float fieldOfView = 150.0f;     // degrees, the whole cone
  float awarenessRange = 150.0f;  // a soldier that is hurt looks all round this far
  float losInterval = 0.3f;       // seconds between line-of-sight checks
  float selectionInterval = 0.6f; // seconds between target choices
  float memorySeconds = 8.0f;     // a target out of sight this long is given up
  int layerMask = engine::Physics::kDefaultRaycastLayers;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("LoSLoop", &TargetScript::LoSLoop);
    t.Add("TargetSelectionLoop", &TargetScript::TargetSelectionLoop);
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- team operations ----
  void SetNewTeam(int teamId);
  bool IsEnemyTeam(int teamId) const;
  bool IsAlliedTeam(int teamId) const;

  // ---- sight and choice ----
  // Looks all round for enemies (a soldier that was hurt), then chooses at once.
  void CheckForLOSAwareness();
  engine::Routine LoSLoop();
  engine::Routine TargetSelectionLoop();
  // A new master client takes over the soldier's thinking.
  void Multiplayer_CheckForEnemyTargets();
  void UpdateLineOfSight();
  void SelectTarget();

  // Alive, in the scene and worth shooting at.
  bool IsTargetable() const;
  engine::Vector3 AimPoint() const;
  engine::Vector3 EyePosition() const;
  // Whether this one sees `other` now (range, cone unless `allRound`, then the ray).
  bool CanSee(const TargetScript& other, bool allRound = false) const;

  TargetScript* CurrentTarget() const { return current_.Get(); }
  bool IsInSight(const TargetScript& other) const;  // found by the last line-of-sight check
  bool HasTargetInSight() const;
  const std::vector<engine::Handle<TargetScript>>& VisibleEnemies() const { return visible_; }
  engine::Vector3 LastKnownPosition() const { return lastKnown_; }
  bool HasLastKnownPosition() const { return hasLastKnown_; }
  bool LoopsRunning() const { return loopsRunning_; }

 private:
  void StartLoops();
  void Remember(const TargetScript& target);
  void Choose(TargetScript* target);

  std::vector<engine::Handle<TargetScript>> visible_;
  engine::Handle<TargetScript> current_;
  engine::Vector3 lastKnown_{0.0f};
  bool hasLastKnown_ = false;
  double lastSeen_ = 0.0;
  bool loopsRunning_ = false;
};

}  // namespace soldiers

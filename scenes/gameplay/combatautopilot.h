#pragma once
// Plays a solo level through the screen as a person would: jumps from the helicopter,
// steers the fall toward the fight, opens the parachute, takes cover behind the nearest
// crate or low wall, turns the view onto the nearest enemy in sight (through the sights
// by the aim button when it is far) and holds fire while the sights are on it, throws a
// grenade now and then, falls back to another cover after taking hits, and walks from
// cover to cover toward the nearest enemy while nobody is in sight; one up on a roof it
// looks at from where it shows over the edge, one hidden close by or out of a clear shot
// it walks up to, down over the roof's edge when it stands up on one. It closes the first
// level's shooting hints once it has read them. Reloads happen by themselves; it lets go
// of the trigger while one runs. Where a while has passed with nobody hurt and no step
// nearer an enemy or the spot it walks to, it changes course: off to one side and then
// another, farther each time, dropping the cover it had. When nobody has been hurt for
// long whatever it tried, it gives the level up by the pause button and notes why; the
// page autopilot then takes the pause page's home button. Pages (resume offer, results,
// pause) are left to the page autopilot.
#include <vector>

#include "combat/enemyfinder.h"
#include "platform/core/mathf.h"
#include "scenes/gameplay/autopilotfingers.h"

namespace engine {
class GameObject;
class InputState;
}

namespace scenes {

class CombatAutopilot {
 public:
  // Once per frame before the engine steps; lifts every finger outside a level.
  void Frame(engine::InputState& device);
  // The level is given up: the pause page is to be left for the menu.
  bool GivenUp() const { return givenUp_; }

 private:
  void Helicopter();
  void Fall(engine::InputState& device);
  void Ground(engine::InputState& device);
  // Reads the first level's shooting hints a moment, then closes them.
  void CloseHints(double now);
  // True while crouched at a cover just reached.
  bool CoverPause(engine::InputState& device, const engine::Vector3& at, double now);
  // Sets the cover to walk to: the nearest unused spot within `reach` hidden from
  // `threat`, and when `closer`, one that also brings the threat nearer.
  bool PickCover(const engine::Vector3& at, const engine::Vector3& threat, float reach, bool closer);
  // The frame's enemies, found once by Ground, serve each of its looks below.
  using Enemies = std::vector<Enemyfinder::Enemy>;
  bool Engage(engine::InputState& device, double now, const Enemies& enemies);
  // Taps the aim button until aiming is `on`.
  static void Sights(bool on);
  void Advance(engine::InputState& device, double now, const Enemies& enemies);
  void WalkTo(engine::InputState& device, const engine::Vector3& goal, double now);
  // Turns the view by the errors in degrees (yaw right, pitch up) through the look finger.
  void Turn(engine::InputState& device, float yawError, float pitchError);
  engine::Vector3 NextWaypoint(const engine::Vector3& from, const engine::Vector3& goal) const;
  // A spot of the ground near `at` from which an eye `eyeHeight` up sees `aim` on
  // `enemy`, for one up on a roof that shows over its edge only from some places.
  static bool Vantage(const engine::Vector3& at, float eyeHeight, const engine::Vector3& aim,
                      const engine::GameObject& enemy, engine::Vector3& spot);
  void LiftAll(engine::InputState& device);
  // Notes progress: an enemy hurt or killed, a step nearer the nearest enemy.
  void Headway(const engine::Vector3& at, double now, const Enemies& enemies);
  void Hurt(double now);
  // Off the spot where nothing gets done: a clear place of the ground to one side.
  void Detour(const engine::Vector3& at, double now, const Enemies& enemies);

  autopilot::StickFinger stick_{21};
  autopilot::StickFinger flyStick_{22};
  autopilot::LookFinger look_{23};
  autopilot::HoldFinger fire_{24};

  double jumpButtonSeen_ = -1.0;
  double hintsSeen_ = -1.0;
  double lastGrenade_ = -1e9;
  double crouchUntil_ = -1.0;
  bool landed_ = false;
  // Falling back to a cover after taking hits: the health when it last moved, and until when.
  float coverHealth_ = 0.0f;
  bool retreating_ = false;
  double retreatUntil_ = -1.0;
  // The cover spot walked to, and the ones already reached.
  bool hasCover_ = false;
  engine::Vector3 cover_{0.0f};
  std::vector<engine::Vector3> usedCovers_;
  // Progress check: where the walk stood a while ago, and a sidestep when it is stuck.
  engine::Vector3 lastCheck_{0.0f};
  double lastCheckAt_ = -1.0;
  double sidestepUntil_ = -1.0;
  float sidestep_ = 1.0f;
  // The enemy fired at, its health then, and how long the fire has hurt nobody; then
  // until when it walks for a clear shot instead.
  const engine::GameObject* shotAt_ = nullptr;
  float shotAtHealth_ = 0.0f;
  float missing_ = 0.0f;
  double movingUntil_ = -1.0;
  // The spot to see a high enemy from, looked for again now and then.
  bool hasVantage_ = false;
  engine::Vector3 vantage_{0.0f};
  double vantageAt_ = -1e9;
  // Progress: when last made, when an enemy was last hurt, the nearest enemy and its
  // health as last seen, the nearest it came, and the kills counted.
  double progressAt_ = -1.0;
  double hurtAt_ = -1.0;
  const engine::GameObject* nearestSeen_ = nullptr;
  float nearestHealth_ = 0.0f;
  float nearestBest_ = 0.0f;
  int killsSeen_ = 0;
  // The goal of the walk and the nearest it came to it.
  engine::Vector3 walkGoal_{0.0f};
  float walkBest_ = 0.0f;
  // The change of course under way, and how many were tried since the last hurt.
  bool hasDetour_ = false;
  engine::Vector3 detour_{0.0f};
  double detourUntil_ = -1.0;
  int detours_ = 0;
  bool givenUp_ = false;
};

}  // namespace scenes

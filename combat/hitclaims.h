#pragma once
// What another member's word that it hurt a body here is held to, when that member does
// not run the body: its own body is alive, has dropped into the fight, stands within
// its weapon's reach of the target and fired lately, as this client saw it; each claim
// takes at most one hit of that weapon, and its hits come no faster than the weapon
// fires (a spare shot's worth may arrive bunched by the network). A blast is a budget of
// its own: a hit and a blast in the same moment both count. The client that runs the
// bots may also speak for them: a live bot of its near the target fired lately.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/core/mathf.h"
#include "platform/core/tokenbucket.h"

class playercontroller;

class HitClaims {
 public:
  enum class Kind { Shot = 0, Blast = 1, Bot = 2 };

  static constexpr double kFiredWithin = 1.0;     // a shot seen this recently can have landed
  static constexpr double kBlastWithin = 5.0;     // a rocket's or grenade's fuse after its shot or throw
  static constexpr double kBotFiredWithin = 2.0;  // the bots' shots are told once a second per gun
  static constexpr double kShotsAtOnce = 2.0;     // a shot and a spare may arrive in one bunch
  static constexpr float kBlastDamage = 100.0f;   // the hardest blast, the rocket's
  static constexpr size_t kMaxSenders = 256;

  // Empty if `sender`'s claim that it took `amount` from a target standing at `at` could
  // be, and then counted; otherwise why not. `scale` is what the target's body makes of
  // one hit (a soldier's hardest hit box).
  std::string Admit(int32_t sender, const engine::Vector3& at, float amount, Kind kind, float scale = 1.0f);
  // The most one claim of `sender` may take now: one hit of its weapon in hand (a blast:
  // the hardest blast), times `scale`; 0 without a body that could have dealt it.
  static float OneHit(int32_t sender, Kind kind, float scale = 1.0f);

  // The bots' shots as this client heard of them: one from `sender` now.
  static void HeardBotShot(int32_t sender);

 private:
  // Why `body` cannot have dealt a hit of `kind` on a target at `at` (empty if it can).
  static std::string Unfit(const playercontroller* body, const engine::Vector3& at, Kind kind);
  static std::string BotsUnfit(int32_t sender, const engine::Vector3& at, float& hit, double& perSecond);

  // Pays one hit at `perSecond` with `burst` in hand; false when spent.
  bool Pay(int32_t sender, Kind kind, double perSecond, double burst);
  std::map<std::pair<int32_t, int>, engine::TokenBucket> budgets_;
};

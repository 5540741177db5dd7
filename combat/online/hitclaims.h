#pragma once
// What other members' words that they hurt a body or a bot here are held to, when they
// do not run it: one ledger for the match, one ration per member whatever the target.
// A member's claim counts when its own body, as this client saw it, has come down into
// the fight, is alive, fired lately and stands (where it can be trusted to be) within its
// weapon's reach of the target; each takes at most one hit of that weapon, and all its
// claims together come no faster than that weapon fires, with a shot and a spare saved
// up at most. A blast counts only for a rocket or grenade this client was told of, at a
// point within its reach of where the body was when it fired or threw, on each target
// within its radius once; the first target it hurts pays one shot of the ration. The
// client that runs the bots may also speak for them: a live bot of its near the target
// fired lately, on a ration of the bots' own.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/core/tokenbucket.h"

class playercontroller;

class HitClaims {
 public:
  enum class Kind { Shot = 0, Bot = 1 };

  static constexpr double kFiredWithin = 1.0;     // a shot seen this recently can have landed
  static constexpr double kBlastWithin = 5.0;     // a throw's fuse after its throw; a rocket's flight
  static constexpr double kBotFiredWithin = 2.0;  // the bots' shots are told once a second per gun
  static constexpr double kShotsAtOnce = 2.0;     // a shot and a spare may arrive in one bunch
  static constexpr double kThrowEvery = 1.5;      // a grenade throw takes this long
  // A grenade leaves the hand a second after the word of its throw, at 37.5 m/s at most,
  // and goes off 3 s later: it cannot be further than this from where its thrower stood.
  static constexpr float kThrowReach = 125.0f;
  static constexpr float kBlastSlack = 3.0f;      // a soldier's neck above its feet, and its move meanwhile
  static constexpr float kSamePoint = 0.5f;       // two words of one blast name one point
  static constexpr size_t kMaxSenders = 256;
  static constexpr size_t kThrowsKept = 4;
  static constexpr size_t kTargetsKept = 64;

  // The match's ledger; a new match begins with an empty one.
  static HitClaims& Match();
  void Clear() { members_.clear(); }

  // Empty if `sender`'s claim that it took `amount` from a target standing at `at` could
  // be, and then counted; otherwise why not. `scale` is what the target's body makes of
  // one hit (a soldier's hardest hit box).
  std::string Admit(int32_t sender, const engine::Vector3& at, float amount, Kind kind, float scale = 1.0f);
  // The same for a blast that `sender` says went off at `point` and took `amount` from
  // target `target` (its view) standing at `at`.
  std::string AdmitBlast(int32_t sender, const engine::Vector3& point, int32_t target, const engine::Vector3& at,
                         float amount, float scale);
  // The most one shot claim of `sender` may take now: one hit of its weapon in hand
  // times `scale`; 0 without a body that could have dealt it.
  static float OneHit(int32_t sender, float scale = 1.0f);

  // What this client was told: a shot of a bot `sender` runs; a rocket (`rocket`) or
  // grenade of `sender`'s, fired from `from` (null: from nowhere it can be trusted to be).
  void HeardBotShot(int32_t sender);
  void HeardThrow(int32_t sender, bool rocket, const engine::Vector3* from);

 private:
  struct Throw {
    double at = 0.0;
    bool rocket = false;
    bool placed = false;  // where it was fired from is known
    engine::Vector3 from{0.0f};
    bool wentOff = false;
    engine::Vector3 point{0.0f};
    std::vector<int32_t> hurt;  // the targets it hurt, a rocket's once by its strike and once by its blast
  };
  struct Member {
    std::optional<engine::TokenBucket> hits;  // every claim of its own, whatever the target
    std::optional<engine::TokenBucket> botHits;
    double botShotAt = -1.0e9;
    std::deque<Throw> throws;
  };

  Member& Of(int32_t sender);
  // Why `body` cannot have dealt a shot's hit on a target at `at` (empty if it can).
  static std::string Unfit(playercontroller* body, const engine::Vector3& at);
  static std::string BotsUnfit(const engine::Vector3& at, float& hit, double& perSecond);
  // Pays one hit from `b`, shaped to `perSecond` with `burst` saved up at most.
  static bool Pay(std::optional<engine::TokenBucket>& b, double perSecond, double burst);

  std::map<int32_t, Member> members_;
};

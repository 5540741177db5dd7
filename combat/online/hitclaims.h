#pragma once
// What other members' words that they hurt a body or a bot are held to. Every member is
// told every member's shots, throws and bots' fire, and every claim, whatever its target,
// and keeps one ledger of them; only the client that runs the target decides, but each
// claim moves the ledger alike on every client, so one member's claims over the whole
// room come no faster than one gun.
//
// The ledger is kept in time of fire: each shot a member tells costs its gun's interval
// (a throw a throw's, a rocket the launcher's), and a member runs ahead of its guns by a
// shot of the gun it fires at most (a shot and a spare saved up). A shot told too soon is
// no shot. A hit claim takes one ray of the member's latest shot told in the last second
// (a shotgun's pellets each one), and counts when the member's body, as the deciding
// client saw it, is alive, has come down into the fight and stands where it can be trusted
// to be, within that gun's reach, and the hit is at most one of that gun. A blast takes a
// rocket or throw that was told and paid, at a point within its reach of where the body
// then stood, once on each target within its radius (a rocket's target twice: its strike
// and its blast). A bot's hit on a player comes from the client that runs the bots, names
// the bot, and counts from a bot of the room's own count only, told to fire lately, at
// its gun's rate, within its gun's reach.
//
// The rules take plain records: the combat classes hand them what they saw.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/core/tokenbucket.h"

// One hit of a gun as the scene authored it: `damage` a ray, `rays` of them a shot (a
// shotgun's pellets), a shot every `every` seconds at most, as far as `range`.
struct Gunhit {
  float damage = 0.0f;
  int rays = 1;
  float every = 1.0f;
  float range = 1000.0f;
};

class HitClaims {
 public:
  static constexpr double kFiredWithin = 1.0;     // a shot told this recently can have landed
  static constexpr double kBlastWithin = 5.0;     // a throw's fuse after its throw; a rocket's flight
  // A bot's fire is told once a second while it fires, and its bullets fly 1.5 s at most.
  static constexpr double kBotFiredWithin = 3.0;
  static constexpr double kBunched = 0.05;        // words sent a frame or two apart may arrive at once
  static constexpr double kThrowEvery = 1.5;      // a grenade throw takes this long, the guns put away
  // A grenade leaves the hand a second after the word of its throw, at 37.5 m/s at most,
  // and goes off 3 s later: it cannot be further than this from where its thrower stood.
  static constexpr float kThrowReach = 125.0f;
  static constexpr float kBlastSlack = 3.0f;  // a soldier's neck above its feet, and its move meanwhile
  static constexpr float kSamePoint = 0.5f;   // two words of one blast name one point
  static constexpr size_t kMaxSenders = 256;
  static constexpr size_t kShotsKept = 8;
  static constexpr size_t kThrowsKept = 4;
  static constexpr size_t kTargetsKept = 64;
  static constexpr size_t kBotsKept = 1024;

  // A shot, throw or rocket a member told.
  struct Told {
    Gunhit hit;                // the gun's hit; a throw's is none (no rays)
    bool blast = false;        // a rocket or a grenade: it goes off
    float reach = 0.0f;        // how far from the body it can go off
    float radius = 0.0f;       // its blast's, on soldiers
    float blastDamage = 0.0f;  // its blast's, on a soldier
    int hurtsEach = 1;         // times its blast may hurt one target: a rocket's strike and blast
  };
  // The claimant's body as the deciding client saw it.
  struct Body {
    bool present = false;
    double diedAt = 1.0e18;                // when its death was heard; a shot told before still lands
    bool inFight = false;                  // seen come down into the fight
    const engine::Vector3* at = nullptr;   // where it is, when that can be trusted
    // Not seen come down yet, but its ride here began long enough ago that it could have:
    // its landing place may still be on the way.
    bool mayHaveLanded = false;
  };
  // What a claim that took its ray or its blast's share is held to on the deciding client,
  // beside the claimant's body: the shot's time and reach, and one hit of it on that target.
  struct Taken {
    bool spent = false;   // the claim took something of the ledger
    bool blast = false;
    double firedAt = 0.0;
    float range = 0.0f;   // a ray's: its gun's reach
    float most = 0.0f;    // one hit's worth on the target
    float amount = 0.0f;  // what the claim said it took
  };
  // A bot as the deciding client sees it.
  struct Bot {
    int32_t view = 0;
    bool alive = false;
    engine::Vector3 at{0.0f};
    float hit = 0.0f;    // one bullet's on a player
    float every = 1.0f;  // between its gun's shots
    int pellets = 1;     // bullets a shot
    float reach = 0.0f;  // how far its bullets fly
    double downAt = -1.0e18;  // when it went down here: a bullet it fired before may still land
  };

  // The match's ledger; a new match begins with an empty one.
  static HitClaims& Match();
  void Clear();

  // What every member is told: `sender` fired, threw or launched (`told`; null: a gun it
  // has none of) from `from` (null: from nowhere it can be trusted to be) at `now`.
  void HeardShot(int32_t sender, const Told* told, const engine::Vector3* from, double now);
  // A bot of the room appeared here: the match's bots, in the order they came.
  void HeardBot(int32_t view);
  // The client that runs the bots told that bot `view` fires.
  void HeardBotShot(int32_t sender, int32_t view, double now);

  // `sender`'s word that one ray of its shot took `amount` from a target at `at`, which
  // takes one hit of that gun times `scale`. Every client that hears it moves the ledger;
  // `decider` is what the target's runner saw of the sender's body (null elsewhere).
  // Empty if it counts; otherwise why not. `taken`, if given, gets what the claim took.
  std::string Hit(int32_t sender, float amount, float scale, const engine::Vector3& at, double now,
                  const Body* decider, Taken* taken = nullptr);
  // The same for a blast that `sender` says went off at `point` and took `amount` from
  // target `target` (its view) standing at `at`.
  std::string Blast(int32_t sender, const engine::Vector3& point, int32_t target, const engine::Vector3& at,
                    float amount, float scale, double now, const Body* decider, Taken* taken = nullptr);
  // Why `body` cannot have dealt what `taken` took on a target at `at` (empty if it can).
  static std::string Judge(const Taken& taken, const Body& body, const engine::Vector3& at);
  // The word of `sender`, which runs the bots, that bot `bot` took `amount` from a player
  // at `at`; `ownCount` is how many bots the room holds (its size less its players).
  // `decides`: this client runs the player.
  std::string BotHit(int32_t sender, const Bot& bot, int ownCount, const engine::Vector3& at, float amount,
                     double now, bool decides);

 private:
  // A time of fire, counted in seconds: it fills at one a second up to none owed, and a
  // shot costs its interval; a shot may come while `ahead` seconds or less are owed.
  struct FireTime {
    engine::TokenBucket owed{1.0, 0.0};
    bool Fire(double cost, double ahead, double now);
  };
  struct Shot {
    double at = 0.0;
    bool paid = false;
    Told told;
    int raysLeft = 0;
    bool placed = false;  // where it was fired from is known
    engine::Vector3 from{0.0f};
    bool wentOff = false;
    engine::Vector3 point{0.0f};
    std::vector<int32_t> hurt;  // the targets its blast hurt, a rocket's once by its strike and once by its blast
  };
  struct BotFire {
    double toldAt = -1.0e18;
    FireTime fire;
  };
  struct Member {
    FireTime fire;
    std::deque<Shot> shots;   // its guns' shots, the launcher's ray among them
    std::deque<Shot> throws;  // its rockets and grenades, for their blasts
    std::map<int32_t, BotFire> bots;  // by the bot's view
  };

  // The member's record; null when the ledger is full of members still busy.
  Member* Of(int32_t sender, double now);
  static bool Quiet(const Member& m, double now);

  std::map<int32_t, Member> members_;
  std::vector<int32_t> bots_;  // the match's bots, in the order they came
};

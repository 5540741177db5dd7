// The claim rules on plain records, with the clock in the test's hand.
#include "combat/online/hitclaims.h"

#include <gtest/gtest.h>

#include <string>

using engine::Vector3;

namespace {

constexpr int32_t kM = 7;  // the claimant
const Gunhit kPistol{15.0f, 1, 0.35f, 500.0f};
const Gunhit kShotgun{10.0f, 4, 0.9f, 500.0f};
const Gunhit kMinigun{35.0f, 1, 0.1f, 500.0f};
const Gunhit kLauncher{100.0f, 1, 1.2f, 500.0f};
const Vector3 kAt{0, 1, 0};

HitClaims::Told Gun(const Gunhit& g) { return {g}; }
HitClaims::Told Rocket() { return {kLauncher, true, 500.0f, 15.0f, 100.0f, 2}; }
HitClaims::Told Throw() {
  return {{0.0f, 0, static_cast<float>(HitClaims::kThrowEvery), 0.0f}, true, HitClaims::kThrowReach, 10.0f, 30.0f, 1};
}

class HitClaimsTest : public ::testing::Test {
 protected:
  void Tell(const HitClaims::Told& t, double now) { claims_.HeardShot(kM, &t, &kAt, now); }
  // The decider's answer to one ray's claim of `amount` at `now`.
  std::string Hit(float amount, double now) { return claims_.Hit(kM, amount, 1.0f, kAt, now, &body_); }
  // Another client's hearing of a claim on a target it does not run.
  void Heard(double now) { claims_.Hit(kM, 1.0f, 1.0f, kAt, now, nullptr); }
  // A blast's word on `target` standing where it went off, at `point`.
  std::string Blast(int32_t target, double now, const Vector3& point = kAt) {
    return claims_.Blast(kM, point, target, point, 30.0f, 1.0f, now, &body_);
  }

  HitClaims claims_;
  static constexpr double kAlive = 1.0e18;
  HitClaims::Body body_{true, kAlive, true, &kAt};
};

// One shot told is one ray over the whole room: the claims this client only hears spend
// it as the ones it decides do.
TEST_F(HitClaimsTest, AShotsRaysAreSpentByEveryClaimWhoeverDecidesIt) {
  Tell(Gun(kPistol), 0.0);
  Heard(0.01);
  EXPECT_EQ(Hit(15.0f, 0.02), "hits faster than its weapon fires");
  Tell(Gun(kShotgun), 1.0);  // a shotgun's pellets: one shot, four rays
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Hit(10.0f, 1.01), "") << i;
  EXPECT_EQ(Hit(10.0f, 1.01), "hits faster than its weapon fires");
  EXPECT_EQ(Hit(10.0f, 3.0), "it has not fired lately");
  // A rocket strikes at the end of its flight: its ray may be claimed seconds later.
  Tell(Rocket(), 10.0);
  EXPECT_EQ(Hit(100.0f, 13.0), "");
  Tell(Rocket(), 20.0);
  EXPECT_EQ(Hit(100.0f, 20.0 + HitClaims::kBlastWithin + 0.5), "it has not fired lately");
}

// A claim takes the latest shot with a ray left: a pistol shot that missed, then a rifle's
// hit half a second later, is the rifle's.
TEST_F(HitClaimsTest, AHitTakesTheLatestShotNotAnOlderOneThatMissed) {
  const Gunhit rifle{25.0f, 1, 0.11f, 500.0f};
  Tell(Gun(kPistol), 0.0);
  Tell(Gun(rifle), 0.5);
  EXPECT_EQ(Hit(25.0f, 0.52), "");
  EXPECT_EQ(Hit(15.0f, 0.53), "") << "the pistol's ray is still there";
  EXPECT_EQ(Hit(15.0f, 0.54), "hits faster than its weapon fires");
}

// The ration is time of fire: each shot told costs its gun's interval, a shot and a spare
// may come at once, and a faster gun named between slow ones buys nothing.
TEST_F(HitClaimsTest, EachShotCostsItsOwnGunsTime) {
  for (int i = 0; i < 5; ++i) Tell(Gun(kLauncher), 100.0);
  int counted = 0;
  for (int i = 0; i < 5; ++i) counted += Hit(100.0f, 100.0).empty();
  EXPECT_EQ(counted, 2) << "a quiet member saves up a shot and a spare";
  // Six seconds of a minigun's and a rocket's word every tenth of a second.
  int rockets = 0;
  for (int step = 0; step < 60; ++step) {
    const double now = 200.0 + 0.1 * step;
    Tell(Gun(kMinigun), now);
    Hit(35.0f, now);
    Tell(Rocket(), now);
    rockets += Blast(step, now + 0.05, kAt + Vector3{static_cast<float>(step), 0, 0}).empty();
  }
  EXPECT_LE(rockets, 2 + static_cast<int>(6.0 / kLauncher.every));
  EXPECT_GE(rockets, static_cast<int>(6.0 / kLauncher.every) - 1);
}

// A ledger full of members forgets the quiet ones only: a member that still owes time of
// fire keeps its debt, or a fresh record would give it a shot and a spare anew.
TEST_F(HitClaimsTest, AFullLedgerKeepsAMemberThatStillOwesTimeOfFire) {
  for (int i = 0; i < 2; ++i) {  // a shot and a spare, both landed: 2.4 s owed
    Tell(Gun(kLauncher), 100.0);
    ASSERT_EQ(Hit(100.0f, 100.0), "");
  }
  // Quiet newcomers (each told a gun it has none of) fill the ledger; the next one finds it
  // full and room is made for it.
  const int32_t last = 1000 + static_cast<int32_t>(HitClaims::kMaxSenders) - 1;  // the claimant beside them
  for (int32_t other = 1000; other < last; ++other) claims_.HeardShot(other, nullptr, nullptr, 100.1);
  const HitClaims::Told pistol = Gun(kPistol);
  claims_.HeardShot(last, &pistol, &kAt, 100.1);
  ASSERT_EQ(claims_.Hit(last, 15.0f, 1.0f, kAt, 100.1, &body_), "");
  Tell(Gun(kLauncher), 100.2);
  EXPECT_EQ(Hit(100.0f, 100.2), "hits faster than its weapon fires");
}

// An honest member fires its gun, throws (its guns put away for the throw) and fires again,
// its grenade going off amid its shots: every claim counts.
TEST_F(HitClaimsTest, AnHonestGunThrowAndGunAllCount) {
  const Gunhit ak{25.0f, 1, 0.11f, 500.0f};
  double now = 10.0;
  for (int i = 0; i < 10; ++i, now += ak.every) {
    Tell(Gun(ak), now);
    EXPECT_EQ(Hit(25.0f, now + 0.02), "");
  }
  Tell(Throw(), now);
  now += HitClaims::kThrowEvery;
  for (int i = 0; i < 40; ++i, now += ak.every) {
    Tell(Gun(ak), now);
    EXPECT_EQ(Hit(25.0f, now + 0.02), "") << i;
    if (i == 25) {
      EXPECT_EQ(Blast(1, now + 0.03), "");  // the fuse's end
    }
  }
}

// What the deciding client saw of the claimant's body decides after the ray is spent.
TEST_F(HitClaimsTest, TheClaimantsBodyDecidesWhatItsRayIsWorth) {
  const Vector3 far{900, 1, 0};
  struct Case {
    const char* what;
    HitClaims::Body body;
    float amount;
    const char* why;
  } cases[] = {
      {"no body", {false, kAlive, false, nullptr}, 15.0f, "no body of its own in the match"},
      {"a shot of a body already dead", {true, 0.5, true, &kAt}, 15.0f, "its body is dead"},
      {"a shot told before its body's death", {true, 100.0, true, &kAt}, 15.0f, ""},
      {"a body not yet down", {true, kAlive, false, &kAt}, 15.0f, "its body has not dropped into the fight"},
      {"a body whose place jumped", {true, kAlive, true, nullptr}, 15.0f, "its place jumped and it was not seen there again"},
      {"a body out of reach", {true, kAlive, true, &far}, 15.0f, "out of its weapon's reach"},
      {"more than one hit", {true, kAlive, true, &kAt}, 16.0f, "more than one hit of its weapon"},
      {"an honest hit", {true, kAlive, true, &kAt}, 15.0f, ""},
  };
  double now = 0.0;
  for (const Case& c : cases) {
    now += 1.0;
    Tell(Gun(kPistol), now);
    body_ = c.body;
    EXPECT_EQ(Hit(c.amount, now), c.why) << c.what;
  }
}

// A bot's hit comes from a bot of the room's own count, told to fire lately, at its gun's rate.
TEST_F(HitClaimsTest, ABotsHitIsHeldToTheRoomsOwnBots) {
  for (int32_t view = 100; view < 104; ++view) claims_.HeardBot(view);
  HitClaims::Bot bot{100, true, {5, 1, 0}, 1.0f, 0.5f, 1, 300.0f};
  const auto hit = [&](const HitClaims::Bot& b, double now) { return claims_.BotHit(kM, b, 3, kAt, 1.0f, now, true); };
  EXPECT_EQ(hit(bot, 1.0), "that bot has not fired lately");
  claims_.HeardBotShot(kM, 100, 1.0);
  EXPECT_EQ(hit(bot, 1.0), "");
  EXPECT_EQ(hit(bot, 1.0), "");
  EXPECT_EQ(hit(bot, 1.0), "hits faster than its bot's gun fires");
  EXPECT_EQ(hit(bot, 1.5), "");
  EXPECT_EQ(hit(bot, 1.0 + HitClaims::kBotFiredWithin + 0.5), "that bot has not fired lately");
  // A shot of six pellets is one shot: a shot and a spare are twelve bullets.
  HitClaims::Bot shotgun = bot;
  shotgun.pellets = 6;
  shotgun.every = 1.25f;
  claims_.HeardBotShot(kM, 100, 20.0);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(hit(shotgun, 20.0), "") << i;
  EXPECT_EQ(hit(shotgun, 20.0), "hits faster than its bot's gun fires");
  HitClaims::Bot past = bot;
  past.view = 103;  // the fourth of a room that holds three
  claims_.HeardBotShot(kM, 103, 5.0);
  EXPECT_EQ(hit(past, 5.0), "not a bot of the room's own count");
  HitClaims::Bot away = bot;
  away.view = 101;
  away.at = {400, 1, 0};
  claims_.HeardBotShot(kM, 101, 5.0);
  EXPECT_EQ(hit(away, 5.0), "out of its bot's reach");
  // A copy shot down here a moment ago may have fired on its runner before the word came.
  HitClaims::Bot down = bot;
  down.view = 102;
  down.alive = false;
  down.downAt = 9.0;
  claims_.HeardBotShot(kM, 102, 9.0);
  EXPECT_EQ(hit(down, 9.5), "");
  claims_.HeardBotShot(kM, 102, 9.0 + HitClaims::kBotFiredWithin);
  EXPECT_EQ(hit(down, 9.0 + HitClaims::kBotFiredWithin + 0.5), "that bot is not alive here");
}

}  // namespace

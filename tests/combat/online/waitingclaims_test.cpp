// Claims held for their claimant's next places, on plain records with the clock in the
// test's hand.
#include "combat/online/waitingclaims.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::RpcCall;
using engine::Vector3;

namespace {

constexpr int32_t kM = 7, kN = 8;  // claimants
constexpr int32_t kTarget = 1001;
const Vector3 kAt{0, 1, 0};
const Vector3 kFar{900, 1, 0};
constexpr double kAlive = 1.0e18;

HitClaims::Taken Ray(double firedAt = 0.0) { return {true, false, firedAt, 500.0f, 25.0f, 25.0f}; }
HitClaims::Taken Blast() { return {true, true, 0.0, 0.0f, 30.0f, 30.0f}; }
// A body seen in the fight where it can be trusted to be; one not yet seen come down.
HitClaims::Body Down(const Vector3* at = &kAt) { return {true, kAlive, true, at, true}; }
HitClaims::Body Riding(bool mayHaveLanded = true) { return {true, kAlive, false, &kAt, mayHaveLanded}; }
RpcCall Call(int32_t sender) { return {sender, kTarget, "HitPlayer_RPC", {25.0f}}; }

TEST(WaitingClaims, OnlyAClaimItsBodyCouldStillEarnWaits) {
  const HitClaims::Body none{};
  const HitClaims::Body deadFirst{true, -1.0, true, nullptr, true};
  struct Row {
    const char* what;
    HitClaims::Taken taken;
    HitClaims::Body body;
    bool waits;
  } rows[] = {
      {"a ray from a body whose ride could have ended", Ray(), Riding(), true},
      {"a blast from a body whose ride could have ended", Blast(), Riding(), true},
      {"a ray from a body too early in its ride to have landed", Ray(), Riding(false), false},
      {"a ray from a body down whose place is not trusted yet", Ray(), Down(nullptr), true},
      {"a blast, held to where it was thrown from, from a body whose place jumped", Blast(), Down(nullptr), false},
      {"a ray from no body", Ray(), none, false},
      {"a ray fired after its body's death", Ray(1.0), deadFirst, false},
      {"a word that took nothing of the ledger", HitClaims::Taken{}, Riding(), false},
  };
  for (const Row& r : rows) EXPECT_EQ(WaitingClaims::Unseen(r.taken, r.body), r.waits) << r.what;
}

// A claim held waits for its body: it counts once the body is seen come down, or is
// decided as usual at its deadline, whatever arrives meanwhile.
TEST(WaitingClaims, AHeldClaimCountsWhenItsBodyIsSeenAndIsDecidedAtItsDeadline) {
  WaitingClaims waiting;
  HitClaims::Body seen = Riding();
  std::vector<std::string> decided;
  const auto decide = [&](double now) {
    waiting.Decide(kTarget, kAt, now, [&](int32_t) { return seen; },
                   [&](const WaitingClaims::Claim& c, const std::string& why) {
                     EXPECT_EQ(c.call.sender, kM);
                     decided.push_back(why);
                   });
  };
  ASSERT_TRUE(waiting.Hold(Call(kM), kTarget, Ray(), seen, 10.0));
  decide(10.1);
  EXPECT_TRUE(decided.empty());
  // Seen come down 0.2 s later.
  seen = Down();
  decide(10.2);
  EXPECT_EQ(decided, std::vector<std::string>{""});
  EXPECT_TRUE(waiting.Empty());
  // Never seen: refused at its deadline as it would have been at once.
  decided.clear();
  seen = Riding();
  ASSERT_TRUE(waiting.Hold(Call(kM), kTarget, Ray(), seen, 20.0));
  decide(20.0 + WaitingClaims::kWaitsAtMost - 0.01);
  EXPECT_TRUE(decided.empty());
  decide(20.0 + WaitingClaims::kWaitsAtMost);
  EXPECT_EQ(decided, std::vector<std::string>{"its body has not dropped into the fight"});
  // Seen where it could not have dealt it: decided at once, not waited for.
  decided.clear();
  ASSERT_TRUE(waiting.Hold(Call(kM), kTarget, Ray(), seen, 30.0));
  seen = Down(&kFar);
  decide(30.1);
  EXPECT_EQ(decided, std::vector<std::string>{"out of its weapon's reach"});
  // A landing heard a second late, as a member far from it hears a standing body: it
  // still counts. A place not trusted waits half a second only.
  decided.clear();
  seen = Riding();
  ASSERT_TRUE(waiting.Hold(Call(kM), kTarget, Ray(), seen, 35.0));
  decide(35.9);
  EXPECT_TRUE(decided.empty());
  seen = Down();
  decide(36.0);
  EXPECT_EQ(decided, std::vector<std::string>{""});
  decided.clear();
  seen = Down(nullptr);
  ASSERT_TRUE(waiting.Hold(Call(kM), kTarget, Ray(), seen, 37.0));
  decide(37.0 + WaitingClaims::kPlaceWaitsAtMost - 0.01);
  EXPECT_TRUE(decided.empty());
  decide(37.0 + WaitingClaims::kPlaceWaitsAtMost);
  EXPECT_EQ(decided, std::vector<std::string>{"its place jumped and it was not seen there again"});
  // Another target's claims are not this one's to decide.
  decided.clear();
  seen = Riding();
  ASSERT_TRUE(waiting.Hold(Call(kM), kTarget + 1, Ray(), seen, 40.0));
  decide(41.0);
  EXPECT_TRUE(decided.empty());
  EXPECT_EQ(waiting.Size(), 1u);
}

// Each member holds a few claims at most, the record a bounded number; a claim whose
// target never came back for it is forgotten, and a new match holds none.
TEST(WaitingClaims, HeldClaimsAreBounded) {
  WaitingClaims waiting;
  for (size_t i = 0; i < WaitingClaims::kPerMember; ++i) EXPECT_TRUE(waiting.Hold(Call(kM), kTarget, Ray(), Riding(), 1.0));
  EXPECT_FALSE(waiting.Hold(Call(kM), kTarget, Ray(), Riding(), 1.0));
  EXPECT_TRUE(waiting.Hold(Call(kN), kTarget, Ray(), Riding(), 1.0));
  for (int32_t s = 100; waiting.Size() < WaitingClaims::kKept; ++s) ASSERT_TRUE(waiting.Hold(Call(s), kTarget, Ray(), Riding(), 1.0));
  EXPECT_FALSE(waiting.Hold(Call(99), kTarget, Ray(), Riding(), 1.0));
  const double forgotten = 1.0 + WaitingClaims::kWaitsAtMost + WaitingClaims::kForgottenAfter + 0.01;
  EXPECT_TRUE(waiting.Hold(Call(kM), kTarget + 1, Ray(), Riding(), forgotten));
  EXPECT_EQ(waiting.Size(), 1u);
  // Looked after by another target's decisions too.
  waiting.Decide(kTarget, kAt, forgotten + WaitingClaims::kWaitsAtMost + WaitingClaims::kForgottenAfter + 0.01,
                 [](int32_t) { return Riding(); }, [](const WaitingClaims::Claim&, const std::string&) {});
  EXPECT_TRUE(waiting.Empty());
  ASSERT_TRUE(waiting.Hold(Call(kM), kTarget, Ray(), Riding(), 1.0));
  waiting.Clear();
  EXPECT_TRUE(waiting.Empty());
}

// The ray is spent when the claim is heard: a second claim finds it gone, and deciding
// the held claim later moves the ledger no further.
TEST(WaitingClaims, AHeldClaimSpentItsRayWhenItWasHeard) {
  HitClaims claims;
  const HitClaims::Told pistol{{15.0f, 1, 0.35f, 500.0f}};
  claims.HeardShot(kM, &pistol, &kAt, 0.0);
  const HitClaims::Body riding = Riding();
  HitClaims::Taken taken;
  EXPECT_EQ(claims.Hit(kM, 15.0f, 1.0f, kAt, 0.01, &riding, &taken), "its body has not dropped into the fight");
  EXPECT_TRUE(taken.spent);
  EXPECT_TRUE(WaitingClaims::Unseen(taken, riding));
  HitClaims::Taken second;
  EXPECT_EQ(claims.Hit(kM, 15.0f, 1.0f, kAt, 0.02, &riding, &second), "hits faster than its weapon fires");
  EXPECT_FALSE(second.spent);
  EXPECT_FALSE(WaitingClaims::Unseen(second, riding));
  EXPECT_EQ(HitClaims::Judge(taken, Down(), kAt), "");
  EXPECT_EQ(claims.Hit(kM, 15.0f, 1.0f, kAt, 0.3, nullptr), "hits faster than its weapon fires");
}

}  // namespace

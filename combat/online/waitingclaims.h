#pragma once
// Claims the deciding client holds a moment for their claimant's body. Places and claims
// travel apart, so under load a member's hit can arrive before any place of its body on
// the ground has: a claim whose claimant this client has not yet seen where it could have
// dealt it (not come down, or its place not trusted) but whose ride began long enough ago
// that it could have landed waits for that body's next places, a second or so at most,
// then is decided as usual. What it took of the ledger was taken when it was heard, on
// every client alike; the wait moves nothing.
//
// A plain record: the combat classes hand it what they saw and decide what it hands back.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "combat/online/hitclaims.h"
#include "platform/core/mathf.h"
#include "platform/rooms/interest.h"
#include "platform/rooms/rpccall.h"

class WaitingClaims {
 public:
  // Until the body is seen come down: a member far from it hears a standing body's place
  // once a second, so its landing place may come that much later.
  static constexpr double kLandingWaitsAtMost = engine::interest::kFarInterval + 0.2;
  // A place not trusted yet: a body standing after a jump is trusted again a second on,
  // so its claims wait less than that.
  static constexpr double kPlaceWaitsAtMost = 0.5;
  static constexpr double kWaitsAtMost = kLandingWaitsAtMost;  // the longest
  static constexpr size_t kPerMember = 4;      // beyond it a member's claim is decided at once
  static constexpr size_t kKept = 64;
  // A claim its target never came back for (the target is gone) is forgotten this long
  // after its deadline.
  static constexpr double kForgottenAfter = 1.0;

  struct Claim {
    engine::RpcCall call;  // as it came: its refusal names it
    int32_t target = 0;    // the view it hit
    HitClaims::Taken taken;
    double until = 0.0;
  };

  // The match's; a new match begins with none.
  static WaitingClaims& Match();
  void Clear() { claims_.clear(); }
  bool Empty() const { return claims_.empty(); }
  size_t Size() const { return claims_.size(); }

  // Whether a claim that took `taken` and that `body` gives no reason to count would
  // count once the body is seen: it has not been seen come down though it could have, or
  // its place is not trusted yet.
  static bool Unseen(const HitClaims::Taken& taken, const HitClaims::Body& body);
  // Holds `call`'s claim on `target` when it is Unseen and its sender has room, until
  // `now` plus the landing's wait or the place's; false: decide it now.
  bool Hold(const engine::RpcCall& call, int32_t target, const HitClaims::Taken& taken, const HitClaims::Body& body,
            double now);

  // What this client sees of member `actor`'s body now.
  using BodyOf = std::function<HitClaims::Body(int32_t actor)>;
  // A claim decided: `why` empty if it counts.
  using Decided = std::function<void(const Claim& claim, const std::string& why)>;
  // Decides the claims on `target` (standing at `at`) whose claimant's body counts them
  // now or that are due at `now`; the others wait on. Whether some of `target`'s wait on.
  bool Decide(int32_t target, const engine::Vector3& at, double now, const BodyOf& body, const Decided& decided);

 private:
  void Forget(double now);  // the claims whose target never came back for them

  std::vector<Claim> claims_;  // in the order they came
};

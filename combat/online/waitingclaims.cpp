/*
 * Keeps hit claims that could not be judged yet and judges them again later against a fresh view
 * of the claimant's body. Hold takes a claim when Unseen says that the body's missing landing or
 * place stands in its way, and gives it a deadline. Decide works for one target: it hands back the
 * claims that now count, are refused with the body in sight or are past their deadline, and puts
 * the rest back.
 */
#include "combat/online/waitingclaims.h"

#include <algorithm>

using namespace engine;

WaitingClaims& WaitingClaims::Match() {
  static WaitingClaims waiting;
  return waiting;
}

bool WaitingClaims::Unseen(const HitClaims::Taken& taken, const HitClaims::Body& body) {
  if (!taken.spent || !body.present) return false;
  if (!taken.blast && taken.firedAt > body.diedAt) return false;
  if (!body.inFight) return body.mayHaveLanded;
  // A blast is held to where its throw was told from, not to where the body is now.
  return !taken.blast && !body.at;
}

void WaitingClaims::Forget(double now) {
  std::erase_if(claims_, [now](const Claim& c) { return now > c.until + kForgottenAfter; });
}

bool WaitingClaims::Hold(const RpcCall& call, int32_t target, const HitClaims::Taken& taken,
                         const HitClaims::Body& body, double now) {
  if (!Unseen(taken, body)) return false;
  Forget(now);
  const auto theirs = std::count_if(claims_.begin(), claims_.end(),
                                    [&](const Claim& c) { return c.call.sender == call.sender; });
  // Counted after Forget, so expired claims take up no room. A member's fifth claim is refused,
  // and the caller decides it at once.
  if (static_cast<size_t>(theirs) >= kPerMember || claims_.size() >= kKept) return false;
  claims_.push_back({call, target, taken, now + (body.inFight ? kPlaceWaitsAtMost : kLandingWaitsAtMost)});
  return true;
}

bool WaitingClaims::Decide(int32_t target, const Vector3& at, double now, const BodyOf& body,
                           const Decided& decided) {
  Forget(now);
  // Taken out first: what a decision does may bring claims in or clear the record.
  const auto others = std::stable_partition(claims_.begin(), claims_.end(),
                                            [target](const Claim& c) { return c.target != target; });
  if (others == claims_.end()) return false;
  std::vector<Claim> mine(std::make_move_iterator(others), std::make_move_iterator(claims_.end()));
  claims_.erase(others, claims_.end());
  std::vector<Claim> still;
  for (Claim& c : mine) {
    const HitClaims::Body seen = body(c.call.sender);
    std::string why = HitClaims::Judge(c.taken, seen, at);
    if (!why.empty() && now < c.until && Unseen(c.taken, seen)) {
      still.push_back(std::move(c));
      continue;
    }
    decided(c, why);
  }
  const bool waitOn = !still.empty();
  // Claims that wait on go ahead of those that `decided` added meanwhile, so one target's claims
  // keep their order of arrival.
  claims_.insert(claims_.begin(), std::make_move_iterator(still.begin()), std::make_move_iterator(still.end()));
  return waitOn;
}

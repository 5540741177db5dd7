/*
 * Decides whether a member's claim of damage is plausible. Admit first checks that the sender
 * could have hit at all, then that the amount fits one hit, and charges the rate budget last, so a
 * claim refused earlier spends nothing. Shots and blasts are judged by the sender's own body, bot
 * claims by the bots near the target and by what HeardBotShot recorded.
 */
#include "combat/hitclaims.h"

#include <algorithm>

#include "combat/aiproperties.h"
#include "combat/playercontroller.h"
#include "platform/core/core.h"
#include "platform/rooms/roomsservice.h"

using namespace engine;

namespace {

// When each sender that runs bots last told of a bot's shot.
std::map<int32_t, double>& BotShots() {
  static std::map<int32_t, double> heard;
  return heard;
}

}  // namespace

void HitClaims::HeardBotShot(int32_t sender) {
  std::map<int32_t, double>& heard = BotShots();
  // At the cap a new sender empties the whole map, which bounds its size; the other senders' bots
  // then count as silent until heard again.
  if (heard.size() >= kMaxSenders && !heard.count(sender)) heard.clear();
  heard[sender] = Time::UnscaledTime();
}

std::string HitClaims::Unfit(const playercontroller* body, const Vector3& at, Kind kind) {
  if (!body) return "no body of its own in the match";
  if (body->IsDead || body->hitpoints <= 0.0f) return "its body is dead";
  if (!body->DroppedIn) return "its body has not dropped into the fight";
  const bool blast = kind == Kind::Blast;
  const double since = Time::UnscaledTime() - (blast ? body->LastBlastAt : body->LastShotAt);
  // A negative age, from a time stamp ahead of the clock, is refused like one that is too old.
  if (since < 0.0 || since > (blast ? kBlastWithin : kFiredWithin))
    return blast ? "no rocket or grenade of its lately" : "it has not fired lately";
  const playercontroller::Gunhit* gun = blast ? nullptr : body->HitOf(body->LastShotGun);
  if (!blast && !gun) return "no gun in its hand";
  // A blast has no gun to ask, so it is held to the default range of a Gunhit.
  const float reach = gun ? gun->range : playercontroller::Gunhit{}.range;
  if (Vec3::Distance(body->GetTransform().Position(), at) > reach) return "out of its weapon's reach";
  return {};
}

float HitClaims::OneHit(int32_t sender, Kind kind, float scale) {
  const playercontroller* body = playercontroller::BodyOf(sender);
  if (!body) return 0.0f;
  if (kind == Kind::Blast) return kBlastDamage * scale;
  const playercontroller::Gunhit* gun = body->HitOf(body->LastShotGun);
  return gun ? gun->damage * scale : 0.0f;
}

std::string HitClaims::BotsUnfit(int32_t sender, const Vector3& at, float& hit, double& perSecond) {
  const auto heard = BotShots().find(sender);
  // -1 stands for a sender not heard from, and fails the test below.
  const double since = heard == BotShots().end() ? -1.0 : Time::UnscaledTime() - heard->second;
  if (since < 0.0 || since > kBotFiredWithin) return "none of its bots has fired lately";
  hit = 0.0f;
  perSecond = 0.0;
  for (const AIproperties* ai : GameObject::FindObjectsOfType<AIproperties>(false)) {
    const soldiers::HealthScript* health = ai->_Healthscriptref.Get();
    const soldiers::GunScript* gun = ai->_Gunscript.Get();
    const soldiers::TargetScript* eyes = ai->_Targetscriptref.Get();
    const NetworkView* view = ai->PV.Get();
    if (!health || !health->IsAlive() || !gun || !view || !view->IsRoomObject) continue;
    // Without eyes the reach is 0, which rules the bot out unless it stands exactly at the
    // target's position.
    const float reach = eyes ? std::max(eyes->sightRange, eyes->awarenessRange) : 0.0f;
    if (Vec3::Distance(ai->GetTransform().Position(), at) > reach) continue;
    // The claim names no bot, so one hit may be as hard as the hardest in reach, while the rates
    // add up: two bots firing 5 single pellets a second allow 10 hits a second.
    hit = std::max(hit, gun->Applydamagetoplayer);
    perSecond += static_cast<double>(std::max(gun->fireRate, 0.0f)) * std::max(gun->pelletsPerShot, 1);
  }
  if (perSecond <= 0.0) return "no bot of its alive within reach";
  return {};
}

bool HitClaims::Pay(int32_t sender, Kind kind, double perSecond, double burst) {
  if (budgets_.size() >= kMaxSenders && !budgets_.count({sender, static_cast<int>(kind)})) budgets_.clear();
  TokenBucket& b =
      budgets_.try_emplace({sender, static_cast<int>(kind)}, perSecond, burst).first->second;
  // The sender may have changed guns since its last claim, so the bucket takes the current rate
  // and burst before paying.
  b.Reshape(perSecond, burst);
  return b.TryPayAt(Time::UnscaledTime());
}

std::string HitClaims::Admit(int32_t sender, const Vector3& at, float amount, Kind kind, float scale) {
  // NaN has to go here: comparisons with it are false, so it would pass the amount test below.
  if (!std::isfinite(amount) || amount < 0.0f) return "not a hit";
  float hit = 0.0f;
  double perSecond = 0.0;
  double burst = 1.0;
  if (kind == Kind::Bot) {
    if (std::string why = BotsUnfit(sender, at, hit, perSecond); !why.empty()) return why;
    burst = std::max(1.0, perSecond * kShotsAtOnce);
  } else {
    const playercontroller* body = playercontroller::BodyOf(sender);
    if (std::string why = Unfit(body, at, kind); !why.empty()) return why;
    hit = OneHit(sender, kind, scale);
    if (kind == Kind::Blast) {
      perSecond = 1.0;  // a rocket and its blast, or a grenade: one a second on one body
      burst = 2.0;
    } else {
      const playercontroller::Gunhit* gun = body->HitOf(body->LastShotGun);
      const int rays = std::max(gun->rays, 1);
      // With 8 rays every 0.8 s this gives 10 hits a second and a burst of 16. The 0.01 floor
      // keeps a zero interval from dividing by zero.
      perSecond = rays / static_cast<double>(std::max(gun->every, 0.01f));
      burst = rays * kShotsAtOnce;
    }
  }
  // A little room for the rounding of the health on its way.
  if (amount > hit * 1.001f + 1.0e-4f) return "more than one hit of its weapon";
  if (!Pay(sender, kind, perSecond, burst)) return "hits faster than its weapon fires";
  return {};
}

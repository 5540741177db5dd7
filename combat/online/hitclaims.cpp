#include "combat/online/hitclaims.h"

#include <algorithm>
#include <cmath>

#include "combat/aiproperties.h"
#include "combat/checkexplosion.h"
#include "combat/playercontroller.h"
#include "combat/projectiledestoy.h"
#include "platform/core/core.h"

using namespace engine;

HitClaims& HitClaims::Match() {
  static HitClaims ledger;
  return ledger;
}

HitClaims::Member& HitClaims::Of(int32_t sender) {
  // A room holds far fewer members. Members who left (a reconnect comes back under a new
  // number) are forgotten first, so churn never refills what a member in the match spent.
  if (members_.size() >= kMaxSenders && !members_.count(sender)) {
    std::erase_if(members_, [](const auto& m) { return !playercontroller::BodyOf(m.first); });
    if (members_.size() >= kMaxSenders) members_.clear();
  }
  return members_[sender];
}

void HitClaims::HeardBotShot(int32_t sender) { Of(sender).botShotAt = Time::UnscaledTime(); }

void HitClaims::HeardThrow(int32_t sender, bool rocket, const Vector3* from) {
  Member& m = Of(sender);
  Throw t;
  t.at = Time::UnscaledTime();
  t.rocket = rocket;
  t.placed = from != nullptr;
  if (from) t.from = *from;
  m.throws.push_back(std::move(t));
  while (m.throws.size() > kThrowsKept) m.throws.pop_front();
}

std::string HitClaims::Unfit(playercontroller* body, const Vector3& at) {
  if (!body) return "no body of its own in the match";
  body->FollowPlace();
  if (body->IsDead || body->hitpoints <= 0.0f) return "its body is dead";
  if (!body->Trail().CameDown()) return "its body has not dropped into the fight";
  const double since = Time::UnscaledTime() - body->LastShotAt;
  if (since < 0.0 || since > kFiredWithin) return "it has not fired lately";
  const playercontroller::Gunhit* gun = body->HitOf(body->LastShotGun);
  if (!gun) return "no gun in its hand";
  const Vector3* from = body->Trail().Trusted();
  if (!from) return "its place jumped and it was not seen there again";
  if (Vec3::Distance(*from, at) > gun->range) return "out of its weapon's reach";
  return {};
}

float HitClaims::OneHit(int32_t sender, float scale) {
  const playercontroller* body = playercontroller::BodyOf(sender);
  const playercontroller::Gunhit* gun = body ? body->HitOf(body->LastShotGun) : nullptr;
  return gun ? gun->damage * scale : 0.0f;
}

std::string HitClaims::BotsUnfit(const Vector3& at, float& hit, double& perSecond) {
  hit = 0.0f;
  perSecond = 0.0;
  for (const AIproperties* ai : GameObject::FindObjectsOfType<AIproperties>(false)) {
    const soldiers::HealthScript* health = ai->_Healthscriptref.Get();
    const soldiers::GunScript* gun = ai->_Gunscript.Get();
    const soldiers::TargetScript* eyes = ai->_Targetscriptref.Get();
    const NetworkView* view = ai->PV.Get();
    if (!health || !health->IsAlive() || !gun || !view || !view->IsRoomObject) continue;
    const float reach = eyes ? std::max(eyes->sightRange, eyes->awarenessRange) : 0.0f;
    if (Vec3::Distance(ai->GetTransform().Position(), at) > reach) continue;
    hit = std::max(hit, gun->Applydamagetoplayer);
    perSecond += static_cast<double>(std::max(gun->fireRate, 0.0f)) * std::max(gun->pelletsPerShot, 1);
  }
  if (perSecond <= 0.0) return "no bot of its alive within reach";
  return {};
}

bool HitClaims::Pay(std::optional<TokenBucket>& b, double perSecond, double burst) {
  // The first claim finds a full budget of its weapon; later ones what is left of it.
  if (!b) b.emplace(perSecond, burst);
  b->Reshape(perSecond, burst);
  return b->TryPayAt(Time::UnscaledTime());
}

std::string HitClaims::Admit(int32_t sender, const Vector3& at, float amount, Kind kind, float scale) {
  if (!std::isfinite(amount) || amount < 0.0f) return "not a hit";
  Member& m = Of(sender);
  float hit = 0.0f;
  double perSecond = 0.0;
  double burst = 1.0;
  std::optional<TokenBucket>* budget = &m.hits;
  if (kind == Kind::Bot) {
    const double since = Time::UnscaledTime() - m.botShotAt;
    if (since < 0.0 || since > kBotFiredWithin) return "none of its bots has fired lately";
    if (std::string why = BotsUnfit(at, hit, perSecond); !why.empty()) return why;
    burst = std::max(1.0, perSecond * kShotsAtOnce);
    budget = &m.botHits;
  } else {
    playercontroller* body = playercontroller::BodyOf(sender);
    if (std::string why = Unfit(body, at); !why.empty()) return why;
    const playercontroller::Gunhit* gun = body->HitOf(body->LastShotGun);
    hit = gun->damage * scale;
    // A shotgun's pellets are one shot: each of them a hit.
    const int rays = std::max(gun->rays, 1);
    perSecond = rays / static_cast<double>(std::max(gun->every, 0.01f));
    burst = rays * kShotsAtOnce;
  }
  // A little room for the rounding of the health on its way.
  if (amount > hit * 1.001f + 1.0e-4f) return "more than one hit of its weapon";
  if (!Pay(*budget, perSecond, burst)) return "hits faster than its weapon fires";
  return {};
}

std::string HitClaims::AdmitBlast(int32_t sender, const Vector3& point, int32_t target, const Vector3& at,
                                  float amount, float scale) {
  if (!std::isfinite(amount) || amount < 0.0f || !std::isfinite(point.x) || !std::isfinite(point.y) ||
      !std::isfinite(point.z))
    return "not a hit";
  playercontroller* body = playercontroller::BodyOf(sender);
  if (!body) return "no body of its own in the match";
  body->FollowPlace();
  if (!body->Trail().CameDown()) return "its body has not dropped into the fight";
  Member& m = Of(sender);
  const double now = Time::UnscaledTime();
  const playercontroller::Gunhit* launcher = body->HitOf(playercontroller::kLauncherSlot);
  const auto reach = [&](const Throw& t) { return t.rocket ? (launcher ? launcher->range : 0.0f) : kThrowReach; };
  const auto inFuse = [now](const Throw& t) { return now - t.at >= 0.0 && now - t.at <= kBlastWithin; };
  // The blast this word is of: one that went off at its point, or else the oldest told
  // throw or rocket still in its fuse that could have gone off there.
  const auto wentOffThere = [&](const Throw& t) {
    return inFuse(t) && t.wentOff && Vec3::Distance(t.point, point) <= kSamePoint;
  };
  const auto couldGoOffThere = [&](const Throw& t) {
    return inFuse(t) && !t.wentOff && t.placed && Vec3::Distance(t.from, point) <= reach(t);
  };
  auto it = std::find_if(m.throws.begin(), m.throws.end(), wentOffThere);
  const bool fresh = it == m.throws.end();
  if (fresh) it = std::find_if(m.throws.begin(), m.throws.end(), couldGoOffThere);
  if (it == m.throws.end()) return "no rocket or grenade of its went off there";
  Throw* blast = &*it;
  const float radius = blast->rocket ? ProjectileDestoy::kSoldierRadius : Checkexplosion::kSoldierRadius;
  const float damage = blast->rocket ? ProjectileDestoy::kDamage : Checkexplosion::kSoldierDamage;
  if (Vec3::Distance(point, at) > radius + kBlastSlack) return "out of its blast's radius";
  // A rocket strikes one soldier and its blast hurts it too.
  const long times = std::count(blast->hurt.begin(), blast->hurt.end(), target);
  if (times >= (blast->rocket ? 2 : 1) || blast->hurt.size() >= kTargetsKept) return "its blast hurt that one already";
  if (amount > damage * scale * 1.001f + 1.0e-4f) return "more than one hit of its blast";
  if (fresh) {
    // A blast is one shot of the member's ration, at a throw's pace or the launcher's.
    const double every = blast->rocket && launcher ? std::max(launcher->every, 0.01f) : kThrowEvery;
    if (!Pay(m.hits, 1.0 / every, kShotsAtOnce)) return "hits faster than its weapon fires";
    blast->wentOff = true;
    blast->point = point;
  }
  blast->hurt.push_back(target);
  return {};
}

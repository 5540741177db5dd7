#include "combat/online/hitclaims.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// A little room for the rounding of the health on its way.
bool MoreThan(float amount, float hit) { return amount > hit * 1.001f + 1.0e-4f; }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

HitClaims& HitClaims::Match() {
  static HitClaims ledger;
  return ledger;
}

void HitClaims::Clear() {
  members_.clear();
  bots_.clear();
}

bool HitClaims::FireTime::Fire(double cost, double ahead, double now) {
  owed.FillTo(now);
  if (-owed.Tokens() > ahead) return false;
  owed.Charge(cost);
  return true;
}

bool HitClaims::Quiet(const Member& m, double now) {
  // Nothing owed and nothing in flight: forgetting it gives it nothing it had not got back.
  if (!m.fire.owed.FullBy(now)) return false;
  for (const auto& [view, bot] : m.bots)
    if (!bot.fire.owed.FullBy(now) || now - bot.toldAt <= kBotFiredWithin) return false;
  return std::none_of(m.throws.begin(), m.throws.end(), [now](const Shot& s) { return now - s.at <= kBlastWithin; });
}

HitClaims::Member* HitClaims::Of(int32_t sender, double now) {
  // A room holds far fewer members. Quiet ones (a member who left is one) go first; a
  // ledger still full of busy members takes no newcomer, so churn never refills a member.
  if (auto it = members_.find(sender); it != members_.end()) return &it->second;
  if (members_.size() >= kMaxSenders) std::erase_if(members_, [&](const auto& m) { return Quiet(m.second, now); });
  if (members_.size() >= kMaxSenders) return nullptr;
  return &members_[sender];
}

void HitClaims::HeardShot(int32_t sender, const Told* told, const Vector3* from, double now) {
  Member* m = Of(sender, now);
  if (!m || !told) return;
  Shot s;
  s.at = now;
  s.told = *told;
  const double every = std::max(told->hit.every, 0.01f);
  // A shot of its gun ahead of its time of fire, with a little room for words bunched on the way.
  s.paid = m->fire.Fire(every, every + kBunched, now);
  s.raysLeft = s.paid ? std::max(told->hit.rays, 0) : 0;
  s.placed = from != nullptr;
  if (from) s.from = *from;
  // A blast waits out its fuse or flight, however many shots are told meanwhile.
  if (told->blast) {
    m->throws.push_back(s);
    while (m->throws.size() > kThrowsKept) m->throws.pop_front();
  }
  if (told->hit.rays > 0) {
    m->shots.push_back(std::move(s));
    while (m->shots.size() > kShotsKept) m->shots.pop_front();
  }
}

void HitClaims::HeardBot(int32_t view) {
  if (bots_.size() < kBotsKept && std::find(bots_.begin(), bots_.end(), view) == bots_.end()) bots_.push_back(view);
}

void HitClaims::HeardBotShot(int32_t sender, int32_t view, double now) {
  Member* m = Of(sender, now);
  if (!m) return;
  if (m->bots.size() >= kBotsKept && !m->bots.count(view)) return;
  m->bots[view].toldAt = now;
}

std::string HitClaims::Judge(const Taken& taken, const Body& body, const Vector3& at) {
  if (!body.present) return "no body of its own in the match";
  if (taken.blast) {
    if (!body.inFight) return "its body has not dropped into the fight";
    if (MoreThan(taken.amount, taken.most)) return "more than one hit of its blast";
    return {};
  }
  if (taken.firedAt > body.diedAt) return "its body is dead";
  if (!body.inFight) return "its body has not dropped into the fight";
  if (!body.at) return "its place jumped and it was not seen there again";
  if (Vec3::Distance(*body.at, at) > taken.range) return "out of its weapon's reach";
  if (MoreThan(taken.amount, taken.most)) return "more than one hit of its weapon";
  return {};
}

std::string HitClaims::Hit(int32_t sender, float amount, float scale, const Vector3& at, double now,
                           const Body* decider, Taken* taken) {
  if (!std::isfinite(amount) || amount < 0.0f) return "not a hit";
  Member* m = Of(sender, now);
  if (!m) return "it has not fired lately";
  // A rocket strikes at the end of its flight, a bullet at once.
  const auto lately = [now](const Shot& s) {
    return now - s.at >= 0.0 && now - s.at <= (s.told.blast ? kBlastWithin : kFiredWithin);
  };
  // The latest shot with a ray left: a shot's hits follow its word.
  auto it = std::find_if(m->shots.rbegin(), m->shots.rend(),
                         [&](const Shot& s) { return lately(s) && s.raysLeft > 0; });
  if (it == m->shots.rend()) {
    const bool fired = std::any_of(m->shots.begin(), m->shots.end(), lately);
    return fired ? "hits faster than its weapon fires" : "it has not fired lately";
  }
  --it->raysLeft;
  const Taken took{true, false, it->at, it->told.hit.range, it->told.hit.damage * scale, amount};
  if (taken) *taken = took;
  return decider ? Judge(took, *decider, at) : std::string();
}

std::string HitClaims::Blast(int32_t sender, const Vector3& point, int32_t target, const Vector3& at, float amount,
                             float scale, double now, const Body* decider, Taken* taken) {
  if (!std::isfinite(amount) || amount < 0.0f || !Finite(point)) return "not a hit";
  Member* m = Of(sender, now);
  if (!m) return "no rocket or grenade of its went off there";
  const auto inFuse = [now](const Shot& s) {
    return s.paid && s.told.blast && now - s.at >= 0.0 && now - s.at <= kBlastWithin;
  };
  // The blast this word is of: one that went off at its point, or else the oldest told
  // throw or rocket still in its fuse that could have gone off there.
  const auto wentOffThere = [&](const Shot& s) {
    return inFuse(s) && s.wentOff && Vec3::Distance(s.point, point) <= kSamePoint;
  };
  const auto couldGoOffThere = [&](const Shot& s) {
    return inFuse(s) && !s.wentOff && s.placed && Vec3::Distance(s.from, point) <= s.told.reach;
  };
  auto it = std::find_if(m->throws.begin(), m->throws.end(), wentOffThere);
  if (it == m->throws.end()) it = std::find_if(m->throws.begin(), m->throws.end(), couldGoOffThere);
  if (it == m->throws.end()) return "no rocket or grenade of its went off there";
  Shot& blast = *it;
  if (Vec3::Distance(point, at) > blast.told.radius + kBlastSlack) return "out of its blast's radius";
  // A rocket strikes one soldier and its blast hurts it too.
  const long times = std::count(blast.hurt.begin(), blast.hurt.end(), target);
  if (times >= blast.told.hurtsEach || blast.hurt.size() >= kTargetsKept) return "its blast hurt that one already";
  blast.wentOff = true;
  blast.point = point;
  blast.hurt.push_back(target);
  const Taken took{true, true, blast.at, 0.0f, blast.told.blastDamage * scale, amount};
  if (taken) *taken = took;
  return decider ? Judge(took, *decider, at) : std::string();
}

std::string HitClaims::BotHit(int32_t sender, const Bot& bot, int ownCount, const Vector3& at, float amount,
                              double now, bool decides) {
  if (!std::isfinite(amount) || amount < 0.0f) return "not a hit";
  const auto place = std::find(bots_.begin(), bots_.end(), bot.view);
  if (place == bots_.end() || place - bots_.begin() >= ownCount) return "not a bot of the room's own count";
  Member* m = Of(sender, now);
  auto fire = m ? m->bots.find(bot.view) : decltype(m->bots.end()){};
  if (!m || fire == m->bots.end() || now - fire->second.toldAt < 0.0 || now - fire->second.toldAt > kBotFiredWithin)
    return "that bot has not fired lately";
  // Each bullet a share of its gun's shot, a shot and a spare ahead at most: the spare's
  // last bullet comes with all but its own share owed.
  const double every = std::max(bot.every, 0.01f);
  const double share = every / std::max(bot.pellets, 1);
  if (!fire->second.fire.Fire(share, 2.0 * every - share + kBunched, now))
    return "hits faster than its bot's gun fires";
  if (!decides) return {};
  // A copy shot down here may still have fired on its runner, which had not heard of it yet.
  if (!bot.alive && (now - bot.downAt < 0.0 || now - bot.downAt > kBotFiredWithin)) return "that bot is not alive here";
  if (Vec3::Distance(bot.at, at) > bot.reach) return "out of its bot's reach";
  if (MoreThan(amount, bot.hit)) return "more than one hit of its bot's gun";
  return {};
}

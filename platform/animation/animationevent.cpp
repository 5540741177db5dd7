#include "platform/animation/animationevent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/gameobject.h"

namespace engine {
namespace {
// A frame that spans more cycles than this (a tiny clip, a huge step) fires only the last ones.
constexpr double kMaxCycles = 1000.0;

// `closed`: the start point itself counts (lo when playing forward, hi when backward).
bool Inside(double x, double lo, double hi, bool forward, bool closed) {
  if (forward) return (closed ? x >= lo : x > lo) && x <= hi;
  return x >= lo && (closed ? x <= hi : x < hi);
}
}  // namespace

void AnimationEvents::Collect(const std::vector<AnimationEvent>& events, double from, double to, EventPass pass,
                              bool fresh, std::vector<AnimationEvent>& out) {
  if (events.empty()) return;
  const bool forward = to >= from;
  const double lo = std::min(from, to);
  const double hi = std::max(from, to);
  std::vector<std::pair<double, const AnimationEvent*>> hits;
  auto consider = [&](double x, const AnimationEvent& e) {
    if (Inside(x, lo, hi, forward, fresh)) hits.emplace_back(x, &e);
  };
  if (pass == EventPass::Once) {
    for (const auto& e : events) consider(std::clamp(static_cast<double>(e.normalizedTime), 0.0, 1.0), e);
  } else {
    const double last = std::floor(hi);
    for (double k = std::max(0.0, std::floor(std::max(lo, hi - kMaxCycles))); k <= last; k += 1.0) {
      const bool back = pass == EventPass::PingPong && std::fmod(k, 2.0) != 0.0;
      for (const auto& e : events) {
        double t = std::clamp(static_cast<double>(e.normalizedTime), 0.0, 1.0);
        consider(k + (back ? 1.0 - t : t), e);
      }
    }
  }
  // In the order the clip passes them.
  std::stable_sort(hits.begin(), hits.end(),
                   [forward](const auto& a, const auto& b) { return forward ? a.first < b.first : a.first > b.first; });
  for (const auto& h : hits) out.push_back(*h.second);
}

void AnimationEvents::Send(const Handle<GameObject>& object, const std::vector<AnimationEvent>& fired) {
  for (const auto& e : fired) {
    GameObject* o = object.Get();
    if (!o || o->IsDestroying() || !o->ActiveInHierarchy()) return;
    o->SendMessage(e.functionName, e.parameter, SendMessageOptions::DontRequireReceiver);
  }
}

}  // namespace engine

/*
 * Runs the clock of one clip and gathers the events it passes. Step moves the time by its speed,
 * collects events between the old and new normalized time, then applies a running fade and stops
 * the clip once it has faded out or run out. Setting the time, rewinding, or enabling a stopped
 * clip marks the start as fresh, so events lying exactly there fire on the next Step.
 */
#include "platform/animation/animationstate.h"

#include <algorithm>

#include "platform/core/mathf.h"

namespace engine {

AnimationState::AnimationState(std::string name, float length, WrapMode wrap)
    : name_(std::move(name)), length_(std::max(0.0f, length)), wrap_(wrap) {}

void AnimationState::SetTime(float seconds) {
  time_ = seconds;
  fresh_ = true;
}

float AnimationState::NormalizedTime() const {
  if (length_ > 0.0f) return time_ / length_;
  return time_ > 0.0f ? 1.0f : 0.0f;
}

void AnimationState::SetNormalizedTime(float t) { SetTime(t * length_); }

void AnimationState::SetWeight(float weight) {
  weight_ = Mathf::Clamp01(weight);
  // A weight set by hand cancels a running fade, which would otherwise overwrite it on the next
  // Step.
  fadeRate_ = 0.0f;
}

void AnimationState::SetEnabled(bool on) {
  if (on && !enabled_) fresh_ = true;
  enabled_ = on;
}

void AnimationState::AddEvent(AnimationEvent e) {
  // Events with equal times stay in the order they were added.
  auto at = std::upper_bound(events_.begin(), events_.end(), e.normalizedTime,
                             [](float t, const AnimationEvent& x) { return t < x.normalizedTime; });
  events_.insert(at, std::move(e));
}

EventPass AnimationState::Pass() const {
  switch (wrap_) {
    case WrapMode::Loop: return EventPass::Loop;
    case WrapMode::PingPong: return EventPass::PingPong;
    case WrapMode::Once:
    case WrapMode::ClampForever: return EventPass::Once;
  }
  return EventPass::Once;
}

void AnimationState::StopAndRewind() {
  enabled_ = false;
  time_ = 0.0f;
  fresh_ = true;
  fadeRate_ = 0.0f;
}

bool AnimationState::Step(double dt, std::vector<AnimationEvent>& fired) {
  const double before = NormalizedTime();
  time_ += static_cast<float>(dt * speed_);
  // Playing backwards ends below 0. At length 2, a step from 1.9 to 2.1 gives 1.05, clamped to 1,
  // so events at the very end still fire.
  const bool runOut = wrap_ == WrapMode::Once && (time_ >= length_ || time_ < 0.0f);
  double after = NormalizedTime();
  if (runOut) after = std::clamp(after, 0.0, 1.0);
  AnimationEvents::Collect(events_, before, after, Pass(), fresh_, fired);
  fresh_ = false;
  if (fadeRate_ > 0.0f) {
    weight_ = fadeTarget_ > weight_ ? std::min(fadeTarget_, weight_ + static_cast<float>(fadeRate_ * dt))
                                    : std::max(fadeTarget_, weight_ - static_cast<float>(fadeRate_ * dt));
    if (weight_ == fadeTarget_) fadeRate_ = 0.0f;
    // Faded out is stopped.
    if (weight_ <= 0.0f && fadeTarget_ <= 0.0f) {
      StopAndRewind();
      return false;
    }
  }
  if (runOut) {
    StopAndRewind();
    return false;
  }
  return true;
}

}  // namespace engine

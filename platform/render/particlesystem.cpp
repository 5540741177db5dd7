/*
 * Turns frame time into a count of emitted particles, with the simulation service calling Advance
 * while the system is enabled. Disabling stops playback but keeps the emitted total.
 */
#include "platform/render/particlesystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/particlesimulation.h"

namespace engine {
namespace {
// Frame times summed in floats land a hair short of the end; this much counts as there.
constexpr float kSlack = 1e-5f;
}  // namespace

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  time_ = 0.0f;
  owed_ = 0.0;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Emit(int count) {
  if (count > 0) emitted_ += count;
}

void ParticleSystem::SetDuration(float seconds) { duration_ = std::max(0.05f, seconds); }
void ParticleSystem::SetEmissionRate(float rate) { rate_ = std::max(0.0f, rate); }

void ParticleSystem::EmitOver(double seconds) {
  owed_ += seconds * rate_;
  // Only whole particles are counted. At rate 10 and 0.016 s a frame, 0.16 is owed each time, so
  // the seventh frame reaches 1.12, emits one and carries 0.12.
  double whole = std::floor(owed_);
  emitted_ += static_cast<int64_t>(whole);
  owed_ -= whole;
}

void ParticleSystem::Advance(float dt) {
  if (!playing_ || dt <= 0.0f) return;
  float left = duration_ - time_;
  if (loop_ || dt + kSlack < left) {
    EmitOver(dt);
    time_ = loop_ ? std::fmod(time_ + dt, duration_) : time_ + dt;
    return;
  }
  // The last step emits only for the time that was left, which can be negative if the duration was
  // shortened during play.
  EmitOver(std::max(0.0f, left));
  playing_ = false;
  time_ = 0.0f;
}

void ParticleSystem::OnEnable() {
  Engine::Current().Service<ParticleSimulation>().Add(*this);
  if (playOnAwake_) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  if (auto* s = Engine::Current().FindService<ParticleSimulation>()) s->Remove(*this);
}

}  // namespace engine

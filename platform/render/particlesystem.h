#pragma once
// A particle emitter's timing: it plays for its duration (again and again if it loops),
// emitting at its rate, and counts what it emitted. Particles themselves are not
// simulated, so a system stops playing as soon as its duration is over.
#include <cstdint>

#include "platform/core/component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  // From the start if stopped; nothing if already playing.
  void Play();
  void Stop();
  // Emits at once, playing or not.
  void Emit(int count);
  bool IsPlaying() const { return playing_; }

  float Duration() const { return duration_; }
  void SetDuration(float seconds);  // at least 0.05
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float EmissionRate() const { return rate_; }  // particles per second
  void SetEmissionRate(float rate);            // 0 or more
  // Plays each time the system is enabled (first in its OnEnable after Awake).
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  float Time() const { return time_; }  // seconds into the current cycle
  int64_t EmittedCount() const { return emitted_; }

  // The particle service's step; dt is scaled game time.
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void EmitOver(double seconds);

  float duration_ = 5.0f;
  bool loop_ = true;
  float rate_ = 10.0f;
  bool playOnAwake_ = true;
  bool playing_ = false;
  float time_ = 0.0f;
  double owed_ = 0.0;  // the fraction of a particle carried to the next frame
  int64_t emitted_ = 0;
};

}  // namespace engine

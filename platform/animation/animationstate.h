#pragma once
// One clip of a legacy Animation: its clock, speed, weight and wrap mode. Time is not
// wrapped: a looping clip's time keeps growing, as its normalized time does.
#include <string>
#include <vector>

#include "platform/animation/animationevent.h"

namespace engine {

enum class WrapMode { Once, Loop, PingPong, ClampForever };

class AnimationState {
 public:
  AnimationState(std::string name, float length, WrapMode wrap);

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  float Time() const { return time_; }
  void SetTime(float seconds);
  float NormalizedTime() const;
  void SetNormalizedTime(float t);
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  float Weight() const { return weight_; }
  void SetWeight(float weight);
  // Enabled is playing.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  WrapMode GetWrapMode() const { return wrap_; }
  void SetWrapMode(WrapMode wrap) { wrap_ = wrap; }
  const std::vector<AnimationEvent>& Events() const { return events_; }
  void AddEvent(AnimationEvent e);  // kept in time order

 private:
  friend class Animation;
  EventPass Pass() const;
  // Moves the clock; false once a clip that plays once has run out (it is then stopped).
  bool Step(double dt, std::vector<AnimationEvent>& fired);
  void StopAndRewind();

  std::string name_;
  float length_;
  WrapMode wrap_;
  float time_ = 0.0f;
  float speed_ = 1.0f;
  float weight_ = 0.0f;
  bool enabled_ = false;
  bool fresh_ = true;          // events at the start time still to fire
  float fadeTarget_ = 1.0f;    // weight a cross-fade moves towards
  float fadeRate_ = 0.0f;      // weight per second; 0: no fade
  std::vector<AnimationEvent> events_;
};

}  // namespace engine

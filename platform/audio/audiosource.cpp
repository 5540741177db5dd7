/*
 * Simulates playback as a small state machine over the playing and paused flags, the delay left
 * and the clip time. Play starts a clip at once, while PlayDelayed only arms the delay that
 * Advance later runs down. Both end up in Start, which records the play, and AdvanceClip then
 * wraps or ends the clip. One-shots live in their own list of remaining seconds. Enabling
 * registers the source with the audio system that steps it; disabling stops and unregisters it.
 */
#include "platform/audio/audiosource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audiosystem.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"

namespace engine {
namespace {
// Frame times summed in floats land a hair short of a clip's end; this much counts as there.
constexpr float kSlack = 1e-5f;
}  // namespace

void AudioSource::SetClip(const AudioClip* clip) {
  if (clip) clip_ = *clip;
  else clip_.reset();
  playing_ = false;
  paused_ = false;
  delay_ = 0.0f;
  time_ = 0.0f;
}

void AudioSource::SetVolume(float volume) { volume_ = Mathf::Clamp01(volume); }
void AudioSource::SetPitch(float pitch) { pitch_ = Mathf::Clamp(pitch, -3.0f, 3.0f); }
void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = Mathf::Clamp01(blend); }
void AudioSource::SetMinDistance(float d) {
  minDistance_ = std::max(0.0f, d);
  // Keeps maximum at or above minimum: with the maximum at 500, a minimum of 600 raises it to 600.
  maxDistance_ = std::max(maxDistance_, minDistance_);
}
void AudioSource::SetMaxDistance(float d) { maxDistance_ = std::max(minDistance_, d); }

float AudioSource::Rate() const { return std::fabs(pitch_); }

void AudioSource::Record(const AudioClip& clip) {
  if (auto* s = Engine::Current().FindService<AudioSystem>()) s->RecordPlay(clip.name);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  if (!clip_) return;
  delay_ = 0.0f;
  Start(0.0f);
}

void AudioSource::PlayDelayed(float delay) {
  if (!IsActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  if (!clip_) return;
  if (delay <= 0.0f) {
    Play();
    return;
  }
  // The play is not recorded yet; Start does that when the delay ends, so one stopped earlier is
  // never counted.
  playing_ = true;
  paused_ = false;
  delay_ = delay;
  time_ = 0.0f;
}

// `lead`: game time already spent playing when the start is noticed.
void AudioSource::Start(float lead) {
  playing_ = true;
  paused_ = false;
  time_ = 0.0f;
  Record(*clip_);
  if (lead > 0.0f) AdvanceClip(lead);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  if (!clip) {
    Debug::LogError("PlayOneShot was called with a null AudioClip.");
    return;
  }
  if (!IsActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  static_cast<void>(volumeScale);  // nothing is mixed; the play is what counts
  oneShots_.push_back(clip->length);
  Record(*clip);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  delay_ = 0.0f;
  time_ = 0.0f;
  oneShots_.clear();
}

void AudioSource::Pause() {
  // An idle source is left unpaused because PlayOneShot does not clear the flag, and its next
  // one-shot would otherwise be held.
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::SetTime(float seconds) {
  float length = clip_ ? clip_->length : 0.0f;
  time_ = Mathf::Clamp(seconds, 0.0f, length);
}

void AudioSource::Advance(float dt) {
  if (paused_ || dt <= 0.0f) return;
  // Pitch applies to one-shots as well: at pitch 2, a 0.1 s frame uses up 0.2 s of each.
  const float played = dt * Rate();
  for (float& left : oneShots_) left -= played;
  std::erase_if(oneShots_, [](float left) { return left <= kSlack; });

  if (!playing_ || !clip_) return;
  if (delay_ > 0.0f) {
    delay_ -= dt;
    if (delay_ > kSlack) return;
    // The delay runs in game time, unaffected by pitch. With 0.05 left and a 0.08 frame, the clip
    // starts 0.03 in, so frame length does not make it late.
    float lead = -delay_;
    delay_ = 0.0f;
    Start(lead);
    return;
  }
  AdvanceClip(dt);
}

void AudioSource::AdvanceClip(float dt) {
  time_ += dt * Rate();
  const float length = clip_->length;
  if (time_ + kSlack < length) return;
  if (loop_ && length > 0.0f) {
    // Handles several loops in one step: 5.5 s into a 2 s clip becomes 1.5. A remainder within the
    // slack of the end counts as the next loop's start.
    time_ = std::fmod(time_, length);
    if (time_ + kSlack >= length) time_ = 0.0f;
  } else if (!loop_) {
    playing_ = false;
    time_ = 0.0f;
  } else {
    time_ = 0.0f;  // a looping clip of no length plays on at its start
  }
}

void AudioSource::OnEnable() {
  Engine::Current().Service<AudioSystem>().Add(*this);
  if (playOnAwake_ && clip_) Play();
}

// A disabled source falls silent, as it would on a device.
void AudioSource::OnDisable() {
  Stop();
  if (auto* s = Engine::Current().FindService<AudioSystem>()) s->Remove(*this);
}

}  // namespace engine

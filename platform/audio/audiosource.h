#pragma once
// Plays clips in game time: a clip plays for its length divided by the pitch, then
// stops unless it loops. One-shots play beside the clip and do not touch it. Nothing
// is heard; what plays, for how long and how loud is what is kept.
#include <optional>
#include <vector>

#include "platform/audio/audioclip.h"
#include "platform/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  // A copy is kept; null clears it. Changing the clip stops it.
  void SetClip(const AudioClip* clip);
  const AudioClip* Clip() const { return clip_ ? &*clip_ : nullptr; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Plays the clip each time the source is enabled (first in its OnEnable after Awake).
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  float Volume() const { return volume_; }
  void SetVolume(float volume);            // 0..1
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);              // -3..3; the sign does not change how long a clip plays
  float SpatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);       // 0 (2D) .. 1 (3D)
  float DopplerLevel() const { return dopplerLevel_; }
  void SetDopplerLevel(float level) { dopplerLevel_ = level < 0.0f ? 0.0f : (level > 5.0f ? 5.0f : level); }  // 0..5
  float MinDistance() const { return minDistance_; }
  void SetMinDistance(float d);            // 0 or more
  float MaxDistance() const { return maxDistance_; }
  void SetMaxDistance(float d);            // at least the minimum distance
  bool Mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }

  // From the start of the clip (again, if it was playing).
  void Play();
  // Playing counts from now; the clip starts after the delay of game time.
  void PlayDelayed(float delay);
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const { return playing_ && !paused_; }
  int OneShotCount() const { return static_cast<int>(oneShots_.size()); }
  // Seconds into the clip.
  float Time() const { return time_; }
  void SetTime(float seconds);

  // The audio service's step; dt is scaled game time.
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Start(float lead);
  void AdvanceClip(float dt);
  void Record(const AudioClip& clip);
  float Rate() const;

  std::optional<AudioClip> clip_;
  bool loop_ = false;
  bool playOnAwake_ = true;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float spatialBlend_ = 0.0f;
  float minDistance_ = 1.0f;
  float maxDistance_ = 500.0f;
  bool mute_ = false;

  bool playing_ = false;
  bool paused_ = false;
  float delay_ = 0.0f;       // game time left before a delayed clip starts
  float time_ = 0.0f;
  std::vector<float> oneShots_;  // seconds of clip left for each one-shot
  float dopplerLevel_ = 1.0f;
};

}  // namespace engine

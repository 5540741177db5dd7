#pragma once
// The settings and sources of a car engine sound: one looping source, or four (low and
// high revs, accelerating and not). Shared by the driven car's audio and the traffic
// impostor's.
#include "platform/core/gameobject.h"
#include "platform/core/handle.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace QVX::Basics {

class EngineSoundChannels {
 public:
  enum class EngineAudioOptions { Simple = 0, FourChannel = 1 };

  EngineAudioOptions engineSoundStyle = EngineAudioOptions::FourChannel;
  const engine::AudioClip* lowAccelClip = nullptr;
  const engine::AudioClip* lowDecelClip = nullptr;
  const engine::AudioClip* highAccelClip = nullptr;
  const engine::AudioClip* highDecelClip = nullptr;
  float pitchMultiplier = 1.0f;
  float lowPitchMin = 1.0f;
  float lowPitchMax = 6.0f;
  float highPitchMultiplier = 0.25f;
  float maxRolloffDistance = 500.0f;
  float dopplerLevel = 1.0f;
  bool useDoppler = true;
  engine::Handle<engine::AudioSource> m_LowAccel, m_LowDecel, m_HighAccel, m_HighDecel;

 protected:
  // The high accelerating source and, with four channels, the other three, on `owner`:
  // looping, silent, from a random point of the clip, heard from 5 to the roll-off distance.
  void CreateSources(engine::GameObject& owner);

 private:
  engine::AudioSource* SetUpEngineAudioSource(engine::GameObject& owner, const engine::AudioClip* clip) const;
};

}  // namespace QVX::Basics

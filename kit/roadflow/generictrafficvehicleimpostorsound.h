#pragma once
// Engine sound sources for a traffic car's impostor: one looping source, or four with
// the four-channel style, each starting silent at a random point of its clip.
#include <vector>

#include "platform/audio/audioclip.h"
#include "platform/core/core.h"

namespace engine {
class AudioSource;
}

namespace QVX::Roadflow {

class GenericTrafficVehicleImpostor;

class GenericTrafficVehicleImpostorSound : public engine::Behaviour {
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

  engine::Handle<GenericTrafficVehicleImpostor> impostor;
  engine::Handle<engine::AudioSource> m_HighAccel, m_LowAccel, m_LowDecel, m_HighDecel;

  void Start() override { maxRolloffDistance = 500.0f; }
  void StartSound();
  void StopSound();
  static float ULerp(float from, float to, float t) { return (1.0f - t) * from + t * to; }

 private:
  engine::AudioSource* SetUpEngineAudioSource(const engine::AudioClip* clip);
};

}  // namespace QVX::Roadflow

#pragma once
// The engine sound of a car: one source, or four (low and high revs, accelerating and
// not) cross-faded by the revs and the throttle. Sources exist only while the camera is
// within earshot.
#include "platform/core/core.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace QVX::Garage {

class CarController;

class CarAudio : public engine::Behaviour {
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
  bool m_StartedSound = false;
  engine::Handle<CarController> m_CarController;

  void Awake() override;
  void Update() override;

  void StartSound();
  void StopSound();

 private:
  engine::AudioSource* SetUpEngineAudioSource(const engine::AudioClip* clip);
};

}  // namespace QVX::Garage

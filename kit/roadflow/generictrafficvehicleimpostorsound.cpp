#include "kit/roadflow/generictrafficvehicleimpostorsound.h"

#include "kit/roadflow/generictrafficvehicleimpostor.h"
#include "platform/audio/audiosource.h"

namespace QVX::Roadflow {

engine::AudioSource* GenericTrafficVehicleImpostorSound::SetUpEngineAudioSource(const engine::AudioClip* clip) {
  auto* source = GetGameObject().AddComponent<engine::AudioSource>();
  source->SetClip(clip);
  source->SetVolume(0.0f);
  source->SetLoop(true);
  source->SetTime(clip ? engine::Random::Range(0.0f, clip->length) : 0.0f);
  source->Play();
  source->SetMinDistance(5.0f);
  source->SetMaxDistance(maxRolloffDistance);
  source->SetDopplerLevel(0.0f);
  return source;
}

void GenericTrafficVehicleImpostorSound::StartSound() {
  impostor.Reset(GetGameObject().GetComponentInChildren<GenericTrafficVehicleImpostor>(true));
  m_HighAccel.Reset(SetUpEngineAudioSource(highAccelClip));
  if (engineSoundStyle == EngineAudioOptions::FourChannel) {
    m_LowAccel.Reset(SetUpEngineAudioSource(lowAccelClip));
    m_LowDecel.Reset(SetUpEngineAudioSource(lowDecelClip));
    m_HighDecel.Reset(SetUpEngineAudioSource(highDecelClip));
  }
}

void GenericTrafficVehicleImpostorSound::StopSound() {
  for (engine::AudioSource* source : GetGameObject().GetComponents<engine::AudioSource>()) engine::Destroy(source);
}

}  // namespace QVX::Roadflow

/*
 * Builds looping engine sources on a given object, silent until their volume is raised, and keeps
 * them in the channel handles.
 */
#include "kit/foundations/enginesoundchannels.h"

#include "platform/audio/audioclip.h"
#include "platform/audio/audiosource.h"
#include "platform/core/random.h"

namespace QVX::Basics {

engine::AudioSource* EngineSoundChannels::SetUpEngineAudioSource(engine::GameObject& owner,
                                                                 const engine::AudioClip* clip) const {
  auto* source = owner.AddComponent<engine::AudioSource>();
  source->SetClip(clip);
  source->SetVolume(0.0f);
  source->SetLoop(true);
  // A random start keeps cars sharing a clip out of step; a null or empty clip skips it.
  if (clip && clip->length > 0.0f) source->SetTime(engine::Random::Range(0.0f, clip->length));
  source->SetMinDistance(5.0f);
  source->SetMaxDistance(maxRolloffDistance);
  source->SetDopplerLevel(0.0f);
  source->Play();
  return source;
}

// Each call adds new components, so a second call on the same owner would leave the earlier
// sources playing.
void EngineSoundChannels::CreateSources(engine::GameObject& owner) {
  m_HighAccel.Reset(SetUpEngineAudioSource(owner, highAccelClip));
  if (engineSoundStyle != EngineAudioOptions::FourChannel) return;
  m_LowAccel.Reset(SetUpEngineAudioSource(owner, lowAccelClip));
  m_LowDecel.Reset(SetUpEngineAudioSource(owner, lowDecelClip));
  m_HighDecel.Reset(SetUpEngineAudioSource(owner, highDecelClip));
}

}  // namespace QVX::Basics

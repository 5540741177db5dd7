/*
 * Plays one randomly picked clip over the source, or nothing when the component is off, the source
 * gone or the list empty.
 */
#include "platform/soldiers/soundscript.h"

using namespace engine;

namespace soldiers {

void SoundScript::Play(const std::vector<const AudioClip*>& clips) {
  AudioSource* s = source.Get();
  if (!IsActiveAndEnabled() || !s || clips.empty()) return;
  const AudioClip* clip = clips[static_cast<size_t>(Random::RangeInt(0, static_cast<int>(clips.size())))];
  if (clip) s->PlayOneShot(clip);
}

}  // namespace soldiers

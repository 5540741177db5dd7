/*
 * The random index stops short of the clip count, so it stays in bounds; a null entry plays
 * nothing.
 */
#include "combat/rig/randomclip.h"

#include "platform/core/random.h"

using namespace engine;

namespace rig {

void PlayRandomClip(AudioSource* source, const std::vector<const AudioClip*>& clips) {
  if (!source || clips.empty()) return;
  if (const AudioClip* clip = clips[static_cast<size_t>(Random::RangeInt(0, static_cast<int>(clips.size())))])
    source->PlayOneShot(clip);
}

}  // namespace rig

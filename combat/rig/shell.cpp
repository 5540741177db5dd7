/*
 * A contact starts a random clip only while the source exists and is idle.
 */
#include "combat/rig/shell.h"

#include "combat/rig/randomclip.h"

using namespace engine;

namespace rig {

void shell::OnCollisionEnter(const Collision& /*collision*/) {
  AudioSource* source = myAudioSource.Get();
  if (source && !source->IsPlaying()) PlayRandomClip(source, shellsounds);
}

}  // namespace rig

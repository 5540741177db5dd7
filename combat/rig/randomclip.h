#pragma once
// One of a set of sounds, picked at random, on a source; nothing without either.
#include <vector>

#include "platform/audio/audioclip.h"
#include "platform/audio/audiosource.h"

namespace rig {

void PlayRandomClip(engine::AudioSource* source, const std::vector<const engine::AudioClip*>& clips);

}  // namespace rig

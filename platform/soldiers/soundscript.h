#pragma once
// A soldier's voice: a call when it first spots an enemy and a cry when it is hurt.
#include <vector>

#include "platform/audio/audioclip.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"

namespace soldiers {

class SoundScript : public engine::Behaviour {
 public:
  engine::Handle<engine::AudioSource> source;
  std::vector<const engine::AudioClip*> spottedClips;
  std::vector<const engine::AudioClip*> hurtClips;

  void OnSpotted() { Play(spottedClips); }
  void OnHurt() { Play(hurtClips); }

 private:
  void Play(const std::vector<const engine::AudioClip*>& clips);
};

}  // namespace soldiers

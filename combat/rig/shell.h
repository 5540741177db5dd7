#pragma once
// A spent casing that clinks on each contact, unless it is still clinking.
#include <vector>

#include "platform/audio/audioclip.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"

namespace rig {

class shell : public engine::Behaviour {
 public:
  engine::Handle<engine::AudioSource> myAudioSource;
  std::vector<const engine::AudioClip*> shellsounds;

  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace rig

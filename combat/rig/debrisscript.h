#pragma once
// Debris that sounds when it hits something hard enough (relative speed above 50).
#include <vector>

#include "platform/audio/audioclip.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"

namespace rig {

class DebrisScript : public engine::Behaviour {
 public:
  static constexpr float kLoudSpeed = 50.0f;

  std::vector<const engine::AudioClip*> debrisSounds;
  engine::Handle<engine::AudioSource> audioSource;

  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace rig

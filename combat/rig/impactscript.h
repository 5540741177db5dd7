#pragma once
// A bullet impact: a sound, a bullet hole of random size, gone after `despawnTimer`.
#include <vector>

#include "platform/audio/audioclip.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"

namespace rig {

class ImpactScript : public engine::Behaviour {
 public:
  float despawnTimer = 10.0f;
  std::vector<const engine::AudioClip*> impactSounds;
  engine::Handle<engine::AudioSource> audioSource;
  bool usesBulletHole = false;
  engine::Handle<engine::GameObject> bulletHoleSprite;
  float bulletHoleMinSize = 0.01f, bulletHoleMaxSize = 0.025f;

  void Awake() override;
  void Start() override;
};

}  // namespace rig

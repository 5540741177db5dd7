#pragma once
// The rig's explosion effect (not the soldier package's): a bang, a flash of light for
// `lightDuration`, gone after `despawnTime`.
#include <vector>

#include "platform/audio/audioclip.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"
#include "platform/render/light.h"

namespace rig {

class ExplosionScript : public engine::Behaviour {
 public:
  float despawnTime = 10.0f, lightDuration = 0.02f;
  engine::Handle<engine::Light> lightFlash;
  std::vector<const engine::AudioClip*> explosionSounds;
  engine::Handle<engine::AudioSource> audioSource;

  static void RegisterMethods(engine::MethodTable& t) { t.Add("LightOff", &ExplosionScript::LightOff); }

  void Start() override;
  void LightOff();
};

}  // namespace rig

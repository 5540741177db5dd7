#pragma once
// One wheel's tyre smoke and skid sound. The car loads it with its smoke template and
// asks it to emit and to start or stop the sound while the tyre slips.
#include <string>

#include "platform/core/core.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class WheelCollider;
}  // namespace engine

namespace QVX::Garage {

class WheelEffects : public engine::Behaviour {
 public:
  engine::Handle<engine::ParticleSystem> skidmarkSmoke;
  engine::Handle<engine::WheelCollider> wheelCollider;
  engine::Handle<engine::AudioSource> audioSource;
  float counterBeforeContain = 2.0f;
  bool haveToLoad = true;
  bool PlayingAudio = false;

  void Awake() override;
  // Once: the smoke template under the wheel, turned about and stopped. carName
  // names the car in the warning for a template without smoke.
  void Load(const std::string& smokeTemplate, const std::string& carName);
  void EmitTyreSmoke();
  void PlayAudio();
  void StopAudio();
};

}  // namespace QVX::Garage

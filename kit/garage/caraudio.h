#pragma once
// The engine sound of a car: one source, or four (low and high revs, accelerating and
// not) cross-faded by the revs and the throttle. Sources exist only while the camera is
// within earshot.
#include "kit/foundations/enginesoundchannels.h"
#include "platform/core/core.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace QVX::Garage {

class CarController;

class CarAudio : public engine::Behaviour, public QVX::Basics::EngineSoundChannels {
 public:
  bool m_StartedSound = false;
  engine::Handle<CarController> m_CarController;

  void Awake() override;
  void Update() override;

  void StartSound();
  void StopSound();
};

}  // namespace QVX::Garage

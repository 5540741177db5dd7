#pragma once
// Base of the pickup boxes: the hero touching one takes it; it vanishes for 4 s, then
// pops back where it was, from a tenth of its size through twice its size to its size.
#include "kit/foundations/genericsplinefunction.h"
#include "platform/core/core.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace QVX::Armory {

class GenericReinforcementBox : public engine::Behaviour {
 public:
  static inline const engine::Vector3 HIDING_POSITION{9999.0f, 9999.0f, 9999.0f};
  static constexpr float POP_WALK_SPEED = 10000.0f;  // spline samples per second, before its speed factor
  static constexpr float SOUND_VOLUME = 0.4f;

  const engine::AudioClip* objectTakenSound = nullptr;
  float lifeForMainCharacter = 100.0f;
  float timeToReappear = 4.0f;
  engine::Vector3 basePosition{0.0f};
  engine::Vector3 baseScale{1.0f};
  engine::Quaternion baseRotation{1, 0, 0, 0};
  float counterBeforeReappear = 0.0f;
  bool haveToReappear = false;
  QVX::Generic::GenericSplineFunction reappearSpline;
  engine::Handle<engine::GameObject> audioSourcesContainer;
  engine::Handle<engine::GameObject> audioGameObject;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& col) override;

  // What taking the box does; the base plays the pickup sound where the box is.
  virtual void BoxAction();

 private:
  void TakenBy(const engine::GameObject* toucher);
};

}  // namespace QVX::Armory

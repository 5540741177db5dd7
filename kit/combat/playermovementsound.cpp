/*
 * Measures how far the object moved since the last frame, with both positions flattened to y = 0,
 * and starts its audio source when that is far enough.
 */
#include "kit/combat/playermovementsound.h"

#include "platform/audio/audiosource.h"

namespace QVX::Armory {

namespace {
engine::Vector3 OnTheGround(engine::Vector3 v) {
  v.y = 0.0f;
  return v;
}
}  // namespace

void PlayerMovementSound::Start() { previousPosition = OnTheGround(GetTransform().Position()); }

void PlayerMovementSound::Update() {
  const engine::Vector3 now = OnTheGround(GetTransform().Position());
  const float moved = engine::Vec3::Distance(previousPosition, now);
  previousPosition = now;
  auto* audio = GetGameObject().GetComponent<engine::AudioSource>();
  // The threshold is per frame: at 50 frames a second the object must move faster than 5 units a
  // second. A step still sounding is left to finish instead of being restarted.
  if (moved > STEP_DISTANCE && audio && !audio->IsPlaying()) {
    audio->SetVolume(STEP_VOLUME);
    audio->Play();
  }
}

}  // namespace QVX::Armory

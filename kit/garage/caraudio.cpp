/*
 * Turns the car's revs and throttle into pitch and volume for its engine sources. Update starts
 * the sources when the camera comes within maxRolloffDistance and destroys them once it is farther
 * away, with m_StartedSound recording which state holds. The simple style sets one source and
 * returns, while the other blends four channels.
 */
#include "kit/garage/caraudio.h"

#include <algorithm>
#include <cmath>

#include "kit/foundations/wearethemaincamera.h"
#include "kit/garage/carcontroller.h"
#include "platform/audio/audioclip.h"
#include "platform/audio/audiosource.h"
#include "platform/render/camera.h"

namespace QVX::Garage {

using engine::Mathf::InverseLerp;

namespace {
// Bends a linear share so that a cross-fade does not dip halfway: at 0.5 both sides get 1 - 0.5 *
// 0.5 = 0.75.
float Fade(float f) { return 1.0f - (1.0f - f) * (1.0f - f); }
}  // namespace

void CarAudio::Awake() { m_CarController.Reset(GetGameObject().GetComponent<CarController>()); }

void CarAudio::StartSound() {
  CreateSources(GetGameObject());
  m_StartedSound = true;
}

void CarAudio::StopSound() {
  for (auto* source : {&m_LowAccel, &m_LowDecel, &m_HighAccel, &m_HighDecel}) {
    if (engine::AudioSource* s = source->Get()) engine::Destroy(s);
    source->Reset();
  }
  m_StartedSound = false;
}

void CarAudio::Update() {
  engine::Camera* camera = QVX::Basics::WeAreTheMainCamera::RealCamera();
  CarController* car = m_CarController.Get();
  if (!camera || !car) return;
  const float distance = engine::Vec3::Distance(camera->GetTransform().Position(), GetTransform().Position());
  // Both tests are strict, so a car exactly at the limit keeps the state it has.
  if (m_StartedSound && distance > maxRolloffDistance) StopSound();
  if (!m_StartedSound && distance < maxRolloffDistance) StartSound();
  if (!m_StartedSound) return;

  const float pitch = std::min(lowPitchMax, engine::Mathf::Lerp(lowPitchMin, lowPitchMax, car->Revs));
  if (engineSoundStyle == EngineAudioOptions::Simple) {
    if (engine::AudioSource* high = m_HighAccel.Get()) {
      high->SetPitch(pitch * pitchMultiplier * highPitchMultiplier);
      high->SetDopplerLevel(useDoppler ? dopplerLevel : 0.0f);
      high->SetVolume(1.0f);
    }
    return;
  }
  const float a = std::fabs(car->AccelInput);
  const float accel = Fade(a), decel = Fade(1.0f - a);
  // Low and high revs trade places between 0.2 and 0.8. At Revs 0.5 and full throttle, hi and lo
  // are 0.75, accel is 1 and decel is 0, so both accelerating channels play at 0.75 and the others
  // are silent.
  const float hiShare = InverseLerp(0.2f, 0.8f, car->Revs);
  const float hi = Fade(hiShare), lo = Fade(1.0f - hiShare);
  struct Channel {
    engine::AudioSource* source;
    float pitch, volume;
  };
  const Channel channels[] = {
      {m_LowAccel.Get(), pitch * pitchMultiplier, lo * accel},
      {m_LowDecel.Get(), pitch * pitchMultiplier, lo * decel},
      {m_HighAccel.Get(), pitch * highPitchMultiplier * pitchMultiplier, hi * accel},
      {m_HighDecel.Get(), pitch * highPitchMultiplier * pitchMultiplier, hi * decel},
  };
  for (const Channel& c : channels) {
    if (!c.source) continue;
    c.source->SetPitch(c.pitch);
    c.source->SetVolume(c.volume);
    c.source->SetDopplerLevel(useDoppler ? dopplerLevel : 0.0f);
  }
}

}  // namespace QVX::Garage

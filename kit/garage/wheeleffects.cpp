/*
 * Plays the skid sound and puffs the smoke of one wheel. Awake finds the collider and the sound
 * source on the same object, and Load adds the smoke system. Later calls skip a handle that is
 * empty, so a wheel that lacks a part still runs.
 */
#include "kit/garage/wheeleffects.h"

#include "platform/audio/audiosource.h"
#include "platform/physics/wheelcollider.h"
#include "platform/render/particlesystem.h"

namespace QVX::Garage {

void WheelEffects::Awake() {
  wheelCollider.Reset(GetGameObject().GetComponent<engine::WheelCollider>());
  audioSource.Reset(GetGameObject().GetComponent<engine::AudioSource>());
}

void WheelEffects::Load(const std::string& smokeTemplate, const std::string& carName) {
  if (!haveToLoad) return;
  // Cleared before the attempt, so a failed load is logged once and not tried again.
  haveToLoad = false;
  engine::GameObject* smoke = engine::Templates::Exists(smokeTemplate)
                                  ? engine::Templates::Instantiate(smokeTemplate, &GetTransform())
                                  : nullptr;
  if (smoke) {
    smoke->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    smoke->GetTransform().SetLocalRotation(engine::Quat::AngleAxis(180.0f, engine::Vec3::Up()));
    skidmarkSmoke.Reset(smoke->GetComponentInChildren<engine::ParticleSystem>(true));
  }
  if (auto* particles = skidmarkSmoke.Get())
    particles->Stop();
  else
    engine::Debug::Log("NOTE: No partycle system in skidmarkSmokePrefab found in " + carName);
}

void WheelEffects::EmitTyreSmoke() {
  engine::ParticleSystem* particles = skidmarkSmoke.Get();
  engine::WheelCollider* wheel = wheelCollider.Get();
  if (!particles || !wheel) return;
  // One radius down along the object's own up axis: with a radius of 0.4 and an upright wheel at
  // height 1.0, the smoke leaves at 0.6.
  particles->GetTransform().SetPosition(GetTransform().Position() - GetTransform().Up() * wheel->Radius());
  particles->Emit(1);
}

void WheelEffects::PlayAudio() {
  if (auto* source = audioSource.Get()) source->Play();
  PlayingAudio = true;
}

void WheelEffects::StopAudio() {
  if (auto* source = audioSource.Get()) source->Stop();
  PlayingAudio = false;
}

}  // namespace QVX::Garage

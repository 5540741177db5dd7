/*
 * Advances one angle, dayNightRotation, and drives the scene's light, moon and fog from it. Start
 * saves the sun's shadow mode and the moon's position, which Update needs later to bring shadows
 * back by day and to place the moon. Night lights add themselves to the static NighLightList, and
 * the cycle only switches their objects. With staticTime set, Update does nothing.
 */
#include "kit/suncycle/suncycle.h"

#include "kit/foundations/normalmaterial.h"
#include "kit/suncycle/nighlight.h"
#include "platform/render/rendersettings.h"

namespace QVX::Suncycle {

using engine::RenderSettings;

engine::Handle<Suncycle> Suncycle::Singleton;
std::vector<engine::Handle<NighLight>> Suncycle::NighLightList;

void Suncycle::Start() {
  if (engine::GameObject* moon = moonLight.Get()) moonLightOriginalPosition = moon->GetTransform().Position();
  sky = RenderSettings::Skybox();
  if (engine::Light* sun = sunLight.Get()) originalLightShadows = sun->Shadows();
  RenderSettings::SetFogMode(engine::FogMode::ExponentialSquared);
  RenderSettings::SetFogDensity(0.0f);
  dayNightRotation = actualCycleState;
  if (staticTime)
    if (engine::GameObject* moon = moonLight.Get()) moon->SetActive(false);
}

void Suncycle::SetNightLightsActive(bool on) {
  for (const auto& light : NighLightList)
    if (NighLight* l = light.Get()) l->GetGameObject().SetActive(on);
}

void Suncycle::Update() {
  if (staticTime) return;
  const float dt = engine::Time::DeltaTime();
  engine::Light* sun = sunLight.Get();
  if (sun) sun->GetTransform().SetRotation(engine::Quat::Euler(dayNightRotation, 0.0f, 0.0f));
  dayNightRotation += cycleSpeed * dt;
  if (dayNightRotation >= 360.0f) dayNightRotation -= 360.0f;

  // A full unit of brightness takes 90 degrees. With a minimum of 0.5, light climbs from 0
  // degrees, is full at 45, holds until 90 and is back at 0.5 by 135.
  const float change = cycleSpeed * dt / 90.0f;
  dayNightColor += dayNightRotation >= 90.0f ? -change : change;
  dayNightColor = engine::Mathf::Clamp(dayNightColor, minimunNightIntensity, 1.0f);
  const engine::Color white = engine::Color::White();
  const engine::Color lit{white.r * dayNightColor, white.g * dayNightColor, white.b * dayNightColor, white.a};
  RenderSettings::SetAmbientLight(lit);
  RenderSettings::SetAmbientIntensity(dayNightColor);
  if (sun) {
    sun->SetColor(lit);
    sun->SetIntensity(dayNightColor);
  }

  if (dayNightRotation >= NIGHT_FROM) {
    if (sun) sun->SetShadows(engine::LightShadows::None);
    // Both flags start true, so the first update sets the lamps whichever half of the cycle it
    // falls in. After that they alternate, and the list is walked only at a change.
    if (weHaveToEnableNightLights) {
      SetNightLightsActive(true);
      weHaveToEnableNightLights = false;
      weHaveToDisableNightLights = true;
    }
  } else {
    if (sun) sun->SetShadows(originalLightShadows);
    if (weHaveToDisableNightLights) {
      SetNightLightsActive(false);
      weHaveToDisableNightLights = false;
      weHaveToEnableNightLights = true;
    }
  }
  UpdateMoon(dt);
  if (fogEnabled) UpdateFog(dt);
}

void Suncycle::UpdateMoon(float dt) {
  engine::GameObject* moon = moonLight.Get();
  if (!moon) return;
  const bool up = dayNightRotation >= MOON_FROM && dayNightRotation <= MOON_TO;
  // This is about 11.1 units per degree, so the 500 units take 45 degrees: the moon is fully up at
  // 195 and down again at 15 in the next turn.
  const float step = cycleSpeed * 2000.0f * dt / 180.0f;
  const float fade = cycleSpeed * dt / 1000.0f;
  actualMoonYPosition += up ? step : -step;
  if (auto* fader = moon->GetComponent<QVX::Basics::NormalMaterial>()) fader->SetFadingByState(up, fade);
  actualMoonYPosition = engine::Mathf::Clamp(actualMoonYPosition, MOON_LOWEST, 0.0f);
  moon->GetTransform().SetPosition(moonLightOriginalPosition + engine::Vec3::Up() * actualMoonYPosition);
  moon->SetActive(actualMoonYPosition > MOON_LOWEST);
}

void Suncycle::UpdateFog(float dt) {
  // Over the 90 degrees of thickening the density gains half of fogIntensity: 0.02 peaks at 0.01,
  // and the cap matters only above 0.04.
  const float step = fogIntensity * cycleSpeed * dt / 180.0f;
  const bool thicken = dayNightRotation >= FOG_FROM && dayNightRotation <= FOG_TO;
  RenderSettings::SetFog(true);
  RenderSettings::SetFogDensity(
      engine::Mathf::Clamp(RenderSettings::FogDensity() + (thicken ? step : -step), 0.0f, MAX_FOG_DENSITY));
}

}  // namespace QVX::Suncycle

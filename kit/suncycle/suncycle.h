#pragma once
// Turns the scene's sun once per cycle (360 / cycleSpeed seconds) and derives from its
// angle the ambient and sun brightness, the sun's shadows (none at night), night lights
// (on from 180 degrees), a moon rising between 150 and 330 degrees and a night fog
// thickening between 180 and 270 degrees (never above density 0.02).
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/render/light.h"

namespace QVX::Suncycle {

class NighLight;

class Suncycle : public engine::Behaviour {
 public:
  static constexpr float NIGHT_FROM = 180.0f;
  static constexpr float MOON_FROM = 150.0f, MOON_TO = 330.0f;
  static constexpr float FOG_FROM = 180.0f, FOG_TO = 270.0f;
  static constexpr float MAX_FOG_DENSITY = 0.02f;
  static constexpr float MOON_LOWEST = -500.0f;

  static engine::Handle<Suncycle> Singleton;
  static std::vector<engine::Handle<NighLight>> NighLightList;

  bool staticTime = false;
  engine::Handle<engine::Light> sunLight;
  engine::Handle<engine::GameObject> moonLight;  // carries a material fader
  float actualCycleState = 60.0f;
  float cycleSpeed = 1.0f;
  float minimunNightIntensity = 0.5f;
  bool fogEnabled = true;
  float fogIntensity = 0.02f;
  float dayNightRotation = 90.0f;
  float dayNightColor = 0.0f;
  std::string sky;
  engine::LightShadows originalLightShadows = engine::LightShadows::None;
  bool weHaveToEnableNightLights = true;
  bool weHaveToDisableNightLights = true;
  engine::Vector3 moonLightOriginalPosition{0.0f};
  float actualMoonYPosition = MOON_LOWEST;

  void Awake() override { Singleton.Reset(this); }
  void Start() override;
  void Update() override;
  void OnDestroy() override { NighLightList.clear(); }

 private:
  void SetNightLightsActive(bool on);
  void UpdateMoon(float dt);
  void UpdateFog(float dt);
};

}  // namespace QVX::Suncycle

/*
 * Puts static getters and setters over the fields of one engine service, so callers need no
 * instance. The field initialisers are what a game reads before it has set anything.
 */
#pragma once
// Scene-wide look: fog, ambient light and the skybox the game chose.
#include <string>

#include "platform/core/mathf.h"
#include "platform/core/service.h"

namespace engine {

class Engine;

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings : public EngineService {
 public:
  explicit RenderSettings(Engine& engine);

  static bool Fog();
  static void SetFog(bool on);
  static Color FogColor();
  static void SetFogColor(const Color& c);
  static FogMode GetFogMode();
  static void SetFogMode(FogMode mode);
  static float FogStartDistance();
  static void SetFogStartDistance(float d);
  static float FogEndDistance();
  static void SetFogEndDistance(float d);
  static float FogDensity();
  static void SetFogDensity(float d);
  static Color AmbientLight();
  static void SetAmbientLight(const Color& c);
  static float AmbientIntensity();
  static void SetAmbientIntensity(float intensity);
  // The reference is to the stored string, so a later SetSkybox changes what it shows; copy it to
  // keep the old name.
  static const std::string& Skybox();  // material name; empty: none
  static void SetSkybox(std::string material);

 private:
  static RenderSettings& Get();
  // Off at first, but the other fog fields already hold values, so SetFog(true) alone selects a
  // grey fog of density 0.01.
  bool fog_ = false;
  Color fogColor_{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode fogMode_ = FogMode::ExponentialSquared;
  float fogStart_ = 0.0f;
  float fogEnd_ = 300.0f;
  float fogDensity_ = 0.01f;
  Color ambient_{0.2f, 0.2f, 0.2f, 1.0f};
  float ambientIntensity_ = 1.0f;
  std::string skybox_;
};

}  // namespace engine

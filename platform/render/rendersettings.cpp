/*
 * Reads and writes the scene's look through static calls that each fetch the service from the
 * current engine. Values are stored exactly as given, with no clamping and no checks between
 * fields.
 */
#include "platform/render/rendersettings.h"

#include "platform/core/engine.h"

namespace engine {

RenderSettings::RenderSettings(Engine&) {}

// Looked up anew on every call, so the accessors follow whichever engine is current at that
// moment.
RenderSettings& RenderSettings::Get() { return Engine::Current().Service<RenderSettings>(); }

bool RenderSettings::Fog() { return Get().fog_; }
void RenderSettings::SetFog(bool on) { Get().fog_ = on; }
Color RenderSettings::FogColor() { return Get().fogColor_; }
void RenderSettings::SetFogColor(const Color& c) { Get().fogColor_ = c; }
FogMode RenderSettings::GetFogMode() { return Get().fogMode_; }
void RenderSettings::SetFogMode(FogMode mode) { Get().fogMode_ = mode; }
float RenderSettings::FogStartDistance() { return Get().fogStart_; }
// No order against the end distance is enforced, so the two can be set in either sequence.
void RenderSettings::SetFogStartDistance(float d) { Get().fogStart_ = d; }
float RenderSettings::FogEndDistance() { return Get().fogEnd_; }
void RenderSettings::SetFogEndDistance(float d) { Get().fogEnd_ = d; }
float RenderSettings::FogDensity() { return Get().fogDensity_; }
void RenderSettings::SetFogDensity(float d) { Get().fogDensity_ = d; }
Color RenderSettings::AmbientLight() { return Get().ambient_; }
void RenderSettings::SetAmbientLight(const Color& c) { Get().ambient_ = c; }
float RenderSettings::AmbientIntensity() { return Get().ambientIntensity_; }
void RenderSettings::SetAmbientIntensity(float intensity) { Get().ambientIntensity_ = intensity; }
const std::string& RenderSettings::Skybox() { return Get().skybox_; }
// Taken by value and moved in, so a caller passing a temporary pays for no copy.
void RenderSettings::SetSkybox(std::string material) { Get().skybox_ = std::move(material); }

}  // namespace engine

/*
 * Update waits for a scene configuration, applies its filter switches once to the main camera's
 * effects, and from then on sets Blur every frame from the pause flag. Setting
 * loadConfiguredFilters again makes the next Update that finds a configuration reapply the
 * switches.
 */
#include "kit/foundations/postprocesshandler.h"

#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/imageeffect.h"
#include "kit/foundations/wearethemaincamera.h"
#include "platform/render/camera.h"

namespace QVX::Generic {

engine::Handle<PostProcessHandler> PostProcessHandler::Singleton;

void PostProcessHandler::Update() {
  GenericSceneConfiguration* config = GenericSceneConfiguration::Singleton.Get();
  // Returning before the flag is cleared keeps the switches pending until a configuration exists.
  if (!config) return;
  if (loadConfiguredFilters) {
    loadConfiguredFilters = false;
    EnableFilterByName(config->DOFEnabled, "DepthOfField");
    EnableFilterByName(config->EdgeDetect, "EdgeDetection");
    EnableFilterByName(config->SSAO, "ScreenSpaceAmbientOcclusion");
    EnableFilterByName(config->SepiaTone, "SepiaTone");
    EnableFilterByName(config->FastBloom, "BloomOptimized");
    EnableFilterByName(config->NoiseAndGrain, "NoiseAndGrain");
    EnableFilterByName(config->GrayScale, "Grayscale");
    EnableFilterByName(true, "Blur");
  }
  EnableFilterByName(GenericSceneConfiguration::PAUSE_MODE, "Blur");
}

void PostProcessHandler::EnableFilterByName(bool enableYes, std::string_view filterName) {
  engine::Camera* camera = QVX::Basics::WeAreTheMainCamera::RealCamera();
  if (!camera) return;
  // Effects are matched by exact type name, and every match is switched, not just the first.
  for (ImageEffect* effect : camera->GetGameObject().GetComponents<ImageEffect>())
    if (effect->TypeName() == filterName) effect->SetEnabled(enableYes);
}

}  // namespace QVX::Generic

/*
 * Applies the scene's render settings and torch state in one go when the request flag is set, as
 * it is from the start.
 */
#include "kit/foundations/genericsceneconfiguration.h"

#include "kit/foundations/genericmaincharacter.h"
#include "kit/foundations/wearethemaincamera.h"
#include "platform/render/camera.h"
#include "platform/render/qualitysettings.h"
#include "platform/render/rendersettings.h"

namespace QVX::Generic {

engine::Handle<GenericSceneConfiguration> GenericSceneConfiguration::Singleton;

void GenericSceneConfiguration::ApplyDetailLevel() {
  if (!applyDetailLevelNeeded) return;
  applyDetailLevelNeeded = false;
  engine::Camera* camera = QVX::Basics::WeAreTheMainCamera::RealCamera();
  if (!camera) return;
  engine::RenderSettings::SetFog(FogEnabled);
  camera->SetFarClipPlane(CameraFarDistance);
  engine::QualitySettings::SetQualityLevel(DEFAULT_DETAIL_LEVEL - 1);
  // Only the character published at this moment gets the torch state; one published later waits
  // for the next request.
  if (GenericMainCharacter* hero = GenericMainCharacter::GenericSingleton.Get()) hero->SetSpotLightState(NightScene);
}

}  // namespace QVX::Generic

/*
 * Hands the main camera's object to the minimap every frame; with no minimap or no camera the
 * previous centre stays.
 */
#include "kit/fieldkit/minimapinformer.h"

#include "kit/fieldkit/minimaphandler.h"
#include "platform/render/camera.h"

namespace QVX::Fieldkit {

void MiniMapInformer::Update() {
  MiniMapHandler* handler = MiniMapHandler::Singleton();
  engine::Camera* camera = engine::Camera::Main();
  if (handler && camera) handler->playerTransform.Reset(&camera->GetGameObject());
}

}  // namespace QVX::Fieldkit

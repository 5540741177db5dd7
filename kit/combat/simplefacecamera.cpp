/*
 * Copies the main camera's yaw, dropping pitch and roll so that the object does not tilt with it,
 * then adds fixedRotation; without a camera the rotation is left alone.
 */
#include "kit/combat/simplefacecamera.h"

#include "kit/foundations/wearethemaincamera.h"
#include "platform/render/camera.h"

namespace QVX::Armory {

void SimpleFaceCamera::Update() {
  engine::Camera* camera = QVX::Basics::WeAreTheMainCamera::RealCamera();
  if (!camera) return;
  const float yaw = camera->GetTransform().EulerAngles().y;
  GetTransform().SetEulerAngles(engine::Vector3(0.0f, yaw, 0.0f) + fixedRotation);
}

}  // namespace QVX::Armory

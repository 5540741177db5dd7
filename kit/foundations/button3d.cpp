/*
 * Steps the pulse and the subclass hook every frame, then turns a primary-button release into a
 * press through a ray cast from the main camera. A press runs DoWhenDetected before the click and
 * pulse of DoPression.
 */
#include "kit/foundations/button3d.h"

#include "kit/foundations/wearethemaincamera.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace QVX::Generic {

void Button3D::Update() {
  PulseStep();
  UpdateExtended();
  engine::Camera* camera = QVX::Basics::WeAreTheMainCamera::RealCamera();
  if (!camera || !engine::Input::GetMouseButtonUp(0) || GetFading() < 1.0f) return;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::MousePosition());
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin, ray.direction, hit)) return;
  engine::Collider* collider = hit.collider.Get();
  Button3D* other = collider ? collider->GetGameObject().GetComponent<Button3D>() : nullptr;
  // Names are compared, not objects, so a hit on one button also counts for others of its name.
  if (!other || other->GetGameObject().Name() != GetGameObject().Name()) return;
  DoWhenDetected();
  DoPression();
}

}  // namespace QVX::Generic

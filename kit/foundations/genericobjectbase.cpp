/*
 * Switches an object on or off by its height and its distance to the camera, keeping the last
 * outcome in workingState. Each call of HandleWorkingState measures afresh, and Resurrect runs
 * only on a change into the enabled state. Start just passes on to StartExtended.
 */
#include "kit/foundations/genericobjectbase.h"

#include "kit/foundations/wearethemaincamera.h"
#include "platform/render/camera.h"

namespace QVX::Generic {

void GenericObjectBase::Start() { StartExtended(); }

void GenericObjectBase::HandleWorkingState() {
  engine::Camera* camera = QVX::Basics::WeAreTheMainCamera::RealCamera();
  if (!camera) return;
  const engine::Vector3 position = GetTransform().Position();
  const float distance = engine::Vec3::Distance(camera->GetTransform().Position(), position);
  const bool inRange = CanBeEnabled() && distance < GetWorkingDistance() && heightWorkingRange.x < position.y &&
                       position.y < heightWorkingRange.y;
  engine::GameObject& object = GetGameObject();
  switch (workingState) {
    case cWorkingState::undefined:
      if (inRange) {
        Resurrect("HandleWorkingState A");
        workingState = cWorkingState::enabled;
        object.SetActive(true);
      } else {
        workingState = cWorkingState::disabled;
        object.SetActive(false);
      }
      break;
    case cWorkingState::disabled:
      if (inRange) {
        Resurrect("HandleWorkingState B");
        object.SetActive(true);
        workingState = cWorkingState::enabled;
      } else {
        // SetActive is repeated though the state has not changed, so an object that other code
        // switched on is put back at the next call.
        object.SetActive(false);
      }
      break;
    case cWorkingState::enabled:
      if (inRange) {
        object.SetActive(true);
      } else {
        object.SetActive(false);
        workingState = cWorkingState::disabled;
      }
      break;
  }
}

}  // namespace QVX::Generic

/*
 * Publishes the scene's handler through a static handle and steps its register of
 * distance-switched objects each frame.
 */
#include "kit/roadflow/trafficvehiclehandler.h"

#include "kit/foundations/wearethemaincamera.h"

namespace QVX::Roadflow {

engine::Handle<TrafficVehicleHandler> TrafficVehicleHandler::Singleton;

void TrafficVehicleHandler::Awake() { Singleton.Reset(this); }

void TrafficVehicleHandler::Update() {
  // Warns once; that frame skips the step, but later frames go on even without a camera.
  if (!QVX::Basics::WeAreTheMainCamera::RealCamera() && showFirstTimeWarnings) {
    showFirstTimeWarnings = false;
    engine::Debug::LogWarning("WARNING: There is no MainCamera defined or Camera in the scene with the MainCamera Tag");
    return;
  }
  // Copied every frame, so settings changed while running take effect.
  genericObjectList.jumpForGenericObjectCounter = jumpForGenericObjectCounter;
  genericObjectList.forceNoJumpForGenericObject = forceNoJumpForGenericObject;
  genericObjectList.Step();
  UpdateExtended();
}

}  // namespace QVX::Roadflow

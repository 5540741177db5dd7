#pragma once
// The kit's camera registry. The marker sits on the scene's camera object; kit code
// measures distances from and aims with RealCamera instead of the engine's main camera.
// A primary camera (a slow-motion zone's own) temporarily replaces the real one: while
// it is set, the real camera stops rendering, and it renders again once it is cleared
// or its object is destroyed. The marker switched on last is the real camera, so in a
// scene of several heroes the one switched on is the one that aims.
#include "platform/core/core.h"

namespace engine {
class Camera;
}

namespace QVX::Basics {

class WeAreTheMainCamera : public engine::Behaviour {
 public:
  // The primary camera when one is set, else the registered real camera, else the
  // engine's main camera (null when there is none).
  static engine::Camera* RealCamera();
  static engine::Camera* RegisteredRealCamera();
  static engine::Camera* PrimaryCamera();
  static void SetPrimaryCamera(engine::Camera* camera);  // null clears it

  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void FollowPrimary();
  static void ClearDestroyedPrimary();
};

}  // namespace QVX::Basics

#pragma once
// The enabled cameras of the running engine, for Camera::Main and Camera::AllCameras.
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/service.h"

namespace engine {

class Engine;
class Camera;

class CameraRegistry : public EngineService {
 public:
  explicit CameraRegistry(Engine& engine);

  void Add(Camera& camera);
  void Remove(const Camera& camera);
  // By depth (the order they draw in), ties in creation order.
  std::vector<Camera*> Enabled() const;

 private:
  std::vector<Handle<Camera>> cameras_;
};

}  // namespace engine

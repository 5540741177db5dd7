#pragma once
// The scene's one prop restorer: each frame it puts back every knocked-over prop that
// is farther than restoringDistance from the viewer, where nobody sees it happen.
#include <vector>

#include "kit/streetlife/restorablephysicobject.h"

namespace QVX::Streetlife {

class RestorablePhysicObjectsHandler : public engine::Behaviour {
 public:
  static engine::Handle<RestorablePhysicObjectsHandler> Singleton;

  float restoringDistance = 200.0f;

  // Props waiting to be put back, once per hit; emptied when the handler goes.
  static std::vector<engine::Handle<RestorablePhysicObject>>& toBeRestoredPhysicObjectsList();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace QVX::Streetlife

/*
 * Walks the shared list of knocked-over props, dropping dead entries and restoring the distant
 * ones. The list is static and independent of Singleton, so props can queue whether or not a
 * handler exists. While there is no main camera the list is left as it is.
 */
#include "kit/streetlife/restorablephysicobjectshandler.h"

#include "kit/foundations/wearethemaincamera.h"
#include "platform/render/camera.h"

namespace QVX::Streetlife {

engine::Handle<RestorablePhysicObjectsHandler> RestorablePhysicObjectsHandler::Singleton;

std::vector<engine::Handle<RestorablePhysicObject>>& RestorablePhysicObjectsHandler::toBeRestoredPhysicObjectsList() {
  // Built on the first call, so it is ready whatever the order of static initialisation.
  static std::vector<engine::Handle<RestorablePhysicObject>> list;
  return list;
}

void RestorablePhysicObjectsHandler::Awake() { Singleton.Reset(this); }

void RestorablePhysicObjectsHandler::OnDestroy() {
  if (Singleton.Get() == this) Singleton.Reset();
  toBeRestoredPhysicObjectsList().clear();
}

void RestorablePhysicObjectsHandler::Update() {
  engine::Camera* viewer = QVX::Basics::WeAreTheMainCamera::RealCamera();
  if (!viewer) return;
  const engine::Vector3 from = viewer->GetTransform().Position();
  auto& list = toBeRestoredPhysicObjectsList();
  // Whatever moves into a removed entry's place is checked in the same pass.
  for (size_t i = 0; i < list.size();) {
    RestorablePhysicObject* prop = list[i].Get();
    if (!prop) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Measured from where the prop lies now, not from its base position: at 201 it goes back, at
    // exactly 200 it waits.
    if (engine::Vec3::Distance(prop->GetTransform().Position(), from) > restoringDistance) {
      prop->Restore();
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

}  // namespace QVX::Streetlife

/*
 * Gathers the scene's LOD groups on waking, then forces a level on them whenever the wanted level
 * changes. Groups created later are not in the list.
 */
#include "kit/foundations/lodhandler.h"

#include <algorithm>

#include "kit/foundations/wearethemaincamera.h"
#include "platform/render/camera.h"

using namespace engine;

namespace QVX::Basics {

void LODHandler::Awake() {
  Singleton = this;
  LODGroupList.clear();
  for (LODGroup* group : GameObject::FindObjectsOfType<LODGroup>(true)) LODGroupList.push_back(group);
  ForceAll(desiredLODIndex);
}

void LODHandler::ForceAll(int index) {
  // Level 3 on a group with 2 levels becomes 1; any negative index becomes -1.
  for (const Handle<LODGroup>& g : LODGroupList)
    if (LODGroup* group = g.Get()) group->ForceLOD(index < 0 ? -1 : std::min(index, group->LodCount() - 1));
}

void LODHandler::Update() {
  const Camera* camera = Camera::Main();
  if (Camera* real = WeAreTheMainCamera::RealCamera()) camera = real;
  if (!camera) return;
  int wanted = desiredLODIndex;
  if (!manualMode) {
    wanted = camera->GetTransform().Position().y > fliyingDistance ? kFlyingLevel : -1;
    desiredLODIndex = wanted;
  }
  // The previous level starts at -2, so a first wanted level of -1 or 3 still gets applied.
  if (wanted == previousDesiredLODIndex) return;
  ForceAll(wanted);
  previousDesiredLODIndex = wanted;
}

}  // namespace QVX::Basics

/*
 * Collects the direct children on waking, then checks one slice of them per frame against the
 * camera distance; jumpIndex carries the position between frames.
 */
#include "kit/foundations/childactivationondistance.h"

#include <algorithm>

#include "kit/foundations/wearethemaincamera.h"
#include "platform/render/camera.h"

namespace QVX::Generic {

void ChildActivationOnDistance::Awake() {
  for (engine::Transform* child : GetTransform().Children()) childList.emplace_back(&child->GetGameObject());
}

void ChildActivationOnDistance::Update() {
  engine::Camera* camera = QVX::Basics::WeAreTheMainCamera::RealCamera();
  if (!camera) return;
  const int count = static_cast<int>(childList.size());
  const int slice = std::max(jump, 1);  // a slice of none would never finish a pass
  const engine::Vector3 eye = camera->GetTransform().Position();
  const int end = std::min((jumpIndex + 1) * slice, count);
  for (int i = jumpIndex * slice; i < end; ++i)
    if (engine::GameObject* child = childList[static_cast<size_t>(i)].Get())
      child->SetActive(engine::Vec3::Distance(child->GetTransform().Position(), eye) <= workingDistanceForChilds);
  // With 45 children and a slice of 20 the index runs 0, 1, 2 and then wraps, since 20 × 3 = 60
  // reaches past 45; the last slice holds only five.
  jumpIndex = slice * (jumpIndex + 1) >= count ? 0 : jumpIndex + 1;
}

}  // namespace QVX::Generic

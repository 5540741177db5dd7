#pragma once
// Finds a soldier cover: the nearest free cover point within reach that a threat cannot
// see, and not so near the threat that hiding makes no sense. The point it finds is
// held for this soldier until released.
#include "platform/core/core.h"
#include "platform/physics/physics.h"

namespace soldiers {

class CoverNode;

class CoverFinder : public engine::Behaviour {
 public:
  float searchRadius = 35.0f;
  float minThreatDistance = 6.0f;
  int layerMask = engine::Physics::kDefaultRaycastLayers;

  void Start() override;
  void OnDestroy() override;

  // Null when there is no such point; the previous point is released either way.
  CoverNode* FindCover(const engine::Vector3& threatEye, const engine::GameObject* threat);
  // Whether the point hides a soldier there from the threat's eyes.
  bool IsHidden(const CoverNode& node, const engine::Vector3& threatEye, const engine::GameObject* threat) const;
  void ReleaseCover();
  CoverNode* Current() const { return current_.Get(); }

 private:
  engine::Handle<CoverNode> current_;
};

}  // namespace soldiers

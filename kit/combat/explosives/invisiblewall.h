#pragma once
// A wall that characters and vehicles collide with and the hero's projectiles pass
// through: every projectile ignores the colliders of the registered walls at launch.
#include <vector>

#include "kit/foundations/liveregistry.h"
#include "platform/core/core.h"

namespace engine {
class Collider;
}

namespace QVX::Armory {

class InvisibleWall : public engine::Behaviour {
 public:
  // Every wall that has had its first frame (a snapshot; destroyed ones leave it).
  static std::vector<engine::Handle<InvisibleWall>> invisibleWallList();
  // Makes `projectile` ignore every registered wall's colliders.
  static void IgnoreAllWalls(engine::Collider* projectile);

  void Start() override;
  void OnDestroy() override;

 private:
  static QVX::Generic::LiveRegistry<InvisibleWall> registry_;
};

}  // namespace QVX::Armory

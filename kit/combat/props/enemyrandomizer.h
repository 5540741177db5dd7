#pragma once
// Gives each copy of an enemy its own look when it wakes: a random heading, a mirrored
// body half of the time, a random material and a random mesh.
#include <memory>
#include <vector>

#include "platform/core/core.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace QVX::Armory {

class EnemyRandomizer : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> baseEnemy;  // the object to turn
  engine::Handle<engine::GameObject> baseMesh;   // the object with the renderer
  std::vector<std::shared_ptr<engine::Material>> materialList;
  std::vector<std::shared_ptr<engine::Mesh>> meshList;

  void Awake() override;
  // Also called by a revived enemy for a fresh look.
  bool Randomize();
};

}  // namespace QVX::Armory

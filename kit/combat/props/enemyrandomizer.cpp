/*
 * Varies an enemy in a fixed order: heading, mirroring, material, then mesh. A missing renderer or
 * an empty list ends the sequence, but what was changed before it stays changed, so a false result
 * can mean a partly changed enemy.
 */
#include "kit/combat/props/enemyrandomizer.h"

#include <algorithm>

#include "platform/render/renderer.h"
#include "platform/render/skinnedmeshrenderer.h"

namespace QVX::Armory {

namespace {
// A random entry's index, never past the last one.
template <class T>
size_t RandomIndex(const std::vector<T>& list) {
  // The list must not be empty: last would be -1 and the cast would make it a huge index. Callers
  // check this first.
  const int last = static_cast<int>(list.size()) - 1;
  return static_cast<size_t>(std::min(engine::Random::RangeInt(0, static_cast<int>(list.size())), last));
}
}  // namespace

void EnemyRandomizer::Awake() {
  if (!Randomize()) engine::Debug::Log("NOTE -> perhaps some work is not finished");
}

bool EnemyRandomizer::Randomize() {
  engine::GameObject* enemy = baseEnemy.Get();
  if (!enemy) return false;
  const auto degrees = static_cast<float>(engine::Random::RangeInt(0, 360));
  enemy->GetTransform().Rotate(engine::Vec3::Up(), degrees, engine::Space::World);
  engine::GameObject* mesh = baseMesh.Get();
  if (!mesh) return true;
  if (engine::Random::RangeInt(0, 100) < 50) {
    // The sign flips from whatever it is now, so a later call may undo an earlier mirroring.
    engine::Vector3 s = GetTransform().LocalScale();
    s.x = -s.x;
    GetTransform().SetLocalScale(s);
  }
  auto* renderer = mesh->GetComponent<engine::Renderer>();
  if (!renderer || materialList.empty()) return false;
  renderer->SetSharedMaterial(materialList[RandomIndex(materialList)]);
  auto* skinned = mesh->GetComponent<engine::SkinnedMeshRenderer>();
  if (!skinned || meshList.empty()) return false;
  skinned->SetSharedMesh(meshList[RandomIndex(meshList)]);
  return true;
}

}  // namespace QVX::Armory

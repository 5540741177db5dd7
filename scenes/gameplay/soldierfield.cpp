#include "scenes/gameplay/soldierfield.h"

#include <string>

#include "platform/soldiers/controllerscript.h"
#include "platform/soldiers/covernode.h"
#include "scenes/gameplay/combatmap.h"

using namespace engine;

namespace scenes {

namespace {

constexpr float kStandoff = 0.8f;        // a node this far from its cover's side
constexpr float kLowCoverHeight = 1.6f;  // lower cover is crouched behind

}  // namespace

GameObject* BuildSoldierField() {
  GameObject::Create("Soldiercontroller")->AddComponent<soldiers::ControllerScript>();
  GameObject* root = GameObject::Create("Covernodes");
  int n = 0;
  for (const CoverBlock& block : CoverBlocks()) {
    const Vector3 half = block.size * 0.5f;
    const bool low = block.size.y < kLowCoverHeight;
    for (const Vector3& side : {Vector3{1, 0, 0}, Vector3{-1, 0, 0}, Vector3{0, 0, 1}, Vector3{0, 0, -1}}) {
      // Along a long wall only its two faces take nodes, not its ends.
      const float reach = side.x != 0.0f ? half.x : half.z;
      const float across = side.x != 0.0f ? half.z : half.x;
      if (reach > across * 4.0f) continue;
      GameObject* node = GameObject::Create("Covernode_" + std::to_string(++n), &root->GetTransform());
      node->GetTransform().SetPosition(Vector3{block.centre.x, 0.0f, block.centre.z} + side * (reach + kStandoff));
      node->AddComponent<soldiers::CoverNode>()->Isshort = low;
    }
  }
  return root;
}

}  // namespace scenes

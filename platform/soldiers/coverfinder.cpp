/*
 * Picks a cover node for one soldier and holds it through the node's claim. FindCover gives up the
 * old node, filters the world's list and claims the nearest that passes; ReleaseCover or
 * destruction frees it again.
 */
#include "platform/soldiers/coverfinder.h"

#include "platform/soldiers/controllerscript.h"
#include "platform/soldiers/covernode.h"
#include "platform/soldiers/lineofsight.h"
#include "platform/soldiers/soldierworld.h"

using namespace engine;

namespace soldiers {

void CoverFinder::Start() { layerMask = ControllerScript::LayerMaskOr(layerMask); }

void CoverFinder::OnDestroy() { ReleaseCover(); }

void CoverFinder::ReleaseCover() {
  if (CoverNode* node = current_.Get()) node->Release(*this);
  current_.Reset();
}

bool CoverFinder::IsHidden(const CoverNode& node, const Vector3& threatEye, const GameObject* threat) const {
  const Vector3 eyes = node.GetTransform().Position() + Vector3{0.0f, node.HiddenHeight(), 0.0f};
  const Transform* threatRoot = threat ? &RootOf(*threat) : nullptr;
  // Seen from the threat: anything in between but the threat itself and this soldier hides.
  return !ClearLine(threatEye, eyes, layerMask, threatRoot, &RootOf(GetGameObject()));
}

CoverNode* CoverFinder::FindCover(const Vector3& threatEye, const GameObject* threat) {
  // Comes first, so a search that finds nothing leaves the soldier holding no node.
  ReleaseCover();
  const Vector3 here = GetTransform().Position();
  CoverNode* best = nullptr;
  float bestDistance = 0.0f;
  for (CoverNode* node : SoldierWorld::Of().Covers()) {
    if (!node->IsFree(this)) continue;
    const Vector3 p = node->GetTransform().Position();
    const float d = Vec3::SqrMagnitude(p - here);
    // Squared distances are compared, so a reach of 35 tests against 1225.
    if (d > searchRadius * searchRadius) continue;
    // Runs before the sight test, so rays are cast only for nodes nearer than the best so far; on
    // a tie the earlier node stays.
    if (best && d >= bestDistance) continue;
    if (Vec3::Distance(p, threatEye) < minThreatDistance) continue;
    if (!IsHidden(*node, threatEye, threat)) continue;
    best = node;
    bestDistance = d;
  }
  if (best) {
    best->Claim(*this);
    current_ = best;
  }
  return best;
}

}  // namespace soldiers

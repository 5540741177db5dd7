/*
 * Keeps one piece of a body hidden in its place and lets it loose when the enemy is blown apart.
 * Remember stores the parent and local transform that Parentize later writes back, so it has to
 * run first. An enemy that lists the piece calls both itself; otherwise Start does. Free then
 * moves the piece out to a shared container.
 */
#include "kit/combat/enemies/meatpiece.h"

#include "kit/foundations/basicfunctions.h"
#include "platform/physics/rigidbody.h"

namespace QVX::Armory {

void MeatPiece::Start() {
  if (remembered_) return;  // its enemy took note first and owns its state now
  Remember();
  Parentize();
}

void MeatPiece::Remember() {
  if (remembered_) return;
  remembered_ = true;
  engine::Transform& t = GetTransform();
  firstParent.Reset(t.Parent() ? &t.Parent()->GetGameObject() : nullptr);
  baseLocalPosition = t.LocalPosition();
  baseLocalScale = t.LocalScale();
  baseLocalRotation = t.LocalRotation();
}

void MeatPiece::Parentize() {
  engine::Transform& t = GetTransform();
  // The parent goes first because the three local values below are measured against it.
  t.SetParent(firstParent ? &firstParent->GetTransform() : nullptr, false);
  t.SetLocalPosition(baseLocalPosition);
  t.SetLocalScale(baseLocalScale);
  t.SetLocalRotation(baseLocalRotation);
  GetGameObject().SetActive(false);
}

// With o equal to p (a blast) the direction is zero and the piece simply drops.
void MeatPiece::Free(const engine::Vector3& o, const engine::Vector3& p, float speed) {
  engine::GameObject* container = QVX::Basics::BasicFunctions::CreateContainerIfNotExists("_MEAT_PIECES");
  GetTransform().SetParent(container ? &container->GetTransform() : nullptr, true);
  GetGameObject().SetActive(true);
  if (auto* body = GetGameObject().GetComponent<engine::Rigidbody>()) {
    body->SetIsKinematic(false);
    // Normalizing drops the distance from o to p, so only speed counts: a strike speed of 50 gives
    // 0.4 * 50 = 20.
    body->SetVelocity(PUSH * speed * engine::Vec3::Normalize(p - o));
  }
}

void MeatPiece::Randomize() {
  auto degrees = [] { return static_cast<float>(engine::Random::RangeIntInclusive(0, 359)); };
  GetTransform().SetLocalEulerAngles({degrees(), degrees(), degrees()});
  auto factor = [this] { return engine::Random::Range(scaleMultiplierRange.x, scaleMultiplierRange.y); };
  // Starts from the remembered scale, so repeated calls do not compound, and draws a separate
  // factor for each axis.
  GetTransform().SetLocalScale({baseLocalScale.x * factor(), baseLocalScale.y * factor(), baseLocalScale.z * factor()});
}

}  // namespace QVX::Armory

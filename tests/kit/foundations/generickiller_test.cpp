/*
 * Hands a collision to a weapon and checks that the extended hook receives it with its data
 * intact. The collision is built by hand, so no physics step is needed.
 */
#include "kit/foundations/generickiller.h"

#include "kit/foundations/genericweaponbase.h"
#include "kitfixture.h"
#include "platform/physics/collision.h"

using QVX::Generic::GenericKiller;
using QVX::Generic::GenericWeaponBase;

namespace {
class RecordingKiller : public GenericWeaponBase {
 public:
  int contacts = 0;
  float lastSpeed = 0.0f;
  void OnCollisionEnterExtended(const engine::Collision& col) override {
    ++contacts;
    lastSpeed = col.relativeVelocity.x;
  }
};
}  // namespace

class KillerTest : public KitTest {};

TEST_F(KillerTest, ContactReachesTheExtendedHookWithItsData) {
  auto* killer = engine::GameObject::Create("Grenade")->AddComponent<RecordingKiller>();
  engine::Collision hit;
  hit.relativeVelocity = {12.0f, 0.0f, 0.0f};
  // Calling through the component base makes virtual dispatch carry the contact to the kit's
  // handler, which in turn must call the hook.
  static_cast<engine::Component*>(killer)->OnCollisionEnter(hit);
  EXPECT_EQ(killer->contacts, 1);
  EXPECT_FLOAT_EQ(killer->lastSpeed, 12.0f);
}

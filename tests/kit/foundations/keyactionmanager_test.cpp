/*
 * Checks that a key lookup prefers the living manager's binding and otherwise returns the caller's
 * own key.
 */
#include "kit/foundations/keyactionmanager.h"

#include "kitfixture.h"

using engine::KeyCode;
using QVX::Generic::KeyActionManager;

class KeyActionManagerTest : public KitTest {};

TEST_F(KeyActionManagerTest, ReadersFallBackToTheirOwnKeyWithoutAManager) {
  EXPECT_EQ(KeyActionManager::KeyOr(&KeyActionManager::jumpKey, KeyCode::J), KeyCode::J);
  auto* m = engine::GameObject::Create("Keys")->AddComponent<KeyActionManager>();
  // The manager's default, Space, wins over the J passed in.
  EXPECT_EQ(KeyActionManager::KeyOr(&KeyActionManager::jumpKey, KeyCode::J), KeyCode::Space);
  m->runKey = KeyCode::RightShift;
  EXPECT_EQ(KeyActionManager::KeyOr(&KeyActionManager::runKey, KeyCode::LeftShift), KeyCode::RightShift);
  engine::Destroy(&m->GetGameObject());
  // Destruction is deferred, so a frame has to pass before the lookup falls back.
  Frames(1);
  EXPECT_EQ(KeyActionManager::KeyOr(&KeyActionManager::jumpKey, KeyCode::J), KeyCode::J);
}

#include "kit/foundations/keyactionmanager.h"

#include "kitfixture.h"

using engine::KeyCode;
using QVX::Generic::KeyActionManager;

class KeyActionManagerTest : public KitTest {};

TEST_F(KeyActionManagerTest, ReadersFallBackToTheirOwnKeyWithoutAManager) {
  EXPECT_EQ(KeyActionManager::KeyOr(&KeyActionManager::jumpKey, KeyCode::J), KeyCode::J);
  auto* m = engine::GameObject::Create("Keys")->AddComponent<KeyActionManager>();
  EXPECT_EQ(KeyActionManager::KeyOr(&KeyActionManager::jumpKey, KeyCode::J), KeyCode::Space);
  m->runKey = KeyCode::RightShift;
  EXPECT_EQ(KeyActionManager::KeyOr(&KeyActionManager::runKey, KeyCode::LeftShift), KeyCode::RightShift);
  engine::Destroy(&m->GetGameObject());
  Frames(1);
  EXPECT_EQ(KeyActionManager::KeyOr(&KeyActionManager::jumpKey, KeyCode::J), KeyCode::J);
}

TEST_F(KeyActionManagerTest, DefaultBindings) {
  KeyActionManager m;
  const std::pair<KeyCode, KeyCode> expected[] = {
      {m.escapeKey, KeyCode::Escape}, {m.returnKey, KeyCode::Return},  {m.restartKey, KeyCode::R},
      {m.reloadCharacterKey, KeyCode::E}, {m.actionKey, KeyCode::F}, {m.cameraKey, KeyCode::C},
      {m.boostKey, KeyCode::B},       {m.jumpKey, KeyCode::Space},     {m.forwardKey, KeyCode::W},
      {m.backwardKey, KeyCode::S},    {m.leftKey, KeyCode::A},         {m.rightKey, KeyCode::D},
      {m.runKey, KeyCode::LeftShift}};
  for (const auto& [have, want] : expected) EXPECT_EQ(have, want);
}

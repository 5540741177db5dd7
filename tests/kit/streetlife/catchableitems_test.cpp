// Money dropped by killed pedestrians: the 30 in 100 roll, where the item lands, the
// ring of nine and what picking an item up pays.
#include "kit/streetlife/catchableitemshandler.h"

#include "../foundations/kitfixture.h"
#include "platform/core/templates.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"

using engine::Vector3;
using QVX::Streetlife::CatchableItemsHandler;

class CatchableItemsTest : public KitTest {
 protected:
  CatchableItemsTest() {
    engine::Templates::Register("Money", [](engine::GameObject& root) {
      root.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    });
  }
  CatchableItemsHandler* MakeHandler(const std::string& money = "Money") {
    CatchableItemsHandler* handler = nullptr;
    Build([&] {
      handler = engine::GameObject::Create("CatchableItemsHandler")->AddComponent<CatchableItemsHandler>();
      handler->CatchableItemMoney = {money};
    });
    return handler;
  }
  engine::GameObject* MakePedestrian(const Vector3& at, float yaw) {
    engine::GameObject* o = nullptr;
    Build([&] {
      o = engine::GameObject::Create("Pedestrian");
      o->GetTransform().SetPositionAndRotation(at, engine::Quat::Euler(0, yaw, 0));
      o->AddComponent<engine::CapsuleCollider>();
    });
    return o;
  }
  static std::function<int(int)> Roll(int r) {
    return [r](int total) {
      EXPECT_EQ(total, 100);
      return r;
    };
  }
};

TEST_F(CatchableItemsTest, NineMoneyItemsWaitAsleepInTheirContainer) {
  CatchableItemsHandler* handler = MakeHandler();
  EXPECT_EQ(CatchableItemsHandler::Singleton.Get(), handler);
  engine::GameObject* container = engine::GameObject::Find("_CATCHABLE_ITEMS");
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(handler->CatchableItemMoneyList.size(), 9u);
  for (const auto& item : handler->CatchableItemMoneyList) {
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->ActiveSelf());
    EXPECT_EQ(item->GetTransform().Parent(), &container->GetTransform());
  }
  engine::DestroyImmediate(&handler->GetGameObject());
  EXPECT_FALSE(CatchableItemsHandler::Singleton);
}

TEST_F(CatchableItemsTest, ARollBelowThirtyDropsMoneyInFrontOfThePedestrian) {
  CatchableItemsHandler* handler = MakeHandler();
  engine::GameObject* pedestrian = MakePedestrian({10, 0, 5}, 90);  // facing +x
  engine::GameObject* first = handler->CatchableItemMoneyList[0].Get();
  handler->ThrowNewCatchableItemMoney(pedestrian, Roll(30));
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(handler->CatchableItemMoneyIndex, 0);
  handler->ThrowNewCatchableItemMoney(pedestrian, Roll(29));
  EXPECT_TRUE(first->ActiveSelf());
  const Vector3 at = first->GetTransform().Position();
  EXPECT_NEAR(at.x, 12.0f, 1e-4f);
  EXPECT_NEAR(at.y, 2.0f, 1e-4f);
  EXPECT_NEAR(at.z, 5.0f, 1e-4f);
  EXPECT_EQ(handler->CatchableItemMoneyIndex, 1);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*pedestrian->GetComponent<engine::Collider>(),
                                                  *first->GetComponent<engine::Collider>()));
  // A pedestrian rate of 100 always drops, 0 never does.
  handler->probabilityToThrowSomething = 0.0f;
  handler->ThrowNewCatchableItemMoney(pedestrian, Roll(0));
  EXPECT_EQ(handler->CatchableItemMoneyIndex, 1);
  handler->probabilityToThrowSomething = 100.0f;
  handler->ThrowNewCatchableItemMoney(pedestrian, Roll(99));
  EXPECT_EQ(handler->CatchableItemMoneyIndex, 2);
}

TEST_F(CatchableItemsTest, TheTenthDropReusesTheFirstItemWhereTheNewPedestrianFell) {
  CatchableItemsHandler* handler = MakeHandler();
  for (int n = 0; n < 9; ++n)
    handler->ThrowNewCatchableItemMoney(MakePedestrian({static_cast<float>(n), 0, 0}, 0), Roll(0));
  EXPECT_EQ(handler->CatchableItemMoneyIndex, 0);
  for (const auto& item : handler->CatchableItemMoneyList) EXPECT_TRUE(item->ActiveSelf());
  handler->ThrowNewCatchableItemMoney(MakePedestrian({50, 0, 50}, 0), Roll(0));
  EXPECT_EQ(handler->CatchableItemMoneyList[0]->GetTransform().Position(), Vector3(50, 2, 52));
  EXPECT_EQ(handler->CatchableItemMoneyList[1]->GetTransform().Position(), Vector3(1, 2, 2));
  EXPECT_EQ(handler->CatchableItemMoneyIndex, 1);
}

TEST_F(CatchableItemsTest, WithoutATemplateOrAPedestrianNothingIsDropped) {
  CatchableItemsHandler* handler = MakeHandler("");
  EXPECT_NE(engine::GameObject::Find("_CATCHABLE_ITEMS"), nullptr);
  EXPECT_TRUE(handler->CatchableItemMoneyList.empty());
  handler->ThrowNewCatchableItemMoney(MakePedestrian({0, 0, 0}, 0), Roll(0));
  EXPECT_EQ(handler->CatchableItemMoneyIndex, 0);
  CatchableItemsHandler* other = MakeHandler();
  other->ThrowNewCatchableItemMoney(nullptr, Roll(0));
  EXPECT_EQ(other->CatchableItemMoneyIndex, 0);
  for (const auto& item : other->CatchableItemMoneyList) EXPECT_FALSE(item->ActiveSelf());
}

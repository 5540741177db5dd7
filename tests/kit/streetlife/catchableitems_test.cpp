// Money dropped by killed pedestrians: the 30 in 100 roll, where the item lands, the
// ring of nine and what picking an item up pays.
#include "kit/streetlife/catchableitemshandler.h"

#include "../foundations/kitfixture.h"
#include "kit/questline/missionhandler.h"
#include "kit/streetlife/catchableitem.h"
#include "kit/world/missiondisksaver.h"
#include "kit/world/savegameshandler.h"
#include "platform/files/datapaths.h"
#include "tests/platform/files/tempfolder.h"
#include "platform/core/templates.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"

using engine::Vector3;
using QVX::Streetlife::CatchableItem;
using QVX::Streetlife::CatchableItemsHandler;
using ItemType = CatchableItem::cCatchableItem;

// Has the handler drop money for pedestrians and lets the hero pick it up, checking which items
// are active, where they lie and what the purse gains. The constructor registers the item
// template, which has to exist before MakeHandler builds the handler that copies it by name. Roll
// replaces chance with a fixed number, so the outcome of each throw is known.
// CatchableItemMoneyIndex carries the state from throw to throw: it names the item used next and
// moves on only after a drop.
class CatchableItemsTest : public KitTest {
 protected:
  CatchableItemsTest() {
    engine::Templates::Register("Money", [](engine::GameObject& root) {
      // A trigger reports that something entered it without blocking the way.
      root.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
      root.AddComponent<CatchableItem>();
    });
  }
  CatchableItemsHandler* MakeHandler(const std::string& money = "Money") {
    CatchableItemsHandler* handler = nullptr;
    Build([&] {
      handler = engine::GameObject::Create("CatchableItemsHandler")->AddComponent<CatchableItemsHandler>();
      // The name is set inside the build, before the handler wakes and fills its ring from that
      // template.
      handler->CatchableItemMoney = {money};
    });
    return handler;
  }
  engine::GameObject* MakePedestrian(const Vector3& at, float yaw) {
    engine::GameObject* o = nullptr;
    Build([&] {
      o = engine::GameObject::Create("Pedestrian");
      o->GetTransform().SetPositionAndRotation(at, engine::Quat::Euler(0, yaw, 0));
      // The throw turns off collisions between the item and this collider, so the pedestrian needs
      // one for that to be checked.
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
  // No test creates this object; it comes from the handler and keeps the sleeping items together
  // under one parent.
  engine::GameObject* container = engine::GameObject::Find("_CATCHABLE_ITEMS");
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(handler->CatchableItemMoneyList.size(), 9u);
  for (const auto& item : handler->CatchableItemMoneyList) {
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->ActiveSelf());
    EXPECT_EQ(item->GetTransform().Parent(), &container->GetTransform());
  }
  // Takes effect without a frame, so the singleton handle must read as empty on the very next
  // line.
  engine::DestroyImmediate(&handler->GetGameObject());
  EXPECT_FALSE(CatchableItemsHandler::Singleton);
}

TEST_F(CatchableItemsTest, ARollBelowThirtyDropsMoneyInFrontOfThePedestrian) {
  CatchableItemsHandler* handler = MakeHandler();
  engine::GameObject* pedestrian = MakePedestrian({10, 0, 5}, 90);  // facing +x
  engine::GameObject* first = handler->CatchableItemMoneyList[0].Get();
  // The comparison is strict: 30 is the lowest roll that fails and 29 the highest that drops. A
  // failed roll leaves the index alone, so no item of the ring is used up.
  handler->ThrowNewCatchableItemMoney(pedestrian, Roll(30));
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(handler->CatchableItemMoneyIndex, 0);
  handler->ThrowNewCatchableItemMoney(pedestrian, Roll(29));
  EXPECT_TRUE(first->ActiveSelf());
  const Vector3 at = first->GetTransform().Position();
  // A yaw of 90 degrees turns forward from +z to +x. The item lands 2 in front and 2 up, so (10,
  // 0, 5) becomes (12, 2, 5).
  EXPECT_NEAR(at.x, 12.0f, 1e-4f);
  EXPECT_NEAR(at.y, 2.0f, 1e-4f);
  EXPECT_NEAR(at.z, 5.0f, 1e-4f);
  EXPECT_EQ(handler->CatchableItemMoneyIndex, 1);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*pedestrian->GetComponent<engine::Collider>(),
                                                  *first->GetComponent<engine::Collider>()));
  // A pedestrian rate of 100 always drops, 0 never does.
  handler->probabilityToThrowSomething = 0.0f;
  // Even the lowest roll is not below a rate of 0, while the highest one, 99, is still below 100.
  handler->ThrowNewCatchableItemMoney(pedestrian, Roll(0));
  EXPECT_EQ(handler->CatchableItemMoneyIndex, 1);
  handler->probabilityToThrowSomething = 100.0f;
  handler->ThrowNewCatchableItemMoney(pedestrian, Roll(99));
  EXPECT_EQ(handler->CatchableItemMoneyIndex, 2);
}

TEST_F(CatchableItemsTest, TheTenthDropReusesTheFirstItemWhereTheNewPedestrianFell) {
  CatchableItemsHandler* handler = MakeHandler();
  // Each pedestrian stands at its own x, so an item's position later tells which throw placed it.
  // The ninth throw takes the index from 8 back to 0.
  for (int n = 0; n < 9; ++n)
    handler->ThrowNewCatchableItemMoney(MakePedestrian({static_cast<float>(n), 0, 0}, 0), Roll(0));
  EXPECT_EQ(handler->CatchableItemMoneyIndex, 0);
  for (const auto& item : handler->CatchableItemMoneyList) EXPECT_TRUE(item->ActiveSelf());
  // The first item is still lying active at its old place and is moved, not skipped. Facing +z
  // from (50, 0, 50) it lands at (50, 2, 52), and its neighbour stays where the second throw left
  // it.
  handler->ThrowNewCatchableItemMoney(MakePedestrian({50, 0, 50}, 0), Roll(0));
  EXPECT_EQ(handler->CatchableItemMoneyList[0]->GetTransform().Position(), Vector3(50, 2, 52));
  EXPECT_EQ(handler->CatchableItemMoneyList[1]->GetTransform().Position(), Vector3(1, 2, 2));
  EXPECT_EQ(handler->CatchableItemMoneyIndex, 1);
}

// Notes with a body of their own fall from where they are thrown: the pedestrian's body
// is no floor for any of their colliders, and one thrown again starts its fall at rest.
TEST_F(CatchableItemsTest, FallingNotesMissThePedestrianAndAReusedOneFallsAfresh) {
  engine::Templates::Register("FallingMoney", [](engine::GameObject& root) {
    root.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    root.AddComponent<engine::Rigidbody>();
    // Only the root's collider is a trigger; this one is solid. If the throw ignored just the
    // first collider it finds, the notes would come to rest on the pedestrian.
    engine::GameObject::Create("Notes", &root.GetTransform())->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    root.AddComponent<CatchableItem>();
  });
  CatchableItemsHandler* handler = MakeHandler("FallingMoney");
  engine::GameObject* pedestrian = MakePedestrian({0, 0, 0}, 0);
  handler->ThrowNewCatchableItemMoney(pedestrian, Roll(0));
  engine::GameObject* item = handler->CatchableItemMoneyList[0].Get();
  const engine::Collider& walker = *pedestrian->GetComponent<engine::Collider>();
  for (engine::Collider* c : item->GetComponentsInChildren<engine::Collider>())
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(walker, *c)) << c->GetGameObject().Name();
  // Two tenths of a second of gravity give a speed of nearly -2. The check that follows makes sure
  // the item really is moving, or a zero velocity after the second throw would prove nothing.
  Frames(2, 0.1f);
  auto* body = item->GetComponent<engine::Rigidbody>();
  ASSERT_LT(body->Velocity().y, -1.0f) << "not falling";
  handler->CatchableItemMoneyIndex = 0;  // the ring comes round to it while it falls
  handler->ThrowNewCatchableItemMoney(pedestrian, Roll(0));
  EXPECT_EQ(body->Velocity(), Vector3(0.0f));
}

TEST_F(CatchableItemsTest, WithoutATemplateOrAPedestrianNothingIsDropped) {
  CatchableItemsHandler* handler = MakeHandler("");
  EXPECT_NE(engine::GameObject::Find("_CATCHABLE_ITEMS"), nullptr);
  // The container is made all the same, but there is nothing to fill the ring with. A winning roll
  // then has to end without touching an element or moving the index.
  EXPECT_TRUE(handler->CatchableItemMoneyList.empty());
  handler->ThrowNewCatchableItemMoney(MakePedestrian({0, 0, 0}, 0), Roll(0));
  EXPECT_EQ(handler->CatchableItemMoneyIndex, 0);
  CatchableItemsHandler* other = MakeHandler();
  // This ring is stocked and the roll would win, so the missing pedestrian alone stops the drop.
  other->ThrowNewCatchableItemMoney(nullptr, Roll(0));
  EXPECT_EQ(other->CatchableItemMoneyIndex, 0);
  for (const auto& item : other->CatchableItemMoneyList) EXPECT_FALSE(item->ActiveSelf());
}

// The mission purse lives in the save game, read from a fresh folder for each test.
class PickUpTest : public CatchableItemsTest {
 protected:
  PickUpTest() {
    // The folder is set before any mission handler exists, so the first read of the save game
    // already goes there. Unloading afterwards drops what an earlier test may have left in memory.
    engine::DataPaths::SetDataDir(folder_.Path());
    Unload();
  }
  ~PickUpTest() override {
    // The order matters: the saved state is let go while the folder is still in use, and only then
    // is the path cleared. The folder itself is a member and is destroyed after this body has run.
    Unload();
    engine::DataPaths::SetDataDir({});
  }
  static void Unload() {
    QVX::Questline::MissionDiskSaver::Unload();
    QVX::Questline::SavegamesHandler::Unload();
  }
  QVX::Questline::MissionHandler* MakeMissions() {
    QVX::Questline::MissionHandler* missions = nullptr;
    Build([&] { missions = engine::GameObject::Create("MissionHandler")->AddComponent<QVX::Questline::MissionHandler>(); });
    return missions;
  }
  CatchableItem* MakeItem(ItemType type) {
    CatchableItem* item = nullptr;
    Build([&] {
      engine::GameObject* o = engine::GameObject::Create("Item");
      o->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
      item = o->AddComponent<CatchableItem>();
      // Set inside the build, so the type is known by the time the item wakes.
      item->itemType = type;
    });
    return item;
  }
  engine::Collider* MakeToucher(const std::string& name) {
    engine::Collider* c = nullptr;
    // Tests pass this collider straight to OnTriggerEnter, so only its object's name matters and
    // no physics step is needed.
    Build([&] { c = engine::GameObject::Create(name)->AddComponent<engine::CapsuleCollider>(); });
    return c;
  }

  engine::testing::TempFolder folder_;
};

TEST_F(PickUpTest, TheHeroWalkingIntoDroppedMoneyPaysItIntoTheMissionPurse) {
  QVX::Questline::MissionHandler* missions = MakeMissions();
  CatchableItemsHandler* handler = MakeHandler();
  handler->ThrowNewCatchableItemMoney(MakePedestrian({0, 0, 0}, 0), Roll(0));
  engine::GameObject* money = handler->CatchableItemMoneyList[0].Get();
  engine::Rigidbody* hero = nullptr;
  Build([&] {
    engine::GameObject* o = engine::GameObject::Create("CharacterRigidBody");
    // The item lies at (0, 2, 2), so the hero starts four units away and the first frame must
    // leave it alone.
    o->GetTransform().SetPosition({0, 2, 6});
    o->AddComponent<engine::CapsuleCollider>();
    // The hero's root collider comes along in the same step.
    engine::GameObject::Create("MainCharacter", &o->GetTransform())->AddComponent<engine::SphereCollider>();
    hero = o->AddComponent<engine::Rigidbody>();
    // A kinematic body does not fall, so the hero stays at the height of the item and moves only
    // where the test puts it.
    hero->SetIsKinematic(true);
  });
  const int before = missions->GetPlayerMoney();
  Frames(1);
  EXPECT_TRUE(money->ActiveSelf());
  hero->GetTransform().SetPosition({0, 2, 2.5f});
  Frames(1);
  EXPECT_FALSE(money->ActiveSelf()) << "taken back into the ring";
  const int paid = missions->GetPlayerMoney() - before;
  // The pick-up goes through physics, where no fixed roll can be passed in, so each of the four
  // amounts is accepted.
  EXPECT_TRUE(paid == 100 || paid == 200 || paid == 300 || paid == 500) << paid;
  Frames(4);
  EXPECT_EQ(missions->GetPlayerMoney() - before, paid) << "paid once";
}

TEST_F(PickUpTest, MoneyRollsPayOneHundredToFiveHundred) {
  QVX::Questline::MissionHandler* missions = MakeMissions();
  CatchableItem* item = MakeItem(ItemType::money);
  // Each pair holds the first and last roll of a band: 40 rolls in 100 pay 100, 30 pay 200, 20 pay
  // 300 and 10 pay 500. A limit that is off by one fails at one of these edges.
  const std::pair<int, int> cases[] = {{0, 100},  {39, 100}, {40, 200}, {69, 200},
                                       {70, 300}, {89, 300}, {90, 500}, {99, 500}};
  for (const auto& [roll, amount] : cases) {
    const int before = missions->GetPlayerMoney();
    // Called directly, this pays without taking the item away, so one item serves all eight rolls.
    item->HandleItemType(Roll(roll));
    EXPECT_EQ(missions->GetPlayerMoney() - before, amount) << roll;
  }
}

TEST_F(PickUpTest, FirstAidAndAmmunitionAreTakenButPayNothing) {
  QVX::Questline::MissionHandler* missions = MakeMissions();
  engine::Collider* hero = MakeToucher("MainCharacter");
  engine::Collider* stranger = MakeToucher("Walker");
  const int before = missions->GetPlayerMoney();
  for (ItemType type : {ItemType::firstaidkit, ItemType::ammunition}) {
    CatchableItem* item = MakeItem(type);
    // The stranger goes first, while the item is still there to be taken; after the hero the check
    // would mean nothing.
    item->OnTriggerEnter(*stranger);
    EXPECT_TRUE(item->GetGameObject().ActiveSelf()) << "only the hero takes items";
    item->OnTriggerEnter(*hero);
    EXPECT_FALSE(item->GetGameObject().ActiveSelf());
  }
  // Compared after both types, so a payment by either of them shows up here.
  EXPECT_EQ(missions->GetPlayerMoney(), before);
}

TEST_F(PickUpTest, WithoutAMissionHandlerMoneyIsTakenAndPaysNowhere) {
  CatchableItem* item = MakeItem(ItemType::money);
  item->OnTriggerEnter(*MakeToucher("CharacterRigidBody"));
  EXPECT_FALSE(item->GetGameObject().ActiveSelf());
  // Null can be expected here because the fixture unloaded the save games before the test began;
  // anything present now would have been created by the pick-up.
  EXPECT_EQ(QVX::Questline::SavegamesHandler::Singleton(), nullptr) << "no save game was touched";
}

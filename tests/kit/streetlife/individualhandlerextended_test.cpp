/*
 * Exercises two behaviours of the crowd handler: a trigger zone that marks where the hero last
 * fired, and an enemy component fitted to animated pedestrians so weapons can hit them. Each test
 * builds a small scene, sets the handler's switches before the scene starts, steps a fixed number
 * of frames and then inspects objects and components. The order matters, because the hero, the
 * pooled pedestrians and their enemy sides become ready in different frames. The last test follows
 * one shot through the enemy component to the dead pedestrian, the dropped money and the message
 * on screen.
 */
#include "kit/streetlife/individualhandlerextended.h"

#include "../crowdsim/crowdsimfixture.h"
#include "kit/combat/mainhud.h"
#include "kit/crowdsim/pedestrianindividual.h"
#include "kit/foundations/fadeable.h"
#include "kit/streetlife/catchableitem.h"
#include "kit/streetlife/catchableitemshandler.h"
#include "kit/streetlife/mecanimpedestrian.h"
#include "platform/physics/capsulecollider.h"
#include "platform/ui/text.h"
#include "kit/foundations/basicdefines.h"
#include "kit/foundations/genericmaincharacter.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"

using QVX::Streetlife::IndividualHandlerExtended;
using engine::Vector3;

namespace {
// Replaces the hero's recent-shot query with a plain flag, so a test decides frame by frame
// whether the hero counts as shooting, without a weapon or input.
class Shooter : public QVX::Generic::GenericMainCharacter {
 public:
  bool shooting = false;
  bool GetHaveRecenltyShooteed() override { return shooting; }
};
}  // namespace

class HeroZoneTest : public KitTest {
 protected:
  // The switch is set inside the build step because the zone is already there when this returns,
  // before any frame has run. Setting it afterwards would come too late.
  IndividualHandlerExtended* Make(bool on, Shooter** hero) {
    IndividualHandlerExtended* handler = nullptr;
    Build([&] {
      engine::GameObject* o = engine::GameObject::Create("IndividualHandler");
      handler = o->AddComponent<IndividualHandlerExtended>();
      handler->MainCharacterIsAScaryZoneWhenShoots = on;
      *hero = engine::GameObject::Create("MainCharacter")->AddComponent<Shooter>();
    });
    return handler;
  }
};

TEST_F(HeroZoneTest, AHeroWhoStopsShootingLeavesAZoneAtTheLastShotFor22Seconds) {
  Shooter* hero = nullptr;
  IndividualHandlerExtended* handler = Make(true, &hero);
  engine::GameObject* zone = handler->MainCharacterScaryZone.Get();
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->Name(), "MainCharacterScaryZone");
  EXPECT_EQ(zone->GetTransform().Parent()->Name(), "_SCARY_ZONES");
  // Until the first shot the zone is inactive and parked far away, so it covers nothing in the
  // scene.
  EXPECT_FALSE(zone->ActiveSelf());
  EXPECT_EQ(zone->GetTransform().Position(), QVX::Basics::BasicDefines::TOO_FAR_POSITION);
  EXPECT_EQ(zone->GetTransform().LocalScale(), Vector3(40.0f));
  EXPECT_TRUE(zone->GetComponent<engine::SphereCollider>()->IsTrigger());
  EXPECT_TRUE(zone->GetComponent<engine::Rigidbody>()->IsKinematic());

  Frames(1, 0.5f);  // the hero publishes itself in its first frame
  // Moving the hero off the origin first makes the later position check prove that the zone was
  // placed at the hero.
  hero->GetTransform().SetPosition({5, 0, 5});
  hero->shooting = true;
  Frames(1, 0.5f);
  EXPECT_TRUE(zone->ActiveSelf());
  EXPECT_EQ(zone->GetTransform().Position(), Vector3(5, 0, 5));
  hero->shooting = false;
  // The hero walks away after the last shot; a zone that still followed him would now be at 50, 0,
  // 50.
  hero->GetTransform().SetPosition({50, 0, 50});
  // The time runs from the last frame that saw shooting: 43 frames of 0.5 s make 21.5 s and the
  // zone is still up, and the 44th reaches 22 s and switches it off.
  Frames(43, 0.5f);  // 21.5 s
  EXPECT_TRUE(zone->ActiveSelf());
  EXPECT_EQ(zone->GetTransform().Position(), Vector3(5, 0, 5));
  Frames(1, 0.5f);  // 22 s
  EXPECT_FALSE(zone->ActiveSelf());
  // A new shot brings it back to the hero.
  hero->shooting = true;
  Frames(1, 0.5f);
  EXPECT_TRUE(zone->ActiveSelf());
  EXPECT_EQ(zone->GetTransform().Position(), Vector3(50, 0, 50));
}

TEST_F(HeroZoneTest, WithoutTheSwitchThereIsNoHeroZone) {
  Shooter* hero = nullptr;
  IndividualHandlerExtended* handler = Make(false, &hero);
  // The hero does shoot here, so the missing zone can only come from the switch. The parent object
  // for zones isn't created either.
  hero->shooting = true;
  Frames(2);
  EXPECT_EQ(handler->MainCharacterScaryZone.Get(), nullptr);
  EXPECT_EQ(engine::GameObject::Find("_SCARY_ZONES"), nullptr);
}

// A city's pedestrians: pools of animated pedestrians on a path near the camera.
class ShootablePedestriansTest : public CrowdsimTest {
 protected:
  // The templates are registered in the constructor because the paths refer to them by name when a
  // test builds its city.
  ShootablePedestriansTest() {
    engine::Templates::Register("Pedestrian", [](engine::GameObject& root) {
      root.AddComponent<engine::CapsuleCollider>()->SetIsTrigger(true);
      root.AddComponent<QVX::Crowdsim::PedestrianIndividual>();
    });
    // This pedestrian brings its own enemy side, which lets a test see that the handler doesn't
    // add a second one.
    engine::Templates::Register("Authored", [](engine::GameObject& root) {
      root.AddComponent<QVX::Crowdsim::PedestrianIndividual>();
      root.AddComponent<QVX::Streetlife::MecanimPedestrian>();
    });
    engine::Templates::Register("Money", [](engine::GameObject& root) {
      root.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
      root.AddComponent<QVX::Streetlife::CatchableItem>();
    });
  }
  // The switch is set in the same build step that creates the handler, and the path is made only
  // afterwards, so the handler is in place before the pedestrians arrive.
  IndividualHandlerExtended* MakeCity(bool addComponents = true) {
    IndividualHandlerExtended* handler = nullptr;
    Build([&] {
      handler = engine::GameObject::Create("IndividualHandler")->AddComponent<IndividualHandlerExtended>();
      handler->weHaveToAddComponents = addComponents;
      Camera({0, 0, -5});
    });
    MakePath("IndividualPath_A", {0, 4}, {{"Pedestrian"}, {"Walker"}}, 2);
    return handler;
  }
  static std::vector<Individual*> Pedestrians() {
    // Copies the shared list into raw pointers and skips empty handles, so callers can loop
    // without checking for null.
    std::vector<Individual*> list;
    for (const auto& h : Handler::GenericIndividualList())
      if (h) list.push_back(h.Get());
    return list;
  }
  // Counts the components rather than looking one up, since a single lookup would hide a
  // duplicate.
  static size_t EnemySides(const Individual& individual) {
    return individual.GetGameObject().GetComponents<QVX::Streetlife::MecanimPedestrian>().size();
  }
};

TEST_F(ShootablePedestriansTest, EveryAnimatedPedestrianGetsOneEnemySideEvenWhenItStartsAfterTheHandler) {
  MakeCity();
  MakePath("IndividualPath_B", {8}, {{"Authored"}}, 1);  // its pedestrians carry their enemy side already
  Frames(4, 1.0f / 60.0f);  // the pool copies start a frame after the handler
  const std::vector<Individual*> all = Pedestrians();
  int animated = 0;
  for (Individual* individual : all) {
    // Only individuals of the pedestrian type should get an enemy side; any other kind in the same
    // list must stay at zero.
    const bool isPedestrian = dynamic_cast<QVX::Crowdsim::PedestrianIndividual*>(individual) != nullptr;
    if (!individual->GetGameObject().ActiveSelf()) continue;  // never started, so never registered
    animated += isPedestrian ? 1 : 0;
    EXPECT_EQ(EnemySides(*individual), isPedestrian ? 1u : 0u) << individual->GetGameObject().Name();
  }
  // Without this the loop above could pass with no active pedestrian at all.
  EXPECT_GT(animated, 0);
  // More frames give the handler a chance to add a second component by mistake. The bound is at
  // most one because inactive or other individuals may have none.
  Frames(4, 1.0f / 60.0f);
  for (Individual* individual : all) EXPECT_LE(EnemySides(*individual), 1u);
}

TEST_F(ShootablePedestriansTest, WithTheSwitchOffNoPedestrianBecomesAnEnemy) {
  MakeCity(false);
  Frames(4, 1.0f / 60.0f);
  for (Individual* individual : Pedestrians()) EXPECT_EQ(EnemySides(*individual), 0u);
}

TEST_F(ShootablePedestriansTest, APedestrianShotDeadDropsMoneyAndShowsTheKillMessage) {
  // A drop chance of 100 takes the luck out of the test, and the HUD and item handler are built
  // before the city so that both are ready when the shot lands.
  Build([&] {
    engine::GameObject::Create("StrokeBG")->AddComponent<QVX::Generic::Fadeable>();
    engine::GameObject* hud = engine::GameObject::Create("HUD");
    engine::GameObject::Create("BasicMessage", &hud->GetTransform())->AddComponent<engine::Text>();
    hud->AddComponent<QVX::Armory::MainHUD>();
    auto* items = engine::GameObject::Create("CatchableItemsHandler")->AddComponent<QVX::Streetlife::CatchableItemsHandler>();
    items->CatchableItemMoney = {"Money"};
    items->probabilityToThrowSomething = 100.0f;
  });
  MakeCity();
  Frames(4, 1.0f / 60.0f);
  QVX::Streetlife::MecanimPedestrian* enemy = nullptr;
  // Inactive pool members are skipped, and the last active pedestrian with an enemy side is the
  // one kept.
  for (Individual* individual : Pedestrians())
    if (individual->GetGameObject().ActiveSelf())
      if (auto* e = individual->GetComponent<QVX::Streetlife::MecanimPedestrian>()) enemy = e;
  ASSERT_NE(enemy, nullptr);
  // The enemy side finds its pedestrian in its own first frame, so one more frame runs before the
  // link is read.
  Frames(1, 1.0f / 60.0f);
  Individual* victim = enemy->actualPedestrianIndividual.Get();
  ASSERT_NE(victim, nullptr);
  const engine::Transform& at = victim->GetTransform();
  // Worked out before the shot, from the pose of the living pedestrian: 2 units up and 2 forward
  // from where it stands.
  const Vector3 expected = at.Position() + 2.0f * at.Up() + 2.0f * at.Forward();
  // With no weapon the hit takes the pedestrian's whole life, so a single call is enough to kill.
  enemy->GetShooted(nullptr, at.Position(), at.Position(), 0.0f, 100.0f, "test");
  EXPECT_TRUE(victim->GetDead());
  engine::GameObject* money = QVX::Streetlife::CatchableItemsHandler::Singleton->CatchableItemMoneyList[0].Get();
  EXPECT_TRUE(money->ActiveSelf());
  EXPECT_LT(engine::Vec3::Distance(money->GetTransform().Position(), expected), 1e-4f);
  EXPECT_EQ(QVX::Armory::MainHUD::Singleton->BasicMessage->GetText(), "YOU HAVE KILLED A PEDESTRIAN!");
}

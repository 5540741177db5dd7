#include "kit/streetlife/individualhandlerextended.h"

#include "../foundations/kitfixture.h"
#include "kit/foundations/basicdefines.h"
#include "kit/foundations/genericmaincharacter.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"

using QVX::Streetlife::IndividualHandlerExtended;
using engine::Vector3;

namespace {
class Shooter : public QVX::Generic::GenericMainCharacter {
 public:
  bool shooting = false;
  bool GetHaveRecenltyShooteed() override { return shooting; }
};
}  // namespace

class HeroZoneTest : public KitTest {
 protected:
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
  EXPECT_FALSE(zone->ActiveSelf());
  EXPECT_EQ(zone->GetTransform().Position(), QVX::Basics::BasicDefines::TOO_FAR_POSITION);
  EXPECT_EQ(zone->GetTransform().LocalScale(), Vector3(40.0f));
  EXPECT_TRUE(zone->GetComponent<engine::SphereCollider>()->IsTrigger());
  EXPECT_TRUE(zone->GetComponent<engine::Rigidbody>()->IsKinematic());

  Frames(1, 0.5f);  // the hero publishes itself in its first frame
  hero->GetTransform().SetPosition({5, 0, 5});
  hero->shooting = true;
  Frames(1, 0.5f);
  EXPECT_TRUE(zone->ActiveSelf());
  EXPECT_EQ(zone->GetTransform().Position(), Vector3(5, 0, 5));
  hero->shooting = false;
  hero->GetTransform().SetPosition({50, 0, 50});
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
  hero->shooting = true;
  Frames(2);
  EXPECT_EQ(handler->MainCharacterScaryZone.Get(), nullptr);
  EXPECT_EQ(engine::GameObject::Find("_SCARY_ZONES"), nullptr);
}

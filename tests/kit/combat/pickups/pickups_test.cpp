/*
 * Checks what a reinforcement box does when the hero touches it: it helps the hero, hides, plays
 * its sound and comes back after four seconds. The fixture builds a box with a trigger collider
 * and calls its trigger handler directly, so no physics contact has to be staged. The results are
 * read from the hero, the box's transform and the HUD message.
 */
#include <functional>

#include "kit/combat/pickups/ammunitionbox.h"
#include "kit/combat/pickups/medicamentbox.h"
#include "kit/combat/pickups/misilrecharger.h"
#include "platform/audio/audiosource.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/spherecollider.h"
#include "tests/kit/combat/armoryfixture.h"

using engine::GameObject;
using engine::Vector3;
using QVX::Armory::GenericReinforcementBox;
using QVX::Armory::MainCharacter;

class PickupsTest : public ArmoryTest {
 public:
  // The sound is assigned before the build ends, so the box has it from its first frame. The box
  // keeps a pointer to the fixture's clip, which must outlive it.
  template <class Box>
  Box* MakeBox(const Vector3& p, const Vector3& scale = Vector3(1.0f)) {
    Box* box = nullptr;
    engine_.BeginBuild();
    GameObject* o = GameObject::Create("Box");
    o->GetTransform().SetPosition(p);
    o->GetTransform().SetLocalScale(scale);
    o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    box = o->AddComponent<Box>();
    box->objectTakenSound = &taken_;
    engine_.EndBuild();
    return box;
  }

 protected:
  // The hero's hit volume touching the box.
  static void Touch(GenericReinforcementBox& box, MainCharacter& hero) {
    engine::Collider* body = hero.CharacterRigidBody->GetComponent<engine::Collider>();
    // Added only on the first touch; later touches reuse the collider on the hero's body.
    if (!body) body = hero.CharacterRigidBody->AddComponent<engine::SphereCollider>();
    box.OnTriggerEnter(*body);
  }

  engine::AudioClip taken_{"taken", 0.5f};
};

TEST_F(PickupsTest, TakenBoxHidesForFourSecondsThenPopsBack) {
  MainCharacter* hero = MakeHero();
  auto* box = MakeBox<QVX::Armory::MedicamentBox>({5, 0, 5}, Vector3(2.0f));
  Frames(1);
  hero->SetLife(30.0f);
  // Something that is not the hero takes nothing.
  box->OnTriggerEnter(*GameObject::Create("Rock")->AddComponent<engine::SphereCollider>());
  EXPECT_EQ(box->GetTransform().Position(), Vector3(5, 0, 5));
  Touch(*box, *hero);
  EXPECT_FLOAT_EQ(hero->GetLife(), 100.0f);
  EXPECT_EQ(box->GetTransform().Position(), GenericReinforcementBox::HIDING_POSITION);
  engine::AudioSource* sound = box->audioGameObject->GetComponent<engine::AudioSource>();
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_FLOAT_EQ(sound->Volume(), 0.4f);
  // The sound plays from its own object at the place where the box stood, because the box itself
  // has moved to the hiding position.
  EXPECT_EQ(sound->GetTransform().Position(), Vector3(5, 0, 5));
  EXPECT_EQ(box->audioGameObject->Name(), "GenericReinforcementBoxAudioGameObject");

  Frames(31);  // 3.875 s
  EXPECT_EQ(box->GetTransform().Position(), GenericReinforcementBox::HIDING_POSITION);
  // Back at 4 s, popping through twice its size to its size within 0.2 s, in frames of 1/64 s.
  float largest = 0.0f;
  // 31 frames make 3.875 s, and this step completes the 4 s.
  engine_.Step(0.125f);
  EXPECT_EQ(box->GetTransform().Position(), Vector3(5, 0, 5));
  // 13 steps of 1/64 s are about 0.203 s, just past the 0.2 s pop. The short steps let the loop
  // see the peak, twice the box's scale of 2, so 4.
  for (int i = 0; i < 13; ++i) {
    engine_.Step(1.0f / 64.0f);
    largest = std::max(largest, box->GetTransform().LocalScale().x);
  }
  EXPECT_NEAR(largest, 4.0f, 0.05f);
  EXPECT_EQ(box->GetTransform().LocalScale(), Vector3(2.0f));
  EXPECT_TRUE(box->reappearSpline.EndState());
}

TEST_F(PickupsTest, BoxesCallTheHerosOperations) {
  MakeHud();
  struct Case {
    const char* name;
    std::function<GenericReinforcementBox*(PickupsTest&)> make;
    const char* message;
  };
  const Case cases[] = {
      {"ammunition", [](PickupsTest& t) { return t.MakeBox<QVX::Armory::AmmunitionBox>({5, 0, 5}); },
       "ALL WEAPONS REALOADED!"},
      {"missile", [](PickupsTest& t) { return t.MakeBox<QVX::Armory::MisilRecharger>({5, 0, 5}); },
       "NEW MISIL REALOADED!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainCharacter* hero = MakeArmedHero({{"AK", WeaponType::rifle, 30}, {"RPG", WeaponType::bazooka, 3}});
    hero->weaponList[0]->ActualBullets = 2;
    hero->weaponList[1]->ActualBullets = 1;
    GenericReinforcementBox* box = c.make(*this);
    Frames(1);
    Touch(*box, *hero);
    EXPECT_EQ(MessageOf(*QVX::Armory::MainHUD::Singleton), c.message);
    const bool all = std::string(c.name) == "ammunition";
    // Ammunition fills the rifle from 2 to 30 and the bazooka from 1 to 3. The missile box leaves
    // the rifle at 2 and adds one missile, 1 to 2.
    EXPECT_EQ(hero->weaponList[0]->ActualBullets, all ? 30 : 2);
    EXPECT_EQ(hero->weaponList[1]->ActualBullets, all ? 3 : 2);
    // Removed at once, because no frame runs before the next pass builds its own hero and box.
    engine::DestroyImmediate(&hero->GetGameObject());
    engine::DestroyImmediate(&box->GetGameObject());
  }
}

TEST_F(PickupsTest, BoxWithoutSoundSaysSo) {
  engine_.BeginBuild();
  // Built without MakeBox, which would have assigned a sound.
  GameObject::Create("Box")->AddComponent<QVX::Armory::AmmunitionBox>();
  engine_.EndBuild();
  Frames(1);
  EXPECT_TRUE(log_.Contains("NOTE -> objectTakenSound is NULL, you have to add it"));
}

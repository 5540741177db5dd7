/*
 * Checks that taking a recharger box refills one weapon kind and leaves the other kinds as they
 * were. A table pairs a factory for each box type with the kind it serves and the message it logs.
 * The hero and its trigger collider are built once and shared; each pass then builds a box, drains
 * all the weapons, calls the trigger handler by hand and compares the whole weapon list.
 */
#include "kit/combat/pickups/weaponrecharger.h"

#include <functional>

#include "armoryfixture.h"
#include "platform/physics/boxcollider.h"

using QVX::Armory::GenericReinforcementBox;
using QVX::Armory::MainCharacter;

namespace {

// Gives all the box types one signature, so that a single std::function member in the table can
// hold any instantiation.
template <class Box>
GenericReinforcementBox* AddBox(engine::GameObject& o) {
  return o.AddComponent<Box>();
}

}  // namespace

TEST_F(ArmoryTest, EachRechargerRefillsItsKindWhenTheHeroTakesIt) {
  using namespace QVX::Armory;
  struct Case {
    const char* name;
    std::function<GenericReinforcementBox*(engine::GameObject&)> add;
    WeaponType kind;
    const char* message;
  };
  const Case cases[] = {
      {"BasicGun", AddBox<WeaponRecharger_BasicGun>, WeaponType::basicGun, "HUD: BASIC GUN TYPE REALOADED!"},
      {"ShotGun", AddBox<WeaponRecharger_ShotGun>, WeaponType::shotgun, "HUD: SHOTGUN TYPE REALOADED!"},
      {"Rifle", AddBox<WeaponRecharger_Rifle>, WeaponType::rifle, "HUD: RIFLE TYPE REALOADED!"},
      {"MachineGun", AddBox<WeaponRecharger_MachineGun>, WeaponType::machinegun, "HUD: MACHINEGUN TYPE REALOADED!"},
      {"Bazooka", AddBox<WeaponRecharger_Bazooka>, WeaponType::bazooka, "HUD: BAZOOKA TYPE REALOADED!"},
      {"GrenadeLauncher", AddBox<WeaponRecharger_GrenadeLauncher>, WeaponType::grenadeLauncher,
       "HUD: GRENADE LAUNCHER TYPE REALOADED!"},
  };
  MakeHud();
  MainCharacter* hero = MakeArmedHero(EveryKindTwoShotguns());
  engine_.BeginBuild();
  auto* body = Part(*hero, "CharacterRigidBody")->AddComponent<engine::BoxCollider>();
  body->SetIsTrigger(true);
  engine_.EndBuild();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.BeginBuild();
    engine::GameObject* o = engine::GameObject::Create(std::string("WeaponRecharger_") + c.name);
    GenericReinforcementBox* box = c.add(*o);
    engine_.EndBuild();
    Frames(1);
    // Drained again on each pass, because the case before is expected to leave one kind full.
    for (auto& w : hero->weaponList) w->ActualBullets = 2;
    box->OnTriggerEnter(*body);
    EXPECT_TRUE(log_.Contains(c.message));
    for (auto& w : hero->weaponList)
      EXPECT_EQ(w->ActualBullets, w->weaponType == c.kind ? w->MaxBullets : 2) << w->weaponName;
    EXPECT_EQ(o->GetTransform().Position(), GenericReinforcementBox::HIDING_POSITION) << "taken";
  }
}

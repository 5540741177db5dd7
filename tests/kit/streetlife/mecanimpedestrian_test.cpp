// Pedestrians shot like enemies: the enemy base's shots and kills become hits on the
// pedestrian with the weapon's damage, and a death shows the kill message.
#include "kit/streetlife/mecanimpedestrian.h"

#include "kit/combat/genericweapon.h"
#include "kit/combat/projectiles/genericphybullet.h"
#include "kit/crowdsim/genericindividual.h"
#include "kit/foundations/genericweaponbase.h"
#include "kit/streetlife/individualhandlerextended.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/spherecollider.h"
#include "tests/kit/combat/herofixture.h"

using QVX::Crowdsim::GenericIndividual;
using QVX::Streetlife::MecanimPedestrian;

class MecanimPedestrianTest : public HeroTest {
 protected:
  // The pedestrian part is added before the enemy part on the same object. Nothing links the two
  // until a frame has run, so callers step one frame before they shoot.
  MecanimPedestrian* MakePedestrian(GenericIndividual** individual) {
    MecanimPedestrian* enemy = nullptr;
    engine_.BeginBuild();
    // Tests that make several pedestrians share one handler, so it's created only when there is
    // none yet.
    if (!QVX::Crowdsim::IndividualHandler::Singleton)
      engine::GameObject::Create("IndividualHandler")->AddComponent<QVX::Streetlife::IndividualHandlerExtended>();
    engine::GameObject* o = engine::GameObject::Create("Walker");
    o->AddComponent<engine::CapsuleCollider>()->SetIsTrigger(true);
    *individual = o->AddComponent<GenericIndividual>();
    enemy = o->AddComponent<MecanimPedestrian>();
    engine_.EndBuild();
    return enemy;
  }
  // Sets the lower-case damage, the figure that pedestrians lose per hit.
  QVX::Generic::GenericWeaponBase* MakeWeapon(float damage) {
    auto* weapon = engine::GameObject::Create("Gun")->AddComponent<QVX::Generic::GenericWeaponBase>();
    weapon->damage = damage;
    return weapon;
  }
};

TEST_F(MecanimPedestrianTest, ItsFirstFrameMakesAManualEnemyNamedPedestrian) {
  GenericIndividual* individual = nullptr;
  MecanimPedestrian* enemy = MakePedestrian(&individual);
  EXPECT_FALSE(enemy->manualEnemy);
  // The link to the pedestrian, the manual flag and the display name all come from this first
  // frame; the check before it shows that the flag starts out false.
  Frames(1);
  EXPECT_EQ(enemy->actualPedestrianIndividual.Get(), individual);
  EXPECT_TRUE(enemy->manualEnemy);
  EXPECT_EQ(enemy->hudName, "PEDESTRIAN");
  EXPECT_EQ(individual->hudName, "PEDESTRIAN");
}

TEST_F(MecanimPedestrianTest, AShotThroughTheEnemyPathTakesTheWeaponsDamage) {
  struct Case {
    const char* name;
    float weaponDamage;  // negative: no weapon
    float lifeAfter;
    bool dead;
  };
  // A pedestrian starts with 100 life, so 25 leaves 75 and 60 leaves 40. Without a weapon there is
  // no damage figure to use and the hit is fatal.
  const Case cases[] = {{"a weapon of 25", 25.0f, 75.0f, false},
                        {"a weapon of 60", 60.0f, 40.0f, false},
                        {"no weapon", -1.0f, 0.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GenericIndividual* individual = nullptr;
    MecanimPedestrian* enemy = MakePedestrian(&individual);
    Frames(1);
    QVX::Generic::GenericWeaponBase* weapon = c.weaponDamage < 0.0f ? nullptr : MakeWeapon(c.weaponDamage);
    // The enemy's own damage figure plays no part.
    enemy->GetShooted(weapon, {0, 1, 0}, {0, 1, 1}, 3.0f, 1.0f, "test");
    EXPECT_FLOAT_EQ(individual->actualLife, c.lifeAfter);
    EXPECT_EQ(individual->GetDead(), c.dead);
    // Switches this case's pedestrian off so that it takes no part in the frames of the next case.
    enemy->GetGameObject().SetActive(false);
  }
}

TEST_F(MecanimPedestrianTest, AHerosBulletEnteringThePedestrianHitsItWithItsWeapon) {
  GenericIndividual* individual = nullptr;
  MecanimPedestrian* enemy = MakePedestrian(&individual);
  engine_.BeginBuild();
  auto* rifle = engine::GameObject::Create("Rifle")->AddComponent<QVX::Armory::GenericWeapon>();
  // The two fields differ only in case and feed different life counters, so unequal values show
  // which one was used.
  rifle->Damage = 40.0f;  // what enemies take
  rifle->damage = 25.0f;  // what pedestrians take
  engine::GameObject* shot = engine::GameObject::Create("Bullet");
  auto* collider = shot->AddComponent<engine::SphereCollider>();
  shot->AddComponent<QVX::Armory::GenericPhyBullet>()->linkedWeapon.Reset(rifle);
  engine_.EndBuild();
  Frames(1);
  // The trigger is called directly, without waiting for physics to move the bullet. One hit lowers
  // both counters: the pedestrian goes from 100 to 75 and the enemy from 100 to 60.
  enemy->OnTriggerEnter(*collider);
  EXPECT_FLOAT_EQ(individual->actualLife, 75.0f);
  EXPECT_FLOAT_EQ(enemy->life, 60.0f);
}

TEST_F(MecanimPedestrianTest, TheEnemysKillHitsThePedestrianToo) {
  GenericIndividual* individual = nullptr;
  MecanimPedestrian* enemy = MakePedestrian(&individual);
  Frames(1);
  QVX::Generic::GenericWeaponBase* weapon = MakeWeapon(30.0f);
  // A kill isn't fatal to the pedestrian by itself: it counts as one more hit with the weapon's
  // damage, so 100 drops to 70.
  enemy->Kill(weapon, {}, {}, 0.0f, true);
  EXPECT_FLOAT_EQ(individual->actualLife, 70.0f);
  // A shot that finishes the enemy hits once as a shot and once as its kill.
  GenericIndividual* other = nullptr;
  MecanimPedestrian* second = MakePedestrian(&other);
  Frames(1);
  // The 100 passed here empties the enemy's life and so triggers its kill as well. The pedestrian
  // loses 30 for the shot and 30 for the kill, which leaves 40.
  second->GetShooted(weapon, {}, {}, 0.0f, 100.0f, "test");
  EXPECT_FLOAT_EQ(other->actualLife, 40.0f);
}

TEST_F(MecanimPedestrianTest, AKilledPedestrianShowsItsKillMessageForOneSecond) {
  QVX::Armory::MainHUD* hud = MakeHud();
  GenericIndividual* individual = nullptr;
  MakePedestrian(&individual);
  Frames(1);
  // Reports the death straight to the handler. The display name used in the message is filled in
  // during the frame before, so that frame can't be left out.
  QVX::Crowdsim::IndividualHandler::Singleton->NewIndividualKilling(&individual->GetGameObject(), individual->hudName);
  EXPECT_EQ(MessageOf(*hud), "YOU HAVE KILLED A PEDESTRIAN!");
  // No frame has run since the message appeared, so the counter still holds its full second.
  EXPECT_FLOAT_EQ(hud->basicMessageCounter, 1.0f);
}

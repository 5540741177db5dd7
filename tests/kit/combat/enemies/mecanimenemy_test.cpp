// The animator-driven enemy: its ragdoll, gore pieces, sounds and revival.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/combat/enemies/meatpiece.h"
#include "kit/combat/enemies/mecanimenemy.h"
#include "kit/combat/props/enemykillerelement.h"
#include "kit/foundations/genericweaponbase.h"
#include "platform/animation/animator.h"
#include "platform/audio/audiosource.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/rigidbody.h"
#include "tests/kit/combat/enemies/enemyfixture.h"

namespace {

using QVX::Armory::MeatPiece;
using QVX::Armory::MecanimEnemy;

// The fixture builds an enemy whose hierarchy matters: the capsule, agent and sound source sit on
// the root, while the animator, bones, killer element and gore pieces hang under Character. Tests
// rely on these names to find the bones, and on the pieces' numbers to control which of them the
// enemy collects.
class MecanimTest : public EnemyTest {
 protected:
  // A body with two bones and the gore pieces of the given numbers.
  MecanimEnemy* MakeMecanim(const std::vector<int>& pieces) {
    MecanimEnemy* enemy = nullptr;
    engine_.BeginBuild();
    engine::GameObject* root = engine::GameObject::Create("Mecanim");
    root->GetTransform().SetPosition({20, 0, 0});
    root->AddComponent<engine::NavMeshAgent>();
    root->AddComponent<engine::CapsuleCollider>();
    root->AddComponent<engine::AudioSource>();
    enemy = root->AddComponent<MecanimEnemy>();
    enemy->walkingSoundList = {&step_};
    enemy->deadSoundList = {&scream_};
    engine::GameObject* body = engine::GameObject::Create("Character", &root->GetTransform());
    body->AddComponent<engine::Animator>();
    for (const char* bone : {"Spine", "Head"}) {
      engine::GameObject* b = engine::GameObject::Create(bone, &body->GetTransform());
      b->AddComponent<engine::BoxCollider>();
      b->AddComponent<engine::Rigidbody>();
    }
    engine::GameObject::Create("EnemyKillerElement", &body->GetTransform())
        ->AddComponent<QVX::Armory::EnemyKillerElement>();
    // Set before EndBuild, so that the killer element can pick it up from the enemy at the start.
    enemy->damageWhenAttack = 25.0f;
    for (int n : pieces) {
      engine::GameObject* piece = engine::GameObject::Create("MeatPiece " + std::to_string(n), &body->GetTransform());
      // Piece n sits n units up, so each has a place of its own and a test can tell whether it
      // went back to the right one.
      piece->GetTransform().SetLocalPosition({0, static_cast<float>(n), 0});
      piece->AddComponent<engine::Rigidbody>();
      piece->AddComponent<MeatPiece>();
    }
    engine_.EndBuild();
    // One frame runs before the enemy is handed out, so tests see it with its pieces collected and
    // hidden.
    Frames(1);
    return enemy;
  }
  // The bones are looked up by name and used without a null check, so this suits only enemies from
  // MakeMecanim.
  static std::vector<engine::Rigidbody*> Bones(MecanimEnemy& enemy) {
    std::vector<engine::Rigidbody*> bones;
    for (const char* name : {"Spine", "Head"})
      bones.push_back(enemy.GetTransform().FindDeep(name)->GetGameObject().GetComponent<engine::Rigidbody>());
    return bones;
  }

  // The enemy's lists hold the addresses of these clips. They are members because locals of
  // MakeMecanim would be gone once it returned.
  engine::AudioClip step_{"step", 0.5f};
  engine::AudioClip scream_{"scream", 1.0f};
};

TEST_F(MecanimTest, PiecesAreFoundUpToTheFirstGapAndWaitHiddenWithTheRagdollOff) {
  MakeHero();
  MecanimEnemy* enemy = MakeMecanim({1, 2, 4});
  ASSERT_EQ(enemy->meatPieces.size(), 2u) << "the gap at 3 ends the list";
  for (const auto& piece : enemy->meatPieces) EXPECT_FALSE(piece->GetGameObject().ActiveSelf());
  for (engine::Rigidbody* bone : Bones(*enemy)) EXPECT_TRUE(bone->IsKinematic());
  EXPECT_TRUE(enemy->GetGameObject().GetComponent<engine::CapsuleCollider>()->Enabled())
      << "the ragdoll switch leaves the enemy's own capsule alone";
  EXPECT_TRUE(enemy->killerElement->GetGameObject().ActiveSelf());
  EXPECT_EQ(enemy->killerElement->damageWhenAttack, 25.0f) << "the trigger strikes with the enemy's damage";
  EXPECT_EQ(enemy->animator.Get(), enemy->Character->GetComponent<engine::Animator>());
}

TEST_F(MecanimTest, TheGoreDecisionTable) {
  engine::GameObject* object = engine::GameObject::Create("Gun");
  auto* allowing = object->AddComponent<QVX::Generic::GenericWeaponBase>();
  auto* forbidding = object->AddComponent<QVX::Generic::GenericWeaponBase>();
  forbidding->MeatExplosionAllowed = false;
  struct Case {
    const QVX::Generic::GenericWeaponBase* weapon;
    bool forced;
    int least, most;  // of 1000 deaths
  };
  // The weapon's ban comes first and beats even the forced flag. Otherwise a forced death always
  // gives gore, and an unforced one does so about one time in three, here 300 to 400 of 1000. No
  // weapon counts as one that allows it.
  const Case cases[] = {{nullptr, true, 1000, 1000}, {allowing, true, 1000, 1000}, {forbidding, true, 0, 0},
                        {nullptr, false, 300, 400},  {allowing, false, 300, 400},  {forbidding, false, 0, 0}};
  for (const Case& c : cases) {
    int wanted = 0;
    for (int i = 0; i < 1000; ++i) wanted += MecanimEnemy::GoreWanted(c.weapon, c.forced) ? 1 : 0;
    EXPECT_GE(wanted, c.least) << c.forced;
    EXPECT_LE(wanted, c.most) << c.forced;
  }
}

TEST_F(MecanimTest, AViolentDeathScattersThePiecesAndRevivalRestoresTheBodyWhole) {
  MakeHero();
  MecanimEnemy* enemy = MakeMecanim({1, 2});
  MeatPiece* first = enemy->meatPieces[0].Get();
  // The two points give the direction of the push: from z 0 to z 5 is (0, 0, 1) once its length is
  // taken out. Each piece then flies at 0.4 x 10 = 4 along it, however far apart the points are.
  enemy->Kill(nullptr, {20, 1, 0}, {20, 1, 5}, 10.0f, true);
  EXPECT_FALSE(enemy->GetGameObject().GetComponent<engine::CapsuleCollider>()->Enabled());
  for (engine::Rigidbody* bone : Bones(*enemy)) EXPECT_FALSE(bone->IsKinematic()) << "the ragdoll falls";
  EXPECT_FALSE(enemy->Character->ActiveSelf()) << "the body is hidden";
  EXPECT_TRUE(first->GetGameObject().ActiveSelf());
  // The pieces now hang under a container of their own and not under the body, which has just been
  // hidden.
  EXPECT_EQ(first->GetTransform().Parent()->GetGameObject().Name(), "_MEAT_PIECES");
  EXPECT_EQ(first->GetGameObject().GetComponent<engine::Rigidbody>()->Velocity(), engine::Vector3(0, 0, 4))
      << "0.4 x speed along o -> p";
  // The killer element follows the enemy's state a frame later, both here and after the revival,
  // so a frame has to run before each check.
  Frames(1);
  EXPECT_FALSE(enemy->killerElement->GetGameObject().ActiveSelf());

  enemy->Resurrect({20, 0, 0});
  EXPECT_TRUE(enemy->Character->ActiveSelf());
  EXPECT_TRUE(enemy->GetGameObject().GetComponent<engine::CapsuleCollider>()->Enabled());
  for (engine::Rigidbody* bone : Bones(*enemy)) EXPECT_TRUE(bone->IsKinematic());
  for (int n = 1; n <= 2; ++n) {
    // Pieces are numbered from 1 but the list starts at 0, so piece n is entry n - 1 and belongs
    // at height n.
    MeatPiece* piece = enemy->meatPieces[static_cast<size_t>(n - 1)].Get();
    EXPECT_EQ(piece->GetTransform().Parent(), &enemy->Character->GetTransform());
    EXPECT_EQ(piece->GetTransform().LocalPosition(), engine::Vector3(0, static_cast<float>(n), 0));
    EXPECT_FALSE(piece->GetGameObject().ActiveSelf());
  }
  Frames(1);
  EXPECT_TRUE(enemy->killerElement->GetGameObject().ActiveSelf());
}

TEST_F(MecanimTest, WithoutAFirstPieceTheRagdollFallsButNothingScatters) {
  MakeHero();
  // The search starts at 1, so pieces 2 and 3 are never reached although they exist.
  MecanimEnemy* enemy = MakeMecanim({2, 3});
  EXPECT_TRUE(enemy->meatPieces.empty());
  enemy->Kill(nullptr, {}, {}, 10.0f, true);
  EXPECT_TRUE(enemy->Character->ActiveSelf()) << "no pieces: the body stays";
  for (engine::Rigidbody* bone : Bones(*enemy)) EXPECT_FALSE(bone->IsKinematic());
  // The container is made only when something scatters, so nothing of that name exists here.
  EXPECT_FALSE(engine::GameObject::Find("_MEAT_PIECES"));
}

TEST_F(MecanimTest, ABlastDropsThePiecesWithoutAPush) {
  MakeHero();
  MecanimEnemy* enemy = MakeMecanim({1});
  // Both points are the same, which leaves the speed of 40 no direction to act along. The velocity
  // must come out as exactly zero, not as the result of dividing by a zero length.
  enemy->Kill(nullptr, {20, 1, 0}, {20, 1, 0}, 40.0f, true);
  EXPECT_EQ(enemy->meatPieces[0]->GetGameObject().GetComponent<engine::Rigidbody>()->Velocity(), engine::Vector3(0.0f));
}

TEST_F(MecanimTest, WalkingSoundsComeEveryThirteenToTwentyNineSecondsAndTheDeathScreamOnce) {
  MakeHero();
  MecanimEnemy* enemy = MakeMecanim({});
  auto* audio = enemy->GetGameObject().GetComponent<engine::AudioSource>();
  Frames(32);  // 4 s: the first sound
  ASSERT_NE(audio->Clip(), nullptr);
  EXPECT_EQ(audio->Clip()->name, "step");
  EXPECT_EQ(audio->Volume(), 0.02f);
  // Once the first sound has played, the counter is drawn anew from 13 to 29 s. Up to a second may
  // have run off it by now, so 12 is accepted.
  EXPECT_GE(enemy->counterBetweenWalkingSounds, 13.0f - 1.0f);
  EXPECT_LE(enemy->counterBetweenWalkingSounds, 29.0f);
  enemy->Kill(nullptr, {}, {}, 0.0f, false);
  // No frame runs between the kill and this check: the scream replaces the step at once, and at a
  // higher volume.
  EXPECT_EQ(audio->Clip()->name, "scream");
  EXPECT_EQ(audio->Volume(), 0.1f);
  const float counter = enemy->counterBetweenWalkingSounds;
  // One second would have lowered a living enemy's counter by 1.
  Frames(8);
  EXPECT_EQ(enemy->counterBetweenWalkingSounds, counter) << "the dead make no steps";
}

}  // namespace

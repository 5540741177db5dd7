/*
 * Runs a soldier's base script frame by frame and checks which state it ends up in and where the
 * soldier goes. The cases set idle behaviour, odds and times while the soldier is being built,
 * place an enemy where one is needed, and step until a state or position is reached or a time
 * limit runs out. Sight, movement, firing, cover and voice sit in other components on the same
 * soldier, so a failure may lie in how these work with the script. Walls have to stand before the
 * nav mesh is built.
 */
#include "tests/platform/soldiers/soldierfixture.h"

namespace soldiertest {
namespace {

class BaseScriptTest : public SoldierField {
 protected:
  // Leaves height out, so that a root and a point at different heights still count as together
  // when one stands over the other.
  static float Flat(const Vector3& a, const Vector3& b) {
    return Vec3::Distance(Vector3{a.x, 0, a.z}, Vector3{b.x, 0, b.z});
  }
};

TEST_F(BaseScriptTest, MoveToTransformStopsAtTheGamesDistanceThenClosesInWhenItSeesNothing) {
  BuildNavMesh();
  GameObject* key = GameObject::Create("Key");
  key->GetTransform().SetPosition({0, 0, 30});
  Soldier s = MakeSoldier("Soldier", {0, 0, -10}, 2, {1}, [&](Soldier& s) {
    s.base->idleBehaviour = IdleBehaviour::MoveToTransform;
    s.base->keyTransform = key;
    s.base->blindWait = 2.0f;
    s.base->closeDistance = 3.0f;
  });
  Step();
  // With the key at z = 30 and a stopping distance of 15, the walk from z = -10 ends near z = 15.
  // Once blindWait has run with no enemy seen, the soldier goes on to closeDistance, 3 m, which
  // the 3.5 m check below allows for.
  s.navigation->SetStoppingDistance(15.0f);
  s.base->GetDefaultBehaviours();
  ASSERT_TRUE(StepUntil([&] { return s.navigation->HasArrived(); }, 40.0f));
  EXPECT_NEAR(Flat(s.root->GetTransform().Position(), {0, 0, 30}), 15.0f, 1.0f);
  ASSERT_TRUE(StepUntil([&] { return Flat(s.root->GetTransform().Position(), {0, 0, 30}) < 3.5f; }, 20.0f));
  EXPECT_EQ(s.base->State(), AIState::Idle);
}

TEST_F(BaseScriptTest, WanderStaysRoundItsStart) {
  BuildNavMesh();
  Soldier s = MakeSoldier("Soldier", {10, 0, 10}, 2, {1}, [](Soldier& s) {
    s.base->idleBehaviour = IdleBehaviour::Wander;
    s.base->wanderRadius = 8.0f;
  });
  float farthest = 0.0f;
  float travelled = 0.0f;
  Vector3 last = s.root->GetTransform().Position();
  for (int i = 0; i < 1500; ++i) {
    Step();
    const Vector3 p = s.root->GetTransform().Position();
    travelled += Flat(p, last);
    last = p;
    farthest = std::max(farthest, Flat(p, {10, 0, 10}));
  }
  EXPECT_GT(travelled, 20.0f) << "it keeps picking new places";
  // The 5.5 m on top of the wander radius is slack; a soldier that measured each new place from
  // where it stood, not from its start, could drift past it.
  EXPECT_LT(farthest, 8.0f + 5.5f);
}

TEST_F(BaseScriptTest, PatrolVisitsItsNodesInTurn) {
  BuildNavMesh();
  std::vector<GameObject*> nodes;
  for (Vector3 p : {Vector3{10, 0, 0}, Vector3{10, 0, 10}, Vector3{0, 0, 10}}) {
    nodes.push_back(GameObject::Create("Node"));
    nodes.back()->GetTransform().SetPosition(p);
  }
  Soldier s = MakeSoldier("Soldier", {0, 0, 0}, 2, {1}, [&](Soldier& s) {
    s.base->idleBehaviour = IdleBehaviour::Patrol;
    for (GameObject* n : nodes) s.base->patrolNodes.emplace_back(n);
  });
  std::vector<int> visits;
  for (int i = 0; i < 2500 && visits.size() < 4; ++i) {
    Step();
    // A node counts as visited within 1.5 m and is noted once per stay, since the last one noted
    // is not added again. The fourth visit is there to show that the round starts over at node 0.
    for (int n = 0; n < 3; ++n)
      if (Flat(s.root->GetTransform().Position(), nodes[static_cast<size_t>(n)]->GetTransform().Position()) < 1.5f &&
          (visits.empty() || visits.back() != n))
        visits.push_back(n);
  }
  EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(BaseScriptTest, AnEnemyInSightIsFoughtAndAGoneOneEndsTheFight) {
  BuildNavMesh();
  Soldier s = MakeSoldier("Soldier", {0, 0, 0}, 2, {1});
  TargetScript* enemy = Player({12, 0, 12});
  ASSERT_TRUE(StepUntil([&] { return s.base->State() == AIState::Engage && s.gun->ShotsFired() > 0; }, 5.0f));
  const Vector3 facing = s.root->GetTransform().Forward();
  // A dot product of 0.97 lets the soldier face about 14 degrees off the diagonal to the enemy.
  EXPECT_GT(Vec3::Dot(facing, Vec3::Normalize(Vector3{1, 0, 1})), 0.97f);
  Destroy(&enemy->GetGameObject());
  ASSERT_TRUE(StepUntil([&] { return s.base->State() == AIState::Idle; }, 3.0f));
}

TEST_F(BaseScriptTest, AFrozenSoldierDecidesNothing) {
  BuildNavMesh();
  Soldier s = MakeSoldier("Soldier", {0, 0, 0}, 2, {1});
  Step();
  // Freezing here means switching off the sight and the gun but not the base script: with nothing
  // reported to it, it has to stay idle although an enemy stands 12 m ahead.
  s.targets->SetEnabled(false);
  s.gun->SetEnabled(false);
  Player({0, 0, 12});
  StepSeconds(3.0f);
  EXPECT_EQ(s.base->State(), AIState::Idle);
  EXPECT_EQ(s.gun->ShotsFired(), 0);
  s.targets->SetEnabled(true);
  s.gun->SetEnabled(true);
  ASSERT_TRUE(StepUntil([&] { return s.gun->ShotsFired() > 0; }, 3.0f));
}

TEST_F(BaseScriptTest, AFightStartsWithCoverHiddenFromTheEnemy) {
  Wall({0, 1, 6}, {4, 2, 0.5f}, "Crate");
  BuildNavMesh();
  GameObject* open = GameObject::Create("Opencover");
  open->GetTransform().SetPosition({-8, 0, 2});
  open->AddComponent<CoverNode>();
  GameObject* hidden = GameObject::Create("Hiddencover");
  hidden->GetTransform().SetPosition({0, 0, 5});
  hidden->AddComponent<CoverNode>()->Isshort = true;
  Soldier s = MakeSoldier("Soldier", {-4, 0, 0}, 2, {1}, [](Soldier& s) {
    s.root->AddComponent<CoverFinder>();
    s.base->coverChance = 1.0f;
    // Longer than the 10 s allowed for the walk, so the time in cover does not run out on the way.
    s.base->coverSeconds = 30.0f;
  });
  s.root->GetTransform().SetRotation(Quat::LookRotation({4, 0, 20}));
  Player({0, 0, 20});
  ASSERT_TRUE(StepUntil([&] { return s.base->State() == AIState::Cover; }, 5.0f));
  // The open point is nearer, about 4.5 m from the soldier against 6.4 m, but the line from the
  // enemy to it crosses z = 6 at x = -6.2, clear of the crate, which ends at x = -2. Distance
  // alone would choose the wrong one.
  EXPECT_EQ(s.base->Cover(), hidden->GetComponent<CoverNode>());
  ASSERT_TRUE(StepUntil([&] { return Flat(s.root->GetTransform().Position(), {0, 0, 5}) < 1.0f; }, 10.0f));
}

TEST_F(BaseScriptTest, AHitMaySendItSidewaysAndBackToTheFight) {
  BuildNavMesh();
  Soldier s = MakeSoldier("Soldier", {0, 0, 0}, 2, {1}, [](Soldier& s) { s.base->dodgeChance = 1.0f; });
  Player({0, 0, 15});
  ASSERT_TRUE(StepUntil([&] { return s.base->State() == AIState::Engage; }, 3.0f));
  s.chest->ApplyDamage(10.0f);
  // The state changes inside the hit itself, with no frame between.
  EXPECT_EQ(s.base->State(), AIState::Dodge);
  StepSeconds(2.0f);
  EXPECT_EQ(s.base->State(), AIState::Engage);
  EXPECT_GT(std::fabs(s.root->GetTransform().Position().x), 1.0f);
}

TEST_F(BaseScriptTest, ItCallsOutWhenItSpotsAnEnemyAndCriesWhenHurtUnlessSilenced) {
  BuildNavMesh();
  Soldier s = MakeSoldier("Soldier", {0, 0, 0}, 2, {1}, [](Soldier& s) {
    auto* voice = s.root->AddComponent<SoundScript>();
    voice->source = s.root->AddComponent<AudioSource>();
    voice->source->SetPlayOnAwake(false);
    voice->spottedClips = {AudioClips::Register("Spotted", 5.0f)};
    voice->hurtClips = {AudioClips::Register("Hurt", 5.0f)};
  });
  auto* voice = s.root->GetComponent<SoundScript>();
  Player({0, 0, 15});
  ASSERT_TRUE(StepUntil([&] { return s.base->IsEngaging(); }, 3.0f));
  EXPECT_EQ(voice->source->OneShotCount(), 1);
  s.chest->ApplyDamage(5.0f);
  EXPECT_EQ(voice->source->OneShotCount(), 2);
  voice->SetEnabled(false);  // frozen
  s.chest->ApplyDamage(5.0f);
  EXPECT_EQ(voice->source->OneShotCount(), 2);
}

TEST_F(BaseScriptTest, TheSquadJoinsItsCaptainsFight) {
  BuildNavMesh();
  Soldier captain = MakeSoldier("Captain", {0, 0, 0}, 2, {1});
  // Facing away: alone it would not see the enemy for a while.
  Soldier follower = MakeSoldier("Follower", {3, 0, 0}, 2, {1});
  follower.root->GetTransform().SetRotation(Quat::LookRotation({0, 0, -1}));
  follower.targets->fieldOfView = 10.0f;
  captain.base->squadMembers.emplace_back(follower.base);
  Player({0, 0, 20});
  ASSERT_TRUE(StepUntil([&] { return captain.base->IsEngaging(); }, 3.0f));
  Step();
  EXPECT_TRUE(follower.base->IsEngaging());
}

TEST_F(BaseScriptTest, KillAILeavesTheBodyAWhileAndRemovesTheSoldierAtOnce) {
  Soldier s = MakeSoldier("Soldier", {0, 0, 0}, 2, {1}, [](Soldier& s) { s.base->bodyTime = 4.0f; });
  Step();
  // Handles turn false when their object is destroyed, where the plain pointers in s would be left
  // dangling.
  Handle<GameObject> root(s.root), body(s.body);
  s.base->KillAI();
  EXPECT_TRUE(s.base->IsDead());
  // The body is cut loose within KillAI, before the root goes; a child would be destroyed along
  // with its parent.
  EXPECT_EQ(s.body->GetTransform().Parent(), nullptr);
  Step();
  EXPECT_FALSE(root);
  ASSERT_TRUE(body);
  // bodyTime is 4 s: after about 3.5 s the body is still there, after 4.5 s it is gone.
  StepSeconds(3.5f);
  EXPECT_TRUE(body);
  StepSeconds(1.0f);
  EXPECT_FALSE(body);
}

}  // namespace
}  // namespace soldiertest

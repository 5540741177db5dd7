// The last-kill bullet camera, from the kill that reaches the target to the level-complete page.
#include "platform/audio/audiosystem.h"
#include "tests/combat/weaponfixture.h"

using namespace engine;

namespace combattest {

class LastKillBullet : public WeaponFixture {
 protected:
  // The player at the origin facing +z and, `distance` ahead, the soldier whose kill
  // reaches the level's target.
  void StartFacing(float distance, const std::function<void()>& build = {}) {
    StartCombat([&] {
      MakePlayer(10);
      target_ = MakeTarget("Soldier", {0, 0, distance}, 10.0f);
      if (build) build();
    });
    Step();
    UIcontrol::Noofenemieskilled = UIcontrol::Leveltarget - 1;
  }
  // The player's shot at the soldier's chest, its last health and the level's last kill;
  // the bullet leaves along that view.
  void ShootTheLastKill() {
    hitscan_->GetTransform().LookAt(target_.chest->GetTransform().Position());
    hitscan_->fire();
  }
  // Switches the bullet camera on for a target at `distance`, as the player does.
  void LaunchAt(float distance) {
    Finalbullet::Finalcharacterpos = {0, 0, distance};
    player_->Enablefinalbulletnow();
  }
  bool Ended() const { return finalbullet_->FlightEnded(); }
  int PhysicsStepsUntilMoving() {
    int steps = 0;
    while (!finalbullet_->Movenow && steps < 100) {
      Step();
      ++steps;
    }
    return steps;
  }

  Target target_;
};

TEST_F(LastKillBullet, TheKillThatReachesTheTargetWaitsForTheBulletAndThenCompletesTheLevelOnce) {
  StartFacing(15.0f);
  ShootTheLastKill();
  EXPECT_EQ(UIcontrol::Noofenemieskilled, UIcontrol::Leveltarget);
  EXPECT_TRUE(player_->Finalbulletnow);
  EXPECT_TRUE(finalbullet_->GetGameObject().ActiveSelf());
  EXPECT_TRUE(target_.health->IsFinalChar);
  EXPECT_FALSE(target_.health->Isdead);  // it waits, standing, for the bullet
  EXPECT_EQ(mainCamera_->CullingMask(), 0);
  EXPECT_EQ(handCamera_->CullingMask(), 0);
  EXPECT_EQ(Finalbullet::Finalcharacterpos, target_.root->GetTransform().Position());

  hitscan_->fire();  // more shots at it count nothing
  EXPECT_EQ(UIcontrol::Noofenemieskilled, UIcontrol::Leveltarget);

  ASSERT_TRUE(StepUntil([this] { return Ended(); }, 10.0));
  const double hit = Now();
  EXPECT_TRUE(target_.health->Isdead);
  EXPECT_EQ(UIcontrol::Noofenemiesdead, 1);
  EXPECT_FALSE(log_.Contains(" KILLED C"));  // the bullet's kill is not a blast's
  EXPECT_EQ(UIcontrol::Noofenemieskilled, UIcontrol::Leveltarget);
  EXPECT_TRUE(finalbullet_->Lookcharacternow);
  EXPECT_FALSE(finalbullet_->Bullettransform->ActiveSelf());
  EXPECT_LT(finalbullet_->GetTransform().Position().z, 15.0f);
  EXPECT_GE(engine_.Service<AudioSystem>().PlayedCount("Bullethit"), 1);

  // The level flow completes the level 2 s after that soldier's death handling; the
  // bullet's own call 3 s after the hit finds the page already up.
  StepSeconds(1.9);
  EXPECT_FALSE(LevelCompleted());
  ASSERT_TRUE(StepUntil([this] { return LevelCompleted(); }, 0.2));
  EXPECT_NEAR(Now() - hit, 2.0, 2 * kDt);
  EXPECT_TRUE(log_.Contains("Show levelcomplete page..."));
  log_.Clear();
  StepSeconds(4.0);
  EXPECT_FALSE(log_.Contains("Show levelcomplete page..."));

  player_->DamagePlayer(50.0f);  // the bullet camera's player takes no damage
  EXPECT_FLOAT_EQ(player_->hitpoints, 100.0f);
}

TEST_F(LastKillBullet, ItsSpeedGainsEveryStepUpToHalfTheDistanceAndNeverDropsBelowItsFloor) {
  struct Case {
    float distance;
    float topSpeed;
  };
  for (const Case c : {Case{40.0f, 20.0f}, Case{0.0f, 0.5f}, Case{0.4f, 0.5f}, Case{3.0f, 1.5f}}) {
    SCOPED_TRACE(c.distance);
    StartCombat([this] { MakePlayer(); });
    Step();
    LaunchAt(c.distance);
    PhysicsStepsUntilMoving();
    Step(100);
    EXPECT_FLOAT_EQ(finalbullet_->speed, c.topSpeed);
    const float z = finalbullet_->GetTransform().Position().z;
    Step(50);  // one second
    EXPECT_NEAR(finalbullet_->GetTransform().Position().z - z, c.topSpeed, 0.05f);
  }
}

TEST_F(LastKillBullet, TheFollowCameraWidensFromFifteenToEightyOverOneHundredThirtySteps) {
  StartCombat([this] { MakePlayer(); });
  Step();
  LaunchAt(200.0f);
  EXPECT_FLOAT_EQ(finalbullet_->Followcamera->FieldOfView(), 15.0f);
  PhysicsStepsUntilMoving();
  Step(129);
  EXPECT_LT(finalbullet_->Followcamera->FieldOfView(), 80.0f);
  Step();
  EXPECT_FLOAT_EQ(finalbullet_->Followcamera->FieldOfView(), 80.0f);
  Step(50);
  EXPECT_FLOAT_EQ(finalbullet_->Followcamera->FieldOfView(), 80.0f);
}

TEST_F(LastKillBullet, ABulletThatMeetsAWallFirstStopsThereAndStillCompletesTheLevel) {
  StartFacing(20.0f, [] { Wall({0, 1.5f, 10}, {6, 4, 0.5f}); });
  LaunchAt(20.0f);
  target_.health->IsFinalChar = true;
  ASSERT_TRUE(StepUntil([this] { return Ended(); }, 10.0));
  const double hit = Now();
  EXPECT_NEAR(finalbullet_->GetTransform().Position().z, 9.75f, 0.01f);  // at the wall's face
  EXPECT_FALSE(target_.health->Isdead);
  EXPECT_EQ(finalbullet_->Characterobj->Name(), "Wall");
  ASSERT_TRUE(StepUntil([this] { return LevelCompleted(); }, 3.5));
  EXPECT_NEAR(Now() - hit, 3.0, 2 * kDt);
}

TEST_F(LastKillBullet, ASecondContactAfterTheHitChangesNothing) {
  Target other;
  StartFacing(8.0f, [&] { other = MakeTarget("Other", {5, 0, 0}, 10.0f); });
  LaunchAt(8.0f);
  ASSERT_TRUE(StepUntil([this] { return Ended(); }, 10.0));
  ASSERT_TRUE(target_.health->Isdead);
  GameObject* struck = finalbullet_->Characterobj.Get();
  finalbullet_->OnTriggerEnter(*other.neck->GetComponent<Collider>());
  EXPECT_FALSE(other.health->Isdead);
  EXPECT_EQ(finalbullet_->Characterobj.Get(), struck);
  EXPECT_EQ(UIcontrol::Noofenemiesdead, 1);
}

TEST_F(LastKillBullet, ASoldierThatSlipsIntoTheBulletIsFinishedByItsTouch) {
  StartFacing(30.0f);
  LaunchAt(30.0f);
  PhysicsStepsUntilMoving();
  Step(5);
  // Wrapped round the bullet where no ray of its own will start.
  target_.root->GetTransform().SetPosition(finalbullet_->GetTransform().Position() -
                                           Vector3{0, kNeckHeight, 0});
  ASSERT_TRUE(StepUntil([this] { return Ended(); }, 1.0));
  EXPECT_TRUE(target_.health->Isdead);
}

TEST_F(LastKillBullet, ABulletFiredAtATargetThatMovesAwayStillEndsTheLevel) {
  struct Case {
    const char* name;
    Vector3 velocity;  // of the soldier, once the bullet flies
    bool wallBehind;
    double latest;     // seconds from the launch to the level-complete page at most
  };
  const Case cases[] = {
      {"straight away, faster than the bullet", {0, 0, 30}, false, Finalbullet::kMaxFlightSeconds + 3.5},
      {"aside, off the bullet's line, to a wall behind", {20, 0, 0}, true, 9.0},
      {"aside, off the bullet's line, into the open", {20, 0, 0}, false, Finalbullet::kMaxFlightSeconds + 3.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartFacing(10.0f, [&] {
      if (c.wallBehind) Wall({0, 1.5f, 25}, {8, 4, 0.5f});
    });
    ShootTheLastKill();
    ASSERT_TRUE(player_->Finalbulletnow);
    const double launched = Now();
    Transform& soldier = target_.root->GetTransform();
    ASSERT_TRUE(StepUntil([&] {
      soldier.SetPosition(soldier.Position() + c.velocity * kDt);
      return LevelCompleted();
    }, c.latest));
    EXPECT_LE(Now() - launched, c.latest);
    EXPECT_TRUE(Ended());
  }
}

TEST_F(LastKillBullet, AFastBulletMeetsAThinSoldierFarAwayInsteadOfPassingThroughIt) {
  StartFacing(600.0f);
  ShootTheLastKill();
  ASSERT_TRUE(player_->Finalbulletnow);
  ASSERT_TRUE(StepUntil([this] { return Ended(); }, Finalbullet::kMaxFlightSeconds));
  EXPECT_TRUE(target_.health->Isdead);
  EXPECT_GT(finalbullet_->speed * kDt, 0.5f);  // each step flew further than the bullet's own ray
  EXPECT_NEAR(finalbullet_->GetTransform().Position().z, 599.8f, 0.05f);  // at the chest's face
}

TEST_F(LastKillBullet, TheBulletCameraShowsTheSelectedGunAndHidesTheHands) {
  Upgradepage::Gunindexvalue = 2;
  StartCombat([this] { MakePlayer(); });
  std::vector<GameObject*> guns;
  for (int i = 0; i < 4; ++i) {
    guns.push_back(GameObject::Create("Bulletgun", &finalbullet_->GetTransform()));
    finalbullet_->Allweapons.emplace_back(guns.back());
  }
  GameObject* hands = GameObject::Create("Hands");
  finalbullet_->Allanimators.emplace_back(hands->AddComponent<Animator>());
  Step();
  LaunchAt(50.0f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(guns[i]->ActiveSelf(), i == 2);
  EXPECT_EQ(hands->GetTransform().LocalScale(), Vec3::Zero());
  EXPECT_EQ(engine_.Service<AudioSystem>().PlayedCount("Bulletlaunch"), 1);

  Upgradepage::Gunindexvalue = 9;  // a gun number with no model shows none, and nothing breaks
  StartCombat([this] { MakePlayer(); });
  finalbullet_->Allweapons.emplace_back(GameObject::Create("Bulletgun"));
  Step();
  LaunchAt(50.0f);
  EXPECT_FALSE(finalbullet_->Allweapons.front()->ActiveSelf());
}

}  // namespace combattest

/*
 * Runs soldiers in an online match and checks which client counts a death, relays it, or thinks
 * for a soldier. The tests flip `master` on the game, drive frames through the fixture, then read
 * the ordered event list or the relay counter. A local kill goes through Damage, while another
 * client's kill arrives as DeathCheck_RPC, and the two must leave different traces.
 */
#include "tests/platform/soldiers/soldierfixture.h"

namespace soldiertest {
namespace {

// A game in an online match that writes down, in order, what the soldiers tell it.
class OnlineGame : public FieldGame {
 public:
  bool master = true;
  std::vector<std::string> events;
  int shotsRelayed = 0;

  bool IsMultiplayer() const override { return true; }
  bool IsMasterClient() const override { return master; }
  void OnDeathStarted(HealthScript&) override { events.push_back("started"); }
  // Still calls the base version, so `deaths` fills as in an offline game and a test can check
  // that a remote death left it empty.
  void OnDeathCounted(HealthScript& soldier, bool byGrenades) override {
    events.push_back("counted");
    FieldGame::OnDeathCounted(soldier, byGrenades);
  }
  void RelayDeath(HealthScript&) override { events.push_back("relayed"); }
  void OnRemoteDeath(HealthScript&) override { events.push_back("remote death"); }
  void OnSoldierDown(HealthScript&) override { events.push_back("down"); }
  void RelayShot(GunScript&) override { ++shotsRelayed; }
};

// Answers the message the remote death sends to the soldier's object.
class AnimatorProbe : public Behaviour {
 public:
  int asked = 0;
  static void RegisterMethods(MethodTable& t) { t.Add("EnableAnimatorScript", &AnimatorProbe::Enable); }
  void Enable() { ++asked; }
};

class OnlineSoldiers : public SoldierField {
 protected:
  // The base constructor has already installed a plain FieldGame. Its pool templates are copied
  // first, then both `game_` and the world are pointed at the online game; if `game_` were left
  // alone, inherited helpers such as ActiveInPool would read a game the soldiers no longer use.
  OnlineSoldiers() {
    online_->templates = game_->templates;
    game_ = online_;
    SoldierWorld::Of().SetGame(online_);
  }
  std::shared_ptr<OnlineGame> online_ = std::make_shared<OnlineGame>();
};

TEST_F(OnlineSoldiers, AGunShowsItsShotsToTheOthersAtMostOnceASecond) {
  Soldier s = MakeSoldier("Shooter", {0, 0, 0}, 2, {1}, [](Soldier& s) {
    s.gun->fireRate = 5.0f;
    // A clip this large keeps reloading out of the shot count.
    s.gun->bulletsPerClip = 100;
  });
  Player({0, 0, 15});
  ASSERT_TRUE(StepUntil([&] { return s.gun->ShotsFired() > 0; }, 3.0f));
  EXPECT_EQ(online_->shotsRelayed, 1);
  EXPECT_TRUE(s.gun->runonce);
  StepSeconds(3.0f);
  // At 5 shots a second, 3 s gives about 15 more shots, with one allowed for frame rounding.
  // Relays a second apart add two or three to the first one.
  EXPECT_GE(s.gun->ShotsFired(), 14);
  EXPECT_GE(online_->shotsRelayed, 3);
  EXPECT_LE(online_->shotsRelayed, 4);
}

// Counting a death may take the soldier off the network; the others hear of it first.
TEST_F(OnlineSoldiers, ADeathIsRelayedBeforeItIsCountedAndItsBodyGoesDownOnce) {
  Soldier s = MakeSoldier("Bot", {0, 0, 0}, 2, {1});
  Step();
  s.health->Damage(500.0f, false, false);
  EXPECT_EQ(online_->events, (std::vector<std::string>{"started", "down", "relayed", "counted"}));
  s.health->DeathCheck_RPC();  // a late word of the same death
  // Neither late call may add an event, so the list stays at the four entries of the first death.
  s.health->DeathCheck(false);
  EXPECT_EQ(online_->events.size(), 4u);
}

TEST_F(OnlineSoldiers, AnotherClientsDeathKillsTheCopyHereWithoutCountingIt) {
  online_->master = false;
  // The probe goes on inside the configure callback, so it is part of the soldier before the build
  // ends.
  Soldier s = MakeSoldier("Bot", {0, 0, 0}, 2, {1}, [](Soldier& s) { s.root->AddComponent<AnimatorProbe>(); });
  Step();
  s.health->DeathCheck_RPC();
  EXPECT_EQ(online_->events, (std::vector<std::string>{"remote death", "down"}));
  EXPECT_TRUE(game_->deaths.empty());
  EXPECT_TRUE(s.health->Isdead);
  EXPECT_EQ(s.health->health, 0.0f);
  EXPECT_FALSE(s.health->Enabled());
  EXPECT_FALSE(s.gun->Enabled());
  EXPECT_EQ(s.root->GetComponent<AnimatorProbe>()->asked, 1);
  // The handle turns false once the object is destroyed, whereas the raw `root` pointer would
  // dangle.
  Handle<GameObject> copy(s.root);
  StepSeconds(15.1f);
  EXPECT_FALSE(copy) << "another client's copy goes within 15 s";
}

// Only the master thinks for the soldiers; a new master starts their loops.
TEST_F(OnlineSoldiers, ACopyOnAClientThatIsNotTheMasterNeitherLooksNorMovesUntilItBecomesMaster) {
  BuildNavMesh();
  online_->master = false;
  Soldier s = MakeSoldier("Bot", {0, 0, 0}, 2, {1}, [](Soldier& s) { s.base->idleBehaviour = IdleBehaviour::Wander; });
  Player({0, 0, 15});
  StepSeconds(3.0f);
  EXPECT_FALSE(s.targets->LoopsRunning());
  EXPECT_EQ(s.gun->ShotsFired(), 0);
  EXPECT_LT(Vec3::Distance(s.root->GetTransform().Position(), Vector3(0, 0, 0)), 0.01f);
  online_->master = true;
  // The flag is set before this call because the call is what starts the loops, and it must find
  // this client to be master.
  s.targets->Multiplayer_CheckForEnemyTargets();
  EXPECT_TRUE(s.targets->LoopsRunning());
  EXPECT_TRUE(StepUntil([&] { return s.gun->ShotsFired() > 0; }, 5.0f));
}

}  // namespace
}  // namespace soldiertest

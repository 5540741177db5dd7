/*
 * Plays helicopter drops of enemies in a stepped scene and checks how they are split into waves,
 * how they fall and land, and how their deaths count towards the level's end. A test starts the
 * drops with an enemy count, a height and a kill target, moves the clock on, then reads the drop
 * component, the paratroopers themselves, the HUD and the static counters in UIcontrol. A
 * paratrooper that lands hands over to a soldier held by its CreateAIplayer, and the counters have
 * to treat the two as one enemy. The first paratrooper jumps during the start, so counts read
 * right after it are already one drop on.
 */
#include "tests/combat/airdropfixture.h"

using namespace engine;

namespace combattest {
namespace {

class Paratroopers : public AirdropFixture {
 protected:
  // The helicopter high enough that nobody lands while a test counts drops.
  void StartDrops(int enemies, float height = 9000.0f, int target = 5) {
    // Both numbers are captured by value, so the callback does not depend on this function's
    // locals whenever it is run.
    StartAirdrop(1, {.chopperAt = {0, height, 0}, .drops = true, .tables = [enemies, target](UIcontrol& hud) {
                       hud.LevelEnemycountvalues = {enemies};
                       hud.LevelTargetValues = {target};
                     }});
  }
  // Counts everyone dropped so far, the dead included: a test below still expects 15 after
  // fourteen of them were killed.
  int Dropped() const { return static_cast<int>(s_.drops->Parchute_Aiplayer.size()); }
  // Gives null once the paratrooper's object is gone, which happens about a second after landing.
  // The index is not checked and must be below Dropped().
  AIplayerflycontroller* Trooper(int i) const {
    GameObject* o = s_.drops->Parchute_Aiplayer[static_cast<size_t>(i)].Get();
    return o ? o->GetComponent<AIplayerflycontroller>() : nullptr;
  }
};

// A wave takes up to fifteen from those still kept: 40 leaves 25, then 10, then 0. The number left
// to instantiate reads one lower than the wave, 14 for 15, because the first jump has already
// happened.
TEST_F(Paratroopers, FortyEnemiesComeInWavesOfFifteenFifteenAndTen) {
  StartDrops(40);
  struct Wave {
    int toDrop;  // just after the wave starts (its first paratrooper jumps at once)
    int kept;
  };
  EXPECT_EQ(s_.drops->Noofplayerstoinstantiate, 14);
  EXPECT_EQ(s_.drops->Playerstogerneratefornextwave, 25);
  // Fourteen drops at no more than 1.25 s apart need 17.5 s, so 20 s is enough for a full wave.
  ASSERT_TRUE(StepUntil([&] { return !s_.drops->IsDropping(); }, 20.0));
  EXPECT_EQ(Dropped(), 15);
  // Longer than the longest gap between drops, so a stray extra drop would show in the counts that
  // follow.
  StepSeconds(2.0);
  for (const Wave& w : {Wave{15, 10}, Wave{10, 0}}) {
    s_.drops->ResetChopperForMorePlayers();
    EXPECT_EQ(s_.drops->Noofplayerstoinstantiate, w.toDrop - 1);
    EXPECT_EQ(s_.drops->Playerstogerneratefornextwave, w.kept);
    ASSERT_TRUE(StepUntil([&] { return !s_.drops->IsDropping(); }, 20.0));
    StepSeconds(2.0);
  }
  EXPECT_EQ(Dropped(), 40);
  s_.drops->ResetChopperForMorePlayers();  // nobody is left for another wave
  StepSeconds(3.0);
  EXPECT_EQ(Dropped(), 40);
}

// Twelve fit in one wave, so nobody is kept and asking for more must change nothing.
TEST_F(Paratroopers, FifteenOrFewerAllDropAtOnceWithNoFurtherWave) {
  StartDrops(12);
  EXPECT_EQ(s_.drops->Playerstogerneratefornextwave, 0);
  ASSERT_TRUE(StepUntil([&] { return !s_.drops->IsDropping(); }, 20.0));
  EXPECT_EQ(Dropped(), 12);
  s_.drops->ResetChopperForMorePlayers();
  StepSeconds(3.0);
  EXPECT_EQ(Dropped(), 12);
}

TEST_F(Paratroopers, DropsComeOneToOneAndAQuarterSecondsApartWithAlternatingTeams) {
  StartDrops(8);
  // The first jump came with the start, so its time is the present one and the loop waits for the
  // seven others.
  std::vector<double> times{Now()};
  while (Dropped() < 8 && times.size() < 20) {
    const int before = Dropped();
    ASSERT_TRUE(StepUntil([&] { return Dropped() > before; }, 3.0));
    times.push_back(Now());
  }
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 1.0 - 1e-6) << i;
    // A drop is noticed at the end of a frame, so the upper bound allows one frame more; the tiny
    // extra absorbs rounding.
    EXPECT_LE(times[i] - times[i - 1], 1.25 + GameFixture::kDt + 1e-6) << i;
  }
  for (int i = 0; i < Dropped(); ++i) {
    GameObject* o = s_.drops->Parchute_Aiplayer[static_cast<size_t>(i)].Get();
    const auto* maker = o->GetComponent<CreateAIplayer>();
    // Even places in the list go to the first team and odd ones to the second, and the
    // paratrooper's own index must match its place.
    EXPECT_EQ(maker->_Currentplayerteamtype,
              i % 2 == 0 ? CreateAIplayer::PlayerTeam::AIplayerTeam1 : CreateAIplayer::PlayerTeam::AIplayerTeam2);
    EXPECT_EQ(maker->MultiPlayerAI_inex, i);
  }
}

// A second chain of timers would show as two drops in one step or as gaps under a second, so both
// are checked over the whole run.
TEST_F(Paratroopers, AWaveAskedForWhileDroppingAddsToTheDropsAndKeepsOneChain) {
  StartDrops(40);
  StepSeconds(3.0);
  const int remaining = s_.drops->Noofplayerstoinstantiate;
  s_.drops->ResetChopperForMorePlayers();
  // The full fifteen are added with no immediate jump, unlike a wave started while nothing is
  // dropping.
  EXPECT_EQ(s_.drops->Noofplayerstoinstantiate, remaining + 15);
  std::vector<double> times;
  int seen = Dropped();
  for (int i = 0; i < 40 * 50 && s_.drops->IsDropping(); ++i) {
    Step();
    if (Dropped() != seen) {
      EXPECT_EQ(Dropped(), seen + 1) << "one drop at a time";
      seen = Dropped();
      times.push_back(Now());
    }
  }
  for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 1.0 - 1e-6);
  StepSeconds(2.0);
  // The first fifteen and the fifteen added; the last ten of the forty were never asked for.
  EXPECT_EQ(Dropped(), 30);
}

TEST_F(Paratroopers, EachStateRunsItsEntryActionsOncePerChange) {
  StartDrops(1);
  AIplayerflycontroller* t = Trooper(0);
  ASSERT_NE(t, nullptr);
  // Pending timers would change the state by themselves, so they are cancelled to hold it still
  // while frames pass. The same is done again after MakeDownlean.
  t->CancelInvoke();
  Step(5);
  EXPECT_EQ(t->EntryCount(), 1);
  EXPECT_FLOAT_EQ(t->_Playerrigidbody->Drag(), 0.5f);
  t->MakeDownlean();
  t->CancelInvoke();
  Step(5);
  EXPECT_EQ(t->EntryCount(), 2);
  EXPECT_FLOAT_EQ(t->_Playerrigidbody->Drag(), 0.0f);
  t->_Playerrigidbody->SetDrag(0.3f);  // an entry action that ran again would undo this
  Step(5);
  EXPECT_FLOAT_EQ(t->_Playerrigidbody->Drag(), 0.3f);
  // Writing the field is enough: the next step notices the new state and runs its entry actions.
  t->_Playeranimatestate = AIplayerflycontroller::AIanimstate::Parachute;
  Step();
  EXPECT_EQ(t->EntryCount(), 3);
  EXPECT_FLOAT_EQ(t->_Playerrigidbody->Drag(), 1.0f);
  EXPECT_EQ(t->Parachuteobj->GetTransform().LocalScale(), Vector3{AIplayerflycontroller::kParachuteScale});
  EXPECT_FALSE(t->IsInvoking("MakeDownlean"));
  EXPECT_FALSE(t->IsInvoking("MakeFly"));
}

TEST_F(Paratroopers, TheyOpenTheirParachutesBelow100AndBecomeSoldiersWhereTheyLand) {
  StartDrops(1, 60.0f);
  AIplayerflycontroller* t = Trooper(0);
  ASSERT_NE(t, nullptr);
  // The handle turns empty when the object is destroyed, whereas the plain pointer would be left
  // dangling.
  Handle<GameObject> trooper(&t->GetGameObject());
  Step(2);
  EXPECT_EQ(t->_Playeranimatestate, AIplayerflycontroller::AIanimstate::Parachute);
  ASSERT_TRUE(StepUntil([&] { return t->Created == 1; }, 30.0));
  const CreateAIplayer* maker = t->GetComponent<CreateAIplayer>();
  ASSERT_TRUE(maker->obj);
  AIproperties* soldier = maker->obj->GetComponent<AIproperties>();
  EXPECT_EQ(soldier->AIteamtype, AIproperties::Teamtype::AIteam1);
  EXPECT_EQ(soldier->_Targetscriptref->myTeamID, 2);
  EXPECT_FLOAT_EQ(soldier->_Healthscriptref->health, 100.0f);
  // The soldier's name carries the name of what the paratrooper came down on.
  EXPECT_NE(maker->obj->Name().find("  @Ground"), std::string::npos);
  StepSeconds(1.1);
  EXPECT_FALSE(trooper) << "the paratrooper goes a second after it lands";
}

// The first 60 leaves it alive and the second kills it. A kill in the air raises the killed count
// and lowers the living, but the count of dead soldiers stays at zero.
TEST_F(Paratroopers, AKillInTheAirCountsAKillButNoSoldierDeath) {
  StartDrops(3, 9000.0f, 10);
  StepSeconds(3.0);
  AIplayerflycontroller* t = Trooper(0);
  ASSERT_NE(t, nullptr);
  const int alive = UIcontrol::Numberofenemiesalive;
  t->CheckHealth(60);
  EXPECT_FALSE(t->IsDead);
  t->CheckHealth(60);
  EXPECT_TRUE(t->IsDead);
  EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
  EXPECT_EQ(UIcontrol::Noofenemiesdead, 0);
  EXPECT_EQ(UIcontrol::Numberofenemiesalive, alive - 1);
  EXPECT_EQ(hud_->Targettext->GetText(), "1 / 10");
  t->CheckHealth(60);
  EXPECT_EQ(UIcontrol::Noofenemieskilled, 1) << "the dead count once";
  Step();
  EXPECT_EQ(t->GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(t->GetComponent<Collider>(), nullptr);
}

// With two enemies a target of 5 is out of reach and the level fails, while a target of 2 is met.
// The result shows about 2 s after the last kill on success and about 5 s on failure, so the test
// looks just before and just after.
TEST_F(Paratroopers, TheLastEnemyKilledInTheAirEndsTheLevelAsOneOnTheGroundWould) {
  struct Case {
    int target;
    bool completes;
  };
  for (const Case& c : {Case{5, false}, Case{2, true}}) {
    SCOPED_TRACE(c.target);
    StartDrops(2, 9000.0f, c.target);
    // The second drop comes at most 1.25 s after the first.
    StepSeconds(1.5);
    ASSERT_EQ(Dropped(), 2);
    const double last = Now();
    Trooper(0)->CheckHealth(1000);
    Trooper(1)->CheckHealth(1000);
    StepSeconds(c.completes ? 1.9 : 4.9);
    EXPECT_FALSE(hud_->IsResultShown());
    StepSeconds(0.2);
    EXPECT_TRUE(hud_->IsResultShown()) << Now() - last;
    EXPECT_EQ(Shown(hud_->Levelcompletstarset), c.completes);
    EXPECT_EQ(Shown(hud_->Levelfailstarset), !c.completes);
  }
}

TEST_F(Paratroopers, TouchingAnotherParatrooperOrAHitBoxIsNoLanding) {
  StartDrops(1, 9000.0f);
  AIplayerflycontroller* t = Trooper(0);
  for (const char* what : {"Otherparatrooper", "Hitbox"}) {
    GameObject* o =
        std::string(what) == "Hitbox" ? GameObject::Create(what) : Templates::Instantiate("InitialCharacter2");
    if (std::string(what) == "Hitbox") {
      o->SetTag("HitBox");
      o->AddComponent<BoxCollider>();
    }
    // Put just below the falling paratrooper so that they meet within the half second that
    // follows.
    o->GetTransform().SetPosition(t->GetTransform().Position() + Vector3{0, -1.2f, 0});
    o->GetComponent<Collider>()->SetEnabled(true);
  }
  StepSeconds(0.5);
  EXPECT_EQ(t->Created, 0);
}

// The box would not count as a landing by touch, so what makes the soldier here is lying still for
// kRestSeconds. Without that, an enemy stuck on such an object would never reach the fight.
TEST_F(Paratroopers, HeldStillOnWhatIsNoLandingItBecomesASoldierThereAfterAWhile) {
  StartDrops(1, 9000.0f);
  AIplayerflycontroller* t = Trooper(0);
  GameObject* box = GameObject::Create("Hitbox");
  box->SetTag("HitBox");
  // Wide enough to hold the paratrooper up; its top is 1 m below the paratrooper's position.
  box->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
  box->GetTransform().SetPosition(t->GetTransform().Position() + Vector3{0, -1.5f, 0});
  StepSeconds(AIplayerflycontroller::kRestSeconds - 0.5);
  EXPECT_EQ(t->Created, 0) << "a moment on it is no landing";
  ASSERT_TRUE(StepUntil([&] { return t->Created == 1; }, 2.0));
  const CreateAIplayer* maker = t->GetComponent<CreateAIplayer>();
  ASSERT_TRUE(maker->obj);
  EXPECT_LT(Vec3::Distance(maker->obj->GetTransform().Position(), t->GetTransform().Position()), 0.1f);
  EXPECT_NE(maker->obj->Name().find("  @Hitbox"), std::string::npos);
  EXPECT_EQ(UIcontrol::Numberofenemiesalive, 1);
}

// The paratrooper's body stays for a second beside its soldier. A hit on it then must not count,
// or one enemy would be killed twice.
TEST_F(Paratroopers, ShotOnceItsSoldierStandsItCountsNothing) {
  StartDrops(1, 60.0f);
  AIplayerflycontroller* t = Trooper(0);
  ASSERT_TRUE(StepUntil([&] { return t->Created == 1; }, 30.0));
  t->CheckHealth(1000);
  EXPECT_FALSE(t->IsDead);
  EXPECT_EQ(UIcontrol::Noofenemieskilled, 0);
  EXPECT_EQ(UIcontrol::Numberofenemiesalive, 1);
  EXPECT_EQ(hud_->Targettext->GetText(), "0 / 5");
}

TEST_F(Paratroopers, ASoldierThatCannotBeMadeLeavesTheCountAndTheLevelStillEnds) {
  StartDrops(2, 60.0f, 5);
  ASSERT_TRUE(StepUntil([&] { return Dropped() == 2; }, 3.0));
  // Changed after the drop and before the landing, so the paratrooper falls normally and the
  // failure comes when its soldier is made.
  Trooper(1)->GetComponent<CreateAIplayer>()->AIplayerIndexvalue = 99;  // no such soldier
  Handle<GameObject> soldier;
  ASSERT_TRUE(StepUntil(
      [&] {
        // The soldier is noted as soon as it exists, because its paratrooper may be gone before
        // the other one lands and the lookup would then give null.
        if (const AIplayerflycontroller* t = Trooper(0); t && t->Created == 1)
          soldier = t->GetComponent<CreateAIplayer>()->obj;
        return soldier && log_.ContainsPart("could not be made");
      },
      30.0));
  EXPECT_EQ(UIcontrol::Numberofenemiesalive, 1);
  EXPECT_EQ(hud_->Alivetext->GetText(), "1");
  // Kills the last living enemy with the target of 5 unmet, so the level has to end as failed.
  soldier->GetComponent<soldiers::HealthScript>()->Damage(1000, false, false);
  EXPECT_EQ(UIcontrol::Numberofenemiesalive, 0);
  StepSeconds(Soldierhooks::kFailDelay + 0.1);
  EXPECT_TRUE(hud_->IsResultShown());
  EXPECT_TRUE(Shown(hud_->Levelfailstarset));
}

// A wave killed in the air, or mostly: soldier deaths stay short of the fifth, and the
// enemies kept for later come once no dropped one is left.
TEST_F(Paratroopers, AWaveGoneBeforeItsFifthSoldierDeathBringsTheNextWave) {
  struct Case {
    int inTheAir, onTheGround;
  };
  // Both cases remove the whole first wave of fifteen with at most four soldier deaths.
  for (const Case& c : {Case{15, 0}, Case{11, 4}}) {
    SCOPED_TRACE(testing::Message() << c.inTheAir << " in the air, " << c.onTheGround << " on the ground");
    StartDrops(20, 9000.0f, 20);
    ASSERT_TRUE(StepUntil([&] { return !s_.drops->IsDropping(); }, 20.0));
    // Does nothing until the last of the fifteen, index 14. Before that one dies it waits 2 s to
    // show that a single living enemy holds the next wave back.
    auto beforeTheLast = [&](int i) {
      if (i < 14) return;
      StepSeconds(2.0);
      EXPECT_EQ(Dropped(), 15) << "no wave while a dropped enemy lives";
    };
    for (int i = 0; i < c.inTheAir; ++i) {
      beforeTheLast(i);
      Trooper(i)->CheckHealth(1000);
    }
    for (int i = c.inTheAir; i < 15; ++i) {
      AIplayerflycontroller* t = Trooper(i);
      // Set down near the ground, 2 m from its neighbours, so that it lands soon and on its own.
      t->GetTransform().SetPosition({2.0f * static_cast<float>(i), 1.5f, 0.0f});
      ASSERT_TRUE(StepUntil([&] { return t->Created == 1; }, 5.0)) << i;
      // Taken before the 2 s wait below, during which the landed paratrooper is destroyed and t no
      // longer points at anything.
      Handle<soldiers::HealthScript> soldier = t->GetComponent<CreateAIplayer>()->obj->GetComponent<soldiers::HealthScript>();
      beforeTheLast(i);
      soldier->Damage(1000, false, false);
    }
    EXPECT_EQ(UIcontrol::Noofenemiesdead, c.onTheGround);
    // The five of the twenty that were kept count as alive, and by now they have moved from the
    // kept number into the new wave.
    EXPECT_EQ(UIcontrol::Numberofenemiesalive, 5);
    EXPECT_EQ(s_.drops->Playerstogerneratefornextwave, 0);
    ASSERT_TRUE(StepUntil([&] { return Dropped() == 20; }, 10.0));
    EXPECT_FALSE(hud_->IsResultShown());
  }
}

class NoParatroopers : public HudFixture {};

// An enemy that cannot be made has to leave the living count; otherwise the level would wait for
// enemies that never come.
TEST_F(NoParatroopers, ALevelWhoseParatroopersCannotBeMadeFailsForWantOfEnemies) {
  StartHud(1, [](UIcontrol& hud) {
    hud.LevelEnemycountvalues = {2};
    GameObject::Create("Chopper")->AddComponent<CreateAIfromchopper>();
  });
  StepSeconds(2.0);
  EXPECT_TRUE(log_.ContainsPart("paratrooper InitialCharacter"));
  EXPECT_EQ(UIcontrol::Numberofenemiesalive, 0);
  StepSeconds(Soldierhooks::kFailDelay);
  EXPECT_TRUE(hud_->IsResultShown());
  EXPECT_TRUE(Shown(hud_->Levelfailstarset));
}

}  // namespace
}  // namespace combattest

// The view-model guns: fire rates, reload rules, the launcher's stock, zoom, shells and sway.
#include <cmath>

#include "combat/genericshooter.h"
#include "combat/genericshooter_assault.h"
#include "combat/projectile.h"
#include "combat/weaponsway.h"
#include "combat/zoomscript.h"
#include "platform/animation/animatorcontroller.h"
#include "platform/audio/audiosystem.h"
#include "platform/input/inputsystem.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/skinnedmeshrenderer.h"
#include "platform/ui/screen.h"
#include "tests/combat/weaponfixture.h"

using namespace engine;

namespace combattest {

// Picks what Arm builds. Clip and CountingClip get an Animation with three clips, Animator and
// Launcher get an AnimatorController and a GenericShooter_Assault. Arm returns the base type, so a
// test casts back to the class its Kind stands for; a new Kind that is neither clip kind falls
// into the animator branch.
enum class Kind { Clip, Animator, Launcher, CountingClip };

// A clip gun that counts how often its aim view is applied.
class Aimviewcounter : public genericShooter {
 public:
  // Public so that a test can set it back to zero at the moment it wants to count from.
  int applied = 0;

 protected:
  // Forwards to the base after counting, so the mesh and scope still change as they do for a plain
  // clip gun.
  void ApplyAimView(bool gunHidden) override {
    ++applied;
    genericShooter::ApplyAimView(gunHidden);
  }
};

class ViewmodelGuns : public WeaponFixture {
 protected:
  // Lengths in seconds that expected values are worked from: 0.33 / 1.1 gives 0.3 s between shots,
  // and a reload stopped after 0.3 s has 0.9 s left. The ready clip must stay shorter than the
  // one-second wait that tests make before they hold fire.
  static constexpr float kFireClip = 0.33f;
  static constexpr float kReloadClip = 1.2f;
  static constexpr float kReadyClip = 0.5f;

  ViewmodelGuns() {
    // Registered before any Arm call, because the gun refers to its shell by this template name.
    Templates::Register("Testshell", [](GameObject& root) {
      root.AddComponent<Rigidbody>();
      root.AddComponent<SphereCollider>()->SetRadius(0.02f);
    });
  }

  // The combat scene with the player holding one gun of `kind`, set up by `configure`
  // before the gun wakes.
  Viewmodelshooter* Arm(Kind kind, const std::function<void(Viewmodelshooter&)>& configure = {}) {
    // The build callback runs after the ground and pools exist. MakePlayer has to come first
    // inside it, since it sets mainCamera_ and handCamera_, from which the gun hangs and to which
    // its fields point.
    StartCombat([&] {
      MakePlayer();
      // MakePlayer has closed its own build pair, so the gun needs another. All fields, and then
      // `configure`, are set before the matching EndBuild.
      Engine::Current().BeginBuild();
      GameObject* root = GameObject::Create("WeaponRoot", &handCamera_->GetTransform());
      auto* rootAnim = root->AddComponent<Animator>();
      auto rootController = std::make_shared<AnimatorController>();
      rootController->AddBool("twohanded");
      rootController->AddState("Idle", 1.0f, 1.0f, true);
      rootAnim->SetController(rootController);
      // The slot sits between the weapon root and the model so that a test can switch the gun off
      // through its parent while the root and the hands camera stay active.
      GameObject* slot = GameObject::Create("Gun", &root->GetTransform());
      GameObject* model = GameObject::Create("Model", &slot->GetTransform());
      sway_ = model->AddComponent<weaponSway>();
      sway_->myCamera = &mainCamera_->GetGameObject();
      Viewmodelshooter* gun = nullptr;
      if (kind == Kind::Clip || kind == Kind::CountingClip) {
        auto* clips = model->AddComponent<Animation>();
        clips->AddClip("Fire", kFireClip);
        clips->AddClip("Reload", kReloadClip);
        clips->AddClip("Ready", kReadyClip);
        if (kind == Kind::CountingClip) gun = model->AddComponent<Aimviewcounter>();
        else gun = model->AddComponent<genericShooter>();
      } else {
        auto* animator = model->AddComponent<Animator>();
        auto controller = std::make_shared<AnimatorController>();
        controller->AddInteger("AnimCount");
        controller->AddState("Idle", 1.0f, 1.0f, true);
        animator->SetController(controller);
        auto* assault = model->AddComponent<GenericShooter_Assault>();
        if (kind == Kind::Launcher) {
          assault->IsLauncher = true;
          // Only the launcher has a barrel end; its Projectile sits one unit ahead of the model.
          GameObject* barrel = GameObject::Create("Barrelend", &model->GetTransform());
          barrel->GetTransform().SetLocalPosition({0, 0, 1.0f});
          assault->_Launcherprojectileref = barrel->AddComponent<Projectile>();
        }
        gun = assault;
      }
      gun->Cam = mainCamera_;
      gun->weaponcamera = handCamera_;
      gun->rayfirer = &mainCamera_->GetGameObject();
      gun->weaponRoot = root;
      gun->myAudioSource = model->AddComponent<AudioSource>();
      gun->myAudioSource->SetPlayOnAwake(false);
      gun->fireAudioSource = model->AddComponent<AudioSource>();
      gun->fireAudioSource->SetPlayOnAwake(false);
      gun->fireSound = AudioClips::Register("Testfire", 0.2f);
      gun->emptySound = AudioClips::Register("Testempty", 0.2f);
      gun->readySound = AudioClips::Register("Testready", 0.4f);
      gun->reloadSound = AudioClips::Register("Testreload", 1.0f);
      GameObject* muzzle = GameObject::Create("Muzzle", &model->GetTransform());
      muzzle->AddComponent<Disableit>()->Timedelay = 0.05f;
      muzzle->SetActive(false);
      gun->muzzle = muzzle;
      GameObject* shellPos = GameObject::Create("Shellpos", &model->GetTransform());
      shellPos->GetTransform().SetLocalPosition({0.1f, 0, 0});
      gun->shellPos = shellPos;
      gun->shell = {"Testshell"};
      gun->clipShell = GameObject::Create("Magazine", &model->GetTransform());
      GameObject* mesh = GameObject::Create("Mesh", &model->GetTransform());
      mesh->AddComponent<MeshRenderer>();
      gun->GunMesh = {mesh};
      GameObject* hands = GameObject::Create("Hands", &model->GetTransform());
      hands->AddComponent<SkinnedMeshRenderer>();
      gun->Hands = hands;
      // Plenty of rounds, so that tests which merely hold fire for a few seconds do not run into a
      // reload. Tests about reloading replace both numbers through `configure`.
      gun->ammo = 1000;
      gun->currentammo = 1000;
      // Runs after the defaults above so that its values win.
      if (configure) configure(*gun);
      Engine::Current().EndBuild();
      gun_ = gun;
    });
    // One frame, so the gun has started by the time the caller looks at it.
    Step();
    return gun_;
  }

  // Game times at which the magazine lost a round while fire is held for `seconds`.
  std::vector<double> ShotsWhileHeld(double seconds) {
    // A shot is seen as a drop in currentammo between two frames. A reload raises the number, and
    // `last` follows it up, so loading is not taken for a shot. Several rounds lost in one frame
    // make a single entry, and each time is exact only to a frame.
    UIcontrol::Enableshoot = true;
    std::vector<double> shots;
    int last = gun_->currentammo;
    // Rounded, because a quotient that lands just under a whole number would lose a frame if it
    // were cut off.
    for (int f = 0; f < static_cast<int>(std::lround(seconds / kDt)); ++f) {
      Step();
      if (gun_->currentammo < last) shots.push_back(Now());
      last = gun_->currentammo;
    }
    UIcontrol::Enableshoot = false;
    return shots;
  }

  bool Reloaded() { return StepUntil([this] { return !gun_->isreloading; }, 5.0); }
  // A clip gun reloads once its ready clip is over.
  bool Reloading() { return StepUntil([this] { return gun_->isreloading; }, 1.0); }
  // Reads the renderer's switch and not the object's active state, since aiming is expected to
  // hide the mesh by its renderer.
  bool MeshShown() const { return gun_->GunMesh.front()->GetComponent<MeshRenderer>()->Enabled(); }
  bool ScopeShown() const { return hud_->Sniperscope->GetGameObject().ActiveSelf(); }
  int Played(const char* clip) { return engine_.Service<AudioSystem>().PlayedCount(clip); }
  // Empty entries and shells that are switched off are left out, so this can be smaller than the
  // size of the list.
  int ActiveShells() const {
    int n = 0;
    for (const auto& s : gun_->Bulletshells) n += s && s->ActiveSelf() ? 1 : 0;
    return n;
  }

  Viewmodelshooter* gun_ = nullptr;
  weaponSway* sway_ = nullptr;
};

// Only the gaps between neighbouring shots are compared, so the delay before the first one does
// not matter.
TEST_F(ViewmodelGuns, EachKindKeepsItsFireRate) {
  struct Case {
    const char* name;
    Kind kind;
    float shootdelay;
    double interval;  // between shots while fire is held
  };
  // The clip gun's interval is 0.33 / 1.1 = 0.3 s. For the animator gun it is the larger of 0.1 s
  // and its own delay: 0.05 gives 0.1, and 0.25 stays 0.25.
  const Case cases[] = {
      {"clip player: its fire clip at 1.1 times speed", Kind::Clip, 0.0f, kFireClip / 1.1},
      {"animator: never faster than its 0.1 s shot", Kind::Animator, 0.05f, 0.1},
      {"animator: its own delay when longer", Kind::Animator, 0.25f, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arm(c.kind, [&](Viewmodelshooter& g) {
      // The cast gives null for the clip gun, so the zero delay in its row is never applied.
      if (auto* a = dynamic_cast<GenericShooter_Assault*>(&g)) a->Shootdelay = c.shootdelay;
    });
    StepSeconds(1.0);  // the ready clip is over
    const std::vector<double> shots = ShotsWhileHeld(3.0);
    // Guards the loop below, which would pass without checking anything on fewer than two shots.
    ASSERT_GE(shots.size(), 5u);
    for (size_t i = 1; i < shots.size(); ++i) {
      // Shots fall on frames, so a gap may run up to two steps long. It may not be short by more
      // than rounding.
      EXPECT_GE(shots[i] - shots[i - 1], c.interval - 1e-4);
      EXPECT_LE(shots[i] - shots[i - 1], c.interval + 2 * kDt + 1e-4);
    }
  }
}

TEST_F(ViewmodelGuns, ReloadsFollowTheirRule) {
  struct Case {
    const char* name;
    Kind kind;
    int reserve;
    int magazineAfter;
    int reserveAfter;
  };
  // ammoToReload is left at its default, which these rows take to be 20: a reserve of 50 splits
  // into 20 and 30, while a reserve of 7 is moved whole.
  const Case cases[] = {
      {"clip: a full load", Kind::Clip, 50, 20, 30},
      {"clip: the last seven", Kind::Clip, 7, 7, 0},
      {"animator: a full load", Kind::Animator, 50, 20, 30},
      {"animator: the last seven", Kind::Animator, 7, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arm(c.kind, [&](Viewmodelshooter& g) {
      g.ammo = c.reserve;
      g.currentammo = 0;
    });
    // The counts are checked while isreloading is still true: the rounds move when a reload
    // begins, not when it ends.
    ASSERT_TRUE(Reloading());
    EXPECT_EQ(gun_->currentammo, c.magazineAfter);
    EXPECT_EQ(gun_->ammo, c.reserveAfter);
    ASSERT_TRUE(Reloaded());
    EXPECT_TRUE(gun_->canaim);
  }
}

// Fire held through a whole magazine: exactly its rounds leave, none at an empty one,
// and what the held trigger gets next is the reload.
TEST_F(ViewmodelGuns, AMagazineFiresExactlyItsRoundsThenTheTriggerReloads) {
  for (Kind kind : {Kind::Clip, Kind::Animator}) {
    for (int magazine : {1, 5}) {
      SCOPED_TRACE(testing::Message() << (kind == Kind::Clip ? "clip" : "animator") << ", " << magazine << " rounds");
      Arm(kind, [&](Viewmodelshooter& g) {
        g.ammo = 100;
        g.currentammo = magazine;
      });
      StepSeconds(1.0);  // the ready clip is over
      UIcontrol::Enableshoot = true;
      int shots = 0;
      int lowest = gun_->currentammo;
      bool reloaded = false;
      // Ends on the first frame in which the magazine grows, which is the reload the held trigger
      // asked for, or after five seconds.
      for (int f = 0; f < static_cast<int>(5.0 / kDt) && !reloaded; ++f) {
        const int before = gun_->currentammo;
        Step();
        // Adds the whole drop and not one per frame, so two rounds leaving together would show up
        // in the total.
        if (gun_->currentammo < before) shots += before - gun_->currentammo;
        lowest = std::min(lowest, gun_->currentammo);
        reloaded = gun_->currentammo > before;
      }
      ASSERT_TRUE(reloaded);
      EXPECT_EQ(shots, magazine);
      EXPECT_EQ(lowest, 0);
      EXPECT_TRUE(gun_->isreloading);
      EXPECT_EQ(gun_->currentammo, 20);
      EXPECT_EQ(gun_->ammo, 80);
      // Still held: nothing leaves until the reload is over.
      ASSERT_TRUE(StepUntil([this] { return !gun_->isreloading || gun_->currentammo < 20; }, 5.0));
      // The wait above ends either when the reload finishes or when a round leaves early; these
      // two checks tell which it was.
      EXPECT_FALSE(gun_->isreloading);
      EXPECT_EQ(gun_->currentammo, 20);
      UIcontrol::Enableshoot = false;
    }
  }
}

TEST_F(ViewmodelGuns, AfterTheLastRoundsLaterReloadsMoveNothingAndTheGunPlaysEmpty) {
  for (Kind kind : {Kind::Clip, Kind::Animator}) {
    SCOPED_TRACE(kind == Kind::Clip ? "clip" : "animator");
    Arm(kind, [](Viewmodelshooter& g) {
      g.ammo = 7;
      g.currentammo = 0;
    });
    ASSERT_TRUE(Reloaded());
    StepSeconds(1.0);
    // Seven shots at 0.3 s apart need about 2.1 s, so four seconds leave time for a further reload
    // to show itself if one were to start.
    const std::vector<double> shots = ShotsWhileHeld(4.0);
    EXPECT_EQ(shots.size(), 7u);
    EXPECT_EQ(gun_->currentammo, 0);
    EXPECT_EQ(gun_->ammo, 0);
    EXPECT_FALSE(gun_->isreloading);
    EXPECT_FALSE(gun_->canfire);
    // Taken as a difference, so that earlier plays of the sound do not count.
    const int before = Played("Testempty");
    auto& input = engine_.Service<InputSystem>().State();
    input.SetKey(KeyCode::LeftControl, true);  // "Fire1"
    // The key stays down for three frames, yet one sound is expected.
    Step(3);
    input.SetKey(KeyCode::LeftControl, false);
    Step();
    EXPECT_EQ(Played("Testempty") - before, 1);  // once per press
  }
}

TEST_F(ViewmodelGuns, TheLoadNeverTakesMoreThanTheReserveHolds) {
  struct Case {
    int ammoToReload, reserve;
    int moved, reserveAfter;
  };
  // The amount moved is the smaller of the two numbers, but not below zero. A reserve of -3 gives
  // nothing and stays at -3, and a load of -2 does not add rounds to the reserve.
  const Case cases[] = {{20, 50, 20, 30}, {20, 7, 7, 0}, {8, 0, 0, 0}, {8, -3, 0, -3}, {-2, 10, 0, 10}};
  Arm(Kind::Clip);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "load " << c.ammoToReload << ", reserve " << c.reserve);
    gun_->ammoToReload = c.ammoToReload;
    gun_->ammo = c.reserve;
    // Called directly with no frame in between, so the gun's own reload cannot change the numbers.
    EXPECT_EQ(gun_->TakeLoad(), c.moved);
    EXPECT_EQ(gun_->ammo, c.reserveAfter);
  }
}

TEST_F(ViewmodelGuns, AShotgunEmptiedAgainAndAgainNeverDrivesItsReserveBelowNothing) {
  // Loads of 8, 8 and 5 take the reserve from 21 to 13, 5 and 0. The last load is no multiple of
  // the four projectiles, which is where a count could slip below zero.
  Arm(Kind::Clip, [](Viewmodelshooter& g) {
    g.projectilecount = 4;
    g.ammoToReload = 8;
    g.currentammo = 8;
    g.ammo = 21;
  });
  StepSeconds(1.0);
  int lowest = gun_->ammo;
  UIcontrol::Enableshoot = true;
  for (int f = 0; f < 1000; ++f) {
    Step();
    lowest = std::min(lowest, gun_->ammo);
    ASSERT_GE(gun_->currentammo, 0);
  }
  UIcontrol::Enableshoot = false;
  // Equality proves two things: the reserve really ran out, and it did not dip under zero on the
  // way.
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(gun_->ammo, 0);
  EXPECT_EQ(gun_->currentammo, 0);
}

TEST_F(ViewmodelGuns, AReloadCutShortBySwitchingTheGunOffMovesItsRoundsOnce) {
  for (Kind kind : {Kind::Clip, Kind::Animator}) {
    SCOPED_TRACE(kind == Kind::Clip ? "clip" : "animator");
    Arm(kind, [](Viewmodelshooter& g) {
      g.ammo = 100;
      g.currentammo = 0;
    });
    ASSERT_TRUE(Reloading());
    ASSERT_EQ(gun_->currentammo, 20);
    StepSeconds(0.3);
    GameObject& slot = gun_->GetTransform().Parent()->GetGameObject();
    slot.SetActive(false);
    // The player's shared flag must drop at once, although the gun's own isreloading stays set for
    // when it comes back.
    EXPECT_FALSE(playercontroller::IsReloading);
    // Longer than the 1.2 s reload clip, so a clock that ran on while switched off would have
    // finished the reload.
    StepSeconds(2.0);
    EXPECT_TRUE(gun_->isreloading);  // its clock stopped with it
    slot.SetActive(true);
    Step();
    EXPECT_TRUE(gun_->isreloading);
    ASSERT_TRUE(Reloaded());
    EXPECT_EQ(gun_->currentammo, 20);
    // Moving the load a second time on return would leave 60 here.
    EXPECT_EQ(gun_->ammo, 80);
    EXPECT_FALSE(playercontroller::IsReloading);
  }
}

TEST_F(ViewmodelGuns, AClipReloadCutShortResumesWhereItStopped) {
  Arm(Kind::Clip, [](Viewmodelshooter& g) {
    g.ammo = 100;
    g.currentammo = 0;
  });
  ASSERT_TRUE(Reloading());
  StepSeconds(0.3);
  GameObject& slot = gun_->GetTransform().Parent()->GetGameObject();
  slot.SetActive(false);
  // `frame` holds the progress as a fraction of the clip: 0.3 / 1.2 = 0.25.
  EXPECT_NEAR(gun_->frame, 0.3f / kReloadClip, 0.03f);
  slot.SetActive(true);
  const double resumed = Now();
  ASSERT_TRUE(Reloaded());
  // 0.9 s remain. A reload that started over would take the full 1.2 s and fail.
  EXPECT_NEAR(Now() - resumed, kReloadClip - 0.3, 2 * kDt);
}

TEST_F(ViewmodelGuns, TheLauncherSpendsTheSavedStockOneRocketAtATime) {
  struct Case {
    int stock;
    int rockets;
  };
  for (const Case& c : {Case{0, 0}, Case{3, 3}}) {
    SCOPED_TRACE(testing::Message() << "stock " << c.stock);
    // Saved before Arm, because the launcher reads the stock in its first frame.
    PlayerPrefs::SetInt(Upgradepage::Launchersavailable, c.stock);
    auto* launcher = static_cast<GenericShooter_Assault*>(Arm(Kind::Launcher, [](Viewmodelshooter& g) {
      // With a second between shots, eight seconds are more than three rockets need.
      static_cast<GenericShooter_Assault&>(g).Shootdelay = 1.0f;
    }));
    ASSERT_TRUE(Reloaded());
    StepSeconds(1.0);
    EXPECT_EQ(launcher->currentammo, c.stock);  // the first frame loaded the stock
    ShotsWhileHeld(8.0);
    // The scene is built anew for each case, so the size of the rocket pool stands for the rockets
    // fired.
    EXPECT_EQ(static_cast<int>(pools_->Allbulletobjects[Poolindex::Playerrocket].Objectpool.size()), c.rockets);
    EXPECT_EQ(PlayerPrefs::GetInt(Upgradepage::Launchersavailable), 0);
    EXPECT_EQ(launcher->currentammo, 0);
    PlayerPrefs::Save();
  }
}

TEST_F(ViewmodelGuns, WithEveryRocketInFlightTheLauncherSpendsNothing) {
  PlayerPrefs::SetInt(Upgradepage::Launchersavailable, 5);
  auto* launcher = static_cast<GenericShooter_Assault*>(Arm(Kind::Launcher));
  ASSERT_TRUE(Reloaded());
  StepSeconds(1.0);
  // Set only after the stock is loaded. The pool then has no rocket to give, and a refused shot
  // must leave both the magazine and the saved stock at 5.
  pools_->Allbulletobjects[Poolindex::Playerrocket].Maximumvalue = 0;  // as if all were flying
  ShotsWhileHeld(2.0);
  EXPECT_EQ(launcher->currentammo, 5);
  EXPECT_EQ(PlayerPrefs::GetInt(Upgradepage::Launchersavailable), 5);
}

TEST_F(ViewmodelGuns, APauseKeepsOneAimViewWaitingAndTheResumeShowsItOnce) {
  auto* gun = static_cast<Aimviewcounter*>(Arm(Kind::CountingClip));
  UIcontrol::Enablezoom = true;
  StepSeconds(0.2);
  // The gun has to be hidden before the pause, or its later return would prove nothing.
  ASSERT_FALSE(MeshShown());
  Time::SetTimeScale(0.0f);
  UIcontrol::Enablezoom = false;  // aiming ends while paused
  gun->applied = 0;
  // If each paused frame queued its own view, thousands would be applied on resuming; the limit of
  // two at the end would catch that.
  Step(3000);
  EXPECT_EQ(gun->applied, 0);
  EXPECT_FALSE(MeshShown());
  Time::SetTimeScale(1.0f);
  StepSeconds(0.1);
  EXPECT_TRUE(MeshShown());
  EXPECT_LE(gun->applied, 2);
}

TEST_F(ViewmodelGuns, AimingHidesTheGunAMomentLaterAndShowsTheScope) {
  Arm(Kind::Clip);
  UIcontrol::Enablezoom = true;
  // After a single frame the mesh is still there, which shows that the hiding is delayed.
  Step();
  EXPECT_TRUE(MeshShown());
  StepSeconds(0.1);
  EXPECT_FALSE(MeshShown());
  EXPECT_TRUE(ScopeShown());
  UIcontrol::Enablezoom = false;
  StepSeconds(0.1);
  EXPECT_TRUE(MeshShown());
  EXPECT_FALSE(ScopeShown());
}

TEST_F(ViewmodelGuns, TheEleventhShotReusesTheFirstShellThatIsBack) {
  Arm(Kind::Animator);
  ShotsWhileHeld(1.5);
  ASSERT_EQ(gun_->Bulletshells.size(), 10u);
  EXPECT_EQ(ActiveShells(), 10);
  // One from the middle of the list, so the gun must look for a shell that is off and cannot just
  // take the first or last.
  gun_->Bulletshells[3]->SetActive(false);
  ShotsWhileHeld(0.5);
  EXPECT_EQ(gun_->Bulletshells.size(), 10u);
  EXPECT_EQ(ActiveShells(), 10);  // the one back was reused; no eleventh
}

TEST_F(ViewmodelGuns, ADeselectedGunNeitherAimsNorFires) {
  Arm(Kind::Animator);
  gun_->SetWeapondeselected(true);
  UIcontrol::Enablezoom = true;
  EXPECT_TRUE(ShotsWhileHeld(1.0).empty());
  // 65 is the field of view MakePlayer gives the main camera, so an unchanged value means no zoom
  // took place.
  EXPECT_FLOAT_EQ(mainCamera_->FieldOfView(), 65.0f);
}

// Online a player's health reaches none before its own death word comes back: from then
// on no gun of its fires, or its shots would be told after its death.
TEST_F(ViewmodelGuns, APlayerWithNoHealthLeftFiresNothing) {
  for (const Kind kind : {Kind::Clip, Kind::Animator}) {
    Arm(kind);
    // Shows that the gun does fire while the player is alive, so the silence afterwards comes from
    // the lost health.
    ASSERT_FALSE(ShotsWhileHeld(0.5).empty());
    player_->hitpoints = 0.0f;
    EXPECT_TRUE(ShotsWhileHeld(1.0).empty());
  }
}

TEST_F(ViewmodelGuns, TheSwayTiltsAgainstATurnAndSurvivesAPausedFrame) {
  Arm(Kind::Animator);
  Transform& camera = mainCamera_->GetTransform();
  // The turn is spread over the frames to keep its speed steady, since the tilt follows speed and
  // not angle.
  for (int f = 0; f < 10; ++f) {
    camera.Rotate(Vec3::Up(), 3.0f, Space::World);  // 150 degrees per second
    Step();
  }
  EXPECT_FLOAT_EQ(sway_->Ytilt, 7.0f);  // 150 degrees per second, a degree per 20
  UIcontrol::Enablezoom = true;           // aiming tilts a sixth as far at most
  for (int f = 0; f < 5; ++f) {
    camera.Rotate(Vec3::Up(), 3.0f, Space::World);
    Step();
  }
  EXPECT_FLOAT_EQ(sway_->Ytilt, 2.5f);
  UIcontrol::Enablezoom = false;
  Time::SetTimeScale(0.0f);
  // Turning while no time passes: a speed taken as angle over time would divide by zero, and the
  // rotation would become NaN.
  camera.Rotate(Vec3::Up(), 30.0f, Space::World);
  Step(3);
  const Quaternion q = sway_->GetTransform().LocalRotation();
  EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
  Time::SetTimeScale(1.0f);
  // The camera is still in this frame. Had the paused 30 degrees been kept for it, they would
  // count as a very fast turn.
  Step();
  EXPECT_FLOAT_EQ(sway_->Ytilt, 0.0f);  // the paused turn is not counted
}

TEST_F(ViewmodelGuns, TheZoomSliderFollowsThePointerInItsBandUntilTheFirstRelease) {
  Arm(Kind::Animator);
  GameObject* o = GameObject::Create("Zoom");
  GameObject* slider = GameObject::Create("Slider");
  // Starts at the bottom of the band, where the zoom value is 0.
  slider->GetTransform().SetPosition({0.5f, 0.2f, 10.0f});
  auto* zoom = o->AddComponent<ZoomScript>();
  zoom->SliderObj = slider;
  zoom->Height_Min = 0.2f;
  zoom->Height_Max = 0.8f;
  auto& device = engine_.Service<InputSystem>().State();
  // Touches are in pixels while the band is in fractions of the screen height, so half the height
  // puts the slider at 0.5.
  const float h = static_cast<float>(Screen::Height());
  device.BeginTouch(3, {100.0f, 0.5f * h});
  Step();
  EXPECT_EQ(ZoomScript::myScript.Get(), zoom);
  EXPECT_FLOAT_EQ(zoom->Height_Total, 0.6f);
  EXPECT_EQ(zoom->ZoomValue, 0);  // from where the slider stood before this move
  EXPECT_NEAR(slider->GetTransform().Position().y, 0.5f, 1e-4f);
  device.MoveTouch(3, {100.0f, 0.95f * h});  // outside the band: the slider stays
  Step();
  // The slider has stood at 0.5 since the last frame, but a touch outside the band does not
  // refresh the value either.
  EXPECT_EQ(zoom->ZoomValue, 0);
  device.MoveTouch(3, {100.0f, 0.6f * h});
  Step();
  // The value trails the slider by one move: the finger is at 0.6 now, and the result still comes
  // from 0.5.
  EXPECT_EQ(zoom->ZoomValue, 8);  // (0.5 - 0.2) / 0.6 x 0.8 x 20
  device.EndTouch(3);
  Step();
  EXPECT_FALSE(zoom->Touch_Enable);
  device.BeginTouch(4, {100.0f, 0.3f * h});
  Step();
  // 0.3 lies inside the band, yet the slider stays at 0.6, because the first release ended the
  // following for good.
  EXPECT_NEAR(slider->GetTransform().Position().y, 0.6f, 1e-4f);
}

}  // namespace combattest

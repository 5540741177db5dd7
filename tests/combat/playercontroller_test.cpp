/*
 * Runs the player in a small built scene and checks its movement, damage, weapon slots, grenade
 * throw, launcher and last kill camera. BuildPlayer makes the object tree and fills the player's
 * references inside the StartHud callback, so they are in place when the player wakes and picks
 * its gun; StartOnGround then switches the player on and lets it settle. Tests act through the
 * stick, the static flags of UIcontrol and raycastfire, keys or direct calls, step the clock, and
 * read the result from the player, the HUD and the probes on the gun slots. A gun is hidden by
 * scaling its slot to zero and shown again at the scale its shooter gives.
 */
#include "combat/playercontroller.h"

#include <memory>

#include "combat/cameracontrollesassaults.h"
#include "combat/gunshooter.h"
#include "combat/levelshandler.h"
#include "combat/raycastfire.h"
#include "combat/virtualjoystick.h"
#include "platform/input/inputsystem.h"
#include "platform/physics/boxcollider.h"
#include "platform/render/camera.h"
#include "tests/combat/hudfixture.h"

using namespace engine;

namespace combattest {

// Stands in for the shooter on a gun slot.
class ShooterProbe : public Behaviour, public Gunshooter {
 public:
  // These keep the last value the player passed, so a test can tell whether a gun was put away and
  // later taken back.
  bool deselected = false, muted = false;
  int animTypeCalls = 0;
  // Different from 1, so a slot restored from this value can be told from one simply set to full
  // size.
  Vector3 scale{0.8f};
  void SetWeapondeselected(bool d) override { deselected = d; }
  void Muteallsounds(bool m) override { muted = m; }
  void Checkweaponrootanimtype() override { ++animTypeCalls; }
  Vector3 Viewmodelscale() const override { return scale; }
};

class PlayerBody : public HudFixture {
 protected:
  // Slots run from 0 to 15, and the last one holds the launcher.
  static constexpr int kSlots = 16;

  // The combat scene with flat ground and the player standing on it, switched on the
  // way the helicopter drop does.
  void StartOnGround(int gun = 0) {
    // Set before the scene is built, because the player reads the selected gun when it wakes.
    Upgradepage::Gunindexvalue = gun;
    StartHud(1, [this](UIcontrol& hud) {
      hud.Allsniperscopes.clear();
      // Enough names to reach Scope_22, which the launcher shows.
      for (int i = 0; i < 23; ++i) hud.Allsniperscopes.push_back("Scope_" + std::to_string(i));
      GameObject* ground = GameObject::Create("Ground");
      // The box is 2 m high and centred at -1, so its top lies at height 0.
      ground->GetTransform().SetPosition({0, -1, 0});
      ground->AddComponent<BoxCollider>()->SetSize({200, 2, 200});
      GameObject* water = GameObject::Create("Pond");
      water->SetTag("Water");
      // The pond covers x from 25 to 35 and rises 0.1 m above the ground, so a player walking
      // along x steps onto it.
      water->GetTransform().SetPosition({30, 0.05f, 0});
      water->AddComponent<BoxCollider>()->SetSize({10, 0.1f, 10});
      GameObject::Create("Levelshandler")->AddComponent<Levelshandler>();
      BuildPlayer();
    }, false);
    // Moved while still switched off, so its first active frame already starts from this place.
    player_->GetTransform().SetPosition({0, 1.0f, 0});
    player_->GetGameObject().SetActive(true);
    Step(40);  // settles on the ground
  }

  // The tree is Player, Maincamera, Handcamera, WeaponRoot, then a Gun slot with its Model. The
  // player's lists and references are filled after the component is added, which is why this runs
  // inside the StartHud callback.
  void BuildPlayer() {
    GameObject* o = GameObject::Create("Player");
    o->AddComponent<CharacterController>()->SetHeight(1.8f);
    player_ = o->AddComponent<playercontroller>();
    GameObject* cam = GameObject::Create("Maincamera", &o->GetTransform());
    cam->AddComponent<Camera>();
    cam->AddComponent<raycastfire>();
    GameObject* hands = GameObject::Create("Handcamera", &cam->GetTransform());
    lookCamera_ = hands->AddComponent<Camera>();
    lookCamera_->SetFieldOfView(40.0f);
    look_ = cam->AddComponent<CameraControllesAssaults>();
    // Both references share the hand camera, so one field of view shows what the throw does to the
    // look.
    look_->_Camera = lookCamera_;
    look_->Thiscam = lookCamera_;
    auto handsAnim = hands->AddComponent<Animator>();
    auto handsCtl = std::make_shared<AnimatorController>();
    handsCtl->AddFloat("Speed");
    handsCtl->AddBool("Shoot");
    handsCtl->AddBool("Kickback");
    handsCtl->AddState("Idle", 1.0f);
    handsAnim->SetController(handsCtl);
    GameObject* root = GameObject::Create("WeaponRoot", &hands->GetTransform());
    weapon_ = root->AddComponent<Animator>();
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddBool("grounded");
    ctl->AddFloat("speed");
    ctl->AddBool("jump");
    ctl->AddState("Idle", 1.0f);
    weapon_->SetController(ctl);
    for (int i = 0; i < kSlots; ++i) {
      GameObject* slot = GameObject::Create("Gun_" + std::to_string(i), &root->GetTransform());
      GameObject* model = GameObject::Create("Model", &slot->GetTransform());
      // The probe sits on the model below the slot, so the player has to search the slot's
      // children to reach it.
      shooters_[i] = model->AddComponent<ShooterProbe>();
      // Every slot starts switched off, so one found active was switched on by the player.
      slot->SetActive(false);
      player_->Allguns.emplace_back(slot);
      // Slot 3 gives 40 and slot 15 gives 160; no two slots share a value, so the damage tells
      // which entry was used.
      player_->WeaponDamagevalues.push_back(10 * (i + 1));
    }
    GameObject* grenade = GameObject::Create("Grenadeset", &hands->GetTransform());
    grenade->SetActive(false);
    GameObject* thrower = GameObject::Create("Thrower", &cam->GetTransform());
    thrower->SetActive(false);
    GameObject* finalset = GameObject::Create("Finalset", &cam->GetTransform());
    finalset->SetActive(false);
    GameObject* map = GameObject::Create("Minimapcamera", &o->GetTransform());
    GameObject* icon = GameObject::Create("Minimapicon", &o->GetTransform());
    player_->mycamera = cam;
    player_->weaponRoot = root;
    player_->Cameranim = handsAnim;
    player_->Grenadeset = grenade;
    player_->Grenadescriptref = thrower;
    player_->Finalset = finalset;
    player_->MapCamera = map;
    player_->Mapset = icon;
    GameObject* stickObject = GameObject::Create("Joystick");
    stick_ = stickObject->AddComponent<Virtualjoystick>();
    player_->_Joystickinput = stick_;
  }

  Vector3 Position() const { return player_->GetTransform().Position(); }
  // Rising edges of the weapon root's "jump" while `frames` frames pass.
  int JumpsDuring(int frames) {
    int jumps = 0;
    // Read before the first step, so a jump already under way is not counted as a new one.
    bool was = weapon_->GetBool("jump");
    for (int i = 0; i < frames; ++i) {
      Step();
      const bool now = weapon_->GetBool("jump");
      jumps += now && !was ? 1 : 0;
      was = now;
    }
    return jumps;
  }

  // Plain pointers into the scene, set by BuildPlayer and replaced when a test starts the scene
  // again.
  playercontroller* player_ = nullptr;
  Animator* weapon_ = nullptr;
  Camera* lookCamera_ = nullptr;
  CameraControllesAssaults* look_ = nullptr;
  Virtualjoystick* stick_ = nullptr;
  ShooterProbe* shooters_[kSlots] = {};
};

// The player's object is still switched off at the end, yet its gun, damage and HUD reference are
// set: waking does not wait for it to be activated.
TEST_F(PlayerBody, WakesWithTheSelectedGunAndItsDamageAndWaitsSwitchedOff) {
  Upgradepage::Gunindexvalue = 3;
  StartHud(1, [this](UIcontrol&) { BuildPlayer(); }, false);
  EXPECT_EQ(playercontroller::Obj.Get(), player_);
  EXPECT_FALSE(player_->GetGameObject().ActiveSelf());
  EXPECT_TRUE(player_->Allguns[3]->ActiveSelf());
  EXPECT_FALSE(player_->Allguns[0]->ActiveSelf());
  EXPECT_EQ(player_->Assignweapondamagevalue, 40);
  EXPECT_EQ(player_->_UIcontrolref.Get(), hud_);
}

TEST_F(PlayerBody, OnItsFirstFrameItRegistersAndDetachesTheMinimap) {
  StartOnGround();
  EXPECT_EQ(Levelshandler::Obj->MainPlayerChar.Get(), &player_->GetGameObject());
  // Without a parent the map camera no longer turns with the player; it hangs at height 70 above
  // it and looks straight down.
  EXPECT_EQ(player_->MapCamera->GetTransform().Parent(), nullptr);
  EXPECT_TRUE(log_.Contains("P dress 0"));
  const Vector3 p = Position();
  const Vector3 map = player_->MapCamera->GetTransform().Position();
  EXPECT_NEAR(map.x, p.x, 1e-3f);
  EXPECT_NEAR(map.y, 70.0f, 1e-3f);
  EXPECT_NEAR(map.z, p.z, 1e-3f);
  EXPECT_NEAR(player_->MapCamera->GetTransform().EulerAngles().x, 90.0f, 0.1f);
}

// Any one of the three flags is enough to halve the speed. Each case writes all three, so nothing
// carries over from the case before.
TEST_F(PlayerBody, WalksAtFourWhileShootingAimingOrCrouchingElseAtEight) {
  struct Case {
    const char* name;
    bool shooting, aiming, crouching;
    float speed;
  };
  const Case cases[] = {{"running", false, false, false, 8.0f},
                        {"shooting", true, false, false, 4.0f},
                        {"aiming", false, true, false, 4.0f},
                        {"crouching", false, false, true, 4.0f}};
  StartOnGround();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    raycastfire::IsShooting = c.shooting;
    UIcontrol::Enablezoom = c.aiming;
    UIcontrol::CheckCrouch = c.crouching;
    stick_->inputvector = {0, 0, 1};
    // The frames of speeding up are left out of the measured second, which would otherwise come
    // out short.
    Step(10);  // up to speed
    const Vector3 from = Position();
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(player_->speed, c.speed);
    EXPECT_NEAR(Position().z - from.z, c.speed, 0.3f);
    // Released for a few frames so that the next case starts from rest.
    stick_->inputvector = Vec3::Zero();
    Step(5);
  }
}

TEST_F(PlayerBody, WithoutAStickItDoesNotMove) {
  StartOnGround();
  player_->_Joystickinput = nullptr;
  const Vector3 from = Position();
  StepSeconds(1.0);
  EXPECT_EQ(Position(), from);
}

// Jump stays held through the first three counts, so the gaps come from the player's own wait and
// not from the button.
TEST_F(PlayerBody, HoldingJumpJumpsAtMostEveryJumpIntervalAndNotRightAfterLanding) {
  StartOnGround();
  // Settling in StartOnGround counted as a landing, and its wait would delay the first jump.
  StepSeconds(1.5);  // the landing's wait is over
  UIcontrol::CheckJump = true;
  EXPECT_EQ(JumpsDuring(5), 1);
  // Up 0.1 m and down again; the next jump waits 1.5 s from the landing.
  EXPECT_EQ(JumpsDuring(static_cast<int>(1.4 / kDt)), 0);
  // About 2 s after the first jump, the short flight and the 1.5 s wait are both over, and there
  // is time for just one more.
  EXPECT_EQ(JumpsDuring(static_cast<int>(0.6 / kDt)), 1);
  UIcontrol::CheckJump = false;
  EXPECT_EQ(JumpsDuring(static_cast<int>(3.0 / kDt)), 0);
}

// The controller is found disabled after an ordinary frame. With mb_AutoMove set it is left
// enabled.
TEST_F(PlayerBody, TheCapsuleIsOutOfTheWorldBetweenItsSteps) {
  StartOnGround();
  EXPECT_FALSE(player_->GetComponent<CharacterController>()->Enabled());
  player_->mb_AutoMove = true;
  Step();
  EXPECT_TRUE(player_->GetComponent<CharacterController>()->Enabled());
}

TEST_F(PlayerBody, WalkingIntoWaterSwapsTheFootsteps) {
  StartOnGround();
  player_->Normalfootsounds = {AudioClips::Register("Step_Ground", 0.3f)};
  player_->Waterfootsounds = {AudioClips::Register("Step_Water", 0.3f)};
  // Cleared so that standing on the ground is taken as new and the clips assigned just above are
  // picked up.
  player_->OnGround = false;
  Step(2);
  ASSERT_FALSE(player_->footSounds.empty());
  EXPECT_EQ(player_->footSounds.front()->name, "Step_Ground");
  stick_->inputvector = {1, 0, 0};
  // At 8 m/s the 30 m take under 4 s, and x of 30 is the middle of the pond.
  ASSERT_TRUE(StepUntil([&] { return Position().x > 30.0f; }, 6.0));
  // The flag stands for dry ground, so it is false in the water although the player is standing.
  EXPECT_FALSE(player_->OnGround);
  EXPECT_EQ(player_->footSounds.front()->name, "Step_Water");
}

// The pairs sit on the borders: above 60 shows the first picture, above 30 and up to 60 the
// second, and 30 or less the third.
TEST_F(PlayerBody, DamageShowsTheHealthAndTheBloodLevel) {
  struct Case {
    float health;
    const char* sprite;
  };
  const Case cases[] = {{61, "Blood_1"}, {60, "Blood_2"}, {31, "Blood_2"}, {30, "Blood_3"}, {5, "Blood_3"}};
  StartOnGround();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    // Restored so that the damage leaves exactly the case's health: 100 less 39 is 61.
    player_->hitpoints = 100.0f;
    player_->DamagePlayer(100.0f - c.health);
    EXPECT_FLOAT_EQ(hud_->Healthvalue->FillAmount(), c.health / 100.0f);
    EXPECT_EQ(hud_->Hiteffect->Sprite(), c.sprite);
    EXPECT_TRUE(hud_->Hiteffect->GetGameObject().ActiveSelf());
    EXPECT_FALSE(player_->IsDead);
  }
}

// The hit during the last kill camera leaves all 100 points, which is why the next hit of 100 is
// exactly deadly. The hit after death must neither go below zero nor raise Resumecount a second
// time.
TEST_F(PlayerBody, DamageIsDroppedWhileDeadOrDuringTheLastKillCamera) {
  StartOnGround();
  player_->Finalbulletnow = true;
  player_->DamagePlayer(30.0f);
  EXPECT_FLOAT_EQ(player_->hitpoints, 100.0f);
  player_->Finalbulletnow = false;
  player_->DamagePlayer(100.0f);
  EXPECT_TRUE(player_->IsDead);
  EXPECT_TRUE(log_.Contains("Dead now...Player"));
  player_->DamagePlayer(30.0f);
  EXPECT_FLOAT_EQ(player_->hitpoints, 0.0f);
  EXPECT_EQ(hud_->Resumecount, 1);
}

TEST_F(PlayerBody, AnotherPlayersShotArrivesAsCheckHealth) {
  StartOnGround();
  // The message is looked up by name and carries a whole number, so renaming CheckHealth would
  // break this without a compile error.
  player_->GetGameObject().SendMessageUpwards("CheckHealth", 25);
  EXPECT_FLOAT_EQ(player_->hitpoints, 75.0f);
}

// The throw runs on one timer: the thrower comes on at about 1 s and the gun is back by 1.55 s. A
// restart at 0.6 s would move these to about 1.6 s and later, and both checks would fail.
TEST_F(PlayerBody, AGrenadeRequestDuringAThrowNeitherThrowsNorRestarts) {
  StartOnGround(2);
  player_->EnableGrenadeset();
  EXPECT_TRUE(player_->Grenadeset->ActiveSelf());
  EXPECT_EQ(player_->Allguns[2]->GetTransform().LocalScale(), Vec3::Zero());
  EXPECT_TRUE(shooters_[2]->deselected && shooters_[2]->muted);
  StepSeconds(0.6);
  player_->EnableGrenadeset();  // ignored
  StepSeconds(0.45);
  EXPECT_TRUE(player_->Grenadescriptref->ActiveSelf());  // 1 s after the first request
  StepSeconds(0.5);
  EXPECT_FALSE(player_->IsThrowingGrenade);
  EXPECT_FALSE(player_->Grenadeset->ActiveSelf());
  EXPECT_FALSE(shooters_[2]->deselected || shooters_[2]->muted);
  // The scale comes back from the shooter's own Viewmodelscale, not from a fixed 1.
  EXPECT_EQ(player_->Allguns[2]->GetTransform().LocalScale(), Vector3(0.8f));
  EXPECT_EQ(hud_->Sniperscope->Sprite(), "Scope_2");
}

// The field of view goes from 35 to 60 for the throw and returns to 35 whether or not the player
// still aims. The scope picture returns only if aiming lasted to the end.
TEST_F(PlayerBody, AThrowWhileAimingLendsTheLookCameraAndGivesItBack) {
  for (bool aimingToTheEnd : {true, false}) {
    SCOPED_TRACE(aimingToTheEnd ? "aiming to the end" : "aiming ends during the throw");
    StartOnGround();
    UIcontrol::Enablezoom = true;
    // Different from the 40 set when the scene was built, so getting 35 back proves the value was
    // saved at the start of the throw.
    lookCamera_->SetFieldOfView(35.0f);
    player_->EnableGrenadeset();
    EXPECT_TRUE(CameraControllesAssaults::IsThrowinggrenade);
    EXPECT_FLOAT_EQ(lookCamera_->FieldOfView(), 60.0f);
    EXPECT_FALSE(hud_->Sniperscope->GetGameObject().ActiveSelf());
    UIcontrol::Enablezoom = aimingToTheEnd;
    // Just short of the throw's end at about 1.5 s; the step after it crosses that end.
    StepSeconds(1.45);
    EXPECT_TRUE(CameraControllesAssaults::IsThrowinggrenade);
    EXPECT_FLOAT_EQ(lookCamera_->FieldOfView(), 60.0f);
    StepSeconds(0.1);
    EXPECT_FALSE(CameraControllesAssaults::IsThrowinggrenade);
    EXPECT_FALSE(player_->IsThrowingGrenade);
    EXPECT_FLOAT_EQ(lookCamera_->FieldOfView(), 35.0f);
    EXPECT_EQ(hud_->Sniperscope->GetGameObject().ActiveSelf(), aimingToTheEnd);
  }
}

// Gun 4 stays selected underneath the launcher. Hiding and showing must bring back slot 15 and
// leave slot 4 at zero, or two weapons would be in view; DisableLauncher then swaps them.
TEST_F(PlayerBody, WithTheLauncherInHandShowgunsRestoresTheLauncher) {
  StartOnGround(4);
  player_->EnableLauncher();
  EXPECT_TRUE(player_->IsLauncherenabled);
  EXPECT_TRUE(player_->mycamera->GetComponent<raycastfire>()->CheckIsLauncher);
  EXPECT_TRUE(player_->Allguns[15]->ActiveSelf());
  EXPECT_EQ(hud_->Sniperscope->Sprite(), "Scope_22");
  player_->Hidegun();
  player_->Showguns();
  // The launcher returns at full size, not at the 0.8 its probe would give.
  EXPECT_EQ(player_->Allguns[15]->GetTransform().LocalScale(), Vec3::One());
  EXPECT_EQ(player_->Allguns[4]->GetTransform().LocalScale(), Vec3::Zero());
  EXPECT_FALSE(shooters_[15]->deselected);
  player_->DisableLauncher();
  EXPECT_FALSE(player_->mycamera->GetComponent<raycastfire>()->CheckIsLauncher);
  EXPECT_EQ(player_->Allguns[15]->GetTransform().LocalScale(), Vec3::Zero());
  EXPECT_EQ(player_->Allguns[4]->GetTransform().LocalScale(), Vector3(0.8f));
}

TEST_F(PlayerBody, TheLastKillCameraStartsOnceAndStopsTheLookAndTheHud) {
  StartOnGround();
  // The look is stopped twice over, by its Ignorenow flag and by disabling the component, and the
  // HUD controls are hidden by scale.
  player_->Enablefinalbulletnow();
  EXPECT_TRUE(player_->Finalbulletnow);
  EXPECT_TRUE(player_->Finalset->ActiveSelf());
  EXPECT_TRUE(look_->Ignorenow);
  EXPECT_FALSE(look_->Enabled());
  EXPECT_EQ(hud_->Allcontrols->GetTransform().LocalScale(), Vec3::Zero());
  EXPECT_FALSE(hud_->Mapset->ActiveSelf());
  // A second start finds it running and touches nothing.
  player_->Finalset->SetActive(false);
  look_->Ignorenow = false;
  hud_->Allcontrols->GetTransform().SetLocalScale(Vec3::One());
  player_->Enablefinalbulletnow();
  EXPECT_FALSE(player_->Finalset->ActiveSelf());
  EXPECT_FALSE(look_->Ignorenow);
  EXPECT_EQ(hud_->Allcontrols->GetTransform().LocalScale(), Vec3::One());
}

// The number is clamped to the table: 16 becomes 15 with damage 160, and -1 becomes 0 with damage
// 10. Numbers inside the table, the last one included, must log nothing.
TEST_F(PlayerBody, AGunNumberOutsideTheDamageTableTakesTheNearestEntryAndSaysSo) {
  struct Case {
    int gun;
    int damage;
    const char* logged;  // null: nothing to say
  };
  const Case cases[] = {{3, 40, nullptr},
                        {15, 160, nullptr},
                        {16, 160, "WeaponDamagevalues has no entry 16; using entry 15"},
                        {-1, 10, "WeaponDamagevalues has no entry -1; using entry 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gun);
    // The log carries over between cases, so an earlier warning would otherwise be found again.
    log_.Clear();
    Upgradepage::Gunindexvalue = c.gun;
    StartHud(1, [this](UIcontrol&) { BuildPlayer(); }, false);
    EXPECT_EQ(player_->Assignweapondamagevalue, c.damage);
    EXPECT_EQ(log_.ContainsPart("WeaponDamagevalues has no entry"), c.logged != nullptr);
    if (c.logged) {
      EXPECT_TRUE(log_.ContainsPart(c.logged));
    }
  }
}

TEST_F(PlayerBody, TheDesktopKeysStepThroughTheSlotsWithinTheirRange) {
  StartOnGround(1);
  InputState& keys = engine_.Service<InputSystem>().State();
  // The key is held for one step and released for one, so that repeated taps arrive as separate
  // presses.
  auto tap = [&](KeyCode key) {
    keys.SetKey(key, true);
    Step();
    keys.SetKey(key, false);
    Step();
  };
  tap(KeyCode::N);
  EXPECT_EQ(Upgradepage::Gunindexvalue, 0);
  // Already at slot 0, so another step down must stay there and not wrap round to the last slot.
  tap(KeyCode::N);
  EXPECT_EQ(Upgradepage::Gunindexvalue, 0);
  EXPECT_TRUE(player_->Allguns[0]->ActiveSelf());
  EXPECT_FALSE(player_->Allguns[1]->ActiveSelf());
  // Twenty presses from slot 0 would pass the end, so stopping at 15 shows the upper limit.
  for (int i = 0; i < 20; ++i) tap(KeyCode::M);
  EXPECT_EQ(Upgradepage::Gunindexvalue, 15);
  EXPECT_TRUE(log_.Contains("Gun 15"));
}

}  // namespace combattest

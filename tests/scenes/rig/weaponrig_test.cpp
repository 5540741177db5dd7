// The desktop weapon rig's range as the scene authors it: the guns' ammunition events,
// their input rules and animator table, the switcher, the crosshair, the props, the
// barrels' chain, the debris sounds and the blood fade.
#include "combat/rig/bleedbehavior.h"
#include "combat/rig/cameracontroller.h"
#include "combat/rig/controlsinfo.h"
#include "combat/rig/playermovement.h"
#include "combat/rig/shell.h"
#include "combat/rig/crosshair.h"
#include "combat/rig/debrisscript.h"
#include "combat/rig/destructibleobject.h"
#include "combat/rig/explosivebarrelscript.h"
#include "combat/rig/gun_controller.h"
#include "combat/rig/weaponselection.h"
#include "combat/uicontrol.h"
#include <cmath>

#include "platform/audio/audiosystem.h"
#include "platform/core/runstats.h"
#include "platform/ui/immediategui.h"
#include "platform/input/inputsystem.h"
#include "platform/physics/collision.h"
#include "scenes/rig/rigscene.h"
#include "tests/gamesupport/gamefixture.h"

using namespace engine;

namespace rigtest {
namespace {

// Plays the weapon range anew for each test, partly through keys, mouse and wheel, partly by
// setting a component's public fields and calling the method an animation or a contact would call.
// Most tests begin with Gun, which switches to a gun by its number key and hands back its
// controller, then step frames and check fields, scene objects, played sounds or run counts.
// Statics and run counts outlive the scene, so the destructor clears the HUD's fire flag and the
// tests compare counts with one taken beforehand.
class WeaponRig : public gametest::GameFixture {
 protected:
  WeaponRig() {
    scenes::RegisterRigTemplates();
    SceneManager::Register(0, scenes::kRigSceneName, scenes::BuildRigScene);
    SceneManager::LoadScene(0);
    Step(2);
  }
  ~WeaponRig() override { UIcontrol::Enableshoot = false; }
  // A count of this run so far (the counts of the whole test program: the game starts
  // them afresh only when a run starts).
  static int Stat(const char* key) {
    // A key that has not been counted yet is missing from the map and reads as 0, so a test can
    // take its "before" value ahead of the first event.
    const auto& all = RunStats::All();
    const auto it = all.find(key);
    return it == all.end() ? 0 : std::stoi(it->second);
  }
  InputState& Device() { return engine_.Service<InputSystem>().State(); }
  static rig::WeaponSelection& Weapons() { return *GameObject::FindObjectOfType<rig::WeaponSelection>(); }
  // Gun child n, in hand, past its first frame.
  rig::Gun_Controller& Gun(int n) {
    // Digit keys are consecutive, so Alpha0 + n is the key of child n. The child must carry a
    // Gun_Controller, since the result is dereferenced; the tests ask for 1 and 2. The second
    // step, with the key up, gives the gun its first frame before a test touches its fields.
    Device().SetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + n), true);
    Step();
    Device().SetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + n), false);
    Step();
    return *Weapons().GetTransform().GetChild(n)->GetGameObject().GetComponent<rig::Gun_Controller>();
  }
  void Press(KeyCode k) {
    Device().SetKey(k, true);
    Step();
    Device().SetKey(k, false);
    Step();
  }
};

TEST_F(WeaponRig, AReloadFillsAfterASecondFromTheRoundsCountedAtItsStart) {
  rig::Gun_Controller& rifle = Gun(1);
  struct Case {
    int magazine, clip, reserve, clipAfter, reserveAfter;
  };
  // The refill is what the magazine lacks, capped by the reserve. With 12 of 30 and 100 spare, 18
  // move over: 30 and 82. With 5 of 30 and only 10 spare, all 10 move: 15 and 0.
  for (const Case& c : {Case{30, 12, 100, 30, 82}, Case{30, 5, 10, 15, 0}}) {
    SCOPED_TRACE(c.clip);
    rifle.AmmoQuantity = c.magazine;
    rifle.clip = c.clip;
    rifle.AmmoReserve = c.reserve;
    rifle.AddAmmo();
    // Were the need worked out at the end instead, the first case would take 30 rounds and leave
    // 70 in reserve, not 82.
    rifle.clip = 0;  // rounds fired while the clip plays do not change the refill
    // The two waits bracket the one second delay: nothing has moved at 0.9 s, everything has at
    // 1.1 s.
    StepSeconds(0.9);
    EXPECT_EQ(rifle.clip, 0);
    StepSeconds(0.2);
    EXPECT_EQ(rifle.clip, c.clipAfter);
    EXPECT_EQ(rifle.AmmoReserve, c.reserveAfter);
  }
}

TEST_F(WeaponRig, AShotgunShellNeverComesFromAnEmptyReserveOrOverfillsTheMagazine) {
  rig::Gun_Controller& shotgun = Gun(2);
  struct Case {
    int clip, reserve, clipAfter, reserveAfter;
    bool ends;
  };
  // One shell moves per call, and the loop ends as soon as another could not follow. From 3/5 it
  // goes on; 7/5 ends by filling the magazine of 8 and 3/1 by using up the reserve; 3/0 and 8/5
  // move nothing and still have to end, or the reload would loop on.
  for (const Case& c : {Case{3, 5, 4, 4, false}, Case{7, 5, 8, 4, true}, Case{3, 1, 4, 0, true},
                        Case{3, 0, 3, 0, true}, Case{8, 5, 8, 5, true}}) {
    SCOPED_TRACE(testing::Message() << c.clip << "/" << c.reserve);
    shotgun.AmmoQuantity = 8;
    shotgun.clip = c.clip;
    shotgun.AmmoReserve = c.reserve;
    shotgun.ReloadLoop = true;
    shotgun.EndReload = false;
    // Called directly with no frame stepped, so the counts and both flags must be settled when the
    // call returns.
    shotgun.AddShotgunAmmo();
    EXPECT_EQ(shotgun.clip, c.clipAfter);
    EXPECT_EQ(shotgun.AmmoReserve, c.reserveAfter);
    EXPECT_EQ(shotgun.EndReload, c.ends);
    EXPECT_EQ(shotgun.ReloadLoop, !c.ends);
  }
}

TEST_F(WeaponRig, AnEmptyReserveNeverStartsAReloadAndKeepsTheGunIdle) {
  rig::Gun_Controller& rifle = Gun(1);
  rifle.clip = 10;
  rifle.AmmoReserve = 0;
  Device().SetKey(KeyCode::R, true);
  Step();
  EXPECT_FALSE(rifle.Reload);
  EXPECT_TRUE(rifle.Idle);
  Device().SetKey(KeyCode::R, false);
  // Cleared by hand to show that the controller raises Idle again by itself on the next frame,
  // rather than the flag being left over from before.
  rifle.Idle = false;
  Step();
  EXPECT_TRUE(rifle.Idle);
  // With a reserve, R starts one.
  rifle.AmmoReserve = 20;
  Press(KeyCode::R);
  EXPECT_TRUE(rifle.Reload);
}

// A magazine fired whole with the trigger held: exactly its rounds leave, also when the
// fire clip loops once more before the animator leaves it, and the trigger then asks
// for the reload, which refills the magazine before another shot.
TEST_F(WeaponRig, AMagazineFiresExactlyItsRoundsThenTheTriggerReloads) {
  const auto shots = [] { return Stat("shots"); };
  rig::Gun_Controller& rifle = Gun(1);
  for (int rounds : {1, 3}) {
    SCOPED_TRACE(rounds);
    // Also lets the previous round's reload and fire clips run out, so the second pass starts from
    // rest.
    StepSeconds(1.0);  // the gun is up and at rest
    rifle.clip = rounds;
    rifle.AmmoReserve = 90;
    const int before = shots();
    Device().SetMouseButton(0, true);
    // The trigger stays down through both waits: first until the empty magazine asks for its
    // reload, then until the refill arrives. The shots are counted at that moment, so one fired on
    // an empty magazine would show as an extra.
    ASSERT_TRUE(StepUntil([&] { return rifle.EmptyReload; }, 3.0));
    ASSERT_TRUE(StepUntil([&] { return rifle.clip > 0; }, 3.0));
    EXPECT_EQ(shots() - before, rounds);
    EXPECT_EQ(rifle.clip, rifle.AmmoQuantity);
    // The magazine was empty when the reload began, so a whole AmmoQuantity comes out of the 90.
    EXPECT_EQ(rifle.AmmoReserve, 90 - rifle.AmmoQuantity);
    Device().SetMouseButton(0, false);
    // A further second with the button up catches a shot that would still slip out after the
    // release.
    StepSeconds(1.0);
    EXPECT_EQ(shots() - before, rounds);
  }
}

TEST_F(WeaponRig, TheHudsFireButtonFiresEveryFrameWhateverTheMouse) {
  rig::Gun_Controller& rifle = Gun(1);
  UIcontrol::Enableshoot = true;
  for (int f = 0; f < 5; ++f) {
    // Both flags are put in the wrong state before every step, so each frame has to set Fire and
    // clear Select anew; the mouse button is never pressed here.
    rifle.Fire = false;
    rifle.Select = true;
    Step();
    EXPECT_TRUE(rifle.Fire);
    EXPECT_FALSE(rifle.Select);
    EXPECT_FALSE(rifle.EmptyReload);
  }
}

TEST_F(WeaponRig, EachFlagOnSetsItsBoolAndClearsItsTableRow) {
  rig::Gun_Controller& rifle = Gun(1);
  Animator& anim = *rifle.GetComponent<Animator>();
  // A pointer to the controller's flag, the animator bool of the same name, and the bools that
  // must be false once the flag has been applied.
  struct Row {
    bool rig::Gun_Controller::*flag;
    const char* name;
    std::vector<const char*> off;
  };
  using G = rig::Gun_Controller;
  // The order matters as much as the content: a row's index here stands for its turn in the
  // controller's table, where a later row can overwrite what an earlier one wrote. A new flag
  // needs its row at the same position as in AnimatorBools.
  const std::vector<Row> rows = {
      {&G::Idle, "Idle", {"AltToAndFrom", "AlternateTo", "AlternateFrom", "Move", "DryFire", "FastMove", "Reload",
                          "ReloadLoop", "EndReload", "Fire", "AltFire", "EmptyReload", "ZoomIdle", "MeleeAttack",
                          "GrenadeThrow", "Select"}},
      {&G::Move, "Move", {"Idle", "FastMove", "Reload", "Fire", "EmptyReload", "MeleeAttack", "GrenadeThrow",
                          "ZoomMove", "ZoomIdle", "DryFire"}},
      {&G::Reload, "Reload", {"Move", "FastMove", "Idle", "Fire", "EndReload", "ReloadLoop", "EmptyReload",
                              "MeleeAttack", "GrenadeThrow"}},
      {&G::Fire, "Fire", {"Move", "Idle", "Select", "FastMove", "Reload", "EmptyReload", "MeleeAttack", "GrenadeThrow"}},
      {&G::EmptyReload, "EmptyReload", {"Move", "Idle", "FastMove", "EndReload", "ReloadLoop", "ZoomMove", "ZoomIdle",
                                        "Fire", "Reload", "MeleeAttack", "GrenadeThrow"}},
      {&G::FastMove, "FastMove", {"EmptyReload", "Move", "Idle", "Fire", "Reload", "MeleeAttack", "GrenadeThrow"}},
      {&G::ZoomIdle, "ZoomIdle", {"FastMove", "Idle", "ZoomFire", "ZoomMove", "AltZoomFire"}},
      {&G::ZoomFire, "ZoomFire", {"AltZoomFire", "ZoomIdle", "Idle", "ZoomMove"}},
      {&G::ZoomMove, "ZoomMove", {"ZoomFire", "AltZoomFire", "ZoomIdle", "Idle", "Move"}},
      {&G::MeleeAttack, "MeleeAttack", {"Idle"}},
      {&G::GrenadeThrow, "GrenadeThrow", {"Idle"}},
      {&G::Select, "Select", {"PutAway"}},
      {&G::PutAway, "PutAway", {"Fire", "Idle", "Select", "FastMove"}},
      {&G::DryFire, "DryFire", {"Fire", "ZoomFire", "Idle", "EmptyReload"}},
      {&G::AlternateTo, "AlternateTo", {"Idle"}},  // and "AlternateFrom" on, below
      {&G::AlternateFrom, "AlternateFrom", {"AlternateTo", "Idle"}},
      {&G::AltToAndFrom, "AltToAndFrom", {"Idle"}},
      {&G::ReloadLoop, "ReloadLoop", {"EndReload", "Reload", "Idle", "Fire", "Move"}},
      {&G::EndReload, "EndReload", {"Reload", "Move", "FastMove", "Idle", "Fire", "ReloadLoop", "EmptyReload",
                                    "MeleeAttack", "GrenadeThrow"}},
      {&G::AltFire, "AltFire", {"Fire", "Move", "Idle", "Select", "FastMove", "Reload", "EmptyReload", "MeleeAttack",
                                "GrenadeThrow"}},
      {&G::AltZoomFire, "AltZoomFire", {"ZoomFire", "ZoomIdle", "Idle", "ZoomMove"}},
  };
  ASSERT_EQ(rows.size(), G::AnimatorBools().size());
  const auto rowOf = [&](const std::string& name) {
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].name == name) return i;
    // An unknown name gives an index past the end, which is never below r, so the loop that raises
    // flags skips it instead of indexing with it.
    return rows.size();
  };
  for (size_t r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(G::AnimatorBools()[r], row.name);  // the table runs in this order
    // The row's flag on, and with it every flag it clears whose own row runs before it:
    // those end false, the row's bool true.
    for (const Row& other : rows) rifle.*other.flag = false;
    rifle.*row.flag = true;
    // Only flags of earlier rows are raised. For Move, row 1, that is Idle, row 0: Idle is written
    // first and Move must then clear it. FastMove, row 5, stays off, since its own row would run
    // after Move's and set its bool again.
    for (const char* off : row.off)
      if (rowOf(off) < r) rifle.*rows[rowOf(off)].flag = true;
    rifle.ApplyFlagsToAnimator();
    EXPECT_TRUE(anim.GetBool(row.name));
    for (const char* off : row.off) {
      if (row.name == std::string("AlternateTo") && off == std::string("AlternateFrom")) continue;
      EXPECT_FALSE(anim.GetBool(off)) << off;
    }
  }
  // AlternateTo sets "AlternateFrom" as well.
  for (const Row& other : rows) rifle.*other.flag = false;
  // The AlternateFrom flag is off, and the last pass of the loop had Idle on, whose row clears
  // that bool, so a true here can come only from AlternateTo's row.
  rifle.AlternateTo = true;
  rifle.ApplyFlagsToAnimator();
  EXPECT_TRUE(anim.GetBool("AlternateFrom"));
}

TEST_F(WeaponRig, TheWheelWrapsBothWaysAndAChildWithoutAGunIsSkippedAloud) {
  rig::WeaponSelection& weapons = Weapons();
  const int last = weapons.GetTransform().ChildCount() - 1;
  EXPECT_EQ(weapons.selectedWeapon, 0);  // unarmed on the first frame
  Device().AddScroll({0, 1});  // up from the first: the last
  Step();
  EXPECT_EQ(weapons.selectedWeapon, last);
  EXPECT_TRUE(weapons.GetTransform().GetChild(last)->GetGameObject().ActiveSelf());
  EXPECT_FALSE(weapons.GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
  // A frame without scrolling separates the two notches, so that each is seen as its own switch.
  Step();
  Device().AddScroll({0, -1});  // down from the last: the first
  Step();
  EXPECT_EQ(weapons.selectedWeapon, 0);
  // Appended as the last child and without a controller, so the switcher meets it among the guns;
  // it has to log and carry on, and gun 1 must still come to hand.
  GameObject::Create("Flashlight", &weapons.GetTransform());
  Step();
  Gun(1);
  EXPECT_TRUE(log_.ContainsPart("has no gun controller; skipped"));
}

// Four children: keys 4 to 7 have no gun behind them and leave the one in hand.
TEST_F(WeaponRig, ANumberKeyWithNoGunBehindItKeepsTheGunInHand) {
  rig::WeaponSelection& weapons = Weapons();
  // Pins the scene's layout: with children 0 to 3, keys 4 to 7 point past the end. A fifth child
  // in the scene would make key 4 valid and the loop below wrong.
  ASSERT_EQ(weapons.GetTransform().ChildCount(), 4);
  Gun(1);
  for (int n = 4; n <= 7; ++n) {
    SCOPED_TRACE(n);
    Press(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + n));
    EXPECT_EQ(weapons.selectedWeapon, 1);
    EXPECT_TRUE(weapons.GetTransform().GetChild(1)->GetGameObject().ActiveSelf());
  }
}

TEST_F(WeaponRig, KeypadDigitsSwitchGunsAsTheMainRowDoes) {
  rig::WeaponSelection& weapons = Weapons();
  // Each digit differs from the selection before it, which starts at 0, so an ignored key cannot
  // pass unnoticed.
  for (int n : {2, 3, 1, 0}) {
    SCOPED_TRACE(n);
    Press(KeypadKey(n));
    EXPECT_EQ(weapons.selectedWeapon, n);
    EXPECT_TRUE(weapons.GetTransform().GetChild(n)->GetGameObject().ActiveSelf());
  }
  EXPECT_FALSE(weapons.GetTransform().GetChild(1)->GetGameObject().ActiveSelf());
}

TEST_F(WeaponRig, TheCrosshairClosesFromMostToLeastSpreadInAThirdOfASecond) {
  Gun(1);
  rig::Crosshair& crosshair = *GameObject::FindObjectOfType<rig::Crosshair>(true);
  crosshair.GetGameObject().SetActive(true);
  crosshair.spread.spread = crosshair.spread.maxSpread;
  // The two waits bracket a third of a second: still above the least spread of 20 at 0.30 s,
  // resting on it at 0.34 s without going below.
  StepSeconds(0.30);
  EXPECT_GT(crosshair.spread.spread, 20.0f);
  StepSeconds(0.04);
  EXPECT_FLOAT_EQ(crosshair.spread.spread, 20.0f);
  const auto& drawn = GUI::Drawn();
  int boxes = 0;
  for (const GUIDraw& d : drawn) boxes += d.kind == GUIDraw::Kind::Box ? 1 : 0;
  EXPECT_EQ(boxes, 4);
}

TEST_F(WeaponRig, APropBreaksOnItsTenthHitAndOnlyOnce) {
  rig::DestructibleObject& prop = *GameObject::Find("Prop_1")->GetComponent<rig::DestructibleObject>();
  const int broken = Stat("props_broken");
  // Nine hits of 10 make 90, and the prop still stands; the tenth brings the total to 100, the
  // amount that breaks it.
  for (int hit = 1; hit <= 9; ++hit) prop.TakeDamage(10.0f);
  Step();
  EXPECT_TRUE(GameObject::Find("Prop_1"));
  // The tenth and an eleventh in the same frame.
  prop.TakeDamage(10.0f);
  // No frame passes between these two calls, so the prop is still there to receive the second. It
  // must remember that it has broken, or there would be six pieces and a count of 2.
  prop.TakeDamage(10.0f);
  Step();
  EXPECT_EQ(GameObject::Find("Prop_1"), nullptr);
  EXPECT_EQ(GameObject::FindObjectsOfType<rig::DebrisScript>().size(), 3u);  // one broken prop of three pieces
  EXPECT_EQ(Stat("props_broken") - broken, 1);
}

TEST_F(WeaponRig, ABarrelSetsOffTheNextWithinAQuarterSecondOfItsBlast) {
  rig::ExplosiveBarrelScript& first = *GameObject::Find("Barrel_1")->GetComponent<rig::ExplosiveBarrelScript>();
  // A handle rather than a reference, because it turns false once the barrel is destroyed, which
  // the wait below relies on.
  const Handle<GameObject> second = GameObject::Find("Barrel_2");
  first.explode = true;
  ASSERT_TRUE(StepUntil([] { return !GameObject::Find("Barrel_1"); }, 1.0));
  const double blast = Now();
  ASSERT_TRUE(second);
  // The blast only marks the neighbour; it goes off later, after a delay of its own of 0.05 to
  // 0.25 s.
  EXPECT_TRUE(second->GetComponent<rig::ExplosiveBarrelScript>()->explode);
  ASSERT_TRUE(StepUntil([&] { return !second; }, 1.0));
  // Time is seen only in whole frames, so the bounds are widened by one frame below and two above.
  EXPECT_GE(Now() - blast, 0.05 - kDt);
  EXPECT_LE(Now() - blast, 0.25 + 2 * kDt);
}

// The rifle aimed past the crates at the right-hand barrel: its hull gives way on the
// third hit and the barrel blows up, setting off the next one, and that one the last.
TEST_F(WeaponRig, ShotsSetOffABarrelAndItsBlastTheOthers) {
  Gun(1);
  const int fired = Stat("shots");
  Transform& look = GameObject::FindObjectOfType<rig::CameraController>()->GetTransform();
  const Vector3 target = GameObject::Find("Barrel_3")->GetTransform().Position();
  look.SetRotation(Quat::LookRotation(target - look.Position()));
  Device().SetMouseButton(0, true);
  const bool gone = StepUntil([] { return !GameObject::Find("Barrel_3"); }, 2.0);
  // Released before the assertion, so the gun is no longer firing while the chain runs on and the
  // shots are counted.
  Device().SetMouseButton(0, false);
  ASSERT_TRUE(gone) << "shots never broke the barrel";
  // Three hits are enough; the bound leaves room for one more shot before the barrel is seen to be
  // gone.
  EXPECT_LE(Stat("shots") - fired, 4);
  EXPECT_TRUE(StepUntil([] { return !GameObject::Find("Barrel_2") && !GameObject::Find("Barrel_1"); }, 2.0));
  EXPECT_FALSE(GameObject::FindGameObjectsWithTag("Explosion").empty());
}

TEST_F(WeaponRig, DebrisSoundsOnlyAboveFifty) {
  rig::DestructibleObject& prop = *GameObject::Find("Prop_2")->GetComponent<rig::DestructibleObject>();
  prop.TakeDamage(100.0f);
  Step();
  rig::DebrisScript& piece = *GameObject::FindObjectsOfType<rig::DebrisScript>().front();
  AudioSystem& audio = engine_.Service<AudioSystem>();
  // The threshold is exclusive: exactly 50 stays silent and 50.5 sounds once.
  for (auto [speed, sounds] : {std::pair{50.0f, 0}, std::pair{50.5f, 1}}) {
    SCOPED_TRACE(speed);
    const int before = audio.PlayedCount("RigDebris");
    // A contact made by hand and passed straight to the handler, so the speed is exact and does
    // not depend on how the piece falls.
    Collision contact;
    contact.relativeVelocity = {0, speed, 0};
    piece.OnCollisionEnter(contact);
    EXPECT_EQ(audio.PlayedCount("RigDebris") - before, sounds);
  }
}

TEST_F(WeaponRig, TheBloodFadesByItsAbsoluteAndRelativeRates) {
  rig::BleedBehavior& bleed = *GameObject::FindObjectOfType<rig::BleedBehavior>();
  rig::BleedBehavior::BloodAmount = 1.0f;
  Step();
  const float dt = kDt;
  // One frame takes off the absolute part first, 0.05 per second, then scales the rest by a factor
  // that halves it each second.
  EXPECT_NEAR(rig::BleedBehavior::BloodAmount, (1.0f - 0.05f * dt) * std::pow(0.5f, dt), 1e-5f);
  EXPECT_GT(bleed.material->GetFloat("_BlendAmount"), 0.0f);
  // Halving alone would never reach zero. The absolute rate uses up 0.001 in 0.02 s, so after a
  // second the amount must be exactly 0, neither a remnant nor below.
  rig::BleedBehavior::BloodAmount = 0.001f;
  StepSeconds(1.0);
  EXPECT_EQ(rig::BleedBehavior::BloodAmount, 0.0f);
}

TEST_F(WeaponRig, FootstepsSoundByTheSurfaceUnderfoot) {
  rig::Gun_Controller& rifle = Gun(1);
  rig::PlayerMovement& walker = *GameObject::FindObjectOfType<rig::PlayerMovement>();
  AudioSystem& audio = engine_.Service<AudioSystem>();
  // Either of a surface's two sounds may be picked for a step, so their counts are added and the
  // sum must grow by one.
  const auto played = [&](const char* a, const char* b) { return audio.PlayedCount(a) + audio.PlayedCount(b); };
  struct Case {
    Vector3 at;
    const char *sound1, *sound2;
  };
  for (const Case& c : {Case{{0, 1.1f, 0}, "RigStepConcrete1", "RigStepConcrete2"},
                        Case{{0, 1.2f, -12}, "RigStepGrass1", "RigStepGrass2"}}) {
    SCOPED_TRACE(c.sound1);
    walker.GetTransform().SetPosition(c.at);
    Step(5);  // settles on the ground
    // Counted after the walker has settled, so sounds played on the way down do not matter.
    const int before = played(c.sound1, c.sound2);
    rifle.PlayFootsteps();
    EXPECT_EQ(played(c.sound1, c.sound2) - before, 1);
  }
}

// The eye sits above the body's origin: standing up brings it all the way back.
TEST_F(WeaponRig, CrouchingLowersTheEyeByTwoAndStandingRestoresItsStartHeight) {
  rig::PlayerMovement& walker = *GameObject::FindObjectOfType<rig::PlayerMovement>();
  Transform& eye = walker.cam->GetTransform();
  const float start = eye.LocalPosition().y;
  ASSERT_GT(start, 0.0f);
  Press(KeyCode::C);
  // The eye moves over lerpTime; the extra 0.1 s makes sure the move has ended before its height
  // is compared.
  StepSeconds(walker.lerpTime + 0.1);
  EXPECT_TRUE(walker.isCrouching);
  // cameraMaxPosY is an offset added to the start height, not a height in itself.
  EXPECT_NEAR(eye.LocalPosition().y, start + walker.cameraMaxPosY, 1e-4f);
  Press(KeyCode::C);
  // The same key stands the walker up again. The start height is above zero, so an eye brought
  // back to 0 instead would fail here.
  StepSeconds(walker.lerpTime + 0.1);
  EXPECT_FALSE(walker.isCrouching);
  EXPECT_NEAR(eye.LocalPosition().y, start, 1e-4f);
}

TEST_F(WeaponRig, HeldFireEjectsACasingPerFireRate) {
  Gun(1);
  const size_t before = GameObject::FindObjectsOfType<rig::shell>().size();
  Device().SetMouseButton(0, true);
  StepSeconds(0.5);
  Device().SetMouseButton(0, false);
  Step();
  const size_t casings = GameObject::FindObjectsOfType<rig::shell>().size() - before;
  // Half a second at one casing per 0.1 s is about five; one either way allows for where the
  // frames fall.
  EXPECT_GE(casings, 4u);  // one per 0.1 s
  EXPECT_LE(casings, 6u);
}

TEST_F(WeaponRig, TabTogglesTheHelpAndItsSecondLineGoesForGood) {
  rig::ControlsInfo& info = *GameObject::FindObjectOfType<rig::ControlsInfo>();
  // Taken before the first press, because the second line is destroyed by it and only a handle can
  // still be asked afterwards; the first line is merely switched off and on.
  const Handle<GameObject> first = info.Text01, second = info.Text02;
  Press(KeyCode::Tab);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_FALSE(second);
  Press(KeyCode::Tab);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_FALSE(second);
}

}  // namespace
}  // namespace rigtest

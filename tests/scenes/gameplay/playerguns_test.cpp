// The player template's guns as the combat scene authors them: one per gun the shop
// sells plus the launcher, each firing at its rate and reloading by its rule, and every
// weapon kind killing a soldier.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "combat/finalbullet.h"
#include "combat/genericshooter.h"
#include "combat/genericshooter_assault.h"
#include "combat/poolmanager.h"
#include "combat/raycastfire.h"
#include "combat/soldierhooks.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/soldiers/healthscript.h"
#include "platform/soldiers/hitbox.h"
#include "platform/soldiers/soldierworld.h"
#include "scenes/gameplay/guntable.h"
#include "scenes/menu/menuvalues.h"
#include "tests/scenes/gameplay/gameplayfixture.h"

using namespace engine;

namespace gameplaytest {

// The tests put a gun into the player's hand, step the game frame by frame with
// UIcontrol::Enableshoot as the held trigger, and read the outcome from the shooter's counters,
// the saved stocks or a target's health. StartWith has to run before the other helpers, because it
// starts the level and lands the player they work on. The gun is chosen by the static
// Upgradepage::Gunindexvalue, which StartWith and SwitchTo write and InHand reads, unless the
// launcher is enabled and takes its place. Saved rounds and grenades are set before StartWith, so
// that the level starts with them.
class PlayerGuns : public GameplayFixture {
 protected:
  // On the ground with gun `gun` in hand, past its ready clip.
  void StartWith(int gun) {
    // The index is static and is set before the level starts, so the player comes up with this gun
    // and its damage value.
    Upgradepage::Gunindexvalue = gun;
    StartLevel(1);
    ASSERT_TRUE(Land());
    StepSeconds(1.0);
    // The test's soldiers carry no soldier setup, which would hand the game its hooks.
    soldiers::SoldierWorld::Of().SetGame(std::make_shared<Soldierhooks>());
    Hud().DisEngageallAgents();  // the level's own soldiers stand by
  }
  // Gun `gun` in hand instead, as the desktop keys switch, past its ready clip.
  void SwitchTo(int gun) {
    // Every slot goes off first, the launcher's too, so that a single gun object is active when
    // Showguns runs. IsLauncherenabled is left as it is, and while it is true InHand still answers
    // with the launcher.
    for (const Handle<GameObject>& slot : Player().Allguns) slot->SetActive(false);
    Upgradepage::Gunindexvalue = gun;
    Player().Allguns[static_cast<size_t>(gun)]->SetActive(true);
    Player().Showguns();
    StepSeconds(1.0);
  }
  // Returns the first Viewmodelshooter on the active choice's slot, or nullptr when the slot has
  // none, so callers check it before they read its ammunition.
  Viewmodelshooter* InHand() {
    const int gun = Player().IsLauncherenabled ? scenes::kLauncherGun : Upgradepage::Gunindexvalue;
    for (Gunshooter* s : playercontroller::ShootersOn(Player().Allguns[static_cast<size_t>(gun)].Get()))
      if (auto* v = dynamic_cast<Viewmodelshooter*>(s)) return v;
    return nullptr;
  }
  // Returns the time of each frame in which the magazine count fell: a count that runs 5, 4, 4, 3
  // gives two times. Two rounds spent within one frame would count as one. It needs a gun in hand,
  // and it releases the trigger at the end, so the caller can go on with a quiet gun.
  std::vector<double> ShotsWhileHeld(double seconds) {
    Viewmodelshooter* gun = InHand();
    UIcontrol::Enableshoot = true;
    std::vector<double> shots;
    int last = gun->currentammo;
    for (int f = 0; f < static_cast<int>(seconds / kDt); ++f) {
      Step();
      if (gun->currentammo < last) shots.push_back(Now());
      // The count is taken over on every frame, also when a reload raises it, so that the first
      // shot from a fresh magazine is seen as a fall again.
      last = gun->currentammo;
    }
    UIcontrol::Enableshoot = false;
    return shots;
  }
  // A soldier standing `distance` along the view, its chest on the line of sight.
  soldiers::HealthScript* SoldierAhead(float distance, float hitpoints) {
    const Transform& camera = Player().mycamera->GetTransform();
    Vector3 forward = camera.Forward();
    // The view is flattened and the camera levelled along it, so the line of sight runs at one
    // height and a target is met at the same height at 6 m or at 20 m. The view must not point
    // straight up or down, where nothing would be left to normalize.
    forward.y = 0.0f;
    forward = Vec3::Normalize(forward);
    camera.GetGameObject().GetTransform().SetRotation(Quat::LookRotation(forward));
    const Vector3 at = camera.Position() + forward * distance;
    Engine::Current().BeginBuild();
    GameObject* root = GameObject::Create("Target");
    // The root lies 1.5 below the camera and the chest 1.5 above the root, which puts the chest's
    // centre on the line of sight. The chest is 1.0 high and reaches 0.5 above that line; the
    // head, centred 0.65 above it and 0.3 high, starts just there, so a level shot meets the
    // chest.
    root->GetTransform().SetPosition({at.x, at.y - 1.5f, at.z});
    auto* health = root->AddComponent<soldiers::HealthScript>();
    health->health = hitpoints;
    for (auto [name, y, size] : {std::tuple{"Chest", 1.5f, Vector3{0.8f, 1.0f, 0.4f}},
                                 std::tuple{"NeckHead", 2.15f, Vector3{0.3f, 0.3f, 0.3f}}}) {
      GameObject* part = GameObject::Create(name, &root->GetTransform());
      part->SetTag("HitBox");
      part->GetTransform().SetLocalPosition({0, y, 0});
      // The root keeps its own rotation; the parts are turned along the view, so that the 0.8 wide
      // side of the chest faces the shooter and its 0.4 is the depth.
      part->GetTransform().SetRotation(Quat::LookRotation(forward));
      part->AddComponent<BoxCollider>()->SetSize(size);
      // Kinematic, so that gravity does not pull the part off the line of sight.
      part->AddComponent<Rigidbody>()->SetIsKinematic(true);
      part->AddComponent<soldiers::HitBox>()->IsAITeam = true;
    }
    Engine::Current().EndBuild();
    return health;
  }
};

TEST_F(PlayerGuns, EveryGunTheShopSellsHasASlotWithItsShooterAndTheLauncherTheLast) {
  const auto& guns = scenes::AuthoredGuns();
  ASSERT_EQ(guns.size(), scenes::menu::kGuns.size() + 1);
  // The slot index is the shop's index as well, so the order of the names matters and not just
  // their presence.
  for (size_t i = 0; i < scenes::menu::kGuns.size(); ++i) EXPECT_EQ(guns[i].name, scenes::menu::kGuns[i].name);
  StartWith(0);
  ASSERT_EQ(Player().Allguns.size(), guns.size());
  for (size_t i = 0; i < guns.size(); ++i) {
    SCOPED_TRACE(guns[i].name);
    const std::vector<Gunshooter*> shooters = playercontroller::ShootersOn(Player().Allguns[i].Get());
    ASSERT_EQ(shooters.size(), 1u);
    const bool clip = dynamic_cast<genericShooter*>(shooters.front()) != nullptr;
    EXPECT_EQ(clip, guns[i].kind == scenes::Gunkind::Clip);
    auto* assault = dynamic_cast<GenericShooter_Assault*>(shooters.front());
    // A gun without an assault shooter gives false here, so the check demands the launcher flag on
    // the last slot and its absence on all the others.
    EXPECT_EQ(assault && assault->IsLauncher, i == scenes::kLauncherGun);
    EXPECT_EQ(Player().WeaponDamagevalues[i], guns[i].damage);
  }
  // The starting gun's damage has to reach two places, the player and the ray caster on its
  // camera.
  EXPECT_EQ(Player().Assignweapondamagevalue, guns[0].damage);
  EXPECT_EQ(Player().mycamera->GetComponent<raycastfire>()->Damagevalue, guns[0].damage);
}

TEST_F(PlayerGuns, EachGunFiresAtItsRateAndReloadsByItsRule) {
  const auto& guns = scenes::AuthoredGuns();
  StartWith(0);
  // The loop ends before the launcher, whose rounds come from the store and not from a magazine
  // and a reserve.
  for (int i = 0; i < scenes::kLauncherGun; ++i) {
    const scenes::Gunvalues& g = guns[static_cast<size_t>(i)];
    SCOPED_TRACE(g.name);
    SwitchTo(i);
    Viewmodelshooter* gun = InHand();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->currentammo, g.magazine);
    EXPECT_EQ(Player().mycamera->GetComponent<raycastfire>()->projectilecount, g.rays);
    // A clip gun's shot time is divided by 1.1, so 0.22 s becomes 0.2 s. Any other gun waits at
    // least 0.1 s, so an authored 0.05 s counts as 0.1 s.
    const double interval =
        g.kind == scenes::Gunkind::Clip ? g.shotSeconds / 1.1 : std::max(0.1, double(g.shotSeconds));
    // Five shots fall at 0, 1, 2, 3 and 4 intervals, so holding for 4.5 intervals has room for
    // them and none for a sixth. A smaller magazine lowers the number, which keeps a reload out of
    // the measured gaps; a magazine of one leaves no gap to measure.
    const int shots = std::min(g.magazine, 5);
    const std::vector<double> times = ShotsWhileHeld(interval * (shots - 0.5));
    ASSERT_GE(times.size(), static_cast<size_t>(shots - 1));
    for (size_t k = 1; k < times.size(); ++k) {
      // A shot can only come on a frame, so a gap may run up to two frames long but never short;
      // the 1e-4 takes up rounding.
      EXPECT_GE(times[k] - times[k - 1], interval - 1e-4);
      EXPECT_LE(times[k] - times[k - 1], interval + 2 * kDt + 1e-4);
    }
    // The rest of the magazine, then the reload: one load from the reserve.
    gun->currentammo = 1;
    UIcontrol::Enableshoot = true;
    ASSERT_TRUE(StepUntil([&] { return gun->currentammo == 0; }, 2.0));
    // The trigger is released before the reload, or a new shot could change the counts checked
    // below.
    UIcontrol::Enableshoot = false;
    ASSERT_TRUE(StepUntil([&] { return gun->isreloading; }, 2.0));
    const double from = Now();
    // The rounds have already moved when isreloading turns true, and the rest of the reload is
    // waiting. With a magazine of 30 and a reserve of 90, the gun shows 30 and 60 here. The shots
    // before took nothing from the reserve.
    EXPECT_EQ(gun->currentammo, g.magazine);
    EXPECT_EQ(gun->ammo, g.reserve - g.magazine);
    ASSERT_TRUE(StepUntil([&] { return !gun->isreloading; }, 5.0));
    EXPECT_NEAR(Now() - from, g.reloadSeconds, 2 * kDt);
  }
}

TEST_F(PlayerGuns, TheLauncherFiresTheSavedRoundsAndSpendsThemFromTheStore) {
  PlayerPrefs::SetInt(Upgradepage::Launchersavailable, 2);
  StartWith(4);
  Hud().EnableLauncher();
  StepSeconds(2.0);  // it loads the saved rounds
  Viewmodelshooter* launcher = InHand();
  ASSERT_NE(launcher, nullptr);
  EXPECT_EQ(launcher->currentammo, 2);
  EXPECT_TRUE(Player().mycamera->GetComponent<raycastfire>()->CheckIsLauncher);
  // Long enough for both rounds, so the saved stock has to end at exactly zero.
  ShotsWhileHeld(5.0);
  EXPECT_EQ(PlayerPrefs::GetInt(Upgradepage::Launchersavailable), 0);
  // One pooled rocket for each of the two rounds fired.
  EXPECT_EQ(Poolmanager::Obj->Allbulletobjects[Poolindex::Playerrocket].Objectpool.size(), 2u);
  Hud().DisableLauncher();
  Step();
  EXPECT_FALSE(Player().IsLauncherenabled);
}

TEST_F(PlayerGuns, TheLandingShowsTheLauncherButtonAndEachSwitchShowsTheOther) {
  StartWith(4);
  EXPECT_TRUE(Shown(Hud().Launcherobj));
  EXPECT_FALSE(Shown(Hud().Weaponobj));
  ASSERT_TRUE(UiDriver::Click(scenes::gameplaycontrols::kLauncherButton));
  Step();
  EXPECT_TRUE(Player().IsLauncherenabled);
  EXPECT_FALSE(Shown(Hud().Launcherobj));
  EXPECT_TRUE(Shown(Hud().Weaponobj));
  ASSERT_TRUE(UiDriver::Click(scenes::gameplaycontrols::kWeaponButton));
  Step();
  EXPECT_FALSE(Player().IsLauncherenabled);
  EXPECT_TRUE(Shown(Hud().Launcherobj));
  EXPECT_FALSE(Shown(Hud().Weaponobj));
}

TEST_F(PlayerGuns, TheRoundsAndGrenadesSpentInALevelStaySpentInTheDataFolder) {
  // The process id in the name keeps test runs side by side out of each other's folder, and the
  // folder is emptied first so that no older values are read.
  const auto dir = std::filesystem::temp_directory_path() / ("iq-stocks-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(PlayerPrefs::OpenDataFolder(dir));
  PlayerPrefs::SetInt(Upgradepage::Grenadesavailable, 3);
  PlayerPrefs::SetInt(Upgradepage::Launchersavailable, 4);
  StartWith(4);
  Hud().Throwgrenade();
  StepSeconds(2.0);  // the throw is over
  Hud().EnableLauncher();
  StepSeconds(2.0);
  UIcontrol::Enableshoot = true;
  // Waits for exactly one of the four rounds to go, then releases the trigger before a second can
  // follow.
  ASSERT_TRUE(StepUntil([this] { return InHand()->currentammo == 3; }, 2.0));
  UIcontrol::Enableshoot = false;
  Step();  // the frame's changes are committed at its end
  // Dropping the store and opening the folder again makes the checks below read what was written
  // to disk, not values still held in memory.
  PlayerPrefs::UseStore(nullptr);
  ASSERT_TRUE(PlayerPrefs::OpenDataFolder(dir));
  EXPECT_EQ(PlayerPrefs::GetInt(Upgradepage::Grenadesavailable), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(Upgradepage::Launchersavailable), 3);
  PlayerPrefs::UseStore(nullptr);
  std::filesystem::remove_all(dir);
}

TEST_F(PlayerGuns, EveryWeaponKindKillsASoldier) {
  struct Case {
    const char* name;
    int gun;
    bool grenade;
    bool launcher;
  };
  const Case cases[] = {{"a clip gun", 0, false, false},     {"an animator gun", 4, false, false},
                        {"a shotgun", 2, false, false},      {"a sniper", 12, false, false},
                        {"a machine gun", 14, false, false}, {"a grenade", 0, true, false},
                        {"the launcher", 0, false, true}};
  PlayerPrefs::SetInt(Upgradepage::Grenadesavailable, 2);
  PlayerPrefs::SetInt(Upgradepage::Launchersavailable, 2);
  StartWith(0);
  UIcontrol::Leveltarget = 100;  // no last kill here
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwitchTo(c.gun);
    if (c.launcher) {
      // The launcher is the last case because nothing in the loop puts it away again.
      Hud().EnableLauncher();
      StepSeconds(2.0);
    }
    // A grenade's blast takes 30, a shot at least twice the gun's damage.
    soldiers::HealthScript* soldier = SoldierAhead(c.grenade ? 6.0f : 12.0f, c.grenade ? 25.0f : 60.0f);
    if (c.grenade) {
      const Transform& camera = Player().mycamera->GetTransform();
      // The wall stands 8 m ahead, 2 m behind the soldier at 6 m, so that a grenade thrown too far
      // is stopped near its target.
      GameObject* wall = GameObject::Create("Backstop");
      wall->GetTransform().SetPositionAndRotation(camera.Position() + camera.Forward() * 8.0f, camera.Rotation());
      wall->AddComponent<BoxCollider>()->SetSize({6, 6, 0.5f});
      Hud().Throwgrenade();
      ASSERT_TRUE(StepUntil([&] { return soldier->Isdead; }, 6.0));
      EXPECT_EQ(PlayerPrefs::GetInt(Upgradepage::Grenadesavailable), 1);
      StepSeconds(1.0);  // the throw is over
    } else {
      UIcontrol::Enableshoot = true;
      ASSERT_TRUE(StepUntil([&] { return soldier->Isdead; }, 6.0));
      UIcontrol::Enableshoot = false;
    }
    Destroy(&soldier->GetGameObject());  // out of the next one's way
    Step();
  }
}

TEST_F(PlayerGuns, TheKillThatReachesTheTargetFliesTheLastBulletAndCompletesTheLevel) {
  StartWith(4);
  UIcontrol::Leveltarget = 1;
  soldiers::HealthScript* soldier = SoldierAhead(20.0f, 40.0f);
  UIcontrol::Enableshoot = true;
  ASSERT_TRUE(StepUntil([] { return playercontroller::Obj->Finalbulletnow; }, 3.0));
  UIcontrol::Enableshoot = false;
  // The shot that would reach the target is held back as a flying bullet, so the soldier is still
  // alive when the flag rises and dies only on the impact.
  EXPECT_FALSE(soldier->Isdead);
  ASSERT_TRUE(StepUntil([&] { return soldier->Isdead; }, 6.0));
  // Its impact is a hit effect where it struck, not a soldier's bullet flying on.
  const auto& pools = Poolmanager::Obj->Allbulletobjects;
  EXPECT_TRUE(pools[Poolindex::Rifle].Objectpool.empty());
  ASSERT_EQ(pools[Poolindex::Bullethit].Objectpool.size(), 1u);
  const GameObject* impact = pools[Poolindex::Bullethit].Objectpool.front().Get();
  ASSERT_NE(impact, nullptr);
  EXPECT_TRUE(impact->ActiveSelf());
  // The distance is measured to the soldier's root, and a hit on the chest's centre line is
  // already 1.5 away from it, hence the wide limit.
  EXPECT_LT(Vec3::Distance(impact->GetTransform().Position(), soldier->GetTransform().Position()), 3.0f);
  ASSERT_TRUE(StepUntil([this] { return Hud().IsResultShown(); }, 3.5));
  EXPECT_TRUE(Shown(Hud().Levelcompletstarset));
}

TEST_F(PlayerGuns, AimingEasesBothCamerasToTheGunsFieldsOfViewAndReleasingEasesThemBack) {
  StartWith(4);
  Viewmodelshooter* gun = InHand();
  ASSERT_NE(gun, nullptr);
  const Camera* view = Player().mycamera->GetComponent<Camera>();
  const Camera* hands = gun->weaponcamera.Get();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(hands, nullptr);
  ASSERT_NE(view, hands);
  EXPECT_EQ(gun->Cam.Get(), view);
  struct Phase {
    bool aiming;
    float view, hands;
  };
  for (const Phase p : {Phase{true, gun->aimFOV, gun->weaponaimFOV}, Phase{false, gun->normalFOV, gun->weaponnormalFOV}}) {
    SCOPED_TRACE(p.aiming ? "aiming" : "released");
    // Taken before the switch, as the start of this phase's way. The release phase starts from the
    // fields of view that aiming left, so the order of the two phases matters.
    const float handsBefore = hands->FieldOfView();
    UIcontrol::Enablezoom = p.aiming;
    Step(2);
    // More than half of the way must remain after two frames: going from 60 to 40, the camera must
    // still be above 50. A jump to the goal fails, and so would a gun whose two values are equal.
    EXPECT_GT(std::abs(hands->FieldOfView() - p.hands), 0.5f * std::abs(handsBefore - p.hands));  // eased, not at once
    StepSeconds(4.0);
    EXPECT_NEAR(view->FieldOfView(), p.view, 1.0f);
    EXPECT_NEAR(hands->FieldOfView(), p.hands, 0.5f);
  }
}

}  // namespace gameplaytest

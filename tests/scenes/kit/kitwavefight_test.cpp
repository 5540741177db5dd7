// The autopilot's fight in the wave arena as authored, one rule at a time: the target it
// keeps, the shot that counts as clear past another zombie, the walk round cover, and the
// rocket it will not fire into its own blast or from against a wall.
#include "scenes/kit/kitwavefight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/combat/enemies/mecanimenemy.h"
#include "kit/combat/maincharacter.h"
#include "kit/fieldkit/wavehandler.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/boxcollider.h"
#include "tests/scenes/kit/kitwavearenafixture.h"

namespace {

using engine::Vector3;
using engine::VirtualInput;
using QVX::Armory::MainCharacter;
using QVX::Armory::MecanimEnemy;
using QVX::Fieldkit::WaveHandler;

class WaveFightTest : public WaveArenaFixture {
 protected:
  void SetUp() override {
    WaveArenaFixture::SetUp();
    if (HasFatalFailure()) return;
    scenes::ResetKitWaveFight();
    Frames(30);  // the handler's reload of the arena and its countdown
    // Into the first wave: between waves the zombies sleep.
    for (int i = 0; i < 2000 && WaveHandler::WAVE_STATE != WaveHandler::WaveState::inWave; ++i) Frames(1);
    ASSERT_EQ(WaveHandler::WAVE_STATE, WaveHandler::WaveState::inWave);
    Frames(1);  // the respawners wake their zombies
    hero_ = MainCharacter::Singleton.Get();
    ASSERT_NE(hero_, nullptr);
    const engine::Transform& body = hero_->GetTransform();
    start_ = body.Position();
    forward_ = engine::Vec3::Normalize(Vector3(body.Forward().x, 0.0f, body.Forward().z));
    right_ = Vector3(forward_.z, 0.0f, -forward_.x);
    // Two zombies of the arena in play, the rest away in their pool.
    std::vector<MecanimEnemy*> all = engine::GameObject::FindObjectsOfType<MecanimEnemy>();
    ASSERT_GE(all.size(), 2u);
    a_ = all[0];
    b_ = all[1];
    for (size_t i = 2; i < all.size(); ++i) all[i]->GetGameObject().SetActive(false);
  }
  void TearDown() override {
    scenes::EndKitWaveFight();
    WaveArenaFixture::TearDown();
  }
  // A point on the ground `ahead` metres in front of the hero and `right` to his right,
  // as he stood when the wave began.
  Vector3 Ground(float ahead, float right) const {
    const Vector3 at = start_ + forward_ * ahead + right_ * right;
    return {at.x, 0.0f, at.z};
  }
  // One frame of the pilot with the zombies held where the test put them; the scroll it
  // asked for.
  float Pilot(const Vector3& a, const Vector3& b) {
    a_->GetTransform().SetPosition(a);
    b_->GetTransform().SetPosition(b);
    hero_->GetTransform().SetPosition(start_);
    scenes::KitWaveFightFrame(*hero_);
    const float scroll = Device().Scroll().y;
    Frames(1);
    return scroll;
  }
  // Frames of the pilot until the hero looks at the zombie it is after.
  void FaceTarget(const Vector3& a, const Vector3& b) {
    for (int i = 0; i < 60; ++i) {
      Pilot(a, b);
      if (std::fabs(VirtualInput::GetAxis("Mouse X")) < 0.01f) return;
    }
    FAIL() << "never turned to its target";
  }
  // The wheel turned, a notch at a time, to the first weapon of the type, up and ready.
  void TakeUp(QVX::Armory::GenericWeapon::WeaponType type) {
    for (int i = 0; i < 400; ++i) {
      const QVX::Armory::GenericWeapon* w = hero_->GetActualWeapon();
      if (w && w->weaponType == type && scenes::KitWeaponReady(*hero_)) return;
      if (i % 20 == 0 && !(w && w->weaponType == type)) Device().AddScroll({0.0f, 1.0f});
      Frames(1);
    }
    FAIL() << "no such weapon on the wheel";
  }
  static void Wall(const Vector3& at, const Vector3& size) {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->GetTransform().SetPosition(at);
    wall->AddComponent<engine::BoxCollider>()->SetSize(size);
  }

  MainCharacter* hero_ = nullptr;
  MecanimEnemy* a_ = nullptr;
  MecanimEnemy* b_ = nullptr;
  Vector3 start_, forward_, right_;
};

// Locked on one zombie, it does not swing to another that comes a little nearer; with
// that one in front of its target the shot still counts as clear (it hits whichever
// stands first), so it fires on rather than stepping aside.
TEST_F(WaveFightTest, ItKeepsItsTargetAndShootsOnPastAZombieThatStepsInFront) {
  const Vector3 a = Ground(20.0f, 6.0f), farB = Ground(24.0f, -14.0f);
  ASSERT_LT(engine::Vec3::Distance(a, start_), engine::Vec3::Distance(farB, start_));
  FaceTarget(a, farB);
  const Vector3 nearB = Ground(14.0f, -10.0f);
  ASSERT_GT(engine::Vec3::Distance(a, start_), engine::Vec3::Distance(nearB, start_));
  Pilot(a, nearB);
  EXPECT_LT(std::fabs(VirtualInput::GetAxis("Mouse X")), 0.01f) << "turned to the nearer zombie";
  // The other zombie halfway along the line of fire.
  const Vector3 between = Ground(10.0f, 3.0f);
  for (int i = 0; i < 3; ++i) {
    Pilot(a, between);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f) << "stepped aside from a zombie in the way";
  }
  EXPECT_TRUE(engine::Input::GetMouseButton(0)) << "the trigger is not down";
}

// A wall between: a step sideways, and from afar a walk closer too; near, no nearer.
TEST_F(WaveFightTest, BehindCoverItStepsAsideAndClosesInOnlyFromAfar) {
  struct Case {
    float ahead;
    float walk;
  } cases[] = {{30.0f, 1.0f}, {10.0f, 0.0f}};
  Wall(Ground(5.0f, 0.0f) + Vector3(0.0f, 2.0f, 0.0f), {6.0f, 4.0f, 0.5f});
  const Vector3 away = Ground(-60.0f, 0.0f);  // the other zombie too far to matter
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ahead);
    scenes::ResetKitWaveFight();
    const Vector3 a = Ground(c.ahead, 0.0f);
    Pilot(a, away);
    Pilot(a, away);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), c.walk);
  }
}

// With the rocket launcher up: a zombie inside the blast or a wall at the hero's face
// turns the wheel on; a zombie out in the open takes the rocket.
TEST_F(WaveFightTest, TheRocketWaitsForRoomAndAZombieBeyondItsBlast) {
  struct Case {
    const char* what;
    float ahead;
    bool wall;
    bool turns;
  } cases[] = {
      {"out in the open", 25.0f, false, false},
      {"inside the blast", 5.0f, false, true},
      {"against a wall", 25.0f, true, true},
  };
  const Vector3 away = Ground(-60.0f, 0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TakeUp(QVX::Armory::GenericWeapon::WeaponType::bazooka);
    QVX::Armory::GenericWeapon* launcher = hero_->GetActualWeapon();
    launcher->ActualBullets = launcher->MaxBullets;
    // A wall at the hero's side, clear of the line ahead.
    if (c.wall) Wall(start_ + right_ * 1.0f + Vector3(0.0f, 0.5f, 0.0f), {0.5f, 3.0f, 3.0f});
    scenes::ResetKitWaveFight();
    EXPECT_EQ(Pilot(Ground(c.ahead, 0.0f), away) > 0.0f, c.turns);
  }
}

}  // namespace

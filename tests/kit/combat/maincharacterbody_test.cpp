// The hero's third-person body: the legs and upper-body layers, the hit reaction,
// falling, the ragdoll at death and the spine bend after the animation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "armoryfixture.h"
#include "kit/foundations/animatedmodeleventreceiver.h"
#include "kit/foundations/qvxfirstpersoncontroller.h"
#include "platform/animation/animator.h"
#include "platform/animation/animatorcontroller.h"
#include "platform/physics/charactercontroller.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/camera.h"

namespace {

using QVX::Armory::MainCharacter;

// Supplies the animation states a third-person hero asks for and checks the body that plays them.
// MakeBodyHero hangs a small model under an armed hero, with a single spine bone as its whole
// ragdoll, and lets one frame set it up. Tests then steer through the ground controller's movement
// vector, change weapon, hit or kill the hero, and read the state playing on each layer or the
// bone itself. A frame lasts 0.125 s, and the clip lengths given here decide how many frames a
// test has to wait.
std::shared_ptr<const engine::AnimatorController> BodyController() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->AddLayer("UpperBody", 1.0f);
  for (const char* legs : {"IdleNormal", "WalkForwardNormal", "WalkBackwardNormal", "WalkStrafeLeft", "WalkStrafeRight",
                           "RunForwardNormal", "Falling"})
    c->AddState(legs, 1.0f, 1.0f, true, MainCharacter::DOWN_PART_LAYER);
  for (const char* upper : {"IdleNormal", "RunForwardNormal", "PistolArmed", "RifleArmed", "BazookaArmed", "Falling"})
    c->AddState(upper, 1.0f, 1.0f, true, MainCharacter::UP_PART_LAYER);
  // The one state that does not loop. It ends after 0.5 s, which lets the upper body go back to
  // its weapon pose.
  c->AddState("ReceiveHit", 0.5f, 1.0f, false, MainCharacter::UP_PART_LAYER);
  return c;
}

class BodyTest : public ArmoryTest {
 protected:
  // A third-person hero carrying a pistol, a rifle and a bazooka, set up after one frame.
  MainCharacter* MakeBodyHero(float pitch = 0.0f) {
    const std::vector<WeaponSetup> weapons = {
        {"Pistol", WeaponType::basicGun, 12}, {"AK", WeaponType::rifle, 30}, {"RPG", WeaponType::bazooka, 3}};
    for (const WeaponSetup& setup : weapons) RegisterWeapon(setup);
    MainCharacter* hero = MakeHero();
    // The order of this list gives the weapon indexes used by the tests: 0 the pistol, 1 the
    // rifle, 2 the bazooka.
    for (const WeaponSetup& setup : weapons) hero->weaponTemplateList.push_back({setup.name});
    hero->genericBullet = {"TestBullet"};
    hero->genericGrenade = {"TestGrenade"};
    hero->genericMisil = {"TestMisil"};
    engine_.BeginBuild();
    engine::GameObject* body = engine::GameObject::Create("ThirdPersonCharacter", &hero->GetTransform());
    body->AddComponent<engine::Animator>()->SetController(BodyController());
    engine::GameObject::Create("Model", &body->GetTransform());
    spine_ = engine::GameObject::Create("Spine", &body->GetTransform());
    spine_->AddComponent<engine::SphereCollider>();
    bone_ = spine_->AddComponent<engine::Rigidbody>();
    hero->MainSpine.Reset(spine_);
    hero->spineFixForRunning = 5.0f;
    engine::GameObject* eyes = Part(*hero, "FirstPersonCamera");
    // The pitch is put on the camera, not on the spine; the hero has to carry it over to the bone.
    eyes->GetTransform().SetLocalRotation(engine::Quat::Euler({pitch, 0.0f, 0.0f}));
    ground_->m_Camera.Reset(eyes->GetComponent<engine::Camera>());
    engine_.EndBuild();
    Frames(1);
    return hero;
  }
  // x is the strafe, positive to the right, and y is forward or backward. A y of 1 makes the hero
  // run, while 0.3 only walks.
  void Move(float x, float y) { ground_->movementVector = {x, y}; }
  static std::string Layer(MainCharacter& hero, int layer) {
    return hero.thirdPersonAnimator->GetCurrentAnimatorStateInfo(layer).name;
  }

  engine::GameObject* spine_ = nullptr;
  engine::Rigidbody* bone_ = nullptr;
};

TEST_F(BodyTest, TheBodyIsSetUpWithItsEventSinkAndItsRagdollOff) {
  MainCharacter* hero = MakeBodyHero();
  EXPECT_TRUE(hero->ThirdPersonCameraEnabled());
  EXPECT_TRUE(hero->ThirdPersonCharacterModel);
  EXPECT_TRUE(hero->ThirdPersonCharacter->GetComponent<QVX::Basics::AnimatedModelEventReceiver>());
  // While the hero lives the animation places the bone, so physics must not move it and its
  // collider stays off. Death turns both settings round.
  EXPECT_TRUE(bone_->IsKinematic());
  EXPECT_FALSE(spine_->GetComponent<engine::SphereCollider>()->Enabled());
}

TEST_F(BodyTest, TheLegsAndUpperBodyTables) {
  MainCharacter* hero = MakeBodyHero();
  struct Case {
    float x, y;
    int weapon;
    const char* legs;
    const char* upper;
  };
  // The legs follow the movement and the upper body follows the weapon, so each row varies both.
  // The strafe states appear only when y is 0.
  const Case cases[] = {
      {1.0f, 0.3f, 0, "WalkForwardNormal", "PistolArmed"},    // forward wins over the strafe
      {-1.0f, -0.5f, 1, "WalkBackwardNormal", "RifleArmed"},  // so does backward
      {0.0f, 1.0f, 2, "RunForwardNormal", "BazookaArmed"},
      {-1.0f, 0.0f, 0, "WalkStrafeLeft", "PistolArmed"},
      {1.0f, 0.0f, 1, "WalkStrafeRight", "RifleArmed"},
      {0.0f, 0.0f, 2, "IdleNormal", "BazookaArmed"},
  };
  for (const Case& c : cases) {
    hero->SetSelectedWeapon(c.weapon, 1);
    Move(c.x, c.y);
    Frames(3);
    EXPECT_EQ(hero->downPartAnimationName, c.legs) << c.x << "," << c.y;
    EXPECT_EQ(Layer(*hero, MainCharacter::DOWN_PART_LAYER), c.legs) << c.x << "," << c.y;
    EXPECT_EQ(Layer(*hero, MainCharacter::UP_PART_LAYER), c.upper) << c.weapon;
  }
}

TEST_F(BodyTest, AHitPlaysOnceOnTheUpperBodyThenThePoseReturns) {
  MainCharacter* hero = MakeBodyHero();
  // 16 frames are 2 s, twice the length of the 1 s pose. The hit must still start from its own
  // beginning and not from the time the pose has reached.
  Frames(16);  // the pistol pose loops well past its first turn
  ASSERT_EQ(Layer(*hero, MainCharacter::UP_PART_LAYER), "PistolArmed");
  hero->ReceiveAttack(5.0f, "test");
  Frames(1);
  EXPECT_EQ(Layer(*hero, MainCharacter::UP_PART_LAYER), "ReceiveHit");
  // Three frames after the attack make 0.375 s, still inside the 0.5 s clip.
  Frames(2);
  EXPECT_EQ(Layer(*hero, MainCharacter::UP_PART_LAYER), "ReceiveHit") << "still playing its 0.5 s";
  // Six frames in all make 0.75 s, so the clip has ended and the weapon pose must be back.
  Frames(3);
  EXPECT_EQ(Layer(*hero, MainCharacter::UP_PART_LAYER), "PistolArmed");
  EXPECT_FALSE(hero->receivingShoot);
}

TEST_F(BodyTest, AJumpFallsOnTheLegsAndALongFallOnBothLayers) {
  MainCharacter* hero = MakeBodyHero();
  Device().SetKey(engine::KeyCode::Space, true);
  Frames(2);
  Device().SetKey(engine::KeyCode::Space, false);
  EXPECT_EQ(Layer(*hero, MainCharacter::DOWN_PART_LAYER), "Falling");
  EXPECT_EQ(Layer(*hero, MainCharacter::UP_PART_LAYER), "PistolArmed") << "the upper body keeps its pose";
  // Grounded is cleared by hand to stretch the jump into a long fall, which is what brings the
  // upper body in as well.
  ground_->grounded = false;
  Frames(20);  // 2.5 s off the ground
  EXPECT_EQ(hero->upPartAnimationName, "Falling");
  EXPECT_EQ(Layer(*hero, MainCharacter::UP_PART_LAYER), "Falling");
}

TEST_F(BodyTest, TheSpineBendsByMinusThePitchPlusTheRunningFix) {
  MainCharacter* hero = MakeBodyHero(20.0f);
  Move(0.0f, 1.0f);
  // Several frames show that the bend is set anew each time. If it were added to the last
  // rotation, it would grow with every frame.
  Frames(3);
  const engine::Quaternion expected = engine::Quat::Euler({0.0f, 0.0f, -15.0f});
  EXPECT_NEAR(engine::Quat::Angle(spine_->GetTransform().LocalRotation(), expected), 0.0f, 0.01f)
      << "-20 + 5 about the local z axis, the same in every frame";
  // The fix by movement, in its order: backward first, then a strafe, then running.
  hero->spineFixForForward = 1.0f;
  hero->spineFixForLateral = 3.0f;
  const struct {
    float x, y, fix;
  } fixes[] = {{0, 0, 1}, {1, -1, 1}, {1, 1, 3}, {0, 1, 5}};
  // With a pitch of 20 the expected angles are -19 standing, -19 going backward despite the
  // strafe, -17 strafing while going forward, and -15 running straight.
  for (const auto& f : fixes) {
    Move(f.x, f.y);
    Frames(1);
    EXPECT_NEAR(engine::Quat::Angle(spine_->GetTransform().LocalRotation(), engine::Quat::Euler({0, 0, -20.0f + f.fix})),
                0.0f, 0.01f)
        << f.x << "," << f.y;
  }
}

// The bone is handed from the animation to physics: the animator stops, the bone is no longer
// kinematic and its collider comes on. The hero's own rigid body and ground controller go off too,
// so they no longer move the character.
TEST_F(BodyTest, DeadTheBodyGoesRagdoll) {
  MainCharacter* hero = MakeBodyHero();
  hero->GoToDeadState("test");
  Frames(1);
  EXPECT_FALSE(hero->thirdPersonAnimator->Enabled());
  EXPECT_FALSE(bone_->IsKinematic());
  EXPECT_TRUE(spine_->GetComponent<engine::SphereCollider>()->Enabled());
  EXPECT_FALSE(hero->CharacterRigidBody->ActiveSelf());
  EXPECT_FALSE(ground_->Enabled());
}

}  // namespace

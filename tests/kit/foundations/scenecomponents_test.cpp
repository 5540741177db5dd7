// The kit's reusable scene components.
#include <gtest/gtest.h>

#include "kit/foundations/childactivationondistance.h"
#include "kit/foundations/childrandomactivation.h"
#include "kit/foundations/genericbullettimezone.h"
#include "kit/foundations/genericgameobjectactivator.h"
#include "kit/foundations/genericloadingbar.h"
#include "kit/foundations/genericrendererbase.h"
#include "kit/foundations/genericvehiclecontroller.h"
#include "kit/foundations/materialrandomizer.h"
#include "kit/foundations/ragdollconfigurator.h"
#include "kit/foundations/wearethemaincamera.h"
#include "kitfixture.h"
#include "platform/input/inputsystem.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/characterjoint.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/meshrenderer.h"

using QVX::Basics::WeAreTheMainCamera;

namespace {
// The tag makes this the main camera; it stays at the origin, so a child's x position is its
// distance.
engine::Camera* MainCamera() {
  engine::GameObject* o = engine::GameObject::Create("Camera");
  o->SetTag("MainCamera");
  return o->AddComponent<engine::Camera>();
}
}  // namespace

// The component checks 20 children per frame and remembers the next slice in jumpIndex, so 45
// children need three frames: 0 to 19, 20 to 39 and 40 to 44, after which the index returns to 0.
// A distance of exactly 400 still counts as near, while 400.1 does not.
TEST_F(KitTest, DistanceActivationVisitsEverySliceInTurn) {
  QVX::Generic::ChildActivationOnDistance* switcher = nullptr;
  Build([&] {
    MainCamera();
    engine::GameObject* root = engine::GameObject::Create("Props");
    for (int i = 0; i < 45; ++i) {
      engine::GameObject* child = engine::GameObject::Create("Prop" + std::to_string(i), &root->GetTransform());
      child->GetTransform().SetPosition({i % 2 ? 400.1f : 400.0f, 0.0f, 0.0f});  // odd ones just too far
    }
    switcher = root->AddComponent<QVX::Generic::ChildActivationOnDistance>();
  });
  auto active = [&](int i) { return switcher->childList[static_cast<size_t>(i)]->ActiveSelf(); };
  ASSERT_EQ(switcher->childList.size(), 45u);
  const std::tuple<int, int, int> slices[] = {{0, 20, 1}, {20, 40, 2}, {40, 45, 0}};
  for (auto [from, to, next] : slices) {
    Frames(1);
    for (int i = 0; i < 45; ++i) {
      const bool visited = i < to;  // the first pass has reached `to`
      // A child that has not been reached yet keeps its initial active state, even when it is too
      // far away.
      EXPECT_EQ(active(i), !visited || i % 2 == 0) << "child " << i << " after slice " << from;
    }
    EXPECT_EQ(switcher->jumpIndex, next);
  }
  // The odd children are off already, so moving the even ones away means a full second pass must
  // leave nothing active.
  for (int i = 0; i < 45; i += 2) switcher->childList[static_cast<size_t>(i)]->GetTransform().SetPosition({500, 0, 0});
  Frames(3);
  for (int i = 0; i < 45; ++i) EXPECT_FALSE(active(i)) << "the second pass reaches child " << i;
}

// The draws are predicted by running the same seed beforehand, which works only if the component
// makes one draw per child, in child order, when it wakes. A child stays when the chance is at
// least the draw, so a chance of 0 still keeps a draw of 0, about 2 children in 200.
TEST_F(KitTest, RandomActivationKeepsAChildWhenItsDrawIsWithinTheChance) {
  for (float chance : {100.0f, 0.0f, 30.0f}) {
    engine::Random::InitState(11);
    std::vector<bool> expected;
    for (int i = 0; i < 200; ++i) expected.push_back(chance >= static_cast<float>(engine::Random::RangeInt(0, 100)));
    // Rewinds to the start of the predicted sequence; an extra draw between here and the waking
    // would shift every result.
    engine::Random::InitState(11);
    engine::GameObject* root = nullptr;
    Build([&] {
      root = engine::GameObject::Create("Trees");
      for (int i = 0; i < 200; ++i) engine::GameObject::Create("Tree", &root->GetTransform());
      // The chance is set before the batch ends, since the children are decided on waking.
      root->AddComponent<QVX::Generic::ChildRandomActivation>()->activationProbability = chance;
    });
    int kept = 0;
    for (int i = 0; i < 200; ++i) {
      const bool on = root->GetTransform().GetChild(i)->GetGameObject().ActiveSelf();
      EXPECT_EQ(on, expected[static_cast<size_t>(i)]) << chance << " child " << i;
      kept += on;
    }
    if (chance == 100.0f) {
      EXPECT_EQ(kept, 200);
    }
    if (chance == 0.0f) {
      EXPECT_LT(kept, 10) << "only the draws of 0";
    }
  }
}

// The zone slows time to 0.2 and shrinks the physics step with it, 0.02 * 0.2 = 0.004, so the
// number of steps per real second stays the same. The wait is counted in real time: two scaled
// seconds would last ten real ones and run into the five-second limit below.
TEST_F(KitTest, ASlowMotionZoneWatchesAVehicleForTwoRealSecondsThenGivesTimeBack) {
  QVX::Generic::GenericBulletTimeZone* zone = nullptr;
  engine::Collider* car = nullptr;
  engine::Camera* real = nullptr;
  Build([&] {
    real = MainCamera();
    real->GetGameObject().AddComponent<WeAreTheMainCamera>();
    engine::GameObject* z = engine::GameObject::Create("Zone");
    // The zone finds its own camera through this child and keeps it switched off until something
    // triggers the zone.
    engine::GameObject::Create("bulletTimeCamera", &z->GetTransform())->AddComponent<engine::Camera>();
    zone = z->AddComponent<QVX::Generic::GenericBulletTimeZone>();
    engine::GameObject* vehicle = engine::GameObject::Create("Car");
    vehicle->AddComponent<QVX::Generic::GenericVehicleController>();
    // The collider sits on a child while the controller is on its parent, so the zone has to look
    // upwards to recognise a vehicle.
    car = engine::GameObject::Create("Body", &vehicle->GetTransform())->AddComponent<engine::BoxCollider>();
  });
  engine::Camera* own = zone->bulletTimeCamera.Get();
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(own->GetGameObject().ActiveSelf());
  EXPECT_EQ(zone->GetGameObject().Layer(), engine::LayerMask::kIgnoreRaycast);
  zone->OnTriggerEnter(*car);
  float real_seconds = 0.0f;
  // The second condition forces at least one frame, in case the time scale is still 1 right after
  // the trigger call.
  while (engine::Time::TimeScale() != 1.0f || real_seconds == 0.0f) {
    Frames(1);
    real_seconds += 0.125f;
    // The first frame and those from two seconds on are left out, because the change into and out
    // of slow motion may fall there.
    if (real_seconds > 0.125f && real_seconds < 2.0f) {
      EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f) << real_seconds;
      EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.004f);
      EXPECT_EQ(WeAreTheMainCamera::RealCamera(), own);
    }
    ASSERT_LT(real_seconds, 5.0f);
  }
  EXPECT_NEAR(real_seconds, 2.25f, 0.13f) << "two real seconds, and the frame that gives time back";
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
  EXPECT_EQ(WeAreTheMainCamera::RealCamera(), real);
  EXPECT_FALSE(own->GetGameObject().ActiveSelf());
  // Someone else's primary camera and time are left alone.
  engine::Camera* other = engine::GameObject::Create("Other")->AddComponent<engine::Camera>();
  WeAreTheMainCamera::SetPrimaryCamera(other);
  engine::Time::SetTimeScale(0.5f);
  // The zone is finished by now, so further frames must not restore the values it saved earlier.
  Frames(2);
  EXPECT_EQ(WeAreTheMainCamera::PrimaryCamera(), other);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
}

TEST_F(KitTest, HidingRenderersAgainRestartsTheTwoSeconds) {
  QVX::Generic::GenericRendererBase* hider = nullptr;
  engine::Renderer* body = nullptr;
  Build([&] {
    engine::GameObject* person = engine::GameObject::Create("Pedestrian");
    body = engine::GameObject::Create("Body", &person->GetTransform())->AddComponent<engine::MeshRenderer>();
    hider = person->AddComponent<QVX::Generic::GenericRendererBase>();
  });
  Frames(1);
  hider->HideRenderers();
  EXPECT_FALSE(body->Enabled());
  Frames(12);  // 1.5 s
  hider->HideRenderers();
  Frames(15);  // 1.875 s after the second call
  EXPECT_FALSE(body->Enabled());
  Frames(1);
  EXPECT_TRUE(body->Enabled());
}

// A negative x scale means mirrored. Each enemy is randomised twice, but two fair flips still
// leave an even chance, so about 100 of 200 are expected. The margin of 30 is over four standard
// deviations of about 7.
TEST_F(KitTest, ARandomLookMirrorsHalfTheTimeAndAlwaysPicksAListedMaterial) {
  auto red = std::make_shared<engine::Material>("Red");
  auto blue = std::make_shared<engine::Material>("Blue");
  int mirrored = 0;
  engine::Random::InitState(3);
  for (int i = 0; i < 200; ++i) {
    auto* renderer = engine::GameObject::Create("Enemy")->AddComponent<engine::MeshRenderer>();
    // The component wakes here while its list is still empty; the materials are assigned
    // afterwards and used by the explicit call.
    auto* look = renderer->GetGameObject().AddComponent<QVX::Generic::MaterialRandomizer>();
    look->materialList = {red, blue};
    look->RandomizeMaterial();
    mirrored += renderer->GetTransform().LocalScale().x < 0.0f;
    ASSERT_TRUE(renderer->SharedMaterial() == red.get() || renderer->SharedMaterial() == blue.get());
    renderer->GetGameObject().SetActive(false);
  }
  EXPECT_NEAR(mirrored, 100, 30) << "on waking and on demand: each a coin flip";
  // An object without a renderer or a list is tolerated and leads to a note in the log.
  engine::GameObject::Create("Bare")->AddComponent<QVX::Generic::MaterialRandomizer>();
  EXPECT_TRUE(log_.Contains("NOTE -> perhaps some work is not finished"));
}

// The mass is multiplied by 6, from 2 to 12. Three frames are run because a factor applied on each
// of them would give 2 * 6 * 6 * 6 = 432. The joint's projection is switched on as well.
TEST_F(KitTest, TheRagdollTunerMultipliesEveryMassOnce) {
  engine::Rigidbody* arm = nullptr;
  engine::CharacterJoint* elbow = nullptr;
  Build([&] {
    engine::GameObject* body = engine::GameObject::Create("Ragdoll");
    engine::GameObject* limb = engine::GameObject::Create("Arm", &body->GetTransform());
    limb->AddComponent<engine::BoxCollider>();
    arm = limb->AddComponent<engine::Rigidbody>();
    arm->SetMass(2.0f);
    elbow = limb->AddComponent<engine::CharacterJoint>();
    body->AddComponent<QVX::Generic::RagdollConfigurator>();
  });
  Frames(3);
  EXPECT_FLOAT_EQ(arm->Mass(), 12.0f);
  EXPECT_TRUE(elbow->EnableProjection());
}

// The objects are hidden as soon as the activator wakes, so its list has to be filled inside
// Build. After that their state follows the key, and one frame is enough for a change in either
// direction.
TEST_F(KitTest, TheActivatorShowsItsObjectsWhileFIsHeld) {
  engine::GameObject* hint = nullptr;
  Build([&] {
    hint = engine::GameObject::Create("Hint");
    engine::GameObject::Create("Activator")
        ->AddComponent<QVX::Generic::GenericGameObjectActivator>()
        ->gameobjectsToActivateList = {engine::Handle<engine::GameObject>(hint)};
  });
  EXPECT_FALSE(hint->ActiveSelf());
  engine_.Service<engine::InputSystem>().State().SetKey(engine::KeyCode::F, true);
  Frames(1);
  EXPECT_TRUE(hint->ActiveSelf());
  engine_.Service<engine::InputSystem>().State().SetKey(engine::KeyCode::F, false);
  Frames(1);
  EXPECT_FALSE(hint->ActiveSelf());
}

// The test follows the bar from frame to frame until the new scene is active. Width 100 stands for
// the whole bar, and the full part may not exceed it or shrink between frames.
TEST_F(KitTest, TheLoadingBarDrawsTheDonePartWhileTheSceneLoads) {
  engine_.RegisterScene(0, "Here", [] {});
  engine_.RegisterScene(1, "There", [] {});
  engine::SceneManager::LoadScene(0);
  Frames(1);
  auto* bar = engine::GameObject::Create("Bar")->AddComponent<QVX::Generic::GenericLoadingBar>();
  bar->emptyProgressBar = "empty";
  bar->fullProgressBar = "full";
  // The bar belongs to the scene being replaced, so it is read through a handle that turns empty
  // once the bar is destroyed, instead of through the raw pointer.
  engine::Handle<QVX::Generic::GenericLoadingBar> alive(bar);
  bar->StartCoroutine(bar->LoadALevel("There"));
  bool drewProgress = false;
  float lastWidth = 0.0f;
  // The frame limit ends the test with a failure if the load never completes.
  for (int i = 0; i < 200 && engine::SceneManager::GetActiveScene().name != "There"; ++i) {
    Frames(1);
    // Both textures must have been drawn before the entries are read by index.
    if (alive && alive->drawn.size() == 2) {
      EXPECT_EQ(alive->drawn[0].texture, "empty");
      EXPECT_FLOAT_EQ(alive->drawn[0].width, 100.0f);
      EXPECT_EQ(alive->drawn[1].texture, "full");
      EXPECT_GE(alive->drawn[1].width, lastWidth) << "the full bar only grows";
      EXPECT_LE(alive->drawn[1].width, 100.0f);
      lastWidth = alive->drawn[1].width;
      drewProgress = true;
    }
  }
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "There");
  // Without this flag the test would pass even if the bar never drew and the checks in the loop
  // were skipped.
  EXPECT_TRUE(drewProgress);
}

// The kit's reusable scene components.
#include <gtest/gtest.h>

#include "kit/foundations/childactivationondistance.h"
#include "kit/foundations/childrandomactivation.h"
#include "kit/foundations/genericbullettimezone.h"
#include "kit/foundations/genericrendererbase.h"
#include "kit/foundations/genericvehiclecontroller.h"
#include "kit/foundations/wearethemaincamera.h"
#include "kitfixture.h"
#include "platform/physics/boxcollider.h"
#include "platform/render/camera.h"
#include "platform/render/meshrenderer.h"

using QVX::Basics::WeAreTheMainCamera;

namespace {
engine::Camera* MainCamera() {
  engine::GameObject* o = engine::GameObject::Create("Camera");
  o->SetTag("MainCamera");
  return o->AddComponent<engine::Camera>();
}
}  // namespace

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
      EXPECT_EQ(active(i), !visited || i % 2 == 0) << "child " << i << " after slice " << from;
    }
    EXPECT_EQ(switcher->jumpIndex, next);
  }
  for (int i = 0; i < 45; i += 2) switcher->childList[static_cast<size_t>(i)]->GetTransform().SetPosition({500, 0, 0});
  Frames(3);
  for (int i = 0; i < 45; ++i) EXPECT_FALSE(active(i)) << "the second pass reaches child " << i;
}

TEST_F(KitTest, RandomActivationKeepsAChildWhenItsDrawIsWithinTheChance) {
  for (float chance : {100.0f, 0.0f, 30.0f}) {
    engine::Random::InitState(11);
    std::vector<bool> expected;
    for (int i = 0; i < 200; ++i) expected.push_back(chance >= static_cast<float>(engine::Random::RangeInt(0, 100)));
    engine::Random::InitState(11);
    engine::GameObject* root = nullptr;
    Build([&] {
      root = engine::GameObject::Create("Trees");
      for (int i = 0; i < 200; ++i) engine::GameObject::Create("Tree", &root->GetTransform());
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

TEST_F(KitTest, ASlowMotionZoneWatchesAVehicleForTwoRealSecondsThenGivesTimeBack) {
  QVX::Generic::GenericBulletTimeZone* zone = nullptr;
  engine::Collider* car = nullptr;
  engine::Camera* real = nullptr;
  Build([&] {
    real = MainCamera();
    real->GetGameObject().AddComponent<WeAreTheMainCamera>();
    engine::GameObject* z = engine::GameObject::Create("Zone");
    engine::GameObject::Create("bulletTimeCamera", &z->GetTransform())->AddComponent<engine::Camera>();
    zone = z->AddComponent<QVX::Generic::GenericBulletTimeZone>();
    engine::GameObject* vehicle = engine::GameObject::Create("Car");
    vehicle->AddComponent<QVX::Generic::GenericVehicleController>();
    car = engine::GameObject::Create("Body", &vehicle->GetTransform())->AddComponent<engine::BoxCollider>();
  });
  engine::Camera* own = zone->bulletTimeCamera.Get();
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(own->GetGameObject().ActiveSelf());
  EXPECT_EQ(zone->GetGameObject().Layer(), engine::LayerMask::kIgnoreRaycast);
  zone->OnTriggerEnter(*car);
  float real_seconds = 0.0f;
  while (engine::Time::TimeScale() != 1.0f || real_seconds == 0.0f) {
    Frames(1);
    real_seconds += 0.125f;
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

/*
 * Runs two small garage parts in scenes built for them: a cannon that throws a ball on a mouse
 * press, and wheel effects that load tyre smoke from a template and emit it where the wheel meets
 * the ground. The tests step frames or call the effects directly, then look at the objects that
 * appear.
 */
#include "kit/garage/ballcannon.h"

#include "garagefixture.h"
#include "kit/garage/wheeleffects.h"
#include "platform/input/inputsystem.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/particlesystem.h"

namespace {

using namespace engine;

class DemoPartsTest : public GarageTest {};

TEST_F(DemoPartsTest, TheCannonFiresABallAlongItsZoneThatLastsTwoSeconds) {
  GameObject* cannon = nullptr;
  Build([&] {
    cannon = GameObject::Create("Cannon");
    GameObject* base = GameObject::Create("Base", &cannon->GetTransform());
    GameObject* zone = GameObject::Create("BallThrowingZone", &base->GetTransform());
    zone->GetTransform().SetPosition({0, 5, 0});
    // A quarter turn about y points the zone's forward along +x, which is why the ball's speed is
    // checked on x.
    zone->GetTransform().SetEulerAngles({0, 90, 0});
    cannon->AddComponent<QVX::Garage::BallCannon>();
  });
  Frames(1);
  InputState& device = engine_.Service<InputSystem>().State();
  device.SetMouseButton(0, true);
  Frames(1, 0.0625f);
  device.SetMouseButton(0, false);
  GameObject* ball = GameObject::Find("Sphere");
  ASSERT_NE(ball, nullptr);
  EXPECT_NE(ball->GetComponent<SphereCollider>(), nullptr);
  EXPECT_EQ(ball->GetTransform().LocalScale(), Vector3(0.2f));
  EXPECT_GT(ball->GetComponent<Rigidbody>()->Velocity().x, 90.0f);
  Frames(1, 0.0625f);
  EXPECT_EQ(GameObject::FindObjectsOfType<SphereCollider>().size(), 1u);  // one press, one ball
  // 16 frames of 0.125 s make 2 s, on top of the 0.0625 s already flown, so the ball's two seconds
  // are over.
  Frames(16);
  EXPECT_EQ(GameObject::Find("Sphere"), nullptr);
}

TEST_F(DemoPartsTest, TyreSmokeComesFromTheTemplateUnderTheWheelAndEmitsAtTheContact) {
  Templates::Register("Smoke", [](GameObject& o) { o.AddComponent<ParticleSystem>(); });
  GameObject* hub = nullptr;
  QVX::Garage::WheelEffects* effects = nullptr;
  Build([&] {
    hub = GameObject::Create("Hub");
    hub->GetTransform().SetPosition({0, 3, 0});
    hub->AddComponent<WheelCollider>()->SetRadius(0.5f);
    effects = hub->AddComponent<QVX::Garage::WheelEffects>();
  });
  effects->Load("Smoke", "Car");
  effects->Load("Smoke", "Car");  // once
  ASSERT_TRUE(effects->skidmarkSmoke);
  // The second Load must not add another smoke object under the hub.
  EXPECT_EQ(hub->GetTransform().ChildCount(), 1);
  ParticleSystem* smoke = effects->skidmarkSmoke.Get();
  EXPECT_FALSE(smoke->IsPlaying());
  EXPECT_NEAR(Vec3::Dot(smoke->GetTransform().Forward(), {0, 0, -1}), 1.0f, 1e-5f);  // turned about
  effects->EmitTyreSmoke();
  // The contact lies one radius below the hub: 3 - 0.5 = 2.5.
  EXPECT_EQ(smoke->GetTransform().Position(), Vector3(0, 2.5f, 0));
  // The particle comes from the emit call itself, as the system was not playing.
  EXPECT_EQ(smoke->EmittedCount(), 1);
  effects->PlayAudio();
  EXPECT_TRUE(effects->PlayingAudio);
  effects->StopAudio();
  EXPECT_FALSE(effects->PlayingAudio);
}

}  // namespace

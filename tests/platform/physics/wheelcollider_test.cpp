/*
 * Checks the tyre friction curve on its own, then wheel colliders on a complete car that rests,
 * drives, brakes, steers and is lifted. The CarTest constructor builds the car and lets it settle,
 * and GoogleTest makes a new fixture for each test, so the tests start from the same resting
 * state. Tests set torque or steer angle through the helpers, advance time, and read the wheels'
 * ground hits and the body's motion.
 */
#include "platform/physics/wheelcollider.h"

#include <gtest/gtest.h>

#include "physicsscene.h"

namespace engine::test {
namespace {

struct CurveCase {
  float slip;
  float value;
};

TEST(WheelFrictionCurveTest, RisesToTheExtremumThenFallsToTheAsymptote) {
  // The peak is 1 at slip 0.4 and the tail 0.5 from slip 0.8, both scaled by the last value, 2.
  // Slip 0.6 is midway: (1 + 0.5) / 2 * 2 = 1.5. The sign of the slip does not matter, and beyond
  // 0.8 the value stays at 1.
  WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
  for (CurveCase c : {CurveCase{0.0f, 0.0f}, CurveCase{0.2f, 1.0f}, CurveCase{0.4f, 2.0f}, CurveCase{-0.4f, 2.0f},
                      CurveCase{0.6f, 1.5f}, CurveCase{0.8f, 1.0f}, CurveCase{5.0f, 1.0f}})
    EXPECT_NEAR(curve.Evaluate(c.slip), c.value, 1e-5f) << "slip " << c.slip;
  WheelFrictionCurve flat{0.0f, 1.0f, 0.0f, 0.5f, 1.0f};  // degenerate: no division by zero
  EXPECT_NEAR(flat.Evaluate(0.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(flat.Evaluate(1.0f), 0.5f, 1e-6f);
}

// A 1000 kg car facing +z on flat ground, wheels 0.35 m in radius.
class CarTest : public PhysicsScene {
 protected:
  CarTest() {
    Ground();
    car = GameObject::Create("Car");
    car->GetTransform().SetPosition({0, 0.9f, 0});
    body = car->AddComponent<Rigidbody>();
    body->SetMass(1000.0f);
    GameObject* shell = GameObject::Create("Shell", &car->GetTransform());
    shell->AddComponent<BoxCollider>()->SetSize({1.8f, 0.5f, 4.0f});
    // The centre of mass is lowered to the height of the wheel mounts, which helps the car stay
    // upright in the turning test.
    body->SetCenterOfMass({0, -0.3f, 0});
    // Wheels 0 and 1 are the front pair, which Steer turns; 2 and 3 are the rear pair. The layout
    // is symmetric, so the weight is shared equally.
    const Vector3 mounts[4] = {{-0.9f, -0.3f, 1.5f}, {0.9f, -0.3f, 1.5f}, {-0.9f, -0.3f, -1.5f}, {0.9f, -0.3f, -1.5f}};
    for (int i = 0; i < 4; ++i) {
      GameObject* w = GameObject::Create("Wheel", &car->GetTransform());
      w->GetTransform().SetLocalPosition(mounts[i]);
      wheels[i] = w->AddComponent<WheelCollider>();
      wheels[i]->SetRadius(0.35f);
    }
    Run(2.0f);  // settle on the springs
  }
  // Signed speed along the car's nose, negative when it rolls backwards; sideways sliding does not
  // count.
  float Speed() const { return Vec3::Dot(body->Velocity(), car->GetTransform().Forward()); }
  void Motor(float torque) {
    for (auto* w : wheels) w->SetMotorTorque(torque);
  }
  void Brake(float torque) {
    for (auto* w : wheels) w->SetBrakeTorque(torque);
  }
  void Steer(float degrees) {
    wheels[0]->SetSteerAngle(degrees);
    wheels[1]->SetSteerAngle(degrees);
  }

  GameObject* car;
  Rigidbody* body;
  WheelCollider* wheels[4];
};

TEST_F(CarTest, RestsOnItsSpringsAtTheTargetPosition) {
  for (auto* w : wheels) {
    EXPECT_TRUE(w->IsGrounded());
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    // A quarter of the weight, about 2452 N per wheel, which holds only once the car has settled.
    EXPECT_NEAR(hit.force, 1000.0f * 9.81f / 4, 120.0f);
    EXPECT_GT(hit.normal.y, 0.99f);
    Vector3 pos;
    Quaternion rot;
    w->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, 0.35f, 0.03f);  // the wheel's centre, one radius up
  }
  // Mount 0.5 m above the ground: half the travel plus the radius.
  EXPECT_NEAR(car->GetTransform().Position().y, 0.8f, 0.03f);
  EXPECT_LT(Vec3::Magnitude(body->Velocity()), 0.05f);
}

TEST_F(CarTest, AcceleratesUnderMotorTorqueThenBrakesToAStop) {
  Motor(300.0f);
  Run(3.0f);
  float speed = Speed();
  EXPECT_GT(speed, 4.0f);
  EXPECT_NEAR(car->GetTransform().Position().x, 0.0f, 0.1f);  // straight ahead
  EXPECT_GT(car->GetTransform().Position().z, 4.0f);
  EXPECT_GT(wheels[2]->Rpm(), 0.0f);
  WheelHit hit;
  ASSERT_TRUE(wheels[2]->GetGroundHit(hit));
  EXPECT_LT(hit.forwardSlip, 0.0f);  // driving slip is negative
  EXPECT_NEAR(hit.forwardDir.z, 1.0f, 0.01f);

  // Torques stay set until changed, so the motor has to be cut before braking or both would act
  // together.
  Motor(0.0f);
  Brake(2000.0f);
  // Sample the slip soon after braking starts, while the car still moves; once it has stopped
  // there is no braking slip left to read.
  Run(0.2f);
  ASSERT_TRUE(wheels[2]->GetGroundHit(hit));
  EXPECT_GT(hit.forwardSlip, 0.0f);  // braking slip is positive
  Run(3.0f);
  EXPECT_LT(std::fabs(Speed()), 0.1f);
  float z = car->GetTransform().Position().z;
  Run(1.0f);
  EXPECT_NEAR(car->GetTransform().Position().z, z, 0.05f);  // it stays stopped
  EXPECT_NEAR(wheels[0]->Rpm(), 0.0f, 1.0f);
}

TEST_F(CarTest, TurnsWithTheSteerAngle) {
  Motor(200.0f);
  Steer(20.0f);
  Run(3.0f);
  // A right turn: heading swings from +z towards +x.
  float yaw = car->GetTransform().EulerAngles().y;
  EXPECT_GT(yaw, 20.0f);
  // A left turn would show up as a negative yaw or as one above 180, depending on the angle range,
  // so the two bounds together admit right turns only.
  EXPECT_LT(yaw, 180.0f);
  EXPECT_GT(car->GetTransform().Position().x, 0.5f);
  EXPECT_GT(car->GetTransform().Up().y, 0.95f);  // and stays on its wheels
  Vector3 pos;
  Quaternion rot;
  wheels[0]->GetWorldPose(pos, rot);
  Vector3 wheelForward = rot * Vec3::Forward();
  // The angle is measured against the car's own forward and up, because the wheel pose is in world
  // space and already includes the car's heading.
  EXPECT_NEAR(Vec3::SignedAngle(car->GetTransform().Forward(), wheelForward, car->GetTransform().Up()), 20.0f, 1.0f);
}

TEST_F(CarTest, WheelsLeaveTheGroundWhenTheCarIsLifted) {
  body->SetPosition({0, 5, 0});
  // One step must be enough to drop the old ground contact; the later two seconds give the car
  // time to fall about 4 m and land on its wheels again.
  engine.Step(0.02f);
  for (auto* w : wheels) {
    EXPECT_FALSE(w->IsGrounded());
    WheelHit hit;
    EXPECT_FALSE(w->GetGroundHit(hit));
  }
  Run(2.0f);
  for (auto* w : wheels) EXPECT_TRUE(w->IsGrounded());
}

}  // namespace
}  // namespace engine::test

/*
 * Tests the parts that go with a traffic car: the sphere thrower, the turning wheels and the
 * impostor's engine sound. Each test makes its objects inside Build, runs frames so that the
 * components start, then reads their public state. Throws go through scripted input, and their
 * results are read before another frame moves the sphere. Tests with several cases build and
 * destroy their objects in a loop, so that one round leaves nothing for the next to meet.
 */
#include <cmath>

#include "kit/roadflow/cartrafficvehiclewheelsrotator.h"
#include "kit/roadflow/generictrafficvehicleimpostorsound.h"
#include "kit/roadflow/generictrafficvehiclekiller.h"
#include "kit/roadflow/generictrafficvehiclekillerthrower.h"
#include "platform/audio/audiosource.h"
#include "platform/input/inputsystem.h"
#include "platform/input/scriptedinput.h"
#include "trafficcarfixture.h"

using engine::GameObject;
using QVX::Roadflow::CarTrafficVehicleWheelsRotator;
using QVX::Roadflow::GenericTrafficVehicleKillerThrower;

namespace {
// Two rotations are the same when their quaternions are parallel.
bool SameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped. Both inputs must have unit length. The product is then the cosine of half the angle
  // between them, and the limit passes about 0.36 degrees. The one degree of turn in the wheel
  // test gives 1 - cos(0.5 degrees) = 3.8e-5 and still counts as different.
  return std::abs(std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) - 1.0f) < 5e-6f;
}
}  // namespace

class TrafficCarPartsTest : public TrafficCarTest {
 protected:
  TrafficCarPartsTest() { RegisterTrafficCar("Wreck", false); }

  // One release of the shoot button; the throw happens in that frame's update.
  void Shoot() {
    // Script frames are absolute, so each shot needs a new script built from the current frame
    // count: press in the next frame, release in the one after. The two frames run here end on the
    // release.
    auto script = std::make_unique<engine::ScriptedInput>();
    const uint64_t next = engine::Time::FrameCount() + 1;
    script->AtFrame(next).ButtonDown("ShootButton").AtFrame(next + 1).ButtonUp("ShootButton");
    engine_.Service<engine::InputSystem>().SetDriver(std::move(script));
    Frames(2);
  }
};

TEST_F(TrafficCarPartsTest, TheThrowerRingOfFourWrapsAndEachThrowLeavesFromTheThrower) {
  GenericTrafficVehicleKillerThrower* thrower = nullptr;
  Build([&] {
    // Looking at the sky, so that the spheres in flight do not catch the aim.
    MakeCamera({0, 0, -10})->GetTransform().SetRotation(engine::Quat::Euler({-90, 0, 0}));
    thrower = GameObject::Create("Thrower")->AddComponent<GenericTrafficVehicleKillerThrower>();
    thrower->GetTransform().SetPosition({0, 1, 0});
  });
  Frames(1);
  ASSERT_EQ(thrower->killerList.size(), 4u);
  for (const auto& h : thrower->killerList) {
    EXPECT_FALSE(h->ActiveSelf());
    EXPECT_FLOAT_EQ(h->GetComponent<engine::Rigidbody>()->Mass(), 100.0f);
    EXPECT_FLOAT_EQ(h->GetComponent<QVX::Roadflow::GenericTrafficVehicleKiller>()->damage, 25.0f);
  }
  // Four spheres serve all throws, so the fifth takes sphere 0 again.
  const std::vector<int> expectedSphere = {0, 1, 2, 3, 0};
  for (int n = 0; n < 5; ++n) {
    Shoot();
    GameObject* sphere = thrower->killerList[static_cast<size_t>(expectedSphere[static_cast<size_t>(n)])].Get();
    EXPECT_TRUE(sphere->ActiveSelf()) << n;
    // The thrower faces +z, so a sphere starts 0.2 in front of it. The exact match needs the check
    // to come straight after the throw: at speed 40, a frame of 0.125 s would carry the sphere 5
    // further.
    EXPECT_EQ(sphere->GetTransform().Position(), Vector3(0, 1, 0.2f)) << n;
    EXPECT_EQ(sphere->GetComponent<engine::Rigidbody>()->Velocity(), Vector3(0, 0, 40)) << n;
    EXPECT_EQ(thrower->actualKillerIndex, (n + 1) % 4) << n;
  }
}

TEST_F(TrafficCarPartsTest, TheThrowerAimsAtWhatTheCameraSeesWithinFourHundred) {
  struct Case {
    float wallZ;
    bool aimed;
  };
  // The camera at z = -10 meets the wall's near face, half a unit before its centre. The first
  // face is 109.5 away and draws the aim; the second is 509.5 away, out of range, so that sphere
  // flies straight ahead.
  for (const Case& c : {Case{100.0f, true}, Case{500.0f, false}}) {
    GenericTrafficVehicleKillerThrower* thrower = nullptr;
    GameObject* wall = nullptr;
    Build([&] {
      MakeCamera({0, 0, -10});
      thrower = GameObject::Create("Thrower")->AddComponent<GenericTrafficVehicleKillerThrower>();
      thrower->GetTransform().SetPosition({0, 10, 0});
      wall = MakeGround({0, 0, c.wallZ}, {50, 50, 1}, "Wall");
    });
    Frames(1);
    Shoot();
    const Vector3 v = thrower->killerList[0]->GetComponent<engine::Rigidbody>()->Velocity();
    // For the near wall the direction is (0, -10, 99.5), about 100 long, so the velocity is
    // roughly (0, -4, 39.8).
    const Vector3 expected =
        c.aimed ? 40.0f * engine::Vec3::Normalize(Vector3(0, 0, c.wallZ - 0.5f) - Vector3(0, 10, 0)) : Vector3(0, 0, 40);
    EXPECT_NEAR(v.x, expected.x, 1e-3f) << c.wallZ;
    EXPECT_NEAR(v.y, expected.y, 1e-3f) << c.wallZ;
    EXPECT_NEAR(v.z, expected.z, 1e-3f) << c.wallZ;
    // The spheres go while the thrower's list can still be read. A wall or camera left over could
    // change what the next round aims at.
    for (const auto& h : thrower->killerList) engine::Destroy(h.Get());
    engine::Destroy(&thrower->GetGameObject());
    engine::Destroy(wall);
    engine::Destroy(engine::GameObject::Find("Main Camera"));
    Frames(1);
  }
}

TEST_F(TrafficCarPartsTest, WheelsTurnNineHundredDegreesASecondAndWrapAtAFullTurn) {
  TrafficCar* car = nullptr;
  CarTrafficVehicleWheelsRotator* front = nullptr;
  CarTrafficVehicleWheelsRotator* rear = nullptr;
  const engine::Quaternion start = engine::Quat::Euler({0, 0, 90});
  Build([&] {
    car = Spawn("Wreck", {0, 0, 0});
    for (const char* name : {"FrontWheel", "RearWheel"}) {
      GameObject* wheel = GameObject::Create(name, &Part(car, "Impostor")->GetTransform());
      wheel->GetTransform().SetLocalRotation(start);
      // The next statement stores the flag and picks the pointer by the stored value. The name
      // becomes a std::string so that text is compared, not addresses.
      auto* rotator = wheel->AddComponent<CarTrafficVehicleWheelsRotator>();
      (rotator->forward = std::string(name) == "FrontWheel") ? front = rotator : rear = rotator;
    }
  });
  car->moveDirection = {0.0f, 1.0f, 0.0f};  // turned by its y, a degree at most
  struct Step {
    bool waiting;
    float rotation;
  };
  // 112.5 degrees a frame of 0.125 s; a waiting car's wheels stand still.
  const std::vector<Step> steps = {{false, 112.5f}, {false, 225.0f}, {true, 225.0f}, {false, 337.5f}, {false, 90.0f}};
  // A positive counter holds the car and a negative one frees it. The last step reaches 337.5 +
  // 112.5 = 450, which wraps to 90.
  for (const Step& s : steps) {
    car->canotBeMovedBySplineCounter = s.waiting ? 5.0f : -1.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(front->rotationX, s.rotation);
    EXPECT_FLOAT_EQ(rear->rotationX, s.rotation);
  }
  // The turn is applied negated about x, on top of the rotation the wheel started with. Only the
  // forward wheel adds the car's y.
  EXPECT_TRUE(SameRotation(front->GetTransform().LocalRotation(), start * engine::Quat::Euler({-90.0f, 1.0f, 0.0f})));
  EXPECT_TRUE(SameRotation(rear->GetTransform().LocalRotation(), start * engine::Quat::Euler({-90.0f, 0.0f, 0.0f})));

  car->forceImpostorStoppedIfExists = true;  // a stopped car's wheels stand still too
  // The counter is left free so that the stop flag alone must hold the wheels.
  car->canotBeMovedBySplineCounter = -1.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(front->rotationX, 90.0f);
}

TEST_F(TrafficCarPartsTest, AWheelOutsideACarSwitchesItselfOff) {
  CarTrafficVehicleWheelsRotator* rotator = nullptr;
  Build([&] { rotator = GameObject::Create("Wheel")->AddComponent<CarTrafficVehicleWheelsRotator>(); });
  Frames(2);
  EXPECT_FALSE(rotator->Enabled());
  EXPECT_EQ(rotator->rotationX, 0.0f);
}

TEST_F(TrafficCarPartsTest, ImpostorSoundMakesOneOrFourSilentLoopsAndStopRemovesThem) {
  using Sound = QVX::Roadflow::GenericTrafficVehicleImpostorSound;
  // The sounds are given the addresses of these clips, so they live outside the loop and outlast
  // each car.
  const engine::AudioClip lowAccel{"lowAccel", 2.0f}, lowDecel{"lowDecel", 2.0f}, highAccel{"highAccel", 2.0f},
      highDecel{"highDecel", 2.0f};
  struct Case {
    Sound::EngineAudioOptions style;
    std::vector<std::string> clips;
  };
  // The order counts: it is the order in which GetComponents returns the sources, not that of the
  // fields set below.
  const std::vector<Case> cases = {{Sound::EngineAudioOptions::Simple, {"highAccel"}},
                                   {Sound::EngineAudioOptions::FourChannel, {"highAccel", "lowAccel", "lowDecel", "highDecel"}}};
  for (const Case& c : cases) {
    TrafficCar* car = nullptr;
    Sound* sound = nullptr;
    Build([&] {
      car = Spawn("Wreck", {0, 0, 0});
      sound = car->GetGameObject().AddComponent<Sound>();
      sound->engineSoundStyle = c.style;
      sound->lowAccelClip = &lowAccel;
      sound->lowDecelClip = &lowDecel;
      sound->highAccelClip = &highAccel;
      sound->highDecelClip = &highDecel;
      sound->maxRolloffDistance = 50.0f;
    });
    Frames(1);
    // The 50 set in the build does not last: it is 500 once the sound has started, and the sources
    // take that as their maximum distance.
    EXPECT_FLOAT_EQ(sound->maxRolloffDistance, 500.0f);
    sound->StartSound();
    EXPECT_NE(sound->impostor.Get(), nullptr);
    std::vector<std::string> clips;
    for (engine::AudioSource* s : car->GetGameObject().GetComponents<engine::AudioSource>()) {
      clips.push_back(s->Clip() ? s->Clip()->name : "none");
      EXPECT_EQ(s->Volume(), 0.0f);
      EXPECT_TRUE(s->Loop());
      EXPECT_TRUE(s->IsPlaying());
      EXPECT_GE(s->Time(), 0.0f);
      EXPECT_LE(s->Time(), 2.0f);
      EXPECT_EQ(s->MinDistance(), 5.0f);
      EXPECT_EQ(s->MaxDistance(), 500.0f);
      EXPECT_EQ(s->DopplerLevel(), 0.0f);
    }
    EXPECT_EQ(clips, c.clips);
    sound->StopSound();
    Frames(1);
    EXPECT_TRUE(car->GetGameObject().GetComponents<engine::AudioSource>().empty());
    engine::Destroy(&car->GetGameObject());
  }
  // 2 + (6 - 2) * 0.25 = 3.
  EXPECT_FLOAT_EQ(Sound::ULerp(2.0f, 6.0f, 0.25f), 3.0f);
}

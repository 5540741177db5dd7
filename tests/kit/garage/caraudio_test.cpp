/*
 * Checks the engine sound of a car, the boost key and the scene switcher. For the sound, the tests
 * disable the CarController, write its revs and throttle by hand, run a frame and read the
 * AudioSources that CarAudio has put on the car. How far the main camera is from the car decides
 * whether those sources exist at all.
 */
#include "kit/garage/caraudio.h"

#include "garagefixture.h"
#include "kit/foundations/wearethemaincamera.h"
#include "kit/garage/sceneconnector.h"
#include "kit/garage/simpleboostmanager.h"
#include "platform/audio/audioclip.h"
#include "platform/audio/audiosource.h"
#include "platform/input/inputsystem.h"
#include "platform/input/virtualinput.h"
#include "platform/render/camera.h"

namespace {

using namespace engine;
using QVX::Garage::CarAudio;
using QVX::Garage::CarController;

class CarAudioTest : public GarageTest {
 protected:
  // The camera starts at the origin, close to the cars, so their sound can start in the first
  // frame.
  CarAudioTest() {
    eye = GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
  }
  // The curve keeps 0 and 1 but lifts the values between them: 0.25 becomes 1 - 0.75 * 0.75 =
  // 0.4375.
  float Fade(float f) { return 1.0f - (1.0f - f) * (1.0f - f); }
  GameObject* eye;
  // CarAudio is given its address, so the clip is a member and not a temporary.
  AudioClip clip{"engine", 4.0f};
};

TEST_F(CarAudioTest, FourChannelsCrossFadeByRevsAndThrottleWithinEarshot) {
  CarController* car = MakeCar("Car", {0, 0.9f, 0});
  auto* audio = car->GetGameObject().AddComponent<CarAudio>();
  audio->lowAccelClip = audio->lowDecelClip = audio->highAccelClip = audio->highDecelClip = &clip;
  audio->lowPitchMax = 3.0f;
  car->SetEnabled(false);  // the revs and throttle stay as set
  struct Case {
    float revs, accel;
  };
  for (const Case& c : {Case{0.5f, 0.25f}, Case{0.1f, 1.0f}, Case{0.9f, 0.0f}}) {
    SCOPED_TRACE(c.revs);
    car->Revs = c.revs;
    car->AccelInput = c.accel;
    Frames(1);
    ASSERT_TRUE(audio->m_StartedSound);
    const float pitch = Mathf::Lerp(1.0f, 3.0f, c.revs);
    // Revs of 0.1 give 0 and leave the low pair alone, 0.9 gives 1 and leaves the high pair alone,
    // and 0.5 mixes both equally.
    const float hi = Mathf::InverseLerp(0.2f, 0.8f, c.revs);
    EXPECT_NEAR(audio->m_LowAccel->Pitch(), pitch, 1e-5f);
    // The high channels play at a quarter of the pitch: at revs 0.5 the low ones get 2.0 and these
    // 0.5.
    EXPECT_NEAR(audio->m_HighDecel->Pitch(), pitch * 0.25f, 1e-5f);
    EXPECT_NEAR(audio->m_LowAccel->Volume(), Fade(1 - hi) * Fade(c.accel), 1e-5f);
    EXPECT_NEAR(audio->m_LowDecel->Volume(), Fade(1 - hi) * Fade(1 - c.accel), 1e-5f);
    EXPECT_NEAR(audio->m_HighAccel->Volume(), Fade(hi) * Fade(c.accel), 1e-5f);
    EXPECT_NEAR(audio->m_HighDecel->Volume(), Fade(hi) * Fade(1 - c.accel), 1e-5f);
    EXPECT_EQ(audio->m_HighAccel->DopplerLevel(), 1.0f);
    EXPECT_TRUE(audio->m_LowAccel->Loop());
    EXPECT_EQ(audio->m_LowAccel->MaxDistance(), 500.0f);
  }
  // Still four sources after three frames, so the sound was started once and not again in each
  // frame.
  EXPECT_EQ(car->GetGameObject().GetComponents<AudioSource>().size(), 4u);
  // 600 away is beyond the maximum distance of 500.
  eye->GetTransform().SetPosition({0, 0, 600});  // out of earshot: the sources go
  Frames(2);
  EXPECT_FALSE(audio->m_StartedSound);
  EXPECT_TRUE(car->GetGameObject().GetComponents<AudioSource>().empty());
}

TEST_F(CarAudioTest, TheSimpleStyleUsesOneHighSource) {
  CarController* car = MakeCar("Car", {0, 0.9f, 0});
  auto* audio = car->GetGameObject().AddComponent<CarAudio>();
  audio->engineSoundStyle = CarAudio::EngineAudioOptions::Simple;
  audio->highAccelClip = &clip;
  audio->useDoppler = false;
  car->SetEnabled(false);
  car->Revs = 1.0f;
  Frames(1);
  EXPECT_EQ(car->GetGameObject().GetComponents<AudioSource>().size(), 1u);
  // At full revs the pitch is at its maximum of 6, and a quarter of that is 1.5.
  EXPECT_NEAR(audio->m_HighAccel->Pitch(), 6.0f * 0.25f, 1e-5f);
  EXPECT_EQ(audio->m_HighAccel->DopplerLevel(), 0.0f);
}

TEST_F(CarAudioTest, TheBoostKeyReachesEveryCar) {
  CarController* a = MakeCar("A", {0, 0.9f, 0});
  CarController* b = MakeCar("B", {10, 0.9f, 0});
  for (auto* car : {a, b}) {
    car->boostAllowed = true;
    car->boostTime = 3.0f;
  }
  GameObject::Create("Boost")->AddComponent<QVX::Garage::SimpleBoostManager>();
  Frames(1);
  EXPECT_FALSE(a->IsBoosting());
  engine_.Service<InputSystem>().State().SetKey(KeyCode::B, true);
  Frames(1);
  EXPECT_TRUE(a->IsBoosting());
  EXPECT_TRUE(b->IsBoosting());
  engine_.Service<InputSystem>().State().SetKey(KeyCode::B, false);
  // 30 frames of 0.125 s make 3.75 s, longer than the boost time of 3 s.
  Frames(30);
  EXPECT_FALSE(b->IsBoosting());
  // The virtual button must start a boost just as the key did, now that the first one has run out.
  VirtualInput::RegisterButton("Boost");
  VirtualInput::SetButtonDown("Boost");
  Frames(1);
  EXPECT_TRUE(b->IsBoosting());
  VirtualInput::SetButtonUp("Boost");
}

TEST_F(CarAudioTest, TheSceneSwitcherWithFewerThanTwoScenesWarnsAndStandsDown) {
  auto* connector = GameObject::Create("SceneConnector")->AddComponent<QVX::Garage::SceneConnector>();
  Frames(1);
  EXPECT_TRUE(log_.Contains("WARNING: You need to include scenes in the proper way inside Build Settings to run this "
                            "scene, see the documentation to see how"));
  // With no scenes registered, the switcher deactivates its own object after the warning.
  EXPECT_FALSE(connector->GetGameObject().ActiveSelf());
}

}  // namespace

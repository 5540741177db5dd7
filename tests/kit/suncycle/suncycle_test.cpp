/*
 * Runs a day-night cycle frame by frame and checks what follows from its angle: brightness, fog,
 * the sun's shadows, the moon and the night lights. MakeCycle builds the scene and sets the
 * starting angle and speed, Frames then advances it, and the tests read the cycle's fields, the
 * objects and the global RenderSettings. A default frame lasts an eighth of a second, so at speed
 * 1 it turns the cycle 0.125 degrees and eight frames make one degree.
 */
#include "kit/suncycle/suncycle.h"

#include "kit/foundations/normalmaterial.h"
#include "kit/suncycle/nighlight.h"
#include "platform/render/light.h"
#include "platform/render/rendersettings.h"
#include "tests/kit/foundations/kitfixture.h"

using engine::RenderSettings;
using QVX::Suncycle::NighLight;
using QVX::Suncycle::Suncycle;

namespace {

class SuncycleTest : public KitTest {
 protected:
  // A sun with hard shadows, a moon and one night light, starting at `angle` degrees.
  Suncycle* MakeCycle(float angle, bool staticTime = false, float speed = 1.0f) {
    Suncycle* cycle = nullptr;
    Build([&] {
      engine::GameObject* sunObject = engine::GameObject::Create("Sun");
      sun_ = sunObject->AddComponent<engine::Light>();
      sun_->SetType(engine::LightType::Directional);
      sun_->SetShadows(engine::LightShadows::Hard);
      moon_ = engine::GameObject::Create("Moon");
      moon_->GetTransform().SetPosition({0.0f, 600.0f, 0.0f});
      moon_->AddComponent<QVX::Basics::NormalMaterial>();
      lamp_ = engine::GameObject::Create("Lamp");
      lamp_->AddComponent<engine::Light>();
      lampMarker_ = engine::GameObject::Create("LampMarker");
      lampMarker_->AddComponent<NighLight>()->linkedLight.Reset(lamp_->GetComponent<engine::Light>());
      cycle = engine::GameObject::Create("Suncycle")->AddComponent<Suncycle>();
      cycle->sunLight.Reset(sun_);
      cycle->moonLight.Reset(moon_);
      cycle->actualCycleState = angle;
      cycle->staticTime = staticTime;
      cycle->cycleSpeed = speed;
    });
    return cycle;
  }
  // MakeCycle refills these pointers, so after a second call they refer to the newest scene.
  engine::Light* sun_ = nullptr;
  engine::GameObject* moon_ = nullptr;
  engine::GameObject* lamp_ = nullptr;
  engine::GameObject* lampMarker_ = nullptr;
};

}  // namespace

TEST_F(SuncycleTest, AStaticCycleChangesNothingAndHidesTheMoon) {
  RenderSettings::SetAmbientLight({0.3f, 0.3f, 0.3f, 1.0f});
  // 200 degrees is well into the night, where a running cycle would have lit the lamps and dropped
  // the shadows, so the checks below can tell a static cycle from a moving one.
  Suncycle* cycle = MakeCycle(200.0f, true);
  EXPECT_FALSE(lampMarker_->ActiveSelf()) << "night lights start off";
  Frames(40);
  EXPECT_FLOAT_EQ(cycle->dayNightRotation, 200.0f);
  EXPECT_EQ(RenderSettings::AmbientLight(), (engine::Color{0.3f, 0.3f, 0.3f, 1.0f}));
  EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.0f);
  EXPECT_EQ(sun_->Shadows(), engine::LightShadows::Hard);
  EXPECT_FALSE(moon_->ActiveSelf());
  EXPECT_FALSE(lampMarker_->ActiveSelf());
}

TEST_F(SuncycleTest, TheFirstFrameClampsTheBrightnessThenTheSunBrightensUntilNinetyDegrees) {
  Suncycle* cycle = MakeCycle(60.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(cycle->dayNightColor, 0.5f);
  EXPECT_FLOAT_EQ(RenderSettings::AmbientIntensity(), 0.5f);
  Frames(8 * 30 - 2);  // to 89.875 degrees: a ninetieth more each second after the first frame
  EXPECT_NEAR(cycle->dayNightColor, 0.5f + 29.75f / 90.0f, 1e-4f);
  EXPECT_FLOAT_EQ(sun_->Intensity(), cycle->dayNightColor);
  Frames(8 * 10);  // 100 degrees: dimming
  EXPECT_LT(cycle->dayNightColor, 1.0f);
}

TEST_F(SuncycleTest, PassingAFullTurnContinuesAtTheRemainder) {
  // 359.875 + 0.125 is exactly 360, which has to come out as 0.
  Suncycle* cycle = MakeCycle(359.875f);
  Frames(1);
  EXPECT_FLOAT_EQ(cycle->dayNightRotation, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(cycle->dayNightRotation, 0.125f);
  EXPECT_EQ(sun_->GetTransform().Rotation(), engine::Quat::Euler(0.0f, 0.0f, 0.0f)) << "the angle before the step";
}

TEST_F(SuncycleTest, NightLightsSwitchOnAtExactlyHalfATurnAndOffAtDaybreak) {
  struct Case {
    float start;
    bool lit;
  };
  // The starts and the step are multiples of 1/8, which floats hold exactly, so the first case
  // lands on 180.0 itself and shows that the limit is included.
  for (const Case& c : {Case{179.75f, true}, Case{179.5f, false}}) {
    Suncycle* cycle = MakeCycle(c.start);
    Frames(2);  // two 0.125-degree steps: 180.0 or 179.75
    EXPECT_EQ(lampMarker_->ActiveSelf(), c.lit) << cycle->dayNightRotation;
    EXPECT_EQ(sun_->Shadows(), c.lit ? engine::LightShadows::None : engine::LightShadows::Hard);
    // RenderSettings is shared, so the first cycle is switched off before the second is built.
    cycle->GetGameObject().SetActive(false);
  }
}

TEST_F(SuncycleTest, TheLampsGoOutAtDaybreakAndTheMoonRisesAndSets) {
  Suncycle* cycle = MakeCycle(140.0f, false, 40.0f);  // 5 degrees a frame
  Frames(1);
  EXPECT_FALSE(moon_->ActiveSelf()) << "below 150 the moon stays down";
  Frames(12);  // 205 degrees
  EXPECT_TRUE(moon_->ActiveSelf());
  EXPECT_GT(moon_->GetTransform().Position().y, 100.0f);
  EXPECT_TRUE(lampMarker_->ActiveSelf());
  // 36 frames of 5 degrees add 180: 205 + 180 = 385, which wraps to 25.
  Frames(36);  // 25 degrees: day again
  EXPECT_LT(cycle->dayNightRotation, 90.0f);
  EXPECT_FALSE(lampMarker_->ActiveSelf());
  EXPECT_EQ(sun_->Shadows(), engine::LightShadows::Hard);
  EXPECT_FALSE(moon_->ActiveSelf()) << "set again";
}

TEST_F(SuncycleTest, TheNightFogNeverPassesItsCap) {
  Suncycle* cycle = MakeCycle(180.0f, false, 0.5f);
  cycle->fogIntensity = 1.0f;  // thickens fast
  // A minute at half speed turns the cycle 30 degrees, from 180 to 210, so it stays night all the
  // while the fog thickens.
  Frames(8 * 60);
  EXPECT_TRUE(RenderSettings::Fog());
  EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.02f);
  EXPECT_EQ(RenderSettings::GetFogMode(), engine::FogMode::ExponentialSquared);
}

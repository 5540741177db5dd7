// Quality and render settings: what the game asks for is what it reads back.
#include "platform/render/qualitysettings.h"
#include "platform/render/rendersettings.h"
#include "tests/platform/render/render_fixture.h"

namespace rendertest {
namespace {

using namespace engine;

// Each expected value follows from clamping an index into the six names: 99 reads back as 5, the
// last index, and -3 as 0.
TEST_F(RenderTest, QualityLevelIsClampedToTheNamedLevels) {
  ASSERT_EQ(QualitySettings::Names().size(), 6u);
  EXPECT_EQ(QualitySettings::Names()[0], "Very Low");
  QualitySettings::SetQualityLevel(2, false);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  QualitySettings::SetQualityLevel(99);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
  QualitySettings::SetQualityLevel(-3);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  QualitySettings::SetQualityLevel(5);
  // Shrinking the list has to clamp the level already set: 5 is past the end of two names, so it
  // reads back as 1.
  QualitySettings::SetNames({"Fast", "Fancy"});
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  // With no names, the last index would be -1, so the level has to stop at 0 instead.
  QualitySettings::SetNames({});
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST_F(RenderTest, EachEngineStartsFromTheDefaults) {
  {
    Engine other;  // a fresh engine is current while it lives
    RenderSettings::SetFog(true);
    QualitySettings::SetQualityLevel(1);
  }
  // The inner engine is gone, so these reads reach the fixture's engine again. Settings shared
  // between engines would show here as fog on and level 1.
  EXPECT_FALSE(RenderSettings::Fog());
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
}

TEST_F(RenderTest, RenderSettingsKeepWhatIsSet) {
  // The defaults are read before anything is set, so the later reads of fog and its mode can only
  // pass if the setters took effect.
  EXPECT_FALSE(RenderSettings::Fog());
  EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::ExponentialSquared);
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(Color::Red());
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogStartDistance(10.0f);
  RenderSettings::SetFogEndDistance(80.0f);
  RenderSettings::SetFogDensity(0.05f);
  RenderSettings::SetAmbientLight(Color{0.1f, 0.2f, 0.3f, 1.0f});
  RenderSettings::SetSkybox("Night");
  EXPECT_TRUE(RenderSettings::Fog());
  EXPECT_EQ(RenderSettings::FogColor(), Color::Red());
  EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::Linear);
  EXPECT_FLOAT_EQ(RenderSettings::FogStartDistance(), 10.0f);
  EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), 80.0f);
  EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.05f);
  // The extra parentheses keep the preprocessor from splitting the braced colour at its commas
  // into several macro arguments.
  EXPECT_EQ(RenderSettings::AmbientLight(), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
  EXPECT_EQ(RenderSettings::Skybox(), "Night");
}

}  // namespace
}  // namespace rendertest

// The kit's one-purpose scene utilities.
#include <gtest/gtest.h>

#include "kit/combat/basicterrainsetup.h"
#include "kit/combat/basicwater.h"
#include "kit/combat/deactivableonrealtime.h"
#include "kit/combat/disablerendereronrealtime.h"
#include "kit/combat/fpscounter.h"
#include "kit/combat/lightblinking.h"
#include "kit/combat/particlesimulator.h"
#include "kit/combat/simplefacecamera.h"
#include "kit/combat/terrainconfigurator.h"
#include "kit/combat/textureblinking.h"
#include "kit/combat/zerorepositioner.h"
#include "kit/foundations/anglecalculator.h"
#include "kit/foundations/animatedmodeleventreceiver.h"
#include "kit/foundations/boneslatescaler.h"
#include "kit/foundations/disableonmobile.h"
#include "kit/foundations/disableonrealtime.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/isgroundeddetector.h"
#include "kit/foundations/movetozeroonrealtime.h"
#include "kit/foundations/shadowswitches.h"
#include "kit/foundations/uvanimator.h"
#include "platform/core/core.h"
#include "platform/render/light.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/terrain.h"
#include "platform/ui/text.h"
#include "tests/kit/foundations/kitfixture.h"

using QVX::Generic::GenericSceneConfiguration;

// The light is sampled after each of 16 frames of 1/16 s, and each frame moves the counter by
// 0.125. Frame 4 brings it to 0.5, which is still on, and frames 5 to 7 are off. Frame 8 reaches
// 1, restarts at 0 and is on again, so frames 8 to 12 show five ones in a row. The inverse setting
// swaps the two states.
TEST_F(KitTest, ABlinkingLightIsOnAQuarterSecondAndOffAQuarterSecond) {
  for (bool inverse : {false, true}) {
    auto* light = engine::GameObject::Create("Lamp")->AddComponent<engine::Light>();
    light->GetGameObject().AddComponent<QVX::Armory::LightBlinking>()->inverse = inverse;
    std::string seen;
    for (int i = 0; i < 16; ++i) {
      Frames(1, 0.0625f);
      seen += light->Enabled() ? '1' : '0';
    }
    // The counter restarts at 0 when it reaches 1, every 0.5 s (8 frames).
    EXPECT_EQ(seen, inverse ? "0000111000001110" : "1111000111110001") << inverse;
    // Switches this lamp off before the next round creates its own.
    light->GetGameObject().SetActive(false);
  }
}

TEST_F(KitTest, TerrainDetailFollowsTheDetailLevel) {
  struct Case {
    int level;
    float distance, density, trees;
  };
  // Levels 0 to 2 lower the three values step by step and level 3 brings them to 0. Level 7 shows
  // what a terrain gets when the level lies outside that range.
  const Case cases[] = {{0, 250, 0.1f, 200}, {1, 150, 0.05f, 150}, {2, 50, 0.025f, 50}, {3, 0, 0, 0}, {7, 80, 1, 5000}};
  for (const Case& c : cases) {
    GenericSceneConfiguration::DEFAULT_DETAIL_LEVEL = c.level;
    // A new terrain is made for each level, so that the values come from a setup that started with
    // that level and not from an earlier case.
    auto* terrain = engine::GameObject::Create("Terrain")->AddComponent<engine::Terrain>();
    terrain->GetGameObject().AddComponent<QVX::Armory::BasicTerrainSetup>();
    Frames(1);
    EXPECT_FLOAT_EQ(terrain->detailObjectDistance, c.distance) << c.level;
    EXPECT_FLOAT_EQ(terrain->detailObjectDensity, c.density) << c.level;
    EXPECT_FLOAT_EQ(terrain->treeDistance, c.trees) << c.level;
  }
  GenericSceneConfiguration::DEFAULT_DETAIL_LEVEL = 3;
  engine::GameObject::Create("NoTerrain")->AddComponent<QVX::Armory::BasicTerrainSetup>();
  Frames(1);
  EXPECT_TRUE(log_.Contains("NOTE -> BasicTerrainSetup is only for terrains"));
}

TEST_F(KitTest, WaterWavesWrapIntoTheUnitRange) {
  auto* renderer = engine::GameObject::Create("Water")->AddComponent<engine::MeshRenderer>();
  auto material = std::make_shared<engine::Material>("Water");
  material->SetFloat("_WaveScale", 0.5f);
  material->SetVector("WaveSpeed", {1.0f, -3.0f, 0.5f, 12.0f});
  renderer->SetSharedMaterial(material);
  renderer->GetGameObject().AddComponent<QVX::Armory::BasicWater>();
  // The common factor is 0.5 * 0.25 = 0.125, so the speeds 1, -3, 0.5 and 12 give 0.125, -0.375,
  // 0.0625 and 1.5. Whole units are then dropped so that each result lies from 0 up to 1, negative
  // ones included.
  Frames(40);  // 5 s: offset = speed x 0.5 x 0.25
  const engine::Vector4 offset = material->GetVector("_WaveOffset");
  EXPECT_FLOAT_EQ(offset.x, 0.125f);
  EXPECT_FLOAT_EQ(offset.y, 0.625f) << "-0.375 wraps to 0.625";
  EXPECT_FLOAT_EQ(offset.z, 0.0625f);
  EXPECT_FLOAT_EQ(offset.w, 0.5f) << "1.5 wraps to 0.5";
  const engine::Matrix4x4 m = material->GetMatrix("_WaveMatrix");
  // The scale entry is 1 / 0.5 = 2, and the wrapped y offset sits in the fourth column, as the
  // first index picks the column.
  EXPECT_FLOAT_EQ(m[0][0], 2.0f);
  EXPECT_FLOAT_EQ(m[3][1], 0.625f);
  EXPECT_FLOAT_EQ(material->GetMatrix("_WaveMatrix2")[0][0], 0.9f);
  material->SetFloat("_WaveScale", 0.0f);
  // With a scale of 0 the matrix keeps the 2 from the frames before.
  Frames(1);  // no scale: no inverse, no division by zero
  EXPECT_FLOAT_EQ(material->GetMatrix("_WaveMatrix")[0][0], 2.0f);
}

TEST_F(KitTest, TheFrameRateReadoutAveragesEachTenthOfASecond) {
  auto* text = engine::GameObject::Create("FPS")->AddComponent<engine::Text>();
  text->GetGameObject().AddComponent<QVX::Armory::FPSCounter>();
  // Seven frames of 1/64 s make 0.109 s, so 13 frames leave room for a complete tenth of a second
  // to be averaged and shown.
  Frames(13, 1.0f / 64.0f);
  EXPECT_EQ(text->GetText(), "64.00 fps");
  EXPECT_EQ(text->GetColor(), (engine::Color{0.0f, 0.0f, 1.0f, 1.0f}));
  // The readout follows scaled time, so a time scale of 0 shows 0 fps although frames still run.
  // The text colour changes with the low rate.
  engine::Time::SetTimeScale(0.0f);
  Frames(13, 1.0f / 64.0f);
  EXPECT_EQ(text->GetText(), "0.00 fps") << "a paused game";
  EXPECT_EQ(text->GetColor(), (engine::Color{1.0f, 0.92f, 0.016f, 1.0f}));
  engine::Time::SetTimeScale(1.0f);
  Frames(3, 0.0f);  // frames of no length add nothing and divide by nothing
  Frames(7, 1.0f / 64.0f);
  EXPECT_EQ(text->GetText().find_first_of("ain"), std::string::npos) << text->GetText() << ": no inf, no nan";
  Frames(14, 1.0f / 64.0f);  // a whole tenth of a second after the paused ones
  EXPECT_EQ(text->GetText(), "64.00 fps");
  auto* bare = engine::GameObject::Create("NoText")->AddComponent<QVX::Armory::FPSCounter>();
  Frames(1);
  // Without a Text to write to, the counter switches itself off.
  EXPECT_FALSE(bare->Enabled());
}

TEST_F(KitTest, ShadowSwitchesAreOneComponentInEachPackage) {
  // The packages' names must stand for one and the same type. A separate copy in one of them would
  // stop this test from compiling.
  static_assert(std::is_same_v<QVX::Roadflow::DisableCastShadowsForAllInside, QVX::Armory::DisableCastShadowsForAllInside>);
  static_assert(std::is_same_v<QVX::Crowdsim::DisableReceiveShadowsForAllInside,
                               QVX::Basics::DisableReceiveShadowsForAllInside>);
  engine::MeshRenderer* inner = nullptr;
  Build([&] {
    engine::GameObject* house = engine::GameObject::Create("House");
    inner = engine::GameObject::Create("Wall", &house->GetTransform())->AddComponent<engine::MeshRenderer>();
    house->AddComponent<QVX::Crowdsim::DisableCastShadowsForAllInside>();
    house->AddComponent<QVX::Roadflow::DisableReceiveShadowsForAllInside>();
  });
  // No frame has run since Build, so the switches on the house have reached the renderer on its
  // child by the time Build ends.
  EXPECT_EQ(inner->GetShadowCastingMode(), engine::ShadowCastingMode::Off);
  EXPECT_FALSE(inner->ReceiveShadows());
}

TEST_F(KitTest, AuthoringAidsTakeThemselvesOutWhenTheSceneRuns) {
  engine::GameObject *marker = nullptr, *editorOnly = nullptr, *placed = nullptr;
  engine::MeshRenderer* gizmo = nullptr;
  Build([&] {
    marker = engine::GameObject::Create("Marker");
    marker->AddComponent<QVX::Armory::DeactivableOnRealTime>();
    editorOnly = engine::GameObject::Create("EditorOnly");
    editorOnly->AddComponent<QVX::Basics::DisableOnRealtime>();
    gizmo = engine::GameObject::Create("Gizmo")->AddComponent<engine::MeshRenderer>();
    gizmo->GetGameObject().AddComponent<QVX::Armory::DisableRendererOnRealTime>();
    placed = engine::GameObject::Create("Placed");
    placed->GetTransform().SetPosition({5, 5, 5});
    placed->AddComponent<QVX::Armory::ZeroRepositioner>();
    placed->AddComponent<QVX::Basics::AnimatedModelEventReceiver>();
  });
  // One frame is enough for the aids to act. The first two switch off their whole object, the
  // third just its renderer, and the last moves its object back to the origin.
  Frames(1);
  EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_FALSE(editorOnly->ActiveSelf());
  EXPECT_FALSE(gizmo->Enabled());
  EXPECT_EQ(placed->GetTransform().Position(), engine::Vector3(0.0f));
  // This relies on a message that finds no receiver being logged under its name, so a log without
  // that name means it was taken.
  placed->SendMessage("footStep", engine::Value(1.0f));
  EXPECT_FALSE(log_.ContainsPart("footStep")) << "the event has a receiver";
}

// Renderers and materials: shared versus own materials, properties by name, lines, trails, lights.
#include "platform/render/light.h"
#include "platform/render/linerenderer.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/skinnedmeshrenderer.h"
#include "platform/render/trailrenderer.h"
#include "tests/platform/render/render_fixture.h"

namespace rendertest {
namespace {

using namespace engine;

TEST_F(RenderTest, OwnMaterialIsACopySoSharedUsersDoNotChange) {
  auto paint = std::make_shared<Material>("Paint");
  auto* a = Make("A")->AddComponent<MeshRenderer>();
  auto* b = Make("B")->AddComponent<SkinnedMeshRenderer>();
  a->SetSharedMaterial(paint);
  b->SetSharedMaterial(paint);
  // The first GetMaterial copies the shared material into this renderer and later calls return
  // that same copy. The red therefore stays with a, while paint and b keep white.
  Material* own = a->GetMaterial();
  own->SetColor(Color::Red());
  EXPECT_EQ(own->Name(), "Paint (Instance)");
  EXPECT_EQ(a->GetMaterial(), own);  // made once
  EXPECT_EQ(paint->GetColor(), Color::White());
  EXPECT_EQ(b->SharedMaterial(), paint.get());
  // SharedMaterial hands out the shared object itself, so this write reaches every renderer using
  // paint. The copy in a was taken earlier and stays red.
  b->SharedMaterial()->SetColor(Color::Green());
  EXPECT_EQ(paint->GetColor(), Color::Green());
  EXPECT_EQ(own->GetColor(), Color::Red());
}

TEST_F(RenderTest, MaterialsListHasOneOwnCopyPerSlot) {
  auto* r = Make()->AddComponent<MeshRenderer>();
  // With no material assigned there is nothing to copy, so the result is null.
  EXPECT_EQ(r->GetMaterial(), nullptr);
  r->SetSharedMaterials({std::make_shared<Material>("Body"), std::make_shared<Material>("Glass")});
  // Each slot gets its own copy in slot order, so slot 1 is the glass one. The copies replace the
  // shared entries, which keeps the count at 2.
  std::vector<Material*> own = r->GetMaterials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[1]->Name(), "Glass (Instance)");
  EXPECT_EQ(r->MaterialCount(), 2);
  // Nothing has set these two, so they are the values a new renderer starts with.
  EXPECT_EQ(r->GetShadowCastingMode(), ShadowCastingMode::On);
  EXPECT_TRUE(r->ReceiveShadows());
}

TEST_F(RenderTest, MaterialPropertiesByNameAgreeWithTheMainOnes) {
  Material m("Skin");
  // Set by name and read through the plain getter, then the other way round for the texture, so
  // both routes must reach the same value.
  m.SetColor("_Color", Color::Black());
  EXPECT_EQ(m.GetColor(), Color::Black());
  m.SetMainTexture("skin_diffuse");
  EXPECT_EQ(m.GetTexture("_MainTex"), "skin_diffuse");
  m.SetFloat("_Glossiness", 0.7f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.7f);
  // Reading a property that was never set gives a default and no error: 0 for a float, Clear for a
  // colour.
  EXPECT_FLOAT_EQ(m.GetFloat("_Unset"), 0.0f);
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Clear());
  EXPECT_EQ(m.GetTexture("_BumpMap"), "");
  m.SetMainTextureOffset({0.5f, 0.25f});
  EXPECT_EQ(m.MainTextureOffset(), Vector2(0.5f, 0.25f));
}

TEST_F(RenderTest, LinePositionsOutsideTheListAreRefused) {
  auto* line = Make()->AddComponent<LineRenderer>();
  // A count of 2 makes 0 and 1 the valid indices, so 2 is the first one refused.
  line->SetPositionCount(2);
  line->SetPosition(1, {1, 2, 3});
  line->SetPosition(2, {9, 9, 9});
  line->SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
  // A read out of range returns the zero vector and logs just as a write does.
  EXPECT_EQ(line->GetPosition(5), Vector3(0.0f));
  // Counting exactly one message per bad index also shows that the valid calls on index 1 logged
  // nothing about it.
  EXPECT_EQ(log.Count("LineRenderer: position index 2 is out of bounds (count 2)"), 1);
  EXPECT_EQ(log.Count("LineRenderer: position index 5 is out of bounds (count 2)"), 1);
  EXPECT_TRUE(log.Contains("LineRenderer: position index -1 is out of bounds (count 2)"));
  // A negative count is taken as 0, which empties the line.
  line->SetPositionCount(-4);
  EXPECT_EQ(line->PositionCount(), 0);
}

TEST_F(RenderTest, TrailAndLightKeepWhatIsSet) {
  auto* trail = Make()->AddComponent<TrailRenderer>();
  // A negative time is held at 0, as is the light's negative intensity below.
  trail->SetTime(-1.0f);
  EXPECT_FLOAT_EQ(trail->Time(), 0.0f);
  trail->SetEmitting(false);
  // Clear is counted but does not switch emitting back on.
  trail->Clear();
  EXPECT_FALSE(trail->Emitting());
  EXPECT_EQ(trail->ClearCount(), 1);

  auto* light = Make()->AddComponent<Light>();
  light->SetType(LightType::Spot);
  light->SetIntensity(-2.0f);
  light->SetRange(25.0f);
  light->SetShadows(LightShadows::Soft);
  light->SetColor(Color::Red());
  EXPECT_EQ(light->Type(), LightType::Spot);
  EXPECT_FLOAT_EQ(light->Intensity(), 0.0f);
  EXPECT_FLOAT_EQ(light->Range(), 25.0f);
  EXPECT_EQ(light->Shadows(), LightShadows::Soft);
  EXPECT_EQ(light->GetColor(), Color::Red());
}

}  // namespace
}  // namespace rendertest

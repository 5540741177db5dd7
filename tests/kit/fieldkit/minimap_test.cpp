// The minimap: where indicators sit for their distance and bearing, what hides them,
// the one-minimap lookup and its warnings, upright icons and the first-show delay.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "kit/fieldkit/indicatorshandler.h"
#include "kit/fieldkit/minimapbase.h"
#include "kit/fieldkit/minimaphandler.h"
#include "kit/fieldkit/minimapindicator.h"
#include "kit/fieldkit/minimapinformer.h"
#include "kit/foundations/wearethemaincamera.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/recttransform.h"
#include "tests/kit/foundations/kitfixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using QVX::Fieldkit::IndicatorsHandler;
using QVX::Fieldkit::MinimapBase;
using QVX::Fieldkit::MiniMapHandler;
using QVX::Fieldkit::MiniMapIndicator;

constexpr float kRadius = 100.0f;  // a disc of 200 × 240: the smaller half
constexpr float kRim = kRadius - 11.0f;  // where an icon of 22 sits at the rim

// Each component must lie within the tolerance by itself; the length of the difference is not
// looked at.
bool Near(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), Vector3(eps)));
}

// Helpers that put together a minimap scene from parts, so that a test can leave out the disc, the
// layer, the camera or the map itself. They create objects only; the caller wraps them in Build
// and steps the frames.
class MinimapTest : public KitTest {
 protected:
  // The map's element on a canvas, with its disc and its indicator layer.
  MiniMapHandler* Map(bool withBase = true, bool withLayer = true) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* map = GameObject::Create("MiniMap", &canvas->GetTransform());
    engine::RectTransform::Of(*map).SetSizeDelta({300, 300});
    // The disc is wider one way than the other, so the radius shows which side is used: half of
    // 200 is taken, not half of 240.
    if (withBase) {
      GameObject* disc = GameObject::Create("MinimapBase", &map->GetTransform());
      engine::RectTransform::Of(*disc).SetSizeDelta({2 * kRadius, 240});
      disc->AddComponent<MinimapBase>();
    }
    if (withLayer) GameObject::Create("Indicators", &map->GetTransform())->AddComponent<IndicatorsHandler>();
    // Added after its child parts, so they are already in the hierarchy when the handler comes to
    // look for them.
    return map->AddComponent<MiniMapHandler>();
  }
  static engine::Camera* Camera(const char* name, const Vector3& at, float heading = 0.0f, bool main = true) {
    GameObject* o = GameObject::Create(name);
    // Without the tag the camera does not count as the main one, which the test with two cameras
    // depends on.
    if (main) o->SetTag("MainCamera");
    o->GetTransform().SetPosition(at);
    o->GetTransform().SetEulerAngles({0, heading, 0});
    return o->AddComponent<engine::Camera>();
  }
  // The texture is set after the component is added, and the icon is made later, when the
  // indicator starts.
  static MiniMapIndicator* Marked(const Vector3& at, const char* sprite = "MarkerIcon") {
    GameObject* o = GameObject::Create("Marked");
    o->GetTransform().SetPosition(at);
    auto* indicator = o->AddComponent<MiniMapIndicator>();
    indicator->indicatorTexture = sprite;
    return indicator;
  }
  static int Count(const std::string& name) {
    int n = 0;
    // Objects already marked for destruction are left out, so a count is right even before they
    // are gone from the engine's list.
    for (const auto& o : engine::Engine::Current().Objects()) n += !o->IsDestroying() && o->Name() == name ? 1 : 0;
    return n;
  }
};

// World x becomes map x and world z becomes map y, scaled so that 3500 reaches the rim at 89. Half
// of that, 1750, gives 44.5. Both passes use the same indicators, and each checks only the rows
// written for its mode.
TEST_F(MinimapTest, IndicatorsSitAtTheirBearingAndScaledDistance) {
  struct Case {
    bool hideBeyond;
    Vector3 at;
    bool isActive;
    bool shown;
    Vector3 local;  // on the map, before its turn
  };
  // 89 * 4000 / 3500 is about 101.7, which is beyond the rim and just outside the disc's radius of
  // 100.
  const float far = kRim * 4000.0f / 3500.0f;  // placed as if at the largest distance
  // When hiding is on, the limit is 3500. When it is off, the limit is 4000 and everything past
  // 3500 lands on the same outer ring, so 3750 and 4000 sit equally far out. The diagonal row has
  // 1237.4369 on both axes, which is a distance of 1750, so it lies at half the rim on each
  // diagonal share.
  const Case cases[] = {
      {true, {1750, 0, 0}, true, true, {kRim / 2, 0, 0}},
      {true, {0, 0, 3500}, true, true, {0, kRim, 0}},
      {true, {0, 80, -3500}, true, true, {0, -kRim, 0}},  // height does not count
      {true, {1237.4369f, 0, 1237.4369f}, true, true, {kRim / 2 * 0.70710678f, kRim / 2 * 0.70710678f, 0}},
      {true, {0, 0, 0}, true, true, {0, 0, 0}},
      {true, {3500.5f, 0, 0}, true, false, {}},
      {true, {100, 0, 0}, false, false, {}},
      {false, {3500, 0, 0}, true, true, {kRim, 0, 0}},
      {false, {3750, 0, 0}, true, true, {far, 0, 0}},
      {false, {0, 0, -4000}, true, true, {0, -far, 0}},
      {false, {4000.5f, 0, 0}, true, false, {}},
  };
  MiniMapHandler* map = nullptr;
  std::vector<MiniMapIndicator*> indicators;
  Build([&] {
    map = Map();
    Camera("Camera", {0, 20, 0});
    for (const Case& c : cases) indicators.push_back(Marked(c.at));
  });
  ASSERT_FLOAT_EQ(map->actualRadious, kRadius);
  // Set before the first frame, so an inactive indicator is never shown, although at 100 it is
  // well within range.
  for (size_t i = 0; i < indicators.size(); ++i) indicators[i]->isActive = cases[i].isActive;
  for (const bool hide : {true, false}) {
    map->hideIfIsBeyondRadious = hide;
    Frames(1);
    for (size_t i = 0; i < indicators.size(); ++i) {
      const Case& c = cases[i];
      // Rows for the other mode would be judged by the wrong limit.
      if (c.hideBeyond != hide) continue;
      EXPECT_EQ(indicators[i]->IsIndicatorVisible(), c.shown) << i;
      // A hidden icon keeps whatever position it had, so there is nothing to compare.
      if (!c.shown) continue;
      const Vector3 local = indicators[i]->Indicator()->GetTransform().LocalPosition();
      EXPECT_TRUE(Near(local, c.local)) << i << ": " << local.x << ", " << local.y;
    }
  }
}

TEST_F(MinimapTest, TheLookupAnswersOnlyASingleMinimapAndSaysWhyOtherwise) {
  struct Case {
    int maps;
    const char* warning;
  };
  // The lookup gives a minimap only when exactly one exists. None and several both give null, each
  // with its own warning.
  const Case cases[] = {{0, "WARNING: There is no canvas for this minimap"},
                        {1, nullptr},
                        {2, "WARNING: Only one minimap allowed at the same time"}};
  for (const Case& c : cases) {
    // Each row gets an engine of its own, so maps from the row before are not counted.
    engine::Engine fresh;
    log_.Clear();
    std::vector<MiniMapHandler*> maps;
    Build([&] {
      for (int i = 0; i < c.maps; ++i) maps.push_back(Map());
      Camera("Camera", {0, 0, 0});
      Marked({10, 0, 0});
      Marked({20, 0, 0});
    });
    fresh.Step(0.125f);
    // This call is itself a lookup and logs a warning in the failing rows, which is why the count
    // below is three and not two.
    EXPECT_EQ(MiniMapHandler::Singleton(), c.maps == 1 ? maps.front() : nullptr) << c.maps;
    EXPECT_EQ(Count("Marked"), c.maps == 1 ? 2 : 0) << "an indicator without its one minimap removes its object";
    EXPECT_EQ(Count("Indicator"), c.maps == 1 ? 2 : 0) << "and its icon with it";
    if (c.warning)
      EXPECT_EQ(log_.Count(c.warning), 3) << "each lookup looks again: two indicators and the check above";
    else
      EXPECT_TRUE(log_.Lines().empty());
  }
}

// The lookup must not hold on to a minimap that is gone: after the destruction it searches again,
// finds none, and later picks up the new one.
TEST_F(MinimapTest, ADestroyedMinimapIsLookedForAgain) {
  MiniMapHandler* map = nullptr;
  Build([&] { map = Map(); });
  ASSERT_EQ(MiniMapHandler::Singleton(), map);
  engine::Destroy(&map->GetGameObject());
  // The frame lets the destruction finish before the next lookup.
  Frames(1);
  EXPECT_EQ(MiniMapHandler::Singleton(), nullptr);
  EXPECT_TRUE(log_.Contains("WARNING: There is no canvas for this minimap"));
  MiniMapHandler* next = nullptr;
  Build([&] { next = Map(); });
  EXPECT_EQ(MiniMapHandler::Singleton(), next);
}

TEST_F(MinimapTest, AStartingIndicatorMakesItsHiddenIconUnderTheLayer) {
  MiniMapHandler* map = nullptr;
  MiniMapIndicator* marked = nullptr;
  MiniMapIndicator* plain = nullptr;
  Build([&] {
    map = Map();
    marked = Marked({10, 0, 0});
    plain = Marked({20, 0, 0}, "");
    // Replaces the default size of 22 for this icon only.
    plain->indicatorSize = 30.0f;
  });
  Frames(1);  // no camera: nothing is placed
  engine::Image* icon = marked->Indicator();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetGameObject().Name(), "Indicator");
  // Icons hang under the indicator layer and not under the marked object, so removing that object
  // does not take the icon away by itself.
  EXPECT_EQ(icon->GetTransform().Parent(), &map->IndicatorsHandler()->GetTransform());
  EXPECT_EQ(icon->Sprite(), "MarkerIcon");
  EXPECT_EQ(icon->GetRectTransform().SizeDelta(), engine::Vector2(22, 22));
  EXPECT_EQ(plain->Indicator()->GetRectTransform().SizeDelta(), engine::Vector2(30, 30));
  EXPECT_EQ(icon->GetTransform().LocalPosition(), Vector3(0));
  EXPECT_EQ(icon->GetTransform().LocalScale(), Vector3(1));
  EXPECT_FALSE(marked->IsIndicatorVisible());
  EXPECT_EQ(log_.Count("WARNING: There is no indicator texture"), 1);
  EXPECT_EQ(map->indicatorList.size(), 2u);
  EXPECT_EQ(map->playerTransform.Get(), nullptr);

  engine::Destroy(&marked->GetGameObject());
  Frames(1);
  EXPECT_EQ(Count("Indicator"), 1) << "a removed indicator takes its icon along";
  // The entry is taken out of the list and not just left empty, so the remaining indicator moves
  // to the front.
  ASSERT_EQ(map->indicatorList.size(), 1u);
  EXPECT_EQ(map->indicatorList.front().Get(), plain);
}

// The marker is 1750 east of the camera, so it sits 44.5 along x on the unturned map. Turning the
// map by the camera's heading of 90 carries that to 44.5 straight up.
TEST_F(MinimapTest, TheMapTurnsWithTheCameraAndIconsStayUpright) {
  MiniMapHandler* map = nullptr;
  MiniMapIndicator* ahead = nullptr;
  Build([&] {
    map = Map();
    Camera("Camera", {500, 0, 500}, 90.0f);  // looking along +x
    ahead = Marked({2250, 0, 500});
  });
  Frames(2);
  engine::Transform& icon = ahead->Indicator()->GetTransform();
  EXPECT_TRUE(Near(icon.LocalPosition(), {kRim / 2, 0, 0})) << "east of the camera on the unturned map";
  EXPECT_NEAR(map->GetTransform().EulerAngles().z, 90.0f, 1e-3f);
  // Straight ahead shows straight up from the map's centre, drawn upright.
  EXPECT_TRUE(Near(icon.Position() - map->GetTransform().Position(), {0, kRim / 2, 0}));
  // Rounding can put a tiny negative angle just under 360, which is the same upright position as
  // 0.
  EXPECT_TRUE(Near(icon.EulerAngles(), {0, 0, 0}) || Near(icon.EulerAngles(), {0, 0, 360}));
}

TEST_F(MinimapTest, IndicatorsArePlacedOnlyOnceTheFirstShowDelayHasRunOut) {
  MiniMapHandler* map = nullptr;
  MiniMapIndicator* marked = nullptr;
  Build([&] {
    map = Map();
    // Three frames of 0.125 s add up to exactly 0.375, and the indicators are placed in the very
    // frame that reaches it, so the third already shows them.
    map->timeBeforeShowIndicatorsFirstTime = 0.375f;
    Camera("Camera", {0, 0, 0});
    marked = Marked({100, 0, 0});
  });
  for (int frame = 1; frame <= 4; ++frame) {
    Frames(1);
    EXPECT_EQ(marked->IsIndicatorVisible(), frame >= 3) << frame;
  }
}

// The map prefers the camera carrying the kit's component over the one tagged as main, while the
// informer sets the main camera.
TEST_F(MinimapTest, TheKitsRealCameraCentresTheMapAndTheInformerTheMainCamera) {
  MiniMapHandler* map = nullptr;
  MiniMapIndicator* marked = nullptr;
  engine::Camera* main = nullptr;
  engine::Camera* kit = nullptr;
  Build([&] {
    map = Map();
    main = Camera("Main", {0, 0, 0});
    kit = Camera("KitCamera", {3000, 0, 0}, 0.0f, false);
    kit->GetGameObject().AddComponent<QVX::Basics::WeAreTheMainCamera>();
    // Only the kit's camera is near enough: 4750 - 3000 = 1750, half the range, while 4750 from
    // the main camera is past both limits.
    marked = Marked({4750, 0, 0});
  });
  Frames(1);
  EXPECT_TRUE(marked->IsIndicatorVisible()) << "1,750 from the kit's camera, 4,750 from the main one";
  EXPECT_TRUE(Near(marked->Indicator()->GetTransform().LocalPosition(), {kRim / 2, 0, 0}));
  EXPECT_EQ(map->playerTransform.Get(), &kit->GetGameObject());

  map->timeBeforeShowIndicatorsFirstTime = 99.0f;  // only the informer sets the camera now
  // The informer joins after the map has settled on the kit's camera, so the check below shows it
  // replacing an existing choice.
  Build([&] { GameObject::Create("Informer")->AddComponent<QVX::Fieldkit::MiniMapInformer>(); });
  Frames(1);
  EXPECT_EQ(map->playerTransform.Get(), &main->GetGameObject());
}

// A missing disc or layer is logged by name and must not stop the frames; the marker, at 100,
// would be in range, so it stays hidden only because the part is missing.
TEST_F(MinimapTest, AMapWithoutItsPartsSaysWhichAndShowsNothing) {
  struct Case {
    bool base, layer;
    const char* warning;
  };
  const Case cases[] = {{false, true, "WARNING: miniMapBase missing"},
                        {true, false, "WARNING: indicatorsHandler missing"}};
  for (const Case& c : cases) {
    engine::Engine fresh;
    log_.Clear();
    MiniMapIndicator* marked = nullptr;
    Build([&] {
      Map(c.base, c.layer);
      Camera("Camera", {0, 0, 0});
      marked = Marked({100, 0, 0});
    });
    fresh.StepFrames(2, 0.125f);
    EXPECT_TRUE(log_.Contains(c.warning));
    EXPECT_FALSE(marked->IsIndicatorVisible()) << c.warning;
  }
}

// With no camera there is no centre to measure from, so the icon stays hidden and the map keeps
// its rotation.
TEST_F(MinimapTest, WithoutACameraNothingMoves) {
  MiniMapHandler* map = nullptr;
  MiniMapIndicator* marked = nullptr;
  Build([&] {
    map = Map();
    marked = Marked({100, 0, 0});
  });
  Frames(2);
  EXPECT_FALSE(marked->IsIndicatorVisible());
  EXPECT_EQ(map->playerTransform.Get(), nullptr);
  // Infinity lies beyond any limit, so without a player every point counts as out of range.
  EXPECT_EQ(map->DistanceToPlayer({1, 0, 1}), std::numeric_limits<float>::infinity());
  EXPECT_NEAR(map->GetTransform().EulerAngles().z, 0.0f, 1e-4f);
}

}  // namespace

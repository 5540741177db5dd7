/*
 * Checks how anchors, pivot, offsets and canvas scale turn into screen positions on the 1280x720
 * screen of the fixture. The tests build rects under one canvas, change them through
 * RectTransform, Transform, Screen or CanvasScaler, then read the corners or positions back. Most
 * read straight after a setter, since setters lay out at once; a call to Frame marks a change that
 * is picked up by the next frame. Screen coordinates start at the bottom-left corner and y grows
 * upwards.
 */
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class Layout : public UiTest {
 protected:
  GameObject* canvas = MakeCanvas("Canvas");
};

// Compares x and y only, so the depth of a is ignored; the tolerance absorbs float rounding in the
// layout.
void ExpectNear(const Vector3& a, const Vector2& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vector2 bottomLeft, topRight;  // on the 1280x720 screen
};

TEST_F(Layout, AnchorsPivotAndOffsetsPlaceTheRectOnTheScreen) {
  // Take the stretched case with insets: the anchors span 1280x720 and the size delta adds (-20,
  // -40), giving 1260x680 around the centre, so the corners are (10, 20) and (1270, 700). With the
  // pivot at (1, 0) the bottom-right corner sits on the screen centre, and a 100x50 rect reaches
  // left to 540 and up to 410.
  const RectCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {590, 335}, {690, 385}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1070, 610}, {1270, 710}},
      {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0}, {1280, 720}},
      {"stretched with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {10, 20}, {1270, 700}},
      {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {0, 80}, {0, 5}, {1280, 85}},
      {"off-centre pivot", {.5f, .5f}, {.5f, .5f}, {1, 0}, {0, 0}, {100, 50}, {540, 360}, {640, 410}},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = GameObject::Create(c.name, &canvas->GetTransform());
    RectTransform& rt = RectTransform::Of(*o);
    rt.SetAnchorMin(c.anchorMin);
    rt.SetAnchorMax(c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetAnchoredPosition(c.anchoredPosition);
    rt.SetSizeDelta(c.sizeDelta);
    // The corners run clockwise from the bottom-left: bottom-left, top-left, top-right,
    // bottom-right.
    const auto w = rt.GetWorldCorners();
    ExpectNear(w[0], c.bottomLeft);
    ExpectNear(w[1], {c.bottomLeft.x, c.topRight.y});
    ExpectNear(w[2], c.topRight);
    ExpectNear(w[3], {c.topRight.x, c.bottomLeft.y});
    EXPECT_EQ(rt.AnchoredPosition(), c.anchoredPosition);
  }
}

TEST_F(Layout, LocalRectAndCornersHaveThePivotAtTheOrigin) {
  RectTransform& rt = RectTransform::Of(*MakeRect("R", canvas, {0, 0}, {100, 50}));
  rt.SetPivot({0.25f, 1.0f});
  // The minimum corner is minus pivot times size: -0.25 * 100 = -25 and -1 * 50 = -50. The top
  // edge therefore lies at y 0.
  EXPECT_EQ(rt.GetRect(), (Rect{-25, -50, 100, 50}));
  const auto c = rt.GetLocalCorners();
  EXPECT_EQ(c[0], Vector3(-25, -50, 0));
  EXPECT_EQ(c[1], Vector3(-25, 0, 0));
  EXPECT_EQ(c[2], Vector3(75, 0, 0));
  EXPECT_EQ(c[3], Vector3(75, -50, 0));
}

TEST_F(Layout, ChildrenStayAnchoredWhenTheirParentResizes) {
  GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {400, 300});
  RectTransform& child = RectTransform::Of(*GameObject::Create("Child", &panel->GetTransform()));
  child.SetAnchorMin({0, 1});
  child.SetAnchorMax({0, 1});
  child.SetPivot({0, 1});
  child.SetAnchoredPosition({5, -5});
  child.SetSizeDelta({50, 50});
  ExpectNear(child.GetWorldCorners()[1], {445, 505});  // the panel's top-left is (440, 510)

  // The panel grows by 100 on either side of its centred pivot, so its left edge goes from 440 to
  // 340 and the child's corner to 340 + 5 = 345. No frame runs in between.
  RectTransform::Of(*panel).SetSizeDelta({600, 300});
  ExpectNear(child.GetWorldCorners()[1], {345, 505});
  ExpectNear(child.GetTransform().Position(), {345, 505});  // the Transform follows at once
  EXPECT_EQ(child.AnchoredPosition(), Vector2(5, -5));
}

TEST_F(Layout, StretchedChildrenFollowTheScreenSize) {
  GameObject* full = MakeRect("Full", canvas, {0, 0}, {0, 0});
  RectTransform& rt = RectTransform::Of(*full);
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({1, 1});
  // With anchors at opposite corners and a size delta of zero, the rect equals the canvas, which
  // takes the new resolution without a frame.
  Screen::SetResolution(800, 600);
  const auto w = rt.GetWorldCorners();
  ExpectNear(w[0], {0, 0});
  ExpectNear(w[2], {800, 600});
}

TEST_F(Layout, AFrameLaysOutWhatChangedBesideTheSetters) {
  // A rect kept at its local position while it moves under another parent...
  GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {400, 300});
  GameObject* badge = MakeRect("Badge", canvas, {10, 10}, {20, 20});
  RectTransform& rt = RectTransform::Of(*badge);
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({0, 0});
  rt.SetPivot({0, 0});
  ExpectNear(badge->GetTransform().Position(), {10, 10});
  // The anchors now refer to the panel, but reparenting goes through the Transform and not through
  // a rect setter, so the test runs a frame before it expects 440 + 10 and 210 + 10.
  badge->GetTransform().SetParent(&panel->GetTransform(), false);
  Frame();
  ExpectNear(badge->GetTransform().Position(), {450, 220});  // the panel's bottom-left is (440, 210)
  // ...and a screen canvas moved by game code.
  canvas->GetTransform().SetPosition({5, 5, 0});
  // The frame puts a screen canvas back on the screen centre, so a position given to it by hand
  // does not last.
  Frame();
  ExpectNear(canvas->GetTransform().Position(), {640, 360});
}

TEST_F(Layout, InvalidScreenSizesAreRefused) {
  Screen::SetResolution(0, 600);
  Screen::SetResolution(800, -1);
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(Screen::Height(), 720);
  // One line is logged for each refused call, and the old size stays whole: the valid 800 of the
  // second call is not taken over.
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(Layout, MovingTheTransformBecomesTheAnchoredPosition) {
  GameObject* knob = MakeRect("Knob", canvas, {0, 0}, {20, 20});
  knob->GetTransform().SetPosition({700, 400, 0});
  RectTransform& rt = RectTransform::Of(*knob);
  // The anchors are at the canvas centre (640, 360), so the anchored position is (700 - 640, 400 -
  // 360).
  EXPECT_EQ(rt.AnchoredPosition(), Vector2(60, 40));
  rt.SetSizeDelta({40, 40});  // a later layout keeps the move
  ExpectNear(knob->GetTransform().Position(), {700, 400});
}

TEST_F(Layout, ChangingThePivotKeepsTheAnchoredPositionAndMovesTheRect) {
  RectTransform& rt = RectTransform::Of(*MakeRect("R", canvas, {0, 0}, {100, 100}));
  // The anchored position places the pivot, not the centre of the rect. The bottom-left corner was
  // at (590, 310) and now sits where the pivot is, at (640, 360).
  rt.SetPivot({0, 0});
  EXPECT_EQ(rt.AnchoredPosition(), Vector2(0, 0));
  ExpectNear(rt.GetWorldCorners()[0], {640, 360});
}

TEST_F(Layout, ScalerShrinksTheCanvasToItsReferenceResolution) {
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({640, 360});
  Canvas* c = canvas->GetComponent<Canvas>();
  // Both axes give 2: 1280 / 640 and 720 / 360. Sizes below the canvas are in reference units, so
  // an offset of 10 lands on pixel 20 and a width of 50 covers 100 pixels.
  EXPECT_FLOAT_EQ(c->ScaleFactor(), 2.0f);
  EXPECT_EQ(c->GetRectTransform().GetRect(), (Rect{-320, -180, 640, 360}));
  RectTransform& rt = RectTransform::Of(*MakeRect("R", canvas, {10, 10}, {50, 50}));
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({0, 0});
  rt.SetPivot({0, 0});
  const auto w = rt.GetWorldCorners();
  ExpectNear(w[0], {20, 20});
  ExpectNear(w[2], {120, 120});
}

TEST_F(Layout, ScaleFactorBlendsWidthAndHeightInLogSpace) {
  struct Case {
    Vector2 reference;
    float match;
    float factor;
  };
  // The factor is the width ratio to the power (1 - match) times the height ratio to the power
  // match. At 0.5 the ratios 2 and 1 give the square root of 2; when both ratios are 0.5, the
  // match makes no difference.
  const Case cases[] = {
      {{640, 720}, 0.0f, 2.0f},          // width alone
      {{640, 720}, 1.0f, 1.0f},          // height alone
      {{640, 720}, 0.5f, 1.41421356f},   // halfway in log space, not 1.5
      {{2560, 1440}, 0.3f, 0.5f},        // half size on both axes
  };
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  for (const Case& c : cases) {
    scaler->SetReferenceResolution(c.reference);
    scaler->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler->ScaleFactorFor({1280, 720}), c.factor, 1e-5f);
  }
}

TEST_F(Layout, ScaleFactorsOfZeroOrLessAreRefused) {
  Canvas* c = canvas->GetComponent<Canvas>();
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  c->SetScaleFactor(0.0f);
  scaler->SetScaleFactor(-1.0f);
  scaler->SetReferenceResolution({0, 600});
  EXPECT_EQ(c->ScaleFactor(), 1.0f);
  EXPECT_EQ(scaler->ReferenceResolution(), Vector2(800, 600));
  // Each of the three refused setters logs one line and leaves the earlier value in place.
  EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(Layout, ScreenPointToLocalPoint) {
  RectTransform& rt = RectTransform::Of(*MakeRect("R", canvas, {0, 0}, {100, 50}));
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {650, 370}, local));
  EXPECT_NEAR(local.x, 10.0f, 1e-4f);
  EXPECT_NEAR(local.y, 10.0f, 1e-4f);
  // The point is still 10 pixels from the pivot, but one local unit now covers two pixels, hence
  // 5.
  rt.GetTransform().SetLocalScale({2, 2, 1});
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {650, 370}, local));
  EXPECT_NEAR(local.x, 5.0f, 1e-4f);
}

// Leaving out the maximum edges means that two rects sharing an edge never both contain a point on
// it.
TEST_F(Layout, ContainsIncludesTheMinimumEdgesOnly) {
  RectTransform& rt = RectTransform::Of(*MakeRect("R", canvas, {0, 0}, {100, 50}));  // x 590..690, y 335..385
  struct Case {
    Vector2 point;
    bool inside;
  };
  const Case cases[] = {{{640, 360}, true}, {{590, 335}, true}, {{689.9f, 384.9f}, true},
                        {{690, 360}, false}, {{640, 385}, false}, {{589, 360}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(rt, c.point), c.inside)
        << c.point.x << "," << c.point.y;
}

// Both rects are centred on the tested point, so only their transforms can make the answer false.
// A quarter turn about y leaves the plane parallel to the view direction, and a zero x scale
// cannot be inverted to get a local point.
TEST_F(Layout, EdgeOnOrCollapsedRectsContainNothing) {
  RectTransform& turned = RectTransform::Of(*MakeRect("Turned", canvas, {0, 0}, {100, 50}));
  turned.GetTransform().SetLocalEulerAngles({0, 90, 0});
  Vector2 local;
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(turned, kCentre, local));
  RectTransform& flat = RectTransform::Of(*MakeRect("Flat", canvas, {0, 0}, {100, 50}));
  flat.GetTransform().SetLocalScale({0, 1, 1});
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(flat, kCentre));
}

}  // namespace
}  // namespace engine::testing

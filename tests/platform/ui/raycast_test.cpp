/*
 * Checks which objects a screen point hits and in what order, topmost first. Raycast tests stack
 * images on canvases and compare the full list of names, while WhatTakesPointers changes one thing
 * in a new scene and looks only at the first name. RaycastAll answers from the current scene, so
 * most checks need no frame; one is run where an object is destroyed or where the mouse or a
 * finger moves.
 */
#include <functional>

#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Two overlapping images on one canvas; Top is the later sibling.
class Raycast : public UiTest {
 protected:
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* bottom = MakeImage("Bottom", canvas, {0, 0}, {200, 200});
  GameObject* top = MakeImage("Top", canvas, {0, 0}, {100, 100});

  // Gives an empty string when nothing is hit, so a miss can be compared like a name.
  std::string Topmost(Vector2 p = kCentre) {
    auto names = NamesAt(p);
    return names.empty() ? "" : names.front();
  }
};

TEST_F(Raycast, LaterSiblingsAndChildrenLieOnTop) {
  MakeImage("Child", bottom, {0, 0}, {50, 50});
  // Child is drawn over its parent, but Top comes after Bottom and so lies above Bottom's whole
  // subtree. Once Top is the first sibling, it falls below both.
  EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"Top", "Child", "Bottom"}));
  top->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"Child", "Bottom", "Top"}));
  // Bottom covers x 540..740 and y 260..460, Top only 590..690 and 310..410, so this point hits
  // Bottom alone.
  EXPECT_EQ(NamesAt({560, 280}), std::vector<std::string>{"Bottom"});  // outside Top and Child
  EXPECT_TRUE(NamesAt({10, 10}).empty());
}

// Each case changes a fresh scene of two stacked images, then asks what is on top.
class WhatTakesPointers : public UiTest {
 protected:
  struct Scene {
    GameObject* canvas;
    GameObject* bottom;
    GameObject* top;
  };
  struct Case {
    const char* name;
    std::function<void(Scene&)> change;
    const char* topmost;
  };
  void Check(const Case& c) {
    SCOPED_TRACE(c.name);
    // A new engine for each case keeps one change from leaking into the next. The scene lives only
    // as long as this engine, and Frame must not be used here, as it steps the fixture's engine
    // instead.
    Engine fresh;
    Scene s;
    s.canvas = MakeCanvas("Canvas");
    s.bottom = MakeImage("Bottom", s.canvas, {0, 0}, {200, 200});
    s.top = MakeImage("Top", s.canvas, {0, 0}, {100, 100});
    c.change(s);
    auto names = NamesAt(kCentre);
    EXPECT_EQ(names.empty() ? "" : names.front(), c.topmost);
  }
};

TEST_F(WhatTakesPointers, OnlyActiveEnabledTargetsOfLiveCanvases) {
  // Bottom as the answer means that only Top stopped taking pointers; an empty name means that the
  // change reached both images. The disabled group would also give Bottom if its setting still
  // counted.
  const Case cases[] = {
      {"as built", [](Scene&) {}, "Top"},
      {"raycast target off", [](Scene& s) { s.top->GetComponent<Image>()->SetRaycastTarget(false); }, "Bottom"},
      {"inactive", [](Scene& s) { s.top->SetActive(false); }, "Bottom"},
      {"graphic disabled", [](Scene& s) { s.top->GetComponent<Image>()->SetEnabled(false); }, "Bottom"},
      {"later sibling moved first", [](Scene& s) { s.top->GetTransform().SetAsFirstSibling(); }, "Bottom"},
      {"group lets pointers through", [](Scene& s) { s.top->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
       "Bottom"},
      {"group above lets pointers through",
       [](Scene& s) {
         // Puts both images under the one group on Bottom, so neither is hit. The world position
         // is kept, so they still overlap at the tested point.
         s.top->GetTransform().SetParent(&s.bottom->GetTransform(), true);
         s.bottom->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
       },
       ""},
      {"disabled group has no say",
       [](Scene& s) {
         auto* g = s.top->AddComponent<CanvasGroup>();
         g->SetBlocksRaycasts(false);
         g->SetEnabled(false);
       },
       "Top"},
      {"non-interactable group still blocks",
       [](Scene& s) { s.top->AddComponent<CanvasGroup>()->SetInteractable(false); }, "Top"},
      {"canvas disabled", [](Scene& s) { s.canvas->GetComponent<Canvas>()->SetEnabled(false); }, ""},
      {"canvas inactive", [](Scene& s) { s.canvas->SetActive(false); }, ""},
      {"raycaster disabled", [](Scene& s) { s.canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false); }, ""},
      {"world-space canvas", [](Scene& s) { s.canvas->GetComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace); },
       ""},
      {"disabled nested canvas hides its subtree", [](Scene& s) { s.top->AddComponent<Canvas>()->SetEnabled(false); },
       "Bottom"},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(Raycast, HigherSortingOrderWinsThenTheLaterCanvas) {
  GameObject* high = MakeCanvas("High", 5);
  MakeImage("OnHigh", high, {0, 0}, {10, 10});
  GameObject* low = MakeCanvas("Low", -1);
  MakeImage("OnLow", low, {0, 0}, {10, 10});
  // The sorting order outranks creation order: Low was made last but has -1, so it comes below the
  // images of the first canvas, which has 0.
  EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"OnHigh", "Top", "Bottom", "OnLow"}));
  GameObject* same = MakeCanvas("Same", 0);
  MakeImage("OnSame", same, {0, 0}, {10, 10});
  EXPECT_EQ(Topmost(), "OnHigh");
  high->GetComponent<Canvas>()->SetSortingOrder(0);
  // Three canvases now share order 0 and are listed from the last made to the first: Same, High,
  // Canvas. Low stays at the end.
  EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"OnSame", "OnHigh", "Top", "Bottom", "OnLow"}));
}

TEST_F(Raycast, ResultsCarryTheObjectAndItsDrawingOrder) {
  auto hits = EventSystem::Current().RaycastAll(kCentre);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject.Get(), top);
  EXPECT_GT(hits[0].depth, hits[1].depth);
  Destroy(top);
  // The destroyed object is gone after this frame, and the stored hit notices it through its own
  // reference.
  Frame();
  EXPECT_FALSE(hits[0].IsValid());  // a stored hit never dangles
  EXPECT_EQ(Topmost(), "Bottom");
}

TEST_F(Raycast, PointerOverGameObjectFollowsTheMouse) {
  State().SetMousePosition(kCentre);
  Frame();
  EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject());
  State().SetMousePosition({5, 5});
  Frame();
  EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject());
  EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject(3));  // no such finger
}

TEST_F(Raycast, PointerOverGameObjectForATouch) {
  // Finger 2 is the only one down, which shows that the query goes by the finger's id and not by
  // its place among the touches.
  State().BeginTouch(2, kCentre);
  Frame();
  EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject(2));
  State().MoveTouch(2, {5, 5});
  Frame();
  EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject(2));
}

}  // namespace
}  // namespace engine::testing

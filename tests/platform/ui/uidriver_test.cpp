/*
 * Checks that UiDriver clicks a button only where a real tap would reach it, and reports why when
 * it cannot. A click is aimed at the button's centre on the screen and goes through the raycaster,
 * so covering images, canvas order, groups and raycast targets all count. Click delivers the whole
 * tap before it returns, so the tests run no frames. Driver holds the cases on one shared scene,
 * and Blocked builds a new scene for each obstacle.
 */
#include <functional>

#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class Driver : public UiTest {
 protected:
  Driver() {
    play->onClick.AddListener([this] { ++clicks; });
  }

  GameObject* canvas = MakeCanvas("Canvas");
  // A bare rect without an image, so the panel itself is never hit and cannot cover its buttons.
  GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {800, 600});
  Button* play = MakeButton("Play", panel, {0, 0}, {200, 100});
  int clicks = 0;
};

TEST_F(Driver, ClickDeliversOneClickThroughTheRaycaster) {
  EXPECT_TRUE(UiDriver::CanClick("Play"));
  // Asking with CanClick must not press anything.
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(UiDriver::Click("Play"));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.Lines().empty());
  // The release is delivered within the same call, so no press is left behind.
  EXPECT_FALSE(play->IsPressed());
}

TEST_F(Driver, ClickFindsButtonsByPath) {
  // Lies 250 above the canvas centre, clear of the first Play, so neither button covers the other.
  GameObject* other = MakeRect("Other", canvas, {0, 250}, {300, 100});
  Button* twin = MakeButton("Play", other, {0, 0}, {100, 50});
  int twinClicks = 0;
  twin->onClick.AddListener([&] { ++twinClicks; });
  EXPECT_EQ(UiDriver::FindButton("Canvas/Other/Play"), twin);
  EXPECT_TRUE(UiDriver::Click("Canvas/Other/Play"));
  EXPECT_EQ(twinClicks, 1);
  EXPECT_EQ(clicks, 0);
  // A path that does not match is an error, with no fallback to some other button called Play.
  EXPECT_FALSE(UiDriver::Click("Canvas/Nowhere/Play"));
}

// Each case changes a fresh scene (a button in a panel on a canvas), then tries to click.
class Blocked : public UiTest {
 public:
  struct Scene {
    GameObject* canvas;
    GameObject* panel;
    Button* play;
  };
  struct Case {
    const char* name;
    std::function<void(UiTest&, Scene&)> change;
    const char* line;
  };
  void Check(const Case& c) {
    SCOPED_TRACE(c.name);
    // Each case gets its own engine, so a change needs no undoing.
    Engine fresh;
    Scene s;
    s.canvas = MakeCanvas("Canvas");
    s.panel = MakeRect("Panel", s.canvas, {0, 0}, {800, 600});
    s.play = MakeButton("Play", s.panel, {0, 0}, {200, 100});
    int clicks = 0;
    s.play->onClick.AddListener([&] { ++clicks; });
    log.Clear();
    c.change(*this, s);
    // Counted after the change, so that lines logged by the change itself are not blamed on
    // CanClick.
    const size_t lines = log.Lines().size();
    EXPECT_FALSE(UiDriver::CanClick("Play"));
    EXPECT_EQ(log.Lines().size(), lines);  // asking is silent
    EXPECT_FALSE(UiDriver::Click("Play"));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.Contains(c.line));
  }
};

TEST_F(Blocked, WhatAClickCannotGetThrough) {
  // Popup covers x 610..710 and y 330..430, which leaves much of the button free but includes its
  // centre (640, 360), and that is enough to block the click. Switching off the panel or disabling
  // the button gives the same line, as neither leaves an active button to find.
  const Case cases[] = {
      {"an image over it", [](UiTest& t, Scene& s) { t.MakeImage("Overlay", s.canvas, {0, 0}, {1280, 720}); },
       "UiDriver: button 'Play' is covered by 'Overlay'"},
      {"a higher canvas over it",
       [](UiTest& t, Scene&) { t.MakeImage("Popup", t.MakeCanvas("Dialogs", 10), {20, 20}, {100, 100}); },
       "UiDriver: button 'Play' is covered by 'Popup'"},
      {"not interactable", [](UiTest&, Scene& s) { s.play->SetInteractable(false); },
       "UiDriver: button 'Play' is not interactable"},
      {"a non-interactable group",
       [](UiTest&, Scene& s) { s.panel->AddComponent<CanvasGroup>()->SetInteractable(false); },
       "UiDriver: button 'Play' is not interactable"},
      {"inactive", [](UiTest&, Scene& s) { s.panel->SetActive(false); }, "UiDriver: no active button 'Play'"},
      {"disabled", [](UiTest&, Scene& s) { s.play->SetEnabled(false); }, "UiDriver: no active button 'Play'"},
      {"nothing to hit", [](UiTest&, Scene& s) { s.play->GetComponent<Image>()->SetRaycastTarget(false); },
       "UiDriver: nothing takes pointers at the centre of button 'Play'"},
  };
  for (const Case& c : cases) Check(c);
}

// Glass lies on top but takes no pointers, Label is hit first but passes the tap to the button it
// belongs to, and Behind is on a canvas with a lower sorting order.
TEST_F(Driver, WhatDoesNotStopAClick) {
  MakeImage("Glass", canvas, {0, 0}, {1280, 720})->GetComponent<Image>()->SetRaycastTarget(false);
  MakeImage("Label", &play->GetGameObject(), {0, 0}, {150, 40});  // the button's own child
  MakeImage("Behind", MakeCanvas("Background", -5), {0, 0}, {1280, 720});
  EXPECT_TRUE(UiDriver::Click("Play"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(Driver, ListsOnlyButtonsATapCanReach) {
  MakeButton("Shop", panel, {-300, 0}, {100, 100});
  MakeButton("Locked", panel, {300, 0}, {100, 100})->SetInteractable(false);
  MakeButton("Hidden", panel, {0, 200}, {100, 100});
  // Added to the canvas after Panel, so it lies above the panel's buttons, and it is centred on
  // Hidden.
  MakeImage("Cover", canvas, {0, 200}, {120, 120});
  EXPECT_EQ(UiDriver::ListInteractableButtons(), (std::vector<std::string>{"Play", "Shop"}));
  // A button that is not interactable is not found at all, unlike a covered one.
  EXPECT_EQ(UiDriver::FindButton("Locked"), nullptr);
  EXPECT_NE(UiDriver::FindButton("Hidden"), nullptr);  // found, though a tap cannot reach it
  const auto covered = UiDriver::CoveredButtons();
  ASSERT_EQ(covered.size(), 1u);
  EXPECT_EQ(covered[0].button->Name(), "Hidden");
  EXPECT_EQ(covered[0].blocker->Name(), "Cover");
}

TEST_F(Driver, ClickFromInsideAClickIsRefused) {
  Button* next = MakeButton("Next", panel, {0, -200}, {100, 50});
  int nextClicks = 0;
  next->onClick.AddListener([&] { ++nextClicks; });
  // Starts as true, so a false afterwards proves that the inner call ran and was refused.
  bool inner = true;
  play->onClick.AddListener([&] { inner = UiDriver::Click("Next"); });
  EXPECT_TRUE(UiDriver::Click("Play"));
  EXPECT_FALSE(inner);
  EXPECT_EQ(nextClicks, 0);
  EXPECT_TRUE(log.Contains("EventSystem: a tap was asked for while another tap is delivered"));
  EXPECT_TRUE(UiDriver::Click("Next"));  // the driver is free again afterwards
  EXPECT_EQ(nextClicks, 1);
}

TEST_F(Driver, ScreenCentreFollowsTheCanvasScale) {
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({640, 360});
  RectTransform::Of(play->GetGameObject()).SetAnchoredPosition({100, 50});
  // The scale is 2, so the offset (100, 50) becomes 200 and 100 pixels from the centre: 640 + 200
  // and 360 + 100.
  EXPECT_EQ(UiDriver::ScreenCenter(*play), Vector2(840, 460));
  EXPECT_TRUE(UiDriver::Click("Play"));
}

}  // namespace
}  // namespace engine::testing

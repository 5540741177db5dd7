/*
 * Feeds touches and mouse input to the event system and checks which events and clicks come out,
 * and in what order. A test changes the InputState, runs a frame so that the change becomes
 * events, then looks at the click counter, the button's pressed state or the shared event list.
 * Recorders write to that one list, so the order also holds across objects. Input that must be
 * seen as separate steps needs a frame between the steps.
 */
#include <functional>

#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Records every pointer event it takes as "Name:Event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
 public:
  // Must be set before the first event arrives, because Add writes through it unchecked; Record
  // does this right after adding the component.
  std::vector<std::string>* events = nullptr;
  // Holds copies, so the values of each drag can still be compared after later frames.
  std::vector<PointerEventData> drags;

  void OnPointerDown(const PointerEventData&) override { Add("Down"); }
  void OnPointerUp(const PointerEventData&) override { Add("Up"); }
  void OnPointerClick(const PointerEventData&) override { Add("Click"); }
  void OnBeginDrag(const PointerEventData&) override { Add("BeginDrag"); }
  void OnDrag(const PointerEventData& e) override {
    Add("Drag");
    drags.push_back(e);
  }
  void OnEndDrag(const PointerEventData&) override { Add("EndDrag"); }
  void OnPointerEnter(const PointerEventData&) override { Add("Enter"); }
  void OnPointerExit(const PointerEventData&) override { Add("Exit"); }

 private:
  void Add(const char* what) { events->push_back(Name() + ":" + what); }
};

class Pointer : public UiTest {
 protected:
  Pointer() {
    button->onClick.AddListener([this] { ++clicks; });
  }
  Recorder* Record(GameObject* o) {
    auto* r = o->AddComponent<Recorder>();
    r->events = &events;
    return r;
  }
  // Both halves matter: the action only alters the input state, and the frame after it lets the
  // event system react.
  void Touch(const std::function<void(InputState&)>& act) {
    act(State());
    Frame();
  }

  // Must stay above button, whose initializer uses the canvas as parent.
  GameObject* canvas = MakeCanvas("Canvas");
  Button* button = MakeButton("Play", canvas, {0, 0}, {200, 100});  // x 540..740, y 310..410
  int clicks = 0;
  std::vector<std::string> events;
};

TEST_F(Pointer, TapClicksOnceWhenTheFingerLifts) {
  Touch([](InputState& s) { s.BeginTouch(0, kCentre); });
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(button->IsPressed());
  Touch([](InputState& s) { s.EndTouch(0); });
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject(0));  // a lifted finger is over nothing
  // A further frame without input must not repeat the click.
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, TapWithinOneFrameStillClicks) {
  // The press and the release both reach the input state before a frame has run, so neither may be
  // lost by looking only at the final state of the finger.
  Touch([](InputState& s) {
    s.BeginTouch(0, kCentre);
    s.EndTouch(0);
  });
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, ClickNeedsPressAndReleaseOverTheSameButton) {
  struct Case {
    const char* name;
    Vector2 press, release;
    int clicks;
  };
  // The button covers x 540..740 and y 310..410, so the first case moves from one point on it to
  // another and still clicks. The last case releases over Other, which must not click either,
  // since the press was not on it.
  const Case cases[] = {
      {"both on it", {600, 350}, {700, 380}, 1},
      {"released elsewhere", kCentre, {1200, 700}, 0},
      {"pressed elsewhere", {1200, 700}, kCentre, 0},
      {"released over another button", kCentre, {100, 100}, 0},
  };
  Button* other = MakeButton("Other", canvas, {-540, -260}, {100, 100});  // x 50..150, y 50..150
  int otherClicks = 0;
  other->onClick.AddListener([&] { ++otherClicks; });
  for (const Case& c : cases) {
    clicks = 0;
    Touch([&](InputState& s) { s.BeginTouch(0, c.press); });
    // Moves in a frame of its own, so the finger is already at the release point when it lifts.
    Touch([&](InputState& s) { s.MoveTouch(0, c.release); });
    Touch([](InputState& s) { s.EndTouch(0); });
    EXPECT_EQ(clicks, c.clicks) << c.name;
    EXPECT_EQ(otherClicks, 0) << c.name;
    EXPECT_FALSE(button->IsPressed()) << c.name;
  }
}

TEST_F(Pointer, CanceledTouchReleasesWithoutAClick) {
  Record(&button->GetGameObject());
  Touch([](InputState& s) { s.BeginTouch(0, kCentre); });
  Touch([](InputState& s) { s.CancelTouch(0); });
  EXPECT_EQ(clicks, 0);
  // A canceled touch still sends Up and Exit, so handlers can end their pressed and hover states;
  // Click is the one left out.
  EXPECT_EQ(events, (std::vector<std::string>{"Play:Enter", "Play:Down", "Play:Up", "Play:Exit"}));
}

TEST_F(Pointer, MouseButtonClicksLikeAFinger) {
  State().SetMousePosition(kCentre);
  State().SetMouseButton(0, true);
  Frame();
  State().SetMouseButton(0, false);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, NonInteractableButtonsTakeThePressButNeverClick) {
  struct Case {
    const char* name;
    std::function<void()> change, undo;
  };
  // The group sits on the canvas, above the button, so the second case checks that its setting
  // reaches descendants.
  CanvasGroup* group = canvas->AddComponent<CanvasGroup>();
  const Case cases[] = {
      {"not interactable", [&] { button->SetInteractable(false); }, [&] { button->SetInteractable(true); }},
      {"in a non-interactable group", [&] { group->SetInteractable(false); }, [&] { group->SetInteractable(true); }},
  };
  for (const Case& c : cases) {
    c.change();
    Touch([](InputState& s) { s.BeginTouch(0, kCentre); });
    Touch([](InputState& s) { s.EndTouch(0); });
    EXPECT_EQ(clicks, 0) << c.name;
    // Makes the button clickable again, so the next case tests its own cause alone.
    c.undo();
  }
}

TEST_F(Pointer, DragEventsInOrder) {
  Recorder* r = Record(&button->GetGameObject());
  Touch([](InputState& s) { s.BeginTouch(0, {640, 360}); });
  Touch([](InputState& s) { s.MoveTouch(0, {645, 360}); });  // inside the threshold
  EXPECT_EQ(events, (std::vector<std::string>{"Play:Enter", "Play:Down"}));
  // This is 15 pixels from the press point, past the threshold that the 5 pixel move stayed
  // within. BeginDrag and the first Drag both come in this frame.
  Touch([](InputState& s) { s.MoveTouch(0, {655, 360}); });
  Touch([](InputState& s) { s.MoveTouch(0, {660, 365}); });
  Touch([](InputState& s) { s.EndTouch(0); });
  EXPECT_EQ(events, (std::vector<std::string>{"Play:Enter", "Play:Down", "Play:BeginDrag", "Play:Drag", "Play:Drag",
                                              "Play:Up", "Play:Click", "Play:EndDrag", "Play:Exit"}));
  ASSERT_EQ(r->drags.size(), 2u);
  // The delta counts from the previous frame's position, 655 - 645 = 10, and not from the press
  // point, which would give 15.
  EXPECT_EQ(r->drags[0].delta, Vector2(10, 0));
  EXPECT_EQ(r->drags[1].delta, Vector2(5, 5));
  EXPECT_EQ(r->drags[1].pressPosition, Vector2(640, 360));
  EXPECT_EQ(r->drags[1].position, Vector2(660, 365));
  EXPECT_EQ(r->drags[1].pointerCurrentRaycast.name, "Play");
  EXPECT_EQ(clicks, 1);  // a drag that stays on the pressed object still clicks it
}

TEST_F(Pointer, DragOnAParentTakesThePressFromTheButton) {
  GameObject* list = MakeImage("List", canvas, {0, 0}, {600, 600});
  // List was made after the button and would cover it as a later sibling; as its child the button
  // lies on top again. Passing true keeps the button where it is on the screen.
  button->GetTransform().SetParent(&list->GetTransform(), true);
  Record(list);
  Touch([](InputState& s) { s.BeginTouch(0, kCentre); });
  EXPECT_TRUE(button->IsPressed());
  // The button handles no drags, so the drag goes to the list above it in the hierarchy, and the
  // button loses its press. The later release is then no click.
  Touch([](InputState& s) { s.MoveTouch(0, {640, 380}); });
  EXPECT_FALSE(button->IsPressed());
  Touch([](InputState& s) { s.EndTouch(0); });
  EXPECT_EQ(clicks, 0);
  // The list has no Down or Up, because the press belonged to the button. It does get Enter, as
  // the finger is over one of its children.
  EXPECT_EQ(events, (std::vector<std::string>{"List:Enter", "List:BeginDrag", "List:Drag", "List:EndDrag",
                                              "List:Exit"}));
}

TEST_F(Pointer, EnterAndExitFollowTheMouse) {
  GameObject* panel = MakeImage("Panel", canvas, {-400, 0}, {200, 200});  // x 140..340
  GameObject* icon = MakeImage("Icon", panel, {0, 0}, {50, 50});        // x 215..265
  Record(panel);
  Record(icon);
  const std::pair<Vector2, std::vector<std::string>> moves[] = {
      {{150, 360}, {"Panel:Enter"}},
      {{240, 360}, {"Icon:Enter"}},  // still inside the panel: no exit for it
      {{150, 360}, {"Icon:Exit"}},
      {{20, 20}, {"Panel:Exit"}},
  };
  // The list is cleared before each move, so a case names just the events that this move caused;
  // the moves build on one another and must keep their order.
  for (const auto& [at, expected] : moves) {
    events.clear();
    State().SetMousePosition(at);
    Frame();
    EXPECT_EQ(events, expected) << at.x;
  }
}

TEST_F(Pointer, DestroyingThePressedButtonLeavesNothingDangling) {
  Touch([](InputState& s) { s.BeginTouch(0, kCentre); });
  // The button is gone after the next frame, while the finger is still down; from then on the test
  // must not use the button pointer.
  Destroy(&button->GetGameObject());
  Frame();
  Touch([](InputState& s) { s.EndTouch(0); });
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject(0));
}

TEST_F(Pointer, TheMouseAFingerMovesIsNoPointerOfItsOwn) {
  Record(&button->GetGameObject());
  Touch([](InputState& s) { s.BeginTouch(0, kCentre); });
  Touch([](InputState& s) { s.EndTouch(0); });
  Frame();
  // The simulated mouse pressed, released and rests over the button: no second click, no hover.
  EXPECT_EQ(clicks, 1);
  // Without an argument the question is about the mouse, with a number about the finger of that
  // id.
  EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject());
  EXPECT_EQ(events, (std::vector<std::string>{"Play:Enter", "Play:Down", "Play:Up", "Play:Click", "Play:Exit"}));
}

}  // namespace
}  // namespace engine::testing

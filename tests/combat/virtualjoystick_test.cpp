/*
 * Checks an on-screen stick by feeding it pointer events directly and by sending touches through
 * the input device and the canvas. Both ways end in inputvector, from which Horizontal and
 * Vertical are read and the knob is placed. The finger id and the moving flag are static, so they
 * are shared and must be cleared on release.
 */
#include "combat/virtualjoystick.h"

#include "platform/input/inputsystem.h"
#include "platform/ui/ui.h"
#include "tests/gamesupport/combatstate.h"
#include "tests/gamesupport/gamefixture.h"

using namespace engine;

namespace combattest {

// A stick of 200 x 200 pixels whose background's pivot is its lower right corner at
// screen (300, 100): the background spans x 100..300 and y 100..300.
class Stick : public gametest::GameFixture {
 protected:
  // Half the size left of the pivot and half above it: 300 - 100 and 100 + 100.
  const Vector2 kCentre{200, 200};

  Stick() {
    gametest::ResetCombatState();
    Canvas* canvas = GameObject::Create("HUD")->AddComponent<Canvas>();
    canvas->GetGameObject().AddComponent<GraphicRaycaster>();
    GameObject* bg = GameObject::Create("Joystick", &canvas->GetTransform());
    RectTransform& r = RectTransform::Of(*bg);
    // Both anchors in the parent's lower left corner make the size delta the real size and the
    // anchored position an offset from that corner.
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({0, 0});
    r.SetPivot({1, 0});
    r.SetSizeDelta({200, 200});
    r.SetAnchoredPosition({300, 100});
    bg->AddComponent<Image>();
    stick_ = bg->AddComponent<Virtualjoystick>();
    GameObject* knob = GameObject::Create("Joystickknob", &bg->GetTransform());
    RectTransform::Of(*knob).SetSizeDelta({60, 60});
    stick_->Joystickimage = knob->AddComponent<Image>();
    // The knob covers the centre; if it took raycasts, a touch there would hit it instead of the
    // background that carries the stick.
    stick_->Joystickimage->SetRaycastTarget(false);
    Step();
  }

  PointerEventData At(Vector2 p) const {
    PointerEventData e;
    e.position = p;
    return e;
  }
  InputState& Device() { return engine_.Service<InputSystem>().State(); }

  Virtualjoystick* stick_ = nullptr;
};

TEST_F(Stick, MapsTheFingerIntoAVectorOfAtMostUnitLength) {
  struct Case {
    Vector2 offset;  // from the stick's centre, pixels
    Vector3 vector;
  };
  // A finger at (300, 300) gives (3, 3), which is scaled back to length one. (50, 50) has length
  // 0.71 and is left as it is.
  const float d = 1.0f / std::sqrt(2.0f);
  const Case cases[] = {
      {{0, 0}, {0, 0, 0}},      {{100, 0}, {1, 0, 0}},    {{-100, 0}, {-1, 0, 0}}, {{0, 100}, {0, 0, 1}},
      {{0, -50}, {0, 0, -0.5f}}, {{50, 50}, {0.5f, 0, 0.5f}}, {{300, 300}, {d, 0, d}}, {{-300, 0}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
    stick_->OnDrag(At(kCentre + c.offset));
    EXPECT_NEAR(stick_->inputvector.x, c.vector.x, 1e-4f);
    EXPECT_NEAR(stick_->inputvector.z, c.vector.z, 1e-4f);
    EXPECT_LE(Vec3::Magnitude(stick_->inputvector), 1.0f + 1e-5f);
    const Vector2 knob = stick_->Joystickimage->GetRectTransform().AnchoredPosition();
    // The knob moves at most 100 pixels, half the background's width.
    EXPECT_NEAR(knob.x, c.vector.x * 100.0f, 1e-3f);
    EXPECT_NEAR(knob.y, c.vector.z * 100.0f, 1e-3f);
  }
}

TEST_F(Stick, AtRestThePlayerReadsTheKeyboardAxes) {
  stick_->OnDrag(At(kCentre));
  Device().SetKey(KeyCode::D, true);
  Device().SetKey(KeyCode::W, true);
  Step(30);
  EXPECT_GT(stick_->Horizontal(), 0.5f);
  EXPECT_GT(stick_->Vertical(), 0.5f);
  // D is still held here, so the negative value shows that a moved stick wins over the keyboard.
  stick_->OnDrag(At(kCentre + Vector2{-50, 0}));
  EXPECT_FLOAT_EQ(stick_->Horizontal(), -0.5f);
}

TEST_F(Stick, ReleasingCentresItAndForgetsTheFinger) {
  stick_->OnPointerDown(At(kCentre + Vector2{60, 0}));
  EXPECT_TRUE(Virtualjoystick::isJoystickmoving);
  EXPECT_EQ(Virtualjoystick::Fingerid, -1);  // a press with no touch behind it
  stick_->OnPointerUp(At(kCentre));
  EXPECT_EQ(stick_->inputvector, Vec3::Zero());
  EXPECT_EQ(stick_->Joystickimage->GetRectTransform().AnchoredPosition(), Vector2(0.0f));
  EXPECT_FALSE(Virtualjoystick::isJoystickmoving);
}

TEST_F(Stick, ATouchOnTheStickDrivesItThroughThePointerEvents) {
  Device().BeginTouch(4, kCentre);
  Step();
  EXPECT_EQ(Virtualjoystick::Fingerid, 4);
  Device().MoveTouch(4, kCentre + Vector2{0, 80});
  Step();
  // 80 of 100 pixels upwards.
  EXPECT_NEAR(stick_->Vertical(), 0.8f, 1e-4f);
  Device().EndTouch(4);
  Step();
  EXPECT_EQ(stick_->inputvector, Vec3::Zero());
  EXPECT_EQ(Virtualjoystick::Fingerid, -1);
}

TEST_F(Stick, AStickScaledToNothingKeepsItsLastVector) {
  stick_->OnDrag(At(kCentre + Vector2{100, 0}));
  // With no size left the finger cannot be mapped, so the second drag must leave the first one's
  // vector in place.
  stick_->GetTransform().SetLocalScale(Vec3::Zero());
  stick_->OnDrag(At(kCentre + Vector2{0, 100}));
  EXPECT_NEAR(stick_->inputvector.x, 1.0f, 1e-4f);
}

}  // namespace combattest

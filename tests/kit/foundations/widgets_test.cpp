// The kit's faders, pops, number meshes and buttons.
#include <gtest/gtest.h>

#include "kit/foundations/button2d.h"
#include "kit/foundations/button3d.h"
#include "kit/foundations/fadeable.h"
#include "kit/foundations/genericscore.h"
#include "kit/foundations/guigeneric.h"
#include "kit/foundations/guiscore.h"
#include "kitfixture.h"
#include "platform/input/inputsystem.h"
#include "platform/physics/boxcollider.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "platform/ui/textmesh.h"

namespace {

// Overrides the detection hook of either button type to count firings, so the tests see how often
// a press was accepted and not just that it was.
template <class Base>
class Counting : public Base {
 public:
  int fired = 0;
  void DoWhenDetected() override { ++fired; }
};

class WidgetTest : public KitTest {
 protected:
  // Fixes the scale between viewport and pixels: x * 1000 and y * 500, which the mouse and touch
  // positions below rely on.
  WidgetTest() { engine::Screen::SetResolution(1000, 500); }
  engine::InputState& Device() { return engine_.Service<engine::InputSystem>().State(); }

  // A button centred at viewport (0.5, 0.5), 0.2 wide and 0.1 high: pixels 400..600 x 225..275.
  Counting<QVX::Generic::Button2D>* MakeButton2D() {
    Counting<QVX::Generic::Button2D>* button = nullptr;
    Build([&] {
      engine::GameObject* o = engine::GameObject::Create("Button");
      o->GetTransform().SetPosition({0.5f, 0.5f, 0.0f});
      o->GetTransform().SetLocalScale({0.2f, 0.1f, 1.0f});
      button = o->AddComponent<Counting<QVX::Generic::Button2D>>();
    });
    // One frame passes before the button is handed out, so it has already updated once when a test
    // presses it.
    Frames(1, 0.02f);
    return button;
  }
};

}  // namespace

TEST_F(WidgetTest, AScreenButtonFiresOncePerPress) {
  struct Case {
    const char* what;
    engine::Vector2 mouse;
    std::vector<engine::Vector2> touches;
    float fading;
    int fired;
  };
  // The bounds are inclusive: (400, 275) lies exactly on a corner and fires, while x = 601 and y =
  // 224 are one pixel out. Mouse and touch together still make one firing, and a fading of 0.99 is
  // already enough to block the button.
  const Case cases[] = {
      {"mouse and touch both inside", {500, 250}, {{510, 250}}, 1.0f, 1},
      {"only a second touch inside", {10, 10}, {{20, 20}, {599, 260}}, 1.0f, 1},
      {"on the corner edges", {400, 275}, {}, 1.0f, 1},
      {"just outside", {601, 250}, {{500, 224}}, 1.0f, 0},
      {"half faded", {500, 250}, {}, 0.99f, 0},
  };
  for (const Case& c : cases) {
    auto* button = MakeButton2D();
    button->fading = c.fading;
    Device().SetMousePosition(c.mouse);
    Device().SetMouseButton(0, true);
    int finger = 0;
    // Finger ids start at 1 and the last one is kept in finger, so the loop after the check ends
    // exactly the touches begun here.
    for (const engine::Vector2& t : c.touches) Device().BeginTouch(++finger, t);
    Frames(1, 0.02f);
    EXPECT_EQ(button->fired, c.fired) << c.what;
    Device().SetMouseButton(0, false);
    for (int f = 1; f <= finger; ++f) Device().EndTouch(f);
    // A frame with nothing pressed separates the cases, so the next press counts as a new one.
    Frames(1, 0.02f);
    // The next case puts another button in the same place, so this one is switched off to stay out
    // of it.
    button->GetGameObject().SetActive(false);
  }
}

TEST_F(WidgetTest, AHeldPressRepeatsOnlyAfterTheLockoutEvenWhilePaused) {
  auto* button = MakeButton2D();
  engine::Time::SetTimeScale(0.0f);  // the lockout runs on real time
  Device().SetMousePosition({500, 250});
  Device().SetMouseButton(0, true);
  Frames(5, 0.02f);  // 0.1 s held: the lockout still runs out only after it
  EXPECT_EQ(button->fired, 1);
  // The sixth frame brings the held time to 0.12 s, past the lockout, and the button fires again
  // without having been released.
  Frames(1, 0.02f);
  EXPECT_EQ(button->fired, 2);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(WidgetTest, AButtonPulseLastsAFifthOfASecondAndAScorePopHalfASecond) {
  auto* button = MakeButton2D();
  auto* score = engine::GameObject::Create("Score");
  score->AddComponent<engine::Text>();
  auto* pop = score->AddComponent<QVX::Basics::GuiScore>();
  pop->scaleAnimation = true;
  Frames(1, 0.01f);
  button->DoPression();
  pop->SetText("10");
  EXPECT_TRUE(button->pulsationSpline.Running());
  // 19 frames of 0.01 s stop just short of the pulse's 0.2 s, and the next two reach 0.21 s, just
  // past it.
  Frames(19, 0.01f);
  EXPECT_TRUE(button->pulsationSpline.Running());
  Frames(2, 0.01f);
  EXPECT_FALSE(button->pulsationSpline.Running());
  EXPECT_EQ(button->GetTransform().LocalScale(), engine::Vector3(0.2f, 0.1f, 1.0f)) << "back to its size";
  // 19 + 2 + 27 = 48 frames, or 0.48 s since the pop began. The last two bring it to 0.5 s, where
  // it must have ended.
  Frames(27, 0.01f);
  EXPECT_TRUE(pop->scaleSpline.Pop().Running());
  Frames(2, 0.01f);
  EXPECT_FALSE(pop->scaleSpline.Pop().Running());
  pop->SetText("10");
  EXPECT_FALSE(pop->scaleSpline.Pop().Running()) << "the same text does not pop";
}

TEST_F(WidgetTest, AWorldButtonFiresOnReleaseOverAButtonOfItsName) {
  Counting<QVX::Generic::Button3D>* button = nullptr;
  Build([&] {
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    engine::GameObject* o = engine::GameObject::Create("Level3");
    o->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    o->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f});
    button = o->AddComponent<Counting<QVX::Generic::Button3D>>();
  });
  Frames(2, 0.02f);
  // The middle of the 1000 x 500 screen looks straight ahead from the camera at the origin, into
  // the box at z = 10.
  Device().SetMousePosition({500, 250});
  Device().SetMouseButton(0, true);
  Frames(2, 0.02f);
  EXPECT_EQ(button->fired, 0) << "not on press";
  Device().SetMouseButton(0, false);
  Frames(1, 0.02f);
  EXPECT_EQ(button->fired, 1) << "on release";
  // A full press and release in the corner of the screen, away from the box, must leave the count
  // as it was.
  Device().SetMousePosition({10, 10});
  Device().SetMouseButton(0, true);
  Frames(1, 0.02f);
  Device().SetMouseButton(0, false);
  Frames(1, 0.02f);
  EXPECT_EQ(button->fired, 1) << "a release that misses it";
}

TEST_F(WidgetTest, FadingsStayInTheirRange) {
  auto* image = engine::GameObject::Create("Flash")->AddComponent<engine::Image>();
  auto* fader = image->GetGameObject().AddComponent<QVX::Generic::Fadeable>();
  auto* gui = engine::GameObject::Create("Gui")->AddComponent<QVX::Basics::GuiGeneric>();
  gui->minFading = 0.2f;
  gui->maxFading = 0.8f;
  // Pairs of input and expected result. Fadeable clamps to 0..1, while the second list clamps to
  // the minFading and maxFading set above, so 2 becomes 0.8 and -1 becomes 0.2.
  const std::pair<float, float> fadeable[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}};
  const std::pair<float, float> generic[] = {{2.0f, 0.8f}, {-1.0f, 0.2f}, {0.5f, 0.5f}};
  for (auto [in, out] : fadeable) {
    fader->SetFading(in);
    EXPECT_FLOAT_EQ(fader->GetFading(), out) << in;
    EXPECT_FLOAT_EQ(image->GetColor().a, out);
    // A fully transparent image is disabled as well. The 0.25 case comes after the zero one, so it
    // also shows that the image is enabled again.
    EXPECT_EQ(image->Enabled(), out > 0.0f);
  }
  for (auto [in, out] : generic) {
    gui->SetFading(in);
    EXPECT_FLOAT_EQ(gui->Fading(), out) << in;
  }
  Frames(1);  // 0.125 s at 2 per second
  // The fader still holds 0.25 from the last pair, and one increment adds 2 * 0.125 = 0.25.
  fader->IncrementFading();
  EXPECT_FLOAT_EQ(fader->GetFading(), 0.5f);
}

TEST_F(WidgetTest, AScoreShowsItsWholePartAndTwoDecimalDigits) {
  QVX::Generic::GenericScore* score = nullptr;
  Build([&] {
    engine::GameObject* o = engine::GameObject::Create("Score");
    o->AddComponent<engine::TextMesh>();
    score = o->AddComponent<QVX::Generic::GenericScore>();
    engine::GameObject* d = engine::GameObject::Create("Decimals", &o->GetTransform());
    d->AddComponent<engine::TextMesh>();
    d->AddComponent<QVX::Generic::GenericScore>();
  });
  // The decimals are always two digits: 7.5 gives "50", 12 gives "00", and 0.05 keeps its leading
  // zero as "05".
  const std::tuple<float, const char*, const char*> cases[] = {
      {3.25f, "3", "25"}, {7.5f, "7", "50"}, {12.0f, "12", "00"}, {0.05f, "0", "05"}};
  for (auto [value, whole, decimals] : cases) {
    // The value is set on the parent alone, and the child's text must follow within the same
    // frame.
    score->valor = value;
    Frames(1);
    EXPECT_EQ(score->textMesh->GetText(), whole) << value;
    EXPECT_EQ(score->childScore->textMesh->GetText(), decimals) << value;
  }
}

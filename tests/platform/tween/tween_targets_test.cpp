// What tweens drive: positions (world and local), scale, rotation, values and colours.
#include "tests/platform/tween/tween_fixture.h"

namespace tweentest {
namespace {

using namespace engine;

TEST_F(TweenTest, MoveFromJumpsToTheGivenPointAndReturns) {
  GameObject* o = Make();
  o->GetTransform().SetPosition({4, 0, 0});
  // The given point is the start and the object's own position is the destination: a quarter of
  // the way from 0 to 4 is 1.
  Tween::MoveFrom(*o, {0, 0, 0}, Linear());
  Pump();
  EXPECT_FLOAT_EQ(X(o), 1.0f);
  Pump(3);
  EXPECT_FLOAT_EQ(X(o), 4.0f);
}

TEST_F(TweenTest, LocalMoveUsesTheParentsSpace) {
  GameObject* parent = Make("Parent");
  parent->GetTransform().SetPosition({100, 0, 0});
  GameObject* world = Make("World", &parent->GetTransform());
  GameObject* local = Make("Local", &parent->GetTransform());
  // Same numbers, different spaces: the world move ends at x = 10 despite the parent at 100, while
  // the local one ends at 100 + 10.
  Tween::MoveTo(*world, {10, 0, 0}, Linear());
  Tween::MoveTo(*local, {10, 0, 0}, Linear({.isLocal = true}));
  Pump(4);
  EXPECT_TRUE(Near(world->GetTransform().Position(), {10, 0, 0}));
  EXPECT_TRUE(Near(local->GetTransform().Position(), {110, 0, 0}));
}

TEST_F(TweenTest, ScaleToAndScaleFrom) {
  GameObject* grow = Make("Grow");
  GameObject* pop = Make("Pop");
  Tween::ScaleTo(*grow, {3, 3, 3}, Linear());
  // The end is the scale the object already has, 1, so halfway from 0 is 0.5.
  Tween::ScaleFrom(*pop, {0, 0, 0}, Linear());
  Pump(2);
  EXPECT_TRUE(Near(grow->GetTransform().LocalScale(), {2, 2, 2}));
  EXPECT_TRUE(Near(pop->GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f}));
}

TEST_F(TweenTest, RotateToTakesTheShortWayRound) {
  GameObject* o = Make();
  o->GetTransform().SetEulerAngles({0, 350, 0});
  Tween::RotateTo(*o, {0, 30, 0}, Linear());
  Pump(1);  // 350 -> 390 through 0: a quarter of 40 degrees
  EXPECT_NEAR(o->GetTransform().EulerAngles().y, 0.0f, 1e-3f);
  Pump(3);
  EXPECT_NEAR(o->GetTransform().EulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(TweenTest, RotateByTurnsTheFullAmount) {
  GameObject* o = Make();
  o->GetTransform().SetEulerAngles({0, 90, 0});
  Tween::RotateBy(*o, {0, 360, 0}, Linear());
  // Halfway is 90 + 180 = 270. This is the check that proves the turn, because a full circle ends
  // where it began and a tween that shortened 360 to 0 would pass the last check as well.
  Pump(2);
  EXPECT_NEAR(o->GetTransform().EulerAngles().y, 270.0f, 1e-3f);
  Pump(2);
  EXPECT_NEAR(o->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TweenTest, ValueToHandsEachFrameValueToAFunctionOrANamedMethod) {
  GameObject* o = Make();
  Gauge* gauge = o->AddComponent<Gauge>();
  std::vector<float> seen;
  Tween::ValueTo(*o, 10.0f, 20.0f, [&](float v) { seen.push_back(v); }, Linear());
  Tween::ValueTo(*gauge, 0.0f, 1.0f, "SetValue", Linear({.time = 0.5f}));
  Pump(2);
  // The start value 10 is not handed over; the first call comes after a frame of progress.
  EXPECT_EQ(seen, (std::vector<float>{12.5f, 15.0f}));
  EXPECT_FLOAT_EQ(gauge->value, 1.0f);
}

TEST_F(TweenTest, OnUpdateGetsTheValueOfValueTweensAndTheEasedFractionOfOthers) {
  GameObject* o = Make();
  float value = -1.0f;
  float fraction = -1.0f;
  // A value tween may go without a setter, since onUpdate receives the value too.
  Tween::ValueTo(*o, 10.0f, 20.0f, nullptr, Linear({.onUpdate = [&](float v) { value = v; }}));
  Tween::MoveTo(*o, {8, 0, 0}, {.easeType = EaseType::easeInQuad, .onUpdate = [&](float f) { fraction = f; }});
  Pump(2);
  EXPECT_FLOAT_EQ(value, 15.0f);
  // The eased fraction, 0.5 squared, and neither the plain 0.5 nor the position, which is 2 by
  // then.
  EXPECT_FLOAT_EQ(fraction, 0.25f);
}

TEST_F(TweenTest, NamedMethodTheTargetDoesNotRegisterIsReportedAndMakesNoTween) {
  GameObject* o = Make();
  Gauge* gauge = o->AddComponent<Gauge>();
  Tween::ValueTo(*gauge, 0.0f, 1.0f, "Missing", Linear());
  // A bad completion method refuses the whole move. Both problems are reported at the call, before
  // any frame has run.
  Tween::MoveTo(*o, {1, 0, 0}, {.onCompleteTarget = gauge, .onCompleteMethod = "Nope"});
  EXPECT_TRUE(log.Contains("Tween.ValueTo: method 'Missing' is not callable on 'Mover'"));
  EXPECT_TRUE(log.Contains("Tween onComplete: method 'Nope' is not callable on 'Mover'"));
  EXPECT_EQ(Tween::Count(*o), 0);
}

struct Swatch {
  Color color = Color::White();
  // The functions hold a pointer to this Swatch, so it must outlive the tween and stay in place
  // while the tween runs.
  ColorBinding Binding() {
    return {[this] { return color; }, [this](const Color& c) { color = c; }};
  }
};

TEST_F(TweenTest, ColorToBlendsEveryChannel) {
  GameObject* o = Make();
  Swatch s;
  Tween::ColorTo(*o, s.Binding(), Color{0, 0.5f, 1, 0}, Linear());
  Pump(2);
  // Halfway from white: red 1 to 0 gives 0.5, green 1 to 0.5 gives 0.75, blue stays at 1 and alpha
  // falls to 0.5.
  EXPECT_EQ(s.color, (Color{0.5f, 0.75f, 1, 0.5f}));
}

TEST_F(TweenTest, FadeToChangesOnlyAlpha) {
  GameObject* o = Make();
  Swatch s;
  Tween::FadeTo(*o, s.Binding(), 0.0f, Linear());
  Pump(2);
  // The fade has to read the current colour each frame and write it back with a new alpha. If it
  // kept the colour from its start, this red would be overwritten.
  s.color.r = 0.2f;  // someone else recolours it mid-fade
  Pump(1);
  EXPECT_EQ(s.color, (Color{0.2f, 1, 1, 0.25f}));
}

TEST_F(TweenTest, ColorBindingWithoutAGetterIsRefused) {
  GameObject* o = Make();
  // Without a getter there is no starting colour to blend from, so the request is logged and
  // dropped.
  Tween::ColorTo(*o, {nullptr, [](const Color&) {}}, Color::Red());
  EXPECT_TRUE(log.Contains("Tween.ColorTo needs a colour getter and setter"));
  EXPECT_EQ(Tween::Count(*o), 0);
}

}  // namespace
}  // namespace tweentest

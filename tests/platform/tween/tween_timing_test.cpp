// When a tween moves: delay, loops, time scale, and the frame it starts in.
#include <vector>

#include "tests/platform/tween/tween_fixture.h"

namespace tweentest {
namespace {

using namespace engine;

// x after each pumped frame of 0.25 s.
std::vector<float> Track(Engine& eng, GameObject* o, int frames) {
  std::vector<float> xs;
  for (int i = 0; i < frames; ++i) {
    eng.Step(0.25f);
    xs.push_back(o->GetTransform().Position().x);
  }
  return xs;
}

void ExpectTrack(const std::vector<float>& got, const std::vector<float>& want) {
  // A length mismatch leaves the helper here, before the loop could index past the end of `want`.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << "frame " << i + 1;
}

TEST_F(TweenTest, DelayHoldsTheTargetThenRunsTheFullTime) {
  GameObject* o = Make();
  Tween::MoveTo(*o, {10, 0, 0}, Linear({.delay = 0.5f}));
  // The delay is added to the running time: two frames of waiting, four of movement, and one more
  // to show that it stays put.
  ExpectTrack(Track(eng, o, 7), {0, 0, 2.5f, 5, 7.5f, 10, 10});
  EXPECT_EQ(Tween::Count(*o), 0);
}

TEST_F(TweenTest, ToTweensReadTheirStartWhenTheDelayEnds) {
  GameObject* o = Make();
  Tween::MoveTo(*o, {10, 0, 0}, Linear({.delay = 0.5f}));
  Pump();
  o->GetTransform().SetPosition({6, 0, 0});  // moved by someone else during the delay
  Pump(1);
  EXPECT_FLOAT_EQ(X(o), 6.0f);
  Pump(2);
  // Two frames into the move is halfway from 6 to 10. A start read at the call would have given 5.
  EXPECT_FLOAT_EQ(X(o), 8.0f);
}

TEST_F(TweenTest, LoopRestartsFromTheStartEveryPass) {
  GameObject* o = Make();
  Tween::MoveTo(*o, {10, 0, 0}, Linear({.loopType = LoopType::loop}));
  // The end of a pass is also the start of the next, so the fourth frame shows 0 and the target 10
  // is not seen at this frame length.
  ExpectTrack(Track(eng, o, 9), {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 0, 2.5f});
  EXPECT_EQ(Tween::Count(*o), 1);
}

TEST_F(TweenTest, PingPongRunsBackAndForth) {
  GameObject* o = Make();
  Tween::MoveTo(*o, {10, 0, 0}, Linear({.loopType = LoopType::pingPong}));
  // Unlike a plain loop, the turning points do show: 10 on the fourth frame and 0 on the eighth.
  ExpectTrack(Track(eng, o, 10), {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5});
}

TEST_F(TweenTest, PingPongMirrorsTheEaseOnTheWayBack) {
  GameObject* o = Make();
  Tween::MoveTo(*o, {10, 0, 0}, {.easeType = EaseType::easeInQuad, .loopType = LoopType::pingPong});
  // Out: 10 t^2 at t = .25, .5; back: 10 (1 - t)^2.
  ExpectTrack(Track(eng, o, 6), {0.625f, 2.5f, 5.625f, 10, 5.625f, 2.5f});
}

TEST_F(TweenTest, LoopDelayComesBeforeEveryPass) {
  GameObject* o = Make();
  Tween::MoveTo(*o, {10, 0, 0}, Linear({.time = 0.5f, .delay = 0.25f, .loopType = LoopType::loop}));
  // A cycle is 0.25 s of waiting and 0.5 s of movement, three frames in all. The third frame ends
  // the pass and is back at 0, and the fourth uses up the next delay.
  ExpectTrack(Track(eng, o, 7), {0, 5, 0, 0, 5, 0, 0});
}

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroUnscaledOnesDoNot) {
  GameObject* scaled = Make("Scaled");
  GameObject* unscaled = Make("Unscaled");
  Tween::MoveTo(*scaled, {10, 0, 0}, Linear());
  Tween::MoveTo(*unscaled, {10, 0, 0}, Linear({.useUnscaledTime = true}));
  Time::SetTimeScale(0.0f);
  Pump(2);
  EXPECT_FLOAT_EQ(X(scaled), 0.0f);
  EXPECT_FLOAT_EQ(X(unscaled), 5.0f);
  Time::SetTimeScale(0.5f);
  // At half speed two frames are worth 0.25 s to the scaled tween, so it reaches 2.5, while the
  // unscaled one completes its full second.
  Pump(2);
  EXPECT_FLOAT_EQ(X(scaled), 2.5f);
  EXPECT_FLOAT_EQ(X(unscaled), 10.0f);
}

TEST_F(TweenTest, ZeroTimeLandsOnTheTargetInOneFrame) {
  GameObject* o = Make();
  int completes = 0;
  // With no duration there is no fraction to compute from elapsed time, yet the move must land and
  // report completion just once.
  Tween::MoveTo(*o, {10, 0, 0}, {.time = 0.0f, .onComplete = [&] { ++completes; }});
  Pump();
  EXPECT_FLOAT_EQ(X(o), 10.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, TweenMadeDuringAFrameCountsFromTheNextFrame) {
  GameObject* o = Make();
  GameObject* chained = Make("Chained");
  // The second tween is made in the tween phase, by the first one's callback.
  Tween::MoveTo(*o, {1, 0, 0}, {.time = 0.25f, .onComplete = [&] { Tween::MoveTo(*chained, {10, 0, 0}, Linear()); }});
  Pump();
  EXPECT_FLOAT_EQ(X(o), 1.0f);
  // Had the chained tween counted the frame it was made in, it would be at 2.5 here.
  EXPECT_FLOAT_EQ(X(chained), 0.0f);
  Pump();
  EXPECT_FLOAT_EQ(X(chained), 2.5f);
}

// Makes a tween from its Update on cue, as game code does.
class Launcher : public Component {
 public:
  bool cue = false;
  void Update() override {
    if (!cue) return;
    // Cleared before the tween is made, so one cue gives one tween.
    cue = false;
    Tween::MoveTo(GetGameObject(), {10, 0, 0}, {.easeType = EaseType::linear});
  }
};

TEST_F(TweenTest, TweenMadeInUpdateDoesNotCountTheRestOfThatFrame) {
  GameObject* o = Make();
  auto* launcher = o->AddComponent<Launcher>();
  Pump();
  launcher->cue = true;
  Pump();
  // The tween exists by the end of the frame, but that frame's 0.25 s is not credited to it.
  EXPECT_EQ(Tween::Count(*o), 1);
  EXPECT_FLOAT_EQ(X(o), 0.0f);
  Pump();
  EXPECT_FLOAT_EQ(X(o), 2.5f);
}

TEST_F(TweenTest, CompleteCallbacksRunOncePerPass) {
  GameObject* o = Make();
  Gauge* gauge = o->AddComponent<Gauge>();
  int byFunction = 0;
  Tween::MoveTo(*o, {1, 0, 0},
                {.time = 0.5f, .onComplete = [&] { ++byFunction; }, .onCompleteTarget = gauge, .onCompleteMethod = "Done"});
  Pump(2);
  EXPECT_EQ(byFunction, 1);
  EXPECT_EQ(gauge->done, 1);
  // Many frames past the end, to show that a finished tween does not report again.
  Pump(10);
  EXPECT_EQ(byFunction, 1);
  EXPECT_EQ(gauge->done, 1);

  GameObject* looped = Make("Looped");
  int passes = 0;
  Tween::MoveTo(*looped, {1, 0, 0}, {.time = 0.5f, .loopType = LoopType::pingPong, .onComplete = [&] { ++passes; }});
  // Seven frames are 1.75 s, and each half-second leg counts as a pass whether out or back:
  // completions fall at 0.5, 1.0 and 1.5 s.
  Pump(7);
  EXPECT_EQ(passes, 3);
}

TEST_F(TweenTest, CompleteMethodWithoutTargetIsSentToTheTweenedObject) {
  GameObject* o = Make();
  Gauge* gauge = o->AddComponent<Gauge>();
  // With no target named, the method is looked for on the tweened object itself.
  Tween::MoveTo(*o, {1, 0, 0}, {.time = 0.25f, .onCompleteMethod = "Done"});
  Pump();
  EXPECT_EQ(gauge->done, 1);
}

TEST_F(TweenTest, InactiveObjectsPauseTheirTweens) {
  GameObject* o = Make();
  Tween::MoveTo(*o, {10, 0, 0}, Linear());
  Pump();
  o->SetActive(false);
  // Three frames would be enough to finish the move if its clock kept running. It resumes from 2.5
  // instead, with the paused time left out.
  Pump(3);
  EXPECT_FLOAT_EQ(X(o), 2.5f);
  o->SetActive(true);
  Pump();
  EXPECT_FLOAT_EQ(X(o), 5.0f);
}

}  // namespace
}  // namespace tweentest

// The legacy clip player: play, stop, rewind, wrap modes and cross-fades.
#include "tests/platform/animation/animation_fixture.h"

namespace animtest {
namespace {

using namespace engine;

// Drives the legacy clip player through its calls and reads each clip's own state: its time, its
// weight and whether it is enabled. The fixture adds a looping one-second clip first and a
// two-second one that plays once after it. Tests start clips by name, pump quarter-second frames
// and check the clocks, which makes each expected time a number of frames times 0.25 and the
// clip's speed.
class Legacy : public AnimationTest {
 protected:
  Legacy() {
    anim = Make()->AddComponent<Animation>();
    anim->AddClip("walk", 1.0f, WrapMode::Loop);
    anim->AddClip("wave", 2.0f);
  }
  Animation* anim;
};

TEST_F(Legacy, PlayDoesNotRewindAClipThatIsAlreadyPlaying) {
  anim->Play("walk");
  Pump(2);
  anim->Play("walk");
  EXPECT_FLOAT_EQ((*anim)["walk"]->Time(), 0.5f);
  Pump();
  EXPECT_FLOAT_EQ((*anim)["walk"]->Time(), 0.75f);
}

TEST_F(Legacy, PlayStopsAndRewindsTheOtherClips) {
  anim->Play("walk");
  Pump(2);
  anim->Play("wave");
  EXPECT_FALSE(anim->IsPlaying("walk"));
  EXPECT_TRUE(anim->IsPlaying("wave"));
  EXPECT_FLOAT_EQ((*anim)["walk"]->Time(), 0.0f);
}

TEST_F(Legacy, StopRewindsOneOrAll) {
  anim->Play("walk");
  Pump(2);
  anim->Stop("walk");
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_FLOAT_EQ((*anim)["walk"]->Time(), 0.0f);
  anim->Play("wave");
  Pump();
  anim->Stop();
  EXPECT_FALSE(anim->IsPlaying("wave"));
  EXPECT_FLOAT_EQ(anim->GetState("wave")->Time(), 0.0f);
}

// The first clip added is the default, so Play with no name starts walk until SetClip names
// another.
TEST_F(Legacy, PlayWithoutANamePlaysTheDefaultClip) {
  EXPECT_EQ(anim->ClipName(), "walk");
  EXPECT_TRUE(anim->Play());
  EXPECT_TRUE(anim->IsPlaying("walk"));
  anim->SetClip("wave");
  anim->Play();
  EXPECT_TRUE(anim->IsPlaying("wave"));
}

TEST_F(Legacy, UnknownClipWarnsAndPlaysNothing) {
  EXPECT_FALSE(anim->Play("dance"));
  EXPECT_TRUE(log.Contains("The animation state dance could not be played because it couldn't be found!"));
  EXPECT_FALSE(anim->IsPlaying());
  // Looking up an unknown clip gives null and does not create a state.
  EXPECT_EQ((*anim)["dance"], nullptr);
}

TEST_F(Legacy, WrapModesDecideWhatHappensAtTheEnd) {
  AnimationState* once = anim->GetState("wave");
  anim->Play("wave");
  Pump(7);
  EXPECT_TRUE(once->Enabled());
  EXPECT_FLOAT_EQ(once->NormalizedTime(), 0.875f);
  // The eighth frame completes the 2 s, which stops the clip and takes its time back to 0.
  Pump();
  EXPECT_FALSE(anim->IsPlaying("wave"));
  EXPECT_FLOAT_EQ(once->Time(), 0.0f);  // a clip that plays once rewinds when done

  AnimationState* clamp = anim->AddClip("fall", 1.0f, WrapMode::ClampForever);
  anim->Play("fall");
  Pump(8);
  EXPECT_TRUE(anim->IsPlaying("fall"));
  // The clip is one second long, so after 2 s its normalized time is 2: holding the last frame
  // does not stop the clock, and the clip still counts as playing.
  EXPECT_FLOAT_EQ(clamp->NormalizedTime(), 2.0f);

  anim->Play("walk");
  Pump(10);
  EXPECT_TRUE(anim->IsPlaying("walk"));
  EXPECT_FLOAT_EQ((*anim)["walk"]->Time(), 2.5f);  // time keeps growing through the loops
}

TEST_F(Legacy, StateSpeedAndTimeAreTheCallersToSet) {
  AnimationState* walk = anim->GetState("walk");
  walk->SetSpeed(2.0f);
  walk->SetNormalizedTime(0.25f);
  // Play keeps a time set beforehand: it starts at 0.25 s, and one frame at speed 2 adds 0.5 s.
  anim->Play("walk");
  Pump();
  EXPECT_FLOAT_EQ(walk->Time(), 0.75f);
  EXPECT_FLOAT_EQ(walk->Length(), 1.0f);
  anim->Rewind("walk");
  EXPECT_FLOAT_EQ(walk->Time(), 0.0f);
  // Rewind moves the clock only and does not stop the clip, unlike Stop.
  EXPECT_TRUE(walk->Enabled());
}

// The fade takes 0.5 s, so each quarter-second frame moves half the weight from walk to wave. A
// clip that reaches weight 0 is stopped and rewound, while wave's clock has run since the fade
// began.
TEST_F(Legacy, CrossFadeMovesTheWeightsAndStopsWhatFadedOut) {
  anim->Play("walk");
  Pump();
  anim->CrossFade("wave", 0.5f);
  AnimationState* walk = anim->GetState("walk");
  AnimationState* wave = anim->GetState("wave");
  EXPECT_FLOAT_EQ(wave->Weight(), 0.0f);
  Pump();
  EXPECT_FLOAT_EQ(walk->Weight(), 0.5f);
  EXPECT_FLOAT_EQ(wave->Weight(), 0.5f);
  EXPECT_TRUE(anim->IsPlaying("walk"));
  Pump();
  EXPECT_FALSE(anim->IsPlaying("walk"));
  EXPECT_FLOAT_EQ(walk->Time(), 0.0f);
  EXPECT_FLOAT_EQ(wave->Weight(), 1.0f);
  EXPECT_FLOAT_EQ(wave->Time(), 0.5f);
}

TEST_F(Legacy, InactiveObjectHoldsItsClips) {
  anim->Play("walk");
  Pump();
  anim->GetGameObject().SetActive(false);
  Pump(3);
  anim->GetGameObject().SetActive(true);
  // The time spent inactive is not made up afterwards, so the clip still stands where the first
  // frame left it.
  EXPECT_FLOAT_EQ(anim->GetState("walk")->Time(), 0.25f);
}

}  // namespace
}  // namespace animtest

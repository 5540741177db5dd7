// Particle systems: how long they play and how many particles they emit.
#include "platform/render/particlesystem.h"
#include "tests/platform/render/render_fixture.h"

namespace rendertest {
namespace {

using namespace engine;

class Particles : public RenderTest {
 protected:
  // Fields set before it wakes, as a scene build does.
  ParticleSystem* MakeSystem(float duration, bool loop, float rate, bool playOnAwake) {
    // The setters run between BeginBuild and EndBuild because play-on-awake is acted on when the
    // component wakes. Set after that, it would come too late to start the system.
    eng.BeginBuild();
    auto* p = Make("Sparks")->AddComponent<ParticleSystem>();
    p->SetDuration(duration);
    p->SetLoop(loop);
    p->SetEmissionRate(rate);
    p->SetPlayOnAwake(playOnAwake);
    eng.EndBuild();
    return p;
  }
};

TEST_F(Particles, StopsPlayingWhenTheDurationIsOver) {
  ParticleSystem* p = MakeSystem(1.0f, false, 0.0f, false);
  p->Play();
  // Three frames of 0.25 s give 0.75, and the fourth reaches the duration of 1.
  Pump(3);
  EXPECT_TRUE(p->IsPlaying());
  EXPECT_FLOAT_EQ(p->Time(), 0.75f);
  Pump();
  EXPECT_FALSE(p->IsPlaying());
}

TEST_F(Particles, LoopingSystemPlaysOnAndWrapsItsTime) {
  ParticleSystem* p = MakeSystem(1.0f, true, 0.0f, false);
  p->Play();
  // Nine frames are 2.25 s, so the clock wraps twice and 0.25 is left.
  Pump(9);
  EXPECT_TRUE(p->IsPlaying());
  EXPECT_FLOAT_EQ(p->Time(), 0.25f);
}

TEST_F(Particles, EmitsAtItsRateUntilTheEndAndCarriesFractions) {
  ParticleSystem* p = MakeSystem(1.0f, false, 6.0f, false);
  p->Play();
  Pump();  // 1.5 particles owed
  EXPECT_EQ(p->EmittedCount(), 1);
  // The half particle left from the first frame joins the next 1.5, making 2 more and 3 in all.
  Pump();
  EXPECT_EQ(p->EmittedCount(), 3);
  // Two of these ten frames still fall within the duration and bring 3 particles; the other eight
  // add none.
  Pump(10);  // only the one second of the duration emits
  EXPECT_EQ(p->EmittedCount(), 6);
  // Emit works on a system that has already ended, and a negative count adds nothing: 6 + 4 = 10.
  p->Emit(4);
  p->Emit(-2);
  EXPECT_EQ(p->EmittedCount(), 10);
}

TEST_F(Particles, PlayOnAwakeStartsItWhenItWakesAndDisablingStopsIt) {
  ParticleSystem* p = MakeSystem(2.0f, false, 0.0f, true);
  // No frame has been pumped, so waking alone has started it.
  EXPECT_TRUE(p->IsPlaying());
  p->GetGameObject().SetActive(false);
  EXPECT_FALSE(p->IsPlaying());
  // Activating the object again starts the system as waking did, without a call to Play.
  p->GetGameObject().SetActive(true);
  EXPECT_TRUE(p->IsPlaying());
  EXPECT_FALSE(MakeSystem(2.0f, false, 0.0f, false)->IsPlaying());
}

TEST_F(Particles, PlayWhilePlayingDoesNotRestartAndStopEndsIt) {
  ParticleSystem* p = MakeSystem(1.0f, false, 0.0f, false);
  p->Play();
  Pump(2);
  // A second Play leaves the clock at 0.5. Only after Stop does Play begin again from 0.
  p->Play();
  EXPECT_FLOAT_EQ(p->Time(), 0.5f);
  p->Stop();
  EXPECT_FALSE(p->IsPlaying());
  Pump();
  p->Play();
  EXPECT_FLOAT_EQ(p->Time(), 0.0f);
}

TEST_F(Particles, ScaledTimeDrivesThem) {
  ParticleSystem* p = MakeSystem(1.0f, false, 0.0f, false);
  p->Play();
  Time::SetTimeScale(0.0f);
  // Eight frames would be 2 s unscaled, twice the duration, so a system running on real time would
  // have ended.
  Pump(8);
  EXPECT_TRUE(p->IsPlaying());
  EXPECT_FLOAT_EQ(p->Time(), 0.0f);
}

}  // namespace
}  // namespace rendertest

// Audio sources: how long a clip plays, play on awake, one-shots, pause and delay.
#include "tests/platform/audio/audio_fixture.h"

namespace audiotest {
namespace {

using namespace engine;

// Steps AudioSource through hand-pumped frames and checks its state after each stretch through
// IsPlaying, Time and OneShotCount, with the Played count and the captured log for what leaves no
// state on the source. Frames are the clock: four of 0.25 s play the 1 s shot clip through at
// pitch 1. The listener and clip registry tests work on state shared between sources.
struct LengthCase {
  float pitch;
  int framesPlaying;  // of 0.25 s over the 1 s clip
};

TEST_F(AudioTest, ClipPlaysForItsLengthOverThePitch) {
  // At pitch 0.5 the clip lasts 2 s, eight frames, so it still plays after seven. Pitch 3 leaves a
  // third of a second, which ends within the second frame, while an unclamped 4 would end on the
  // first. Pitch -1 takes as long as 1.
  const LengthCase cases[] = {{1.0f, 3}, {2.0f, 1}, {0.5f, 7}, {-1.0f, 3}, {4.0f, 1}};  // 4 is taken as 3
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.pitch);
    AudioSource* s = MakeSource(shot, false);
    s->SetPitch(c.pitch);
    s->Play();
    for (int i = 0; i < c.framesPlaying; ++i) {
      Pump();
      EXPECT_TRUE(s->IsPlaying()) << "frame " << i + 1;
    }
    Pump();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
  }
}

TEST_F(AudioTest, LoopingClipPlaysOnAndWrapsItsTime) {
  AudioSource* s = MakeSource(shot, false, true);
  s->Play();
  // Five frames are 1.25 s, so the 1 s clip has wrapped once and stands at 0.25 s.
  Pump(5);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_FLOAT_EQ(s->Time(), 0.25f);
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenTheSourceWakesAndOnEveryEnable) {
  AudioSource* s = MakeSource(music, true);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(Played("music"), 1);
  s->SetEnabled(false);
  EXPECT_FALSE(s->IsPlaying());
  s->SetEnabled(true);
  EXPECT_EQ(Played("music"), 2);

  AudioSource* quiet = MakeSource(music, false);
  EXPECT_FALSE(quiet->IsPlaying());
  EXPECT_EQ(Played("music"), 2);
}

TEST_F(AudioTest, DisabledSourceRefusesToPlay) {
  AudioSource* s = MakeSource(shot, false);
  s->GetGameObject().SetActive(false);
  s->Play();
  s->PlayOneShot(shot);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(log.Count("Can not play a disabled audio source"), 2);
  EXPECT_EQ(Played("shot"), 0);
}

TEST_F(AudioTest, OneShotsPlayBesideTheClipAndAreCounted) {
  AudioSource* s = MakeSource(music, false);
  s->PlayOneShot(shot, 0.5f);
  s->PlayOneShot(shot);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(s->OneShotCount(), 2);
  Pump(3);
  EXPECT_EQ(s->OneShotCount(), 2);
  Pump();
  EXPECT_EQ(s->OneShotCount(), 0);
  EXPECT_EQ(Played("shot"), 2);
  s->PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains("PlayOneShot was called with a null AudioClip."));
}

TEST_F(AudioTest, StopEndsTheClipAndTheOneShots) {
  AudioSource* s = MakeSource(music, false);
  s->Play();
  s->PlayOneShot(shot);
  Pump();
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(s->OneShotCount(), 0);
  EXPECT_FLOAT_EQ(s->Time(), 0.0f);
}

TEST_F(AudioTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
  AudioSource* s = MakeSource(shot, false);
  s->Play();
  Pump();
  s->Pause();
  EXPECT_FALSE(s->IsPlaying());
  // Eight frames are twice the clip's length, so a pause that let time run on would end it.
  Pump(8);
  s->UnPause();
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_FLOAT_EQ(s->Time(), 0.25f);
  Pump(3);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, PlayDelayedIsPlayingAtOnceAndStartsTheClipLater) {
  AudioSource* s = MakeSource(shot, false);
  s->PlayDelayed(0.5f);
  EXPECT_TRUE(s->IsPlaying());
  // The delay takes two frames. The clip starts on the second at time 0, with none of that frame
  // counted towards it, so it needs four more to end.
  Pump();
  EXPECT_EQ(Played("shot"), 0);
  Pump();
  EXPECT_EQ(Played("shot"), 1);
  EXPECT_FLOAT_EQ(s->Time(), 0.0f);
  Pump(3);
  EXPECT_TRUE(s->IsPlaying());
  Pump();
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, ChangingTheClipStopsIt) {
  AudioSource* s = MakeSource(shot, false);
  s->Play();
  s->SetClip(music);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(s->Clip()->name, "music");
  s->SetClip(nullptr);
  EXPECT_EQ(s->Clip(), nullptr);
  s->Play();  // nothing to play
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, SettingsAreClampedToTheirRanges) {
  AudioSource* s = MakeSource(shot, false);
  s->SetVolume(1.5f);
  EXPECT_FLOAT_EQ(s->Volume(), 1.0f);
  s->SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(s->Volume(), 0.0f);
  s->SetPitch(10.0f);
  EXPECT_FLOAT_EQ(s->Pitch(), 3.0f);
  s->SetSpatialBlend(2.0f);
  EXPECT_FLOAT_EQ(s->SpatialBlend(), 1.0f);
  // The maximum is set first so that the larger minimum has something to push: 30 lifts the 20.
  s->SetMaxDistance(20.0f);
  s->SetMinDistance(30.0f);
  EXPECT_FLOAT_EQ(s->MinDistance(), 30.0f);
  EXPECT_FLOAT_EQ(s->MaxDistance(), 30.0f);
  s->SetTime(5.0f);
  EXPECT_FLOAT_EQ(s->Time(), 1.0f);
}

TEST_F(AudioTest, ListenerVolumeIsClampedAndPauseHoldsEverySource) {
  AudioListener::SetVolume(3.0f);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
  AudioListener::SetVolume(-0.5f);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.0f);
  AudioListener::SetVolume(0.4f);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.4f);

  AudioSource* s = MakeSource(shot, false);
  s->Play();
  AudioListener::SetPause(true);
  Pump(8);
  // Unlike Pause on a source, the listener's pause leaves IsPlaying true. The eight frames used up
  // none of the clip, so it still needs its full four.
  EXPECT_TRUE(s->IsPlaying());
  AudioListener::SetPause(false);
  Pump(4);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, ClipRegistryFindsByNameAndKeepsPointers) {
  EXPECT_EQ(AudioClips::Find("shot"), shot);
  EXPECT_EQ(AudioClips::Find("nothing"), nullptr);
  // Registering a known name changes the entry in place and returns the same pointer, so shot sees
  // the new length. A negative length becomes 0.
  const AudioClip* again = AudioClips::Register("shot", -3.0f);
  EXPECT_EQ(again, shot);
  EXPECT_FLOAT_EQ(shot->length, 0.0f);
  // Puts the 1 s length back, since the change above reached the shared entry.
  AudioClips::Register("shot", 1.0f);
}

TEST_F(AudioTest, DestroyedSourceLeavesTheSystemCleanly) {
  AudioSource* s = MakeSource(shot, true);
  Destroy(&s->GetGameObject());
  Pump(6);
  EXPECT_EQ(Played("shot"), 1);
}

}  // namespace
}  // namespace audiotest

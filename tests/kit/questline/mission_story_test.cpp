// A story link pays nothing and shows nothing, completes four seconds after it starts
// and starts its linked mission.
#include "kit/questline/mission_story.h"

#include "questlinefixture.h"

using QVX::Questline::Mission_Story;

// Starts a story mission at its marker and steps it frame by frame to its end, checking that no
// text or money appears, that it is marked done on disk, and that its linked mission then starts.
TEST_F(QuestlineTest, AStoryLinkCompletesSilentlyWithoutPayAndStartsItsLink) {
  MakeScene();
  auto* next = MakeMission<QuickMission>("Next", 1);
  auto* story = MakeMission<Mission_Story>("Story", 0, [&](Mission_Story& s) { s.linkedMission.Reset(next); });
  Frames(1);
  EXPECT_EQ(story->missionPayment, 0);
  StartAtMarker(*story);
  int frames = 0;
  // The cap of 100 ends the loop if the story never completes; at 0.125 s a frame, the expected 34
  // frames are 4.25 s.
  while (story->state != State::done && frames < 100) {
    EXPECT_EQ(Specific(), "") << "frame " << frames;
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 34) << "about 4 s";
  EXPECT_EQ(Specific(), "");
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(DiskFlagLine(0), "Mission_1 = 0");
  EXPECT_EQ(next->state, State::initialising);
  EXPECT_LE(FramesUntil(*next, State::working), 2) << "once the handler shows its marker again";
  EXPECT_EQ(Specific(), "Mission starting") << "the linked mission's own text";
}

// The handler: which markers are present (the lowest to-do missions, none but the
// running one while a mission runs), the forced start of a linked mission, the money
// line, and money added by others.
#include "questlinefixture.h"

namespace {
// Checks which missions the handler offers and shows, and how it keeps the player's money.
// Missions are created with chosen indexes, some against a prepared mission file, and after a
// frame the tests compare each mission's missionEnabled with whether its object is active. The two
// can differ: a running mission is present but no longer enabled. Finishing a mission frees the
// handler to offer the next one, unless a link has already started another.
bool Present(const QVX::Questline::GenericMission* m) { return m->GetGameObject().ActiveSelf(); }
}  // namespace

TEST_F(QuestlineTest, OnlyTheLowestToDoMissionIsPresentAndNoneBesideTheRunningOne) {
  // Line Mission_N belongs to index N - 1. Indexes 1 and 2 have no line here and still count as to
  // do.
  WriteMissionFile("Mission_1 = 0\nMission_4 = 2\n");  // index 0 done; index 3 neither to do nor done
  MakeScene();
  // Scene order is not index order.
  auto* c = MakeMission<QuickMission>("C", 2);
  auto* a = MakeMission<QuickMission>("A", 0);
  auto* odd = MakeMission<QuickMission>("Odd", 3);
  auto* b = MakeMission<QuickMission>("B", 1);
  auto* free = MakeMission<QuickMission>("Free", -1);
  auto* beyond = MakeMission<QuickMission>("Beyond", 200);  // the mission file has no line for it
  Frames(1);
  ASSERT_EQ(handler_->missionList.size(), 6u);
  // The list is sorted by index: -1, 0, 1, 2, 3, 200. Free comes first, which puts A at position 1
  // and Odd at 4.
  EXPECT_EQ(handler_->missionList[1].Get(), a);
  EXPECT_EQ(handler_->missionList[4].Get(), odd);
  EXPECT_TRUE(log_.Contains("WARNING: the mission Beyond has index 200; the mission file holds 0 to 199, so it never starts"));

  struct Row {
    const GenericMission* m;
    bool enabled, present;
  };
  auto check = [&](const char* when, std::initializer_list<Row> rows) {
    for (const Row& r : rows) {
      EXPECT_EQ(r.m->missionEnabled, r.enabled) << when << ": " << r.m->GetGameObject().Name();
      EXPECT_EQ(Present(r.m), r.present) << when << ": " << r.m->GetGameObject().Name();
    }
  };
  // Free, with index -1, is never offered here but stays visible; Beyond, with no line in the
  // file, is hidden.
  check("at first", {{a, false, false}, {b, true, true}, {c, false, false}, {odd, false, false}, {free, false, true},
                     {beyond, false, false}});

  StartAtMarker(*b);
  ASSERT_EQ(b->state, State::working);
  Frames(1);
  check("while B runs", {{b, false, true}, {c, false, false}});
  c->InitialiseMissionWhenItsPossible(false);
  EXPECT_EQ(c->state, State::inactive) << "no start beside a running mission unless forced";

  FramesUntil(*b, State::done);
  Frames(1);
  // B stays present after it is done, while C, the next one to do, takes over as the enabled
  // mission.
  check("after B", {{b, false, true}, {c, true, true}, {odd, false, false}});
  StartAtMarker(*odd);
  EXPECT_EQ(odd->state, State::inactive) << "flag 2 never starts";
}

TEST_F(QuestlineTest, AHigherLimitShowsThatManyOfTheLowestToDoMissions) {
  WriteMissionFile("Mission_2 = 0\n");
  MakeScene();
  // Set before the first frame. Index 1 is done and takes no place, so indexes 0 and 2 fill the
  // limit of two and 3 has to wait.
  handler_->maxMissionsAtTheSameTime = 2;
  auto* m3 = MakeMission<QuickMission>("M3", 3);
  auto* m0 = MakeMission<QuickMission>("M0", 0);
  auto* m1 = MakeMission<QuickMission>("M1", 1);
  auto* m2 = MakeMission<QuickMission>("M2", 2);
  Frames(1);
  EXPECT_TRUE(m0->missionEnabled && Present(m0));
  EXPECT_FALSE(m1->missionEnabled || Present(m1)) << "done";
  EXPECT_TRUE(m2->missionEnabled && Present(m2));
  EXPECT_FALSE(m3->missionEnabled || Present(m3)) << "beyond the limit";
}

TEST_F(QuestlineTest, ALinkedMissionStartsRightAfterItsPredecessorPays) {
  MakeScene();
  auto* next = MakeMission<QuickMission>("Next", 5);
  // The link points to index 5 although index 1 is also to do, so plain index order would pick the
  // wrong mission.
  auto* first = MakeMission<QuickMission>("First", 0, [&](QuickMission& q) { q.linkedMission.Reset(next); });
  auto* lower = MakeMission<QuickMission>("Lower", 1);
  Frames(1);
  EXPECT_FALSE(next->missionEnabled);
  StartAtMarker(*first);
  FramesUntil(*first, State::done);
  EXPECT_EQ(next->state, State::initialising) << "started in the paying frame";
  // The linked mission is already initialising; its marker is checked one frame later.
  Frames(1);
  EXPECT_TRUE(Present(next));
  EXPECT_FALSE(Present(lower)) << "the lower mission waits while the linked one runs";
  EXPECT_EQ(handler_->actualEnabledMission.Get(), next);
}

TEST_F(QuestlineTest, MoneyFromOthersShowsAtOnceAndReachesTheDiskAtOnce) {
  MakeScene();
  auto* m = MakeMission<QuickMission>("Mission", 0);
  Frames(1);
  EXPECT_EQ(DiskMoney(), "0");
  handler_->IncreasePlayerMoney(300);
  EXPECT_EQ(DiskMoney(), "300");
  Frames(1);
  EXPECT_EQ(Score(), "300$");
  // 300 + 2147483400 would be 2147483700, which is 53 too many, so the money stops at 2147483647.
  handler_->IncreasePlayerMoney(2147483400);  // no wrap past the 32-bit range
  EXPECT_EQ(Money(), 2147483647);
  // Taking 2147483000 from that maximum leaves 647, and the mission's 500 makes 1147 on disk.
  handler_->IncreasePlayerMoney(-2147483000);
  StartAtMarker(*m);
  FramesUntil(*m, State::done);
  EXPECT_EQ(DiskMoney(), std::to_string(647 + 500));
}

// A payment writes both save files; the program may stop, or a write fail, at any point
// of it. The next run neither loses the payment of a mission played to its end nor
// pays it twice.
#include "kit/questline/missionpayment.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/files/filewriter.h"
#include "questlinefixture.h"
#include "tests/platform/files/oddentries.h"

using engine::Files;

namespace {

struct CrashCase {
  const char* when;
  int write;               // the payment's write (1, 2 or 3) the program dies in
  Files::WriteStep step;   // and the step of it
  bool doneAfterRestart;   // the next run finds the mission done and paid
};

}  // namespace

TEST_F(QuestlineTest, AStopAnywhereInAPaymentPaysTheMissionExactlyOnce) {
  const CrashCase cases[] = {
      {"before any write", 1, Files::WriteStep::Open, false},
      {"inside the first write", 1, Files::WriteStep::Rename, false},
      {"before the mission file", 2, Files::WriteStep::Open, true},
      {"inside the mission file's write", 2, Files::WriteStep::Rename, true},
      {"between the mission file and the save game", 3, Files::WriteStep::Open, true},
      {"inside the save game's write", 3, Files::WriteStep::Sync, true},
      {"after both", 4, Files::WriteStep::Open, true},
  };
  for (const CrashCase& c : cases) {
    SCOPED_TRACE(c.when);
    NewRun();
    WriteMissionFile("");
    ASSERT_EQ(Files::WriteAllText(configFolder_.Dir() / "____SaveGames.dat", ""), engine::FileStatus::Ok);
    MakeScene();
    auto* m = MakeMission<QuickMission>("Mission", 0);
    Frames(1);
    StartAtMarker(*m);
    FramesUntil(*m, State::paying);
    int opened = 0;
    bool dead = false;
    Files::SetWriteFault([&](Files::WriteStep step) {
      if (step == Files::WriteStep::Open) ++opened;
      dead = dead || (opened == c.write && step == c.step);
      return dead;  // nothing reaches the disk once the program has stopped
    });
    FramesUntil(*m, State::done);
    Files::SetWriteFault({});

    NewRun();
    MakeScene();
    m = MakeMission<QuickMission>("Mission", 0);
    Frames(1);
    EXPECT_EQ(DiskFlagLine(0), c.doneAfterRestart ? "Mission_1 = 0" : "Mission_1 = 1");
    EXPECT_EQ(Money(), c.doneAfterRestart ? 500 : 0);
    EXPECT_EQ(m->missionEnabled, !c.doneAfterRestart);
    if (!c.doneAfterRestart) {  // played again
      StartAtMarker(*m);
      FramesUntil(*m, State::done);
    }
    NewRun();
    MakeScene();
    Frames(1);
    EXPECT_EQ(Money(), 500);
    const auto save = DiskLines("____SaveGames.dat");
    ASSERT_EQ(save.size(), 53u);
    EXPECT_EQ(save[0], "500");
    EXPECT_EQ(save[9], "0") << "no payment left in flight";
    EXPECT_EQ(save[10], "0");
  }
}

TEST_F(QuestlineTest, APaymentRecordThatNamesNoMissionIsDroppedWithoutPaying) {
  // Lines 10 and 11 of the save game: the amount and the mission's index + 1.
  auto saveWith = [&](const std::string& amount, const std::string& mission) {
    std::string text = "70\n";
    for (int line = 2; line <= 53; ++line) text += (line == 10 ? amount : line == 11 ? mission : "0") + "\n";
    ASSERT_EQ(Files::WriteAllText(configFolder_.Dir() / "____SaveGames.dat", text), engine::FileStatus::Ok);
  };
  WriteMissionFile("Mission_1 = 0\n");
  for (const char* mission : {"0", "201", "-4"}) {
    SCOPED_TRACE(mission);
    NewRun();
    saveWith("900", mission);
    MakeScene();
    Frames(1);
    EXPECT_EQ(Money(), 70);
    EXPECT_EQ(DiskLines("____SaveGames.dat")[10], "0");
  }
}

TEST_F(QuestlineTest, APaymentRecordIsSettledOnlyForTheAmountItsMissionPays) {
  const struct {
    const char* amount;  // of the record for mission 1, which pays 500
    int32_t money;       // 70 before
  } cases[] = {
      {"500", 570},
      {"499", 70},
      {"-500", 70},
      {"2147483647", 70},
  };
  WriteMissionFile("Mission_1 = 0\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    NewRun();
    std::string text = "70\n";
    for (int line = 2; line <= 53; ++line) text += (line == 10 ? c.amount : line == 11 ? "1" : "0") + std::string("\n");
    ASSERT_EQ(Files::WriteAllText(configFolder_.Dir() / "____SaveGames.dat", text), engine::FileStatus::Ok);
    log_.Clear();
    MakeScene();
    MakeMission<QuickMission>("Mission", 0);
    Frames(1);
    EXPECT_EQ(Money(), c.money);
    EXPECT_EQ(DiskMoney(), std::to_string(c.money));
    EXPECT_EQ(DiskLines("____SaveGames.dat")[9], "0") << "the record is cleared either way";
    EXPECT_EQ(log_.ContainsPart("the record is dropped"), c.money == 70);
  }
}

TEST_F(QuestlineTest, AMissionFileThatCannotBeReadIsLeftAloneAndOffersNoMission) {
  const std::filesystem::path file = configFolder_.Dir() / "_Missions.dat";
  const struct {
    const char* damage;
    std::function<void()> make;
  } cases[] = {
      {"a folder in its place",
       [&] {
         std::filesystem::remove(file);
         std::filesystem::create_directories(file / "inside");
       }},
      {"far too large", [&] { std::filesystem::resize_file(file, Files::kMaxSmallFileBytes + 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    NewRun();
    std::filesystem::remove_all(file);
    WriteMissionFile("Mission_1 = 0\n");
    c.make();
    const auto before = std::filesystem::last_write_time(file);
    MakeScene();
    auto* m = MakeMission<QuickMission>("Mission", 1);
    Frames(1);
    EXPECT_FALSE(m->missionEnabled);
    StartAtMarker(*m);
    Frames(300);
    EXPECT_EQ(m->state, State::inactive) << "a mission on default flags would pay again";
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
    EXPECT_EQ(QVX::Questline::MissionDiskSaver::LoadIfNotExists().DoneOnDisk(2), 0);
  }
}

TEST_F(QuestlineTest, MissionsDoneCountWhatTheFileOnDiskHolds) {
  MakeScene();
  auto* first = MakeMission<QuickMission>("First", 0);
  auto* second = MakeMission<QuickMission>("Second", 1);
  Frames(1);
  auto& saver = QVX::Questline::MissionDiskSaver::LoadIfNotExists();
  EXPECT_EQ(saver.DoneOnDisk(2), 0);
  StartAtMarker(*first);
  FramesUntil(*first, State::done);
  EXPECT_EQ(saver.DoneOnDisk(2), 1);
  // The second payment's mission file never reaches the disk: memory calls it done,
  // the file does not.
  int opened = 0;
  Files::SetWriteFault([&](Files::WriteStep s) { return s == Files::WriteStep::Open && ++opened == 2; });
  Frames(1);
  StartAtMarker(*second);
  ASSERT_LT(FramesUntil(*second, State::done), 400);
  EXPECT_EQ(saver.listOfMissionsToBeDone[1], 0);
  EXPECT_EQ(saver.DoneOnDisk(2), 1);
}

// A save game that cannot be read is never written in this run, so a mission would pay
// into money that is lost: no mission is offered, none is marked done, and once the
// file is mended every mission is still there to pay.
TEST_F(QuestlineTest, ASaveGameThatCannotBeSavedOffersNoMissionAndUsesNoneUp) {
  namespace odd = engine::testing;
  const std::filesystem::path save = configFolder_.Dir() / "____SaveGames.dat";
  const odd::Outside outside(configFolder_.Dir().string() + "-outside");
  const uintmax_t garbage = 200u << 20;  // sparse: costs no disk
  struct Damage {
    std::string name;
    std::function<void()> make;
    std::function<bool()> leftAsItIs;
  };
  std::vector<Damage> cases;
  for (const odd::OddEntryCase& c : odd::OddEntryCases(true))
    cases.push_back({c.name, [&, c] { odd::MakeOddEntry(c, save, outside, garbage); },
                     [&, c] { return odd::OddEntryLeftAsItIs(c, save, outside, garbage); }});
  if (::geteuid() != 0) {
    cases.push_back({"no read permission",
                     [&] {
                       ASSERT_EQ(Files::WriteAllText(save, "900\n"), engine::FileStatus::Ok);
                       std::filesystem::permissions(save, std::filesystem::perms::none);
                     },
                     [&] {
                       std::error_code ec;
                       return std::filesystem::status(save, ec).permissions() == std::filesystem::perms::none;
                     }});
  } else {
    std::printf("[ SKIPPED ROW ] no read permission: root reads the file all the same\n");
  }
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    std::filesystem::remove_all(save);
    WriteMissionFile("Mission_1 = 1\n");
    c.make();
    log_.Clear();
    odd::FifoWatchdog watchdog(save);  // a load that waits on the FIFO fails instead of hanging
    MakeScene();
    auto* m = MakeMission<QuickMission>("Mission", 0);
    Frames(1);
    EXPECT_FALSE(watchdog.Done());
    EXPECT_FALSE(m->missionEnabled);
    StartAtMarker(*m);
    Frames(300);
    EXPECT_EQ(m->state, State::inactive);
    EXPECT_FALSE(QVX::Questline::MissionPayment::Pay(0, 500)) << "a payment that cannot be saved";
    EXPECT_EQ(DiskFlagLine(0), "Mission_1 = 1") << "marked done but not paid";
    EXPECT_TRUE(log_.ContainsPart(
        "no mission is offered in this run: the save game ____SaveGames.dat could not be read"));
    EXPECT_TRUE(c.leftAsItIs());
    EXPECT_TRUE(outside.Untouched());

    NewRun();
    std::filesystem::remove_all(save);
    MakeScene();
    m = MakeMission<QuickMission>("Mission", 0);
    Frames(1);
    EXPECT_TRUE(m->missionEnabled) << "the mission was used up";
    StartAtMarker(*m);
    FramesUntil(*m, State::done);
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(DiskMoney(), "500");
  }
}

// A payment cut short is settled only by a run that reads both files: on the default
// flags of an unreadable mission file it would be dropped, and its amount lost.
TEST_F(QuestlineTest, APaymentRecordWaitsForARunThatCanReadBothFiles) {
  const std::filesystem::path missions = configFolder_.Dir() / "_Missions.dat";
  std::string text = "70\n";
  for (int line = 2; line <= 53; ++line) text += (line == 10 ? "500" : line == 11 ? "1" : "0") + std::string("\n");
  ASSERT_EQ(Files::WriteAllText(configFolder_.Dir() / "____SaveGames.dat", text), engine::FileStatus::Ok);
  std::filesystem::create_directories(missions / "inside");
  MakeScene();
  MakeMission<QuickMission>("Mission", 0);
  Frames(1);
  EXPECT_EQ(DiskLines("____SaveGames.dat")[10], "1") << "the record was dropped";
  EXPECT_EQ(Money(), 70);

  NewRun();
  std::filesystem::remove_all(missions);
  WriteMissionFile("Mission_1 = 0\n");
  MakeScene();
  MakeMission<QuickMission>("Mission", 0);
  Frames(1);
  EXPECT_EQ(Money(), 570);
  EXPECT_EQ(DiskMoney(), "570");
}

namespace {

// The files of a run are written as the program writes them: off the frame, in order.
class WriterThread {
 public:
  WriterThread() {
    engine::FileWriter::SetLockstep(true);
    engine::FileWriter::Start();
  }
  ~WriterThread() {
    engine::FileWriter::Stop();
    engine::FileWriter::SetLockstep(false);
  }
};

// A limit on the size of the files the process writes, as `ulimit -f` sets; a write
// past it fails with EFBIG, its signal ignored as the program ignores it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    rlimit limited = before_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signal_);
  }

 private:
  rlimit before_{};
  void (*signal_)(int);
};

}  // namespace

// Only one of the two files can be written: the save game (108 bytes) fits under a
// file-size limit that the mission file (3 KB) does not, or the save game has a folder
// in its place, as a data folder path too long for its temporary name alone leaves it.
// The run says so and pays no other mission; maybe the next run fails the same way;
// once mended, the mission is paid once and marked done once, and the other one pays.
TEST_F(QuestlineTest, APaymentOnlyOneFileCouldTakeIsMadeOnceByALaterRun) {
  const std::filesystem::path save = configFolder_.Dir() / "____SaveGames.dat";
  const std::filesystem::path kept = configFolder_.Dir() / "kept";
  std::optional<FileSizeLimit> limit;
  const struct {
    const char* failing;
    std::function<void()> breakIt, mendIt;
    const char* warning;   // of the run whose payment split
    bool recordOnDisk;     // the payment's record reached the save game
  } cases[] = {
      {"the mission file", [&] { limit.emplace(2048); }, [&] { limit.reset(); },
       "is recorded in the save game, but the mission file _Missions.dat could not be written to mark it done", true},
      {"the save game",
       [&] {
         std::filesystem::rename(save, kept);
         std::filesystem::create_directory(save);
       },
       [&] {
         std::filesystem::remove(save);
         std::filesystem::rename(kept, save);
       },
       "could not be recorded: the save game ____SaveGames.dat could not be written", false},
  };
  for (const auto& c : cases) {
    for (const int failingRuns : {1, 2}) {
      SCOPED_TRACE(std::string(c.failing) + " fails in " + std::to_string(failingRuns) + " runs");
      NewRun();
      std::filesystem::remove_all(save);
      WriteMissionFile("");
      WriterThread writer;
      log_.Clear();
      MakeScene();
      auto* first = MakeMission<QuickMission>("First", 0);
      auto* second = MakeMission<QuickMission>("Second", 1);
      Frames(1);
      engine::FileWriter::Flush();  // the files as the load wrote them
      c.breakIt();
      StartAtMarker(*first);
      FramesUntil(*first, State::done);
      Frames(1);
      EXPECT_TRUE(log_.ContainsPart(c.warning));
      EXPECT_FALSE(second->missionEnabled) << "a payment split, and another mission was offered";
      EXPECT_FALSE(engine::FileWriter::AllSaved()) << "the run would end saved=yes";
      c.mendIt();
      EXPECT_EQ(DiskMoney(), "0");
      EXPECT_EQ(DiskFlagLine(0), "Mission_1 = 1");
      EXPECT_EQ(DiskLines("____SaveGames.dat")[10], c.recordOnDisk ? "1" : "0");

      for (int run = 2; run <= failingRuns; ++run) {  // the next run meets the fault again
        NewRun();
        engine::FileWriter::Flush();
        c.breakIt();
        MakeScene();
        first = MakeMission<QuickMission>("First", 0);
        MakeMission<QuickMission>("Second", 1);
        Frames(2);
        c.mendIt();
        EXPECT_FALSE(first->missionEnabled);
        EXPECT_EQ(DiskMoney(), "0");
        EXPECT_EQ(DiskFlagLine(0), "Mission_1 = 1");
        EXPECT_EQ(DiskLines("____SaveGames.dat")[10], c.recordOnDisk ? "1" : "0") << "the record was lost";
      }

      NewRun();
      MakeScene();
      first = MakeMission<QuickMission>("First", 0);
      second = MakeMission<QuickMission>("Second", 1);
      Frames(1);
      if (c.recordOnDisk) {  // settled as the run starts
        EXPECT_FALSE(first->missionEnabled);
        EXPECT_EQ(DiskFlagLine(0), "Mission_1 = 0");
        EXPECT_EQ(Money(), 500);
      } else {  // nothing of it was saved: played again
        ASSERT_TRUE(first->missionEnabled);
        StartAtMarker(*first);
        FramesUntil(*first, State::done);
        Frames(1);
      }
      ASSERT_TRUE(second->missionEnabled);
      StartAtMarker(*second);
      FramesUntil(*second, State::done);

      NewRun();
      MakeScene();
      first = MakeMission<QuickMission>("First", 0);
      second = MakeMission<QuickMission>("Second", 1);
      Frames(1);
      EXPECT_FALSE(first->missionEnabled);
      EXPECT_FALSE(second->missionEnabled);
      EXPECT_EQ(Money(), 1000) << "each mission paid once";
      EXPECT_EQ(DiskMoney(), "1000");
      EXPECT_EQ(DiskFlagLine(0), "Mission_1 = 0");
      EXPECT_EQ(DiskFlagLine(1), "Mission_2 = 0");
      EXPECT_EQ(DiskLines("____SaveGames.dat")[10], "0");
    }
  }
}

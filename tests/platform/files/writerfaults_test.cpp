// What the file writer's ledger and log say about faults no caller was there to see:
// a write that fails on the thread after the last save, and a refusal that comes after
// a file was saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "writertest.h"

namespace engine {
namespace {

class WriterFaultsTest : public testing::WriterTest {};

// No later save, flush or look at the ledger: the stop at the run's end is the last
// caller, and it logs what failed after the last save, in either mode.
TEST_F(WriterFaultsTest, AFailureAfterTheLastSaveIsLoggedWhenTheWriterStops) {
  for (const bool lockstep : {false, true}) {
    SCOPED_TRACE(lockstep ? "lockstep" : "paced");
    FailAWriteOfA(lockstep);
    FileWriter::Stop();
    Files::SetWriteFault({});
    EXPECT_TRUE(log_.ContainsPart(RenameFailed(A())));
    EXPECT_EQ(FileWriter::Unsaved(), std::vector<std::filesystem::path>{A()});
    FileWriter::ForgetLedger();
  }
}

// A file saved earlier in the run and refused later is not saved: its last save never
// happened, whether the writer runs on its thread or at once.
TEST_F(WriterFaultsTest, AFileRefusedAfterASaveCountsAsNotSaved) {
  for (const bool threaded : {false, true}) {
    SCOPED_TRACE(threaded ? "on the writer's thread" : "at once");
    FileWriter::ForgetLedger();
    if (threaded) FileWriter::Start();
    FileWriter::Write(A(), "saved");
    FileWriter::Flush();
    ASSERT_TRUE(FileWriter::AllSaved());
    FileWriter::Refuse(A());
    EXPECT_FALSE(FileWriter::AllSaved());
    EXPECT_EQ(FileWriter::Unsaved(), std::vector<std::filesystem::path>{A()});
    EXPECT_EQ(FileWriter::SavedText(A()), "saved") << "what the file holds is unchanged";
    FileWriter::Write(A(), "again");
    EXPECT_TRUE(FileWriter::AllSaved()) << "a later save mends it";
    FileWriter::Stop();
  }
}

}  // namespace
}  // namespace engine

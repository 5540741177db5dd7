/*
 * Exercises Files on a real temporary folder: joining names to a base, reading, replacing files
 * whole, creating folders and deleting. The fixture gives each test its own folder and a log
 * capture, and the helpers below touch the disk without going through Files, so they can set up
 * and inspect state independently of it. Failures are provoked through a write fault, a static
 * hook asked at each step of a write, which has to be cleared before a later write can succeed.
 */
#include "platform/files/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/core/log.h"
#include "tempfolder.h"

namespace engine {
namespace {

using testing::TempFolder;

// Sorted because directory_iterator gives no fixed order. Comparing the full list of names also
// exposes a leftover temporary, whatever it is called.
std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// next line can read it. Binary mode keeps \r\n as given.
void WriteRaw(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

class FilesTest : public ::testing::Test {
 protected:
  FilesTest() { Debug::SetQuiet(true); }
  // The fault outlives the test object, and FailedFirstWriteCreatesNothing leaves its own set;
  // without this reset the writes of later tests would fail too.
  ~FilesTest() override { Files::SetWriteFault({}); }
  TempFolder dir_;
  LogCapture log_;
};

// ---------------------------------------------------------------- joining names

struct JoinCase {
  const char* name;
  const char* expected;  // null: refused
};

TEST_F(FilesTest, JoinKeepsNamesInsideTheBase) {
  const JoinCase cases[] = {
      {"a.txt", "a.txt"},
      {"sub/b.txt", "sub/b.txt"},
      {"a/../b.txt", "b.txt"},
      {"./c.txt", "c.txt"},
      {"../x.txt", nullptr},
      {"a/../../x.txt", nullptr},
      {"sub/../../../etc/passwd", nullptr},
      {"/etc/passwd", nullptr},
      {"//x", nullptr},
      {"", nullptr},
      {".", nullptr},
      {"a/..", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    auto joined = Files::Join(dir_.Path(), c.name);
    if (c.expected) {
      ASSERT_TRUE(joined.has_value());
      EXPECT_EQ(*joined, dir_.Path() / c.expected);
      EXPECT_TRUE(log_.Lines().empty());
    } else {
      EXPECT_FALSE(joined.has_value());
      EXPECT_TRUE(log_.ContainsPart("refused path outside its data folder"));
    }
  }
}

TEST_F(FilesTest, JoinRefusesAnEmbeddedNul) {
  // The explicit length 13 takes in the 5 characters of a.txt, the NUL and the 7 after it; without
  // it the view would end at the NUL and hold a valid name.
  EXPECT_FALSE(Files::Join(dir_.Path(), std::string_view("a.txt\0../../x", 13)).has_value());
}

TEST_F(FilesTest, RefusedNamesTouchNothing) {
  std::filesystem::create_directories(dir_.Path() / "base");
  WriteRaw(dir_.Path() / "outside.txt", "keep");
  const auto base = dir_.Path() / "base";

  EXPECT_EQ(Files::WriteAllText(base, "../outside.txt", "overwritten"), FileStatus::Refused);
  EXPECT_EQ(Files::WriteLines(base, "../outside.txt", {"x"}), FileStatus::Refused);
  EXPECT_FALSE(Files::Delete(base, "../outside.txt"));
  EXPECT_EQ(Files::ReadAllText(base, "../outside.txt").Status(), FileStatus::Refused);
  // An absolute name is refused even though the file exists and could be read.
  EXPECT_EQ(Files::ReadLines(base, (dir_.Path() / "outside.txt").string()).Status(), FileStatus::Refused);
  EXPECT_FALSE(Files::Exists(base, "../outside.txt"));
  EXPECT_FALSE(Files::CreateDirectory(base, "../made"));

  EXPECT_EQ(Files::ReadAllText(dir_.Path() / "outside.txt").Value(), "keep");
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "made"));
}

// ---------------------------------------------------------------- reading

TEST_F(FilesTest, ReadTellsMissingFromUnreadableFromEmpty) {
  WriteRaw(dir_.Path() / "empty.txt", "");
  std::filesystem::create_directories(dir_.Path() / "folder");

  auto missing = Files::ReadAllText(dir_.Path(), "nothing.txt");
  EXPECT_EQ(missing.Status(), FileStatus::Missing);
  EXPECT_FALSE(missing);

  // A missing parent folder counts as a missing file, not as an unreadable one.
  auto inMissingFolder = Files::ReadLines(dir_.Path(), "no/such/file.txt");
  EXPECT_EQ(inMissingFolder.Status(), FileStatus::Missing);

  // A folder exists but has no text to read, so the status differs from Missing; Value may still
  // be called and is empty.
  auto unreadable = Files::ReadLines(dir_.Path(), "folder");
  EXPECT_EQ(unreadable.Status(), FileStatus::Unreadable);
  EXPECT_TRUE(unreadable.Value().empty());

  auto empty = Files::ReadLines(dir_.Path(), "empty.txt");
  EXPECT_TRUE(empty.Ok());
  EXPECT_TRUE(empty.Value().empty());
}

struct SplitCase {
  const char* text;
  std::vector<std::string> lines;
};

TEST_F(FilesTest, ReadLinesSplitsAtNewlines) {
  // A newline ends a line rather than separating two, so "a" and "a\n" both give one line and
  // "x\n\n" gives x and an empty one. A \r is dropped only right before a newline; the one inside
  // "a\rb\n" stays.
  const SplitCase cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"\n", {""}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\n", {"a\rb"}},
      {"x\n\n", {"x", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    WriteRaw(dir_.Path() / "f.txt", c.text);
    auto r = Files::ReadLines(dir_.Path() / "f.txt");
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Value(), c.lines);
  }
}

TEST_F(FilesTest, WriteLinesRoundTrips) {
  // No lines and one empty line must come back different: the first has to be an empty file, the
  // second a lone newline.
  const std::vector<std::vector<std::string>> cases = {
      {}, {""}, {"one"}, {"one", "", "three"}, {"", ""}, {"with space", "tab\there"},
  };
  for (const auto& lines : cases) {
    SCOPED_TRACE(::testing::PrintToString(lines));
    ASSERT_EQ(Files::WriteLines(dir_.Path(), "lines.txt", lines), FileStatus::Ok);
    EXPECT_EQ(Files::ReadLines(dir_.Path(), "lines.txt").Value(), lines);
  }
}

TEST_F(FilesTest, WriteAllTextKeepsBytesExactly) {
  // The length is given because the constructor would otherwise stop at the first NUL. The 15
  // bytes are the 14 spelled out plus the literal's closing NUL.
  std::string text("binary\0data\r\n\xff", 15);
  ASSERT_EQ(Files::WriteAllText(dir_.Path() / "b.bin", text), FileStatus::Ok);
  EXPECT_EQ(Files::ReadAllText(dir_.Path() / "b.bin").Value(), text);
}

// ---------------------------------------------------------------- atomic replace

TEST_F(FilesTest, ReplaceIsWholeAndLeavesNoTemporary) {
  // Longer than the new text, so writing over it in place without truncating would leave a tail
  // behind.
  WriteRaw(dir_.Path() / "save.txt", "old contents that are longer than the new ones");
  ASSERT_EQ(Files::WriteAllText(dir_.Path(), "save.txt", "new"), FileStatus::Ok);
  EXPECT_EQ(Files::ReadAllText(dir_.Path(), "save.txt").Value(), "new");
  EXPECT_EQ(Entries(dir_.Path()), std::vector<std::string>{"save.txt"});
}

TEST_F(FilesTest, FailedStepKeepsTheOldFile) {
  const Files::WriteStep steps[] = {Files::WriteStep::Open, Files::WriteStep::Write, Files::WriteStep::Sync,
                                    Files::WriteStep::Rename};
  for (auto step : steps) {
    SCOPED_TRACE(static_cast<int>(step));
    WriteRaw(dir_.Path() / "save.txt", "old\n");
    log_.Clear();
    // Returning true makes that one step fail; the others go ahead, so each round stops the write
    // at a different point.
    Files::SetWriteFault([step](Files::WriteStep s) { return s == step; });
    EXPECT_EQ(Files::WriteLines(dir_.Path(), "save.txt", {"new", "lines"}), FileStatus::WriteFailed);
    Files::SetWriteFault({});
    EXPECT_EQ(Files::ReadAllText(dir_.Path(), "save.txt").Value(), "old\n");
    EXPECT_EQ(Entries(dir_.Path()), std::vector<std::string>{"save.txt"});
    EXPECT_TRUE(log_.ContainsPart("could not write"));
  }
}

TEST_F(FilesTest, FailedFirstWriteCreatesNothing) {
  // At the rename the new contents are already written under another name, so an empty folder
  // shows that the temporary was removed as well.
  Files::SetWriteFault([](Files::WriteStep s) { return s == Files::WriteStep::Rename; });
  EXPECT_EQ(Files::WriteAllText(dir_.Path(), "new.txt", "x"), FileStatus::WriteFailed);
  EXPECT_TRUE(Entries(dir_.Path()).empty());
}

// Writing does not create parent folders; callers need CreateDirectory first.
TEST_F(FilesTest, WriteIntoMissingFolderFails) {
  EXPECT_EQ(Files::WriteAllText(dir_.Path(), "no/folder/x.txt", "x"), FileStatus::WriteFailed);
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "no"));
}

// ---------------------------------------------------------------- folders, delete

TEST_F(FilesTest, CreateDirectoryMakesParentsAndAcceptsExisting) {
  EXPECT_TRUE(Files::CreateDirectory(dir_.Path(), "a/b/c"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_.Path() / "a/b/c"));
  EXPECT_TRUE(Files::CreateDirectory(dir_.Path() / "a/b/c"));
  EXPECT_TRUE(Files::Exists(dir_.Path(), "a/b"));
}

TEST_F(FilesTest, CreateDirectoryOverAFileFails) {
  WriteRaw(dir_.Path() / "file", "x");
  // Only an existing folder counts as success; a plain file at the path, or as a parent of it, is
  // a failure.
  EXPECT_FALSE(Files::CreateDirectory(dir_.Path() / "file"));
  EXPECT_FALSE(Files::CreateDirectory(dir_.Path() / "file" / "sub"));
}

TEST_F(FilesTest, DeleteRemovesAFileAndAcceptsAMissingOne) {
  WriteRaw(dir_.Path() / "x.txt", "x");
  EXPECT_TRUE(Files::Delete(dir_.Path(), "x.txt"));
  EXPECT_FALSE(Files::Exists(dir_.Path(), "x.txt"));
  // True means the file is not there afterwards, so deleting twice is no error.
  EXPECT_TRUE(Files::Delete(dir_.Path(), "x.txt"));
}

TEST_F(FilesTest, DeleteKeepsAFolderWithContents) {
  std::filesystem::create_directories(dir_.Path() / "full");
  WriteRaw(dir_.Path() / "full" / "x.txt", "x");
  // Delete is not recursive: a folder with something in it is left whole and reported as false.
  EXPECT_FALSE(Files::Delete(dir_.Path(), "full"));
  EXPECT_TRUE(Files::Exists(dir_.Path(), "full/x.txt"));
}

}  // namespace
}  // namespace engine

/*
 * Reads, writes, lists and deletes files, reporting failures as results rather than exceptions of
 * its own. All writes go through WriteAtomically: a temporary beside the target is filled, synced,
 * closed and renamed over it, then the folder is synced, so a reader sees the old text or the new
 * one, not a part. The forms that take a base folder and a name pass the name through Join first
 * and then call the plain path forms. A write fault can be installed to make a chosen write step
 * fail; it is shared by the whole process.
 */
#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/core/cleantext.h"
#include "platform/core/log.h"
#include "platform/files/datapaths.h"
#include "platform/files/filewriter.h"
#include "platform/files/regularfile.h"

namespace engine {
namespace {

Files::WriteFault& Fault() {
  static Files::WriteFault f;
  return f;
}

// Without an installed function no step fails. Where it reports a failure, the writing code acts
// as if the system had returned EIO.
bool Failing(Files::WriteStep step) {
  const auto& f = Fault();
  return f && f(step);
}

std::string Reason(int err) { return std::strerror(err); }

// Closes a descriptor on every path out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Called directly where the result of close matters, since the destructor drops it. The
  // descriptor is forgotten even when close fails, because its number may already belong to
  // another file; a second call does nothing and returns 0.
  int Close() {
    int rc = 0;
    if (fd_ >= 0) rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

// A write may take fewer bytes than asked, so the loop goes on from where it stopped. On false,
// errno tells the caller why; empty data succeeds without a write.
bool WriteFully(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    // Asked on each pass, so a fault can also strike after part of the data is written.
    if (Failing(Files::WriteStep::Write)) {
      errno = EIO;
      return false;
    }
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      // A signal came before anything was written; the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A fresh temporary beside the target, so the final rename stays in one file system.
int OpenTemporary(const Files::Path& target, Files::Path& tmp) {
  // The counter keeps threads apart and the process id keeps processes apart. For "save.txt" in
  // process 4210 the first name is ".save.txt.tmp-4210-0".
  static std::atomic<unsigned> counter{0};
  const Files::Path dir = target.parent_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter.fetch_add(1));
    tmp = dir.empty() ? Files::Path(name) : dir / name;
    RegularFile file = RegularFile::Open(tmp, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (file.Ok()) return file.Release();
    // A name already taken, such as a leftover of an earlier process with the same id, only moves
    // on to the next number; another error would repeat, so it ends the search.
    if (file.Error() != EEXIST) {
      errno = file.Error() ? file.Error() : EEXIST;
      return -1;
    }
  }
  errno = EEXIST;
  return -1;
}

// The rename is only durable once the folder's entry is on disk. A file system that
// cannot sync a folder at all (EINVAL) keeps its entries by other means.
bool SyncFolder(const Files::Path& target) {
  if (Failing(Files::WriteStep::SyncFolder)) {
    errno = EIO;
    return false;
  }
  Files::Path dir = target.parent_path();
  Fd fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid()) return false;
  return ::fsync(fd.Get()) == 0 || errno == EINVAL;
}

FileStatus WriteAtomically(const Files::Path& target, std::string_view data, std::string* why = nullptr) {
  Files::Path tmp;
  // With `why` the message goes to the caller and is not logged.
  auto say = [&](std::string line) {
    if (why) *why = std::move(line);
    else Debug::LogError(line);
  };
  // `created` is true only while the temporary exists under its own name: not before it is opened,
  // nor once the rename has moved it. `err` is taken by value before unlink can change errno.
  auto fail = [&](const char* what, int err, bool created) {
    if (created) ::unlink(tmp.c_str());
    say("could not write " + EscapeText(target.string()) + ": " + what + " failed (" + Reason(err) + ")");
    return FileStatus::WriteFailed;
  };
  // A folder inside the data folder that is a link would take the file outside it.
  if (const std::string behind = RegularFile::BehindLink(target); !behind.empty()) {
    say("could not write " + EscapeText(target.string()) + ": it is " + behind + "; it is left as it is");
    return FileStatus::WriteFailed;
  }
  // A link, a FIFO or a device in the file's place is left alone: the rename would
  // replace it (never write through it), yet it is not the game's to drop.
  if (const std::string odd = RegularFile::OddEntry(target); !odd.empty()) {
    say("could not write " + EscapeText(target.string()) + ": " + odd + " stands there, not a regular file; it is left as it is");
    return FileStatus::WriteFailed;
  }
  if (Failing(Files::WriteStep::Open)) return fail("create", EIO, false);
  Fd fd(OpenTemporary(target, tmp));
  if (!fd.Valid()) return fail("create", errno, false);
  if (!WriteFully(fd.Get(), data)) return fail("write", errno, true);
  if (Failing(Files::WriteStep::Sync)) return fail("sync", EIO, true);
  // The data must be on disk before the rename; otherwise a crash could leave the target's name on
  // a file whose contents were not written.
  if (::fsync(fd.Get()) != 0) return fail("sync", errno, true);
  // Some file systems report a failed write only at close, so this too is checked while the old
  // file is still in place.
  if (fd.Close() != 0) return fail("close", errno, true);
  if (Failing(Files::WriteStep::Rename)) return fail("rename", EIO, true);
  if (::rename(tmp.c_str(), target.c_str()) != 0) return fail("rename", errno, true);
  // The new text is in place but may not survive a crash: it does not count as saved.
  if (!SyncFolder(target)) return fail("sync of its folder", errno, false);
  return FileStatus::Ok;
}

}  // namespace

std::string Files::JoinLines(const Lines& lines) {
  size_t size = 0;
  // One more byte per line for its newline, the last line included: "a" and "bc" make 5 bytes.
  // SplitLines turns that text back into the same two lines.
  for (const auto& l : lines) size += l.size() + 1;
  std::string text;
  text.reserve(size);
  for (const auto& l : lines) {
    text += l;
    text += '\n';
  }
  return text;
}

std::string_view Files::WithoutByteOrderMark(std::string_view text) {
  // Only a mark at the very start is dropped; the result is a view into the caller's text and must
  // not outlive it.
  return text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
}

Files::Lines Files::SplitLines(const std::string& text) {
  Files::Lines lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end;
    // Drops one carriage return, so both line endings read alike: "a\r\n\nb" gives "a", an empty
    // line and "b".
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text, start, stop - start);
    // Steps past the newline; when the text ends with one, the loop ends here and no extra empty
    // line is added.
    start = end + 1;
  }
  return lines;
}

namespace {

template <class T>
FileResult<T> RefusedResult() {
  return FileResult<T>::Failure(FileStatus::Refused, "path refused");
}

}  // namespace

void Files::SetWriteFault(WriteFault fault) { Fault() = std::move(fault); }

std::optional<Files::Path> Files::Join(const Path& base, std::string_view name) {
  // System calls end a path at a NUL, so the file opened would not be the one whose name was
  // checked.
  const bool hasNul = name.find('\0') != std::string_view::npos;
  // Normalizing gathers the ".." parts of a relative path at its front, so testing the first part
  // is enough: "a/../b" becomes "b" and passes, "a/../../b" becomes "../b" and is refused. This
  // looks at the text alone and does not resolve links.
  Path rel = Path(std::string(name)).lexically_normal();
  bool escapes = rel.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory() || rel == ".";
  if (!escapes && rel.begin() != rel.end() && *rel.begin() == "..") escapes = true;
  if (hasNul || escapes) {
    Debug::LogError("refused path outside its data folder: \"" + std::string(name.substr(0, name.find('\0'))) + "\"");
    return std::nullopt;
  }
  return base / rel;
}

bool Files::CreateDirectory(const Path& dir) {
  // Folders inside the data folder are its own: one that is a link is not followed,
  // nor is anything made through it.
  if (const Path link = DataPaths::LinkInside(dir); !link.empty()) {
    Debug::LogWarning("could not create folder " + EscapeText(dir.string()) + ": " + EscapeText(link.string()) +
                      " is a link inside the data folder, which is not followed; it is left as it is");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::error_code probe;
  // What counts is whether the folder is there now, so one that already existed, or that another
  // process made meanwhile, is a success.
  if (std::filesystem::is_directory(dir, probe)) return true;
  if (!ec) ec = probe;
  Debug::LogError("could not create folder " + EscapeText(dir.string()) + ": " + (ec ? ec.message() : "not a folder"));
  return false;
}

bool Files::Exists(const Path& path) {
  std::error_code ec;
  // A path that cannot be examined also gives false, so false does not prove that the file is
  // missing.
  return std::filesystem::exists(path, ec);
}

FileResult<std::string> Files::ReadAllText(const Path& path, uintmax_t maxBytes) {
  FileWriter::Wait(path);  // a save still on its way is part of the file
  RegularFile file = RegularFile::Open(path, O_RDONLY);
  auto text = file.ReadAll(maxBytes);
  // Missing and too large files are not logged here; the status leaves it to the caller whether
  // they matter.
  if (!text && text.Status() != FileStatus::Missing && text.Status() != FileStatus::TooLarge)
    Debug::LogWarning("could not read " + EscapeText(path.string()) + ": " + text.Message());
  return text;
}

FileResult<std::string> Files::ReadNamedFile(const Path& path, uintmax_t maxBytes) {
  // A plain open, unlike ReadAllText: links are followed, and opening a FIFO waits for a writer.
  // It does not wait for pending saves either.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.Valid()) {
    const int err = errno;
    // ENOTDIR means that a part of the path is a file, so nothing can exist below it: missing
    // rather than unreadable.
    return FileResult<std::string>::Failure(err == ENOENT || err == ENOTDIR ? FileStatus::Missing
                                                                             : FileStatus::Unreadable,
                                            Reason(err));
  }
  struct stat st {};
  // Only a regular file has a size known beforehand; for anything else 0 is passed.
  const uintmax_t size = ::fstat(fd.Get(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<uintmax_t>(st.st_size) : 0;
  return RegularFile::ReadAll(fd.Get(), maxBytes, size);
}

FileResult<Files::Lines> Files::ReadLines(const Path& path, uintmax_t maxBytes) {
  auto text = ReadAllText(path, maxBytes);
  if (!text) return FileResult<Lines>::Failure(text.Status(), text.Message());
  return FileResult<Lines>::Success(SplitLines(text.Value()));
}

FileStatus Files::WriteAllText(const Path& path, std::string_view text) { return WriteAtomically(path, text); }

FileStatus Files::WriteLines(const Path& path, const Lines& lines) { return WriteAtomically(path, JoinLines(lines)); }

FileStatus Files::TryWriteAllText(const Path& path, std::string_view text, std::string* why) {
  return WriteAtomically(path, text, why);
}

bool Files::Delete(const Path& path) {
  if (const std::string behind = RegularFile::BehindLink(path); !behind.empty()) {
    Debug::LogError("could not delete " + EscapeText(path.string()) + ": it is " + behind);
    return false;
  }
  std::error_code ec;
  // Removing a file that is not there sets no error, so it counts as deleted. A link as the last
  // part is itself removed, not its target.
  std::filesystem::remove(path, ec);
  if (!ec) return true;
  Debug::LogError("could not delete " + EscapeText(path.string()) + ": " + ec.message());
  return false;
}

// A folder that is missing or cannot be opened gives an empty list, the same as an empty folder.
// The order is whatever the file system yields.
std::vector<Files::Path> Files::ListFolder(const Path& folder) {
  std::vector<Path> entries;
  std::error_code ec;
  // Each step takes the error code too: a read of the folder that fails ends the list.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back(it->path());
  return entries;
}

// Tries the numbers from 1: "save.txt" with the tag ".corrupt-" gives "save.txt.corrupt-1", then
// "save.txt.corrupt-2". Nothing is reserved, so another process can still take the name before it
// is used.
std::optional<Files::Path> Files::FreeName(const Path& file, std::string_view tag,
                                          const std::function<bool(const Path&)>& taken) {
  for (int n = 1; n < 10000; ++n) {
    Path candidate(file.string() + std::string(tag) + std::to_string(n));
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as taken.
    if (taken ? !taken(candidate) : !std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)))
      return candidate;
  }
  return std::nullopt;
}

// Writes the text it is given rather than reading `file` again, and leaves `file` itself in place.
std::optional<Files::Path> Files::CopyAside(const Path& file, std::string_view text) {
  const auto copy = FreeName(file, ".corrupt-");
  if (!copy || WriteAtomically(*copy, text) != FileStatus::Ok) return std::nullopt;
  return copy;
}

bool Files::CreateDirectory(const Path& base, std::string_view name) {
  auto p = Join(base, name);
  return p && CreateDirectory(*p);
}

// False for a refused name as well as for an absent file; Join logs the refusal.
bool Files::Exists(const Path& base, std::string_view name) {
  auto p = Join(base, name);
  return p && Exists(*p);
}

FileResult<std::string> Files::ReadAllText(const Path& base, std::string_view name) {
  auto p = Join(base, name);
  // A refused name has its own status, so it is not mistaken for a missing file. No cap can be
  // given here: the default one applies.
  return p ? ReadAllText(*p) : RefusedResult<std::string>();
}

FileResult<Files::Lines> Files::ReadLines(const Path& base, std::string_view name) {
  auto p = Join(base, name);
  return p ? ReadLines(*p) : RefusedResult<Lines>();
}

FileStatus Files::WriteAllText(const Path& base, std::string_view name, std::string_view text) {
  auto p = Join(base, name);
  return p ? WriteAllText(*p, text) : FileStatus::Refused;
}

FileStatus Files::WriteLines(const Path& base, std::string_view name, const Lines& lines) {
  auto p = Join(base, name);
  return p ? WriteLines(*p, lines) : FileStatus::Refused;
}

// False when the name is refused or the removal fails; as in the path form, a file that was
// already gone gives true.
bool Files::Delete(const Path& base, std::string_view name) {
  auto p = Join(base, name);
  return p && Delete(*p);
}

}  // namespace engine

#pragma once
// Standard output, whoever writes it (std::cout, the log). A write that fails because
// its reader has left (`| head -1`) ends a program as SIGPIPE would, exit code 141, and
// says nothing: the reader took what it wanted. Any other failed write (a full disk, an
// I/O error) is said once on standard error with its reason, never as a reader that
// left, and the program ends with kWriteFailedExit.
namespace engine {

class StandardOutput {
 public:
  // sysexits' EX_IOERR: an input or output error. Neither a refused option (1) nor a
  // reader that left (141).
  static constexpr int kWriteFailedExit = 74;

  // std::cout writes standard output through a buffer of its own from here on, so each
  // failed write's reason is known.
  static void Install();
  // A write to standard output failed with `err` (errno); EPIPE: its reader has gone.
  static void Failed(int err);
  static bool ReaderGone();
  // The reason (errno) of the first failure that was not a reader leaving; 0 when none.
  static int Error();
  // The exit code of a program that would end with `code`: 141 once the reader has gone,
  // kWriteFailedExit after another failure, else `code`.
  static int ExitCode(int code);
};

}  // namespace engine

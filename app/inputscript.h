#pragma once
// A file of timed input for the runner: one event per line, "<seconds> <action> [args]",
// blank lines and lines starting with '#' skipped. Actions:
//   click NAME                     press a UI button by object name (through the raycaster)
//   key-down KEY | key-up KEY      KEY: A..Z, 0..9, Space, Escape, Return, Up, Down, Left, Right,
//                                  LeftShift, LeftControl, LeftAlt, F1..F12
//   mouse-move X Y | mouse-down [B] | mouse-up [B]
//   touch-begin ID X Y | touch-move ID X Y | touch-end ID
//   axis NAME VALUE | button-down NAME | button-up NAME | button-press NAME   (virtual controls)
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/scriptedinput.h"

namespace app {

struct TimedClick {
  double time;
  std::string button;
};

struct InputScript {
  std::unique_ptr<engine::ScriptedInput> input;
  std::vector<TimedClick> clicks;  // in file order
};

// Parses the text of a script; a bad line is reported by number and the whole script refused.
std::optional<InputScript> ParseInputScript(const std::string& text, std::string* error);

// Presses the clicks that are due at the current game time; call before every frame.
class ClickPlayer {
 public:
  explicit ClickPlayer(std::vector<TimedClick> clicks) : clicks_(std::move(clicks)) {}
  void Tick();

 private:
  std::vector<TimedClick> clicks_;
  size_t next_ = 0;
};

}  // namespace app

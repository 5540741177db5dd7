#pragma once
// A file of timed input for the runner: one event per line, "<when> <action> [args]",
// blank lines and lines starting with '#' skipped. <when> is seconds of game time, or
// @N for frame N (game time stands still while the game is paused). Actions:
//   click NAME                     press a UI button by object name (through the raycaster)
//   type FIELD TEXT                tap the input field FIELD (through the raycaster), then type
//                                  TEXT (the rest of the line) one character a frame; the
//                                  field's limit and checks refuse keys as a keyboard's would
//   send OBJECT METHOD [NUMBER]    call a registered operation by name on an active object
//   key-down KEY | key-up KEY      KEY: A..Z, 0..9, Space, Escape, Return, Up, Down, Left, Right,
//                                  LeftShift, LeftControl, LeftAlt, Tab, F1..F12, Keypad0..Keypad9
//   mouse-move X Y | mouse-down [B] | mouse-up [B] | scroll DY   (the wheel, one frame)
//   touch-begin ID X Y | touch-move ID X Y | touch-end ID
//   axis NAME VALUE | button-down NAME | button-up NAME | button-press NAME   (virtual controls)
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/scriptedinput.h"

namespace app {

// Something the script does itself rather than through the input devices.
struct TimedAction {
  bool byFrame = false;
  uint64_t frame = 0;
  double time = 0.0;
  std::function<void()> run;
  // Called again before each later frame while it returns true (typing, one key a frame).
  std::function<bool()> more;
};

struct InputScript {
  std::unique_ptr<engine::ScriptedInput> input;
  std::vector<TimedAction> actions;  // in file order
};

// Parses the text of a script; a bad line is reported by number and the whole script refused.
std::optional<InputScript> ParseInputScript(const std::string& text, std::string* error);

// Runs the actions that are due before the coming frame, each once, in file order.
class ActionPlayer {
 public:
  explicit ActionPlayer(std::vector<TimedAction> actions) : actions_(std::move(actions)) {}
  void Tick();

 private:
  std::vector<TimedAction> actions_;
  std::vector<bool> done_ = std::vector<bool>(actions_.size(), false);
  std::vector<size_t> going_;  // started actions with more to do, in start order
};

}  // namespace app

#pragma once
// A driver that plays a list of timed input events: each is due at a frame number or
// at a game time, and is applied on the first frame that reaches it, in the order the
// events were added. Built fluently:
//   script.AtFrame(3).KeyDown(KeyCode::W).AtTime(1.5).KeyUp(KeyCode::W).TouchBegin(0, {640, 360});
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/input/inputdriver.h"
#include "platform/input/keycode.h"

namespace engine {

class ScriptedInput : public InputDriver {
 public:
  // Events added after these are due at that frame (or game time, in seconds).
  ScriptedInput& AtFrame(uint64_t frame);
  ScriptedInput& AtTime(double gameSeconds);

  ScriptedInput& KeyDown(KeyCode key);
  ScriptedInput& KeyUp(KeyCode key);
  ScriptedInput& MouseMove(const Vector2& position);
  ScriptedInput& MouseDown(int button = 0);
  ScriptedInput& MouseUp(int button = 0);
  ScriptedInput& Scroll(const Vector2& delta);  // the mouse wheel, for one frame
  // Moves there, presses and releases: Down in this frame, Up in the next.
  ScriptedInput& MouseClick(const Vector2& position, int button = 0);
  ScriptedInput& TouchBegin(int fingerId, const Vector2& position);
  ScriptedInput& TouchMove(int fingerId, const Vector2& position);
  ScriptedInput& TouchEnd(int fingerId);
  ScriptedInput& TouchCancel(int fingerId);
  // Virtual axes and buttons, as an on-screen control sets them.
  ScriptedInput& Axis(std::string name, float value);
  ScriptedInput& ButtonDown(std::string name);
  ScriptedInput& ButtonUp(std::string name);
  ScriptedInput& ButtonPress(std::string name);  // Down in this frame, Up in the next

  void Feed(InputState& state) override;
  size_t Pending() const { return events_.size() - applied_; }
  bool Done() const { return Pending() == 0; }

 private:
  struct Event {
    bool byFrame = true;
    uint64_t frame = 0;
    double time = 0.0;
    std::function<void(InputState&)> apply;
    bool applied = false;
  };
  ScriptedInput& Add(std::function<void(InputState&)> apply);

  std::vector<Event> events_;
  size_t applied_ = 0;
  size_t first_ = 0;  // events before it are all applied
  bool byFrame_ = true;
  uint64_t frame_ = 0;
  double time_ = 0.0;
};

}  // namespace engine

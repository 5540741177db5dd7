/*
 * Queues input events as closures, each stamped with a due frame or game time, and runs the due
 * ones on every Feed. AtFrame and AtTime move a cursor that Add copies into each new event, so one
 * cursor call serves all events chained after it. Most events write to the InputState given to
 * Feed, while axis and button events ignore it and go to VirtualInput, which needs a current
 * Engine. Applied events are flagged rather than erased, so a script plays once.
 */
#include "platform/input/scriptedinput.h"

#include "platform/core/time.h"
#include "platform/input/inputstate.h"
#include "platform/input/virtualinput.h"

namespace engine {

// Before any cursor call the due point is frame 0, so such events run on the first Feed.
ScriptedInput& ScriptedInput::AtFrame(uint64_t frame) {
  byFrame_ = true;
  frame_ = frame;
  return *this;
}

ScriptedInput& ScriptedInput::AtTime(double gameSeconds) {
  byFrame_ = false;
  time_ = gameSeconds;
  return *this;
}

// The due point is copied, so moving the cursor later does not shift queued events. The list keeps
// call order and is not sorted by due point.
ScriptedInput& ScriptedInput::Add(std::function<void(InputState&)> apply) {
  events_.push_back({byFrame_, frame_, time_, std::move(apply)});
  return *this;
}

ScriptedInput& ScriptedInput::KeyDown(KeyCode key) {
  return Add([key](InputState& s) { s.SetKey(key, true); });
}

ScriptedInput& ScriptedInput::KeyUp(KeyCode key) {
  return Add([key](InputState& s) { s.SetKey(key, false); });
}

ScriptedInput& ScriptedInput::MouseMove(const Vector2& position) {
  return Add([position](InputState& s) { s.SetMousePosition(position); });
}

ScriptedInput& ScriptedInput::MouseDown(int button) {
  return Add([button](InputState& s) { s.SetMouseButton(button, true); });
}

ScriptedInput& ScriptedInput::Scroll(const Vector2& delta) {
  return Add([delta](InputState& s) { s.AddScroll(delta); });
}

ScriptedInput& ScriptedInput::MouseUp(int button) {
  return Add([button](InputState& s) { s.SetMouseButton(button, false); });
}

// One event holds all three calls, so the position is set before the press and no other event of
// the script can fall between them.
ScriptedInput& ScriptedInput::MouseClick(const Vector2& position, int button) {
  return Add([position, button](InputState& s) {
    s.SetMousePosition(position);
    s.SetMouseButton(button, true);
    s.SetMouseButton(button, false);
  });
}

ScriptedInput& ScriptedInput::TouchBegin(int fingerId, const Vector2& position) {
  return Add([fingerId, position](InputState& s) { s.BeginTouch(fingerId, position); });
}

ScriptedInput& ScriptedInput::TouchMove(int fingerId, const Vector2& position) {
  return Add([fingerId, position](InputState& s) { s.MoveTouch(fingerId, position); });
}

ScriptedInput& ScriptedInput::TouchEnd(int fingerId) {
  return Add([fingerId](InputState& s) { s.EndTouch(fingerId); });
}

ScriptedInput& ScriptedInput::TouchCancel(int fingerId) {
  return Add([fingerId](InputState& s) { s.CancelTouch(fingerId); });
}

ScriptedInput& ScriptedInput::Axis(std::string name, float value) {
  return Add([name = std::move(name), value](InputState&) { VirtualInput::SetAxis(name, value); });
}

ScriptedInput& ScriptedInput::ButtonDown(std::string name) {
  return Add([name = std::move(name)](InputState&) { VirtualInput::SetButtonDown(name); });
}

ScriptedInput& ScriptedInput::ButtonUp(std::string name) {
  return Add([name = std::move(name)](InputState&) { VirtualInput::SetButtonUp(name); });
}

ScriptedInput& ScriptedInput::ButtonPress(std::string name) {
  return Add([name = std::move(name)](InputState&) {
    VirtualInput::SetButtonDown(name);
    VirtualInput::SetButtonUp(name);
  });
}

// Reads the clocks once, so all events of a call are judged at the same moment. A skipped frame
// loses nothing: an event for frame 3 first fed at frame 5 runs at 5.
void ScriptedInput::Feed(InputState& state) {
  const uint64_t frame = Time::FrameCount();
  const double time = Time::GameTimeAsDouble();
  // The scan runs past events that are not due, as later ones may be due sooner. If events 0 and 2
  // are applied and 1 waits, first_ stays at 1 and the flag skips 2.
  for (size_t i = first_; i < events_.size(); ++i) {
    Event& e = events_[i];
    if (e.applied) continue;
    // Same tolerance as delayed calls, so 0.1 s steps reach 0.3 s on the third frame.
    bool due = e.byFrame ? frame >= e.frame : time + 1e-9 >= e.time;
    if (!due) continue;
    e.applied = true;
    ++applied_;
    e.apply(state);
  }
  while (first_ < events_.size() && events_[first_].applied) ++first_;
}

}  // namespace engine

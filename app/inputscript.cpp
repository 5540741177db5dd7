/*
 * Turns the text of an input script into timed input and plays the part that is not device input.
 * ParseInputScript sends key, mouse, touch and virtual control lines to the ScriptedInput, while
 * click, type and send become TimedActions whose closures look up their targets only when they
 * run. ActionPlayer holds those actions and expects one Tick before each frame. Mistakes in the
 * text refuse the whole script while parsing; a target missing at play time only logs a warning.
 */
#include "app/inputscript.h"

#include <charconv>
#include <map>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/fieldtyper.h"
#include "platform/ui/uidriver.h"

namespace app {

using engine::KeyCode;

namespace {

// Names are case-sensitive and the table is built once, on the first call. Letters and function
// keys are reached by offset, so KeyCode has to keep A to Z and F1 to F12 consecutive: "C" is A +
// 2, "F12" is F1 + 11. Plain digits and Keypad digits are different keys.
std::optional<KeyCode> ParseKey(const std::string& name) {
  static const std::map<std::string, KeyCode> named = [] {
    std::map<std::string, KeyCode> m;
    for (int i = 0; i < 26; ++i)
      m[std::string(1, static_cast<char>('A' + i))] = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
    for (int i = 0; i < 10; ++i) {
      m[std::string(1, static_cast<char>('0' + i))] = engine::AlphaKey(i);
      m["Keypad" + std::to_string(i)] = engine::KeypadKey(i);
    }
    for (int i = 0; i < 12; ++i)
      m["F" + std::to_string(i + 1)] = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i);
    m["Space"] = KeyCode::Space;
    m["Escape"] = KeyCode::Escape;
    m["Return"] = KeyCode::Return;
    m["Up"] = KeyCode::UpArrow;
    m["Down"] = KeyCode::DownArrow;
    m["Left"] = KeyCode::LeftArrow;
    m["Right"] = KeyCode::RightArrow;
    m["LeftShift"] = KeyCode::LeftShift;
    m["LeftControl"] = KeyCode::LeftControl;
    m["LeftAlt"] = KeyCode::LeftAlt;
    m["Tab"] = KeyCode::Tab;
    return m;
  }();
  auto it = named.find(name);
  if (it == named.end()) return std::nullopt;
  return it->second;
}

// The whole word has to be used up: "1.5s" stops at the s and is refused, though `out` may already
// be 1.5. Use `out` only after a true result.
bool ParseNumber(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

// Same rule as ParseNumber; a value too large for int is refused as well, not clipped.
bool ParseInt(const std::string& s, int& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

// `error` may be null. The first bad line ends the parse, and the script built so far is dropped.
std::optional<InputScript> ParseInputScript(const std::string& text, std::string* error) {
  InputScript script;
  script.input = std::make_unique<engine::ScriptedInput>();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) -> std::optional<InputScript> {
    if (error) *error = "input script line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so the number matches what an editor
    // shows.
    ++number;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty() || w[0][0] == '#') continue;
    TimedAction when;
    if (w[0][0] == '@') {
      int frame = 0;
      // "@12" gives 12; a bare "@" leaves an empty word, which does not parse.
      if (!ParseInt(w[0].substr(1), frame) || frame < 0) return fail("frame '" + w[0] + "' is not @N");
      when.byFrame = true;
      when.frame = static_cast<uint64_t>(frame);
    } else if (!ParseNumber(w[0], when.time) || when.time < 0.0) {
      return fail("time '" + w[0] + "' is not a number of seconds");
    }
    if (w.size() < 2) return fail("no action");
    const std::string& action = w[1];
    auto args = w.size() - 2;
    // Device actions below are recorded on `s` at this line's moment; click, type and send carry
    // the moment in `when` instead.
    auto& s = when.byFrame ? script.input->AtFrame(when.frame) : script.input->AtTime(when.time);
    double x = 0, y = 0;
    int id = 0;
    // A known action with the wrong number or kind of arguments matches no branch and ends in the
    // "cannot read" failure at the bottom.
    if (action == "click" && args == 1) {
      when.run = [name = w[2]] {
        if (!engine::UiDriver::Click(name)) engine::Debug::LogWarning("input script: could not press '" + name + "'");
      };
      script.actions.push_back(std::move(when));
    } else if (action == "type" && args >= 2) {
      // The text is the rest of the line after the field's name, inner spaces kept.
      const size_t at = line.find(w[2], line.find(w[1]) + w[1].size()) + w[2].size();
      // For "@5 type Name  Bob  Lee" the field ends at index 12 and the text starts at 14, giving
      // "Bob  Lee" with both inner spaces. At least two arguments are required, so there is text
      // to find.
      std::string typed = line.substr(line.find_first_not_of(" \t", at));
      // Also drops the carriage return that getline leaves on files with CRLF line ends.
      typed.erase(typed.find_last_not_of(" \t\r") + 1);
      // Shared because `run` starts the typing and `more` continues it, each from its own closure.
      auto typer = std::make_shared<engine::FieldTyper>();
      when.run = [typer, field = w[2], typed] { typer->Begin(field, typed); };
      when.more = [typer] {
        if (typer->TypeNext()) return true;
        if (typer->Refused() > 0)
          engine::Debug::LogWarning("input script: '" + typer->FieldName() + "' refused " +
                                    std::to_string(typer->Refused()) + " typed characters");
        return false;
      };
      script.actions.push_back(std::move(when));
    } else if (action == "send" && (args == 2 || (args == 3 && ParseNumber(w[4], x)))) {
      // Without a NUMBER the method gets a default-constructed Value.
      engine::Value arg;
      if (args == 3) arg = static_cast<float>(x);
      when.run = [object = w[2], method = w[3], arg] {
        engine::GameObject* o = engine::GameObject::Find(object);
        if (!o) {
          engine::Debug::LogWarning("input script: no active object '" + object + "'");
          return;
        }
        o->SendMessage(method, arg);
      };
      script.actions.push_back(std::move(when));
    } else if ((action == "key-down" || action == "key-up") && args == 1) {
      // Resolved while parsing, so a misspelt key refuses the script before anything plays.
      auto key = ParseKey(w[2]);
      if (!key) return fail("unknown key '" + w[2] + "'");
      action == "key-down" ? s.KeyDown(*key) : s.KeyUp(*key);
    } else if (action == "mouse-move" && args == 2 && ParseNumber(w[2], x) && ParseNumber(w[3], y)) {
      s.MouseMove({static_cast<float>(x), static_cast<float>(y)});
    } else if ((action == "mouse-down" || action == "mouse-up") && args <= 1) {
      // Without an argument the button is 0.
      int b = 0;
      if (args == 1 && (!ParseInt(w[2], b) || b < 0 || b > 2)) return fail("mouse button must be 0, 1 or 2");
      action == "mouse-down" ? s.MouseDown(b) : s.MouseUp(b);
    } else if (action == "scroll" && args == 1 && ParseNumber(w[2], y)) {
      s.Scroll({0.0f, static_cast<float>(y)});
    } else if ((action == "touch-begin" || action == "touch-move") && args == 3 && ParseInt(w[2], id) &&
               ParseNumber(w[3], x) && ParseNumber(w[4], y)) {
      engine::Vector2 p(static_cast<float>(x), static_cast<float>(y));
      action == "touch-begin" ? s.TouchBegin(id, p) : s.TouchMove(id, p);
    } else if (action == "touch-end" && args == 1 && ParseInt(w[2], id)) {
      s.TouchEnd(id);
    } else if (action == "axis" && args == 2 && ParseNumber(w[3], x)) {
      s.Axis(w[2], static_cast<float>(x));
    } else if (action == "button-down" && args == 1) {
      s.ButtonDown(w[2]);
    } else if (action == "button-up" && args == 1) {
      s.ButtonUp(w[2]);
    } else if (action == "button-press" && args == 1) {
      s.ButtonPress(w[2]);
    } else {
      return fail("cannot read '" + line + "'");
    }
  }
  return script;
}

// Continues typing already under way, then starts whatever has come due. The list is scanned in
// full each time, since lines need not be in time order.
void ActionPlayer::Tick() {
  // The coming frame is the one these are due in, as with the scripted devices.
  const uint64_t frame = engine::Time::FrameCount() + 1;
  // Game time stands still during a pause, so actions given in seconds wait, while @N actions
  // still come due.
  const double now = engine::Time::GameTimeAsDouble();
  // Keys of a text being typed land one a frame, before what starts this frame.
  std::erase_if(going_, [this](size_t i) { return !actions_[i].more(); });
  for (size_t i = 0; i < actions_.size(); ++i) {
    const TimedAction& a = actions_[i];
    // After 9 frames the coming one is 10, so @10 runs now, and an overdue action still runs. The
    // small margin absorbs rounding in the clock: an action at 0.5 runs when `now` is 0.4999995
    // rather than a frame late.
    if (done_[i] || (a.byFrame ? a.frame > frame : a.time > now + 1e-6)) continue;
    done_[i] = true;
    a.run();
    // Added after the pass over `going_` above, so the first character follows on the next Tick,
    // one frame after the field is tapped.
    if (a.more) going_.push_back(i);
  }
}

}  // namespace app

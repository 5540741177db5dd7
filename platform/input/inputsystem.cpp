/*
 * Runs one pass per frame in a fixed order, where each stage reads what earlier ones wrote.
 * Emulation needs the touch list and yields the pointer position and the finger's share of Mouse0;
 * named buttons and key axes then read the finished key table. Getters answer from these stored
 * results, comparing frame stamps with the current frame number, and a failed lookup reads as
 * false, zero or an empty touch.
 */
#include "platform/input/inputsystem.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

namespace {
constexpr std::array<KeyCode, 3> kMouseKeys{KeyCode::Mouse0, KeyCode::Mouse1, KeyCode::Mouse2};
}  // namespace

InputSystem::InputSystem(Engine& engine)
    : engine_(engine), buttons_(NamedButton::Defaults()), axes_(InputAxis::Defaults()) {}

// Stamping and queries use this same count, so a down or up edge lapses by itself once the count
// advances.
uint64_t InputSystem::Frame() const { return engine_.TimeData().frameCount; }

void InputSystem::OnFrameStart() {
  if (driver_) driver_->Feed(state_);
  const uint64_t frame = Frame();

  touches_.Sample(state_.Fingers(), multiTouch_);
  bool fingerDown = false;
  bool fingerPressed = false;
  // Must come before the key loop and the mouse read: it moves the pointer in the state and
  // reports the finger's level and press.
  EmulateMouse(fingerDown, fingerPressed);

  // Slot 0 is KeyCode::None; it is never sampled and so never held, which is why AnyKey can scan
  // the whole table.
  for (size_t i = 1; i < kKeyCodeCount; ++i) {
    auto key = static_cast<KeyCode>(i);
    bool level = state_.Key(key);
    bool pressed = state_.PressedSinceSample(key);
    // The finger is merged here instead of being written to the state, so the ownPress test below
    // sees only buttons the state itself holds.
    if (key == KeyCode::Mouse0) {
      level = level || fingerDown;
      pressed = pressed || fingerPressed;
    }
    keys_[i].Sample(level, pressed, frame);
  }
  // Reads the keys stamped just above, so a finger that presses Mouse0 also triggers Fire1 in the
  // same frame.
  for (NamedButton& b : buttons_) b.Sample(keys_, frame);

  Vector2 mouse = state_.MousePosition();
  const bool ownPress = std::any_of(kMouseKeys.begin(), kMouseKeys.end(), [&](KeyCode k) {
    return state_.Key(k) || state_.PressedSinceSample(k);
  });
  // After a lift the flag stays true while the pointer rests where the finger left it. A finger
  // lifted at (10, 20) keeps it until the state's mouse moves elsewhere, say to (11, 20), or a
  // mouse button is pressed.
  if (mouse != touchMouse_ || ownPress) mouseFromTouch_ = false;
  // A finger that lands takes the mouse there without dragging it: no delta.
  mouseDelta_ = fingerPressed ? Vector2(0.0f) : mouse - mouse_;
  // Stored after the delta is taken, as the next frame measures from here.
  mouse_ = mouse;
  scroll_ = state_.Scroll();
  const float dt = engine_.TimeData().unscaledDelta;
  for (InputAxis& a : axes_) a.Sample(keys_, frame, mouseDelta_, scroll_, dt);

  acceleration_ = state_.Acceleration();
  gyro_.SetReading(state_.Gyro());
  // Has to be last, since it wipes the presses, scroll and lifted fingers read above.
  state_.EndSample();
}

// Both outputs are left untouched when no finger drives the mouse, so the caller must start them
// at false. A landing finger gives down and pressed, a later frame of the same touch only down,
// and its end neither, which releases Mouse0.
void InputSystem::EmulateMouse(bool& down, bool& pressed) {
  if (!simulateMouse_) {
    // Switching simulation off in mid-touch drops the finger; it can't resume the drag later, as
    // only a landing picks a driver.
    mouseFinger_ = -1;
    return;
  }
  const std::vector<Touch>& touches = touches_.Touches();
  auto driving =
      std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == mouseFinger_; });
  // Fingers already down don't inherit the mouse: with 0 driving and 1 resting, lifting 0 leaves
  // no driver until another touch begins.
  if (mouseFinger_ < 0 || driving == touches.end()) {
    // The mouse follows the first finger that lands while no other drives it.
    driving = std::find_if(touches.begin(), touches.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
    mouseFinger_ = driving == touches.end() ? -1 : driving->fingerId;
  }
  if (driving == touches.end()) return;
  state_.SetMousePosition(driving->position);
  mouseFromTouch_ = true;
  touchMouse_ = driving->position;
  down = driving->phase != TouchPhase::Ended && driving->phase != TouchPhase::Canceled;
  pressed = driving->phase == TouchPhase::Began;
  // Forgotten only after the pointer took the lift position, so a later touch with the same id has
  // to begin afresh.
  if (!down) mouseFinger_ = -1;
}

// ---------------------------------------------------------------- keys and mouse

const ButtonState* InputSystem::Key(KeyCode key, const char* what) const {
  if (!IsKey(key)) {
    // None is a quiet miss, so polling an unbound key logs nothing; callers read the null as
    // false.
    if (key != KeyCode::None)
      Debug::LogError(std::string(what) + ": not a key code: " + std::to_string(static_cast<int>(key)));
    return nullptr;
  }
  return &keys_[KeyIndex(key)];
}

bool InputSystem::GetKey(KeyCode key) const {
  const ButtonState* k = Key(key, "GetKey");
  return k && k->Held(Frame());
}

bool InputSystem::GetKeyDown(KeyCode key) const {
  const ButtonState* k = Key(key, "GetKeyDown");
  return k && k->Down(Frame());
}

bool InputSystem::GetKeyUp(KeyCode key) const {
  const ButtonState* k = Key(key, "GetKeyUp");
  return k && k->Up(Frame());
}

bool InputSystem::AnyKey() const {
  const uint64_t frame = Frame();
  return std::any_of(keys_.begin(), keys_.end(), [frame](const ButtonState& k) { return k.Held(frame); });
}

const ButtonState* InputSystem::MouseButton(int button) const {
  KeyCode key = MouseKey(button);
  if (key == KeyCode::None) {
    Debug::LogError("Invalid mouse button index " + std::to_string(button) + " (0, 1 or 2)");
    return nullptr;
  }
  // Mouse buttons share the key table, so GetMouseButton(1) and GetKey(KeyCode::Mouse1) agree.
  return &keys_[KeyIndex(key)];
}

bool InputSystem::GetMouseButton(int button) const {
  const ButtonState* b = MouseButton(button);
  return b && b->Held(Frame());
}

bool InputSystem::GetMouseButtonDown(int button) const {
  const ButtonState* b = MouseButton(button);
  return b && b->Down(Frame());
}

bool InputSystem::GetMouseButtonUp(int button) const {
  const ButtonState* b = MouseButton(button);
  return b && b->Up(Frame());
}

// ---------------------------------------------------------------- axes and buttons

const InputAxis* InputSystem::FindAxis(std::string_view name) const {
  auto it = std::find_if(axes_.begin(), axes_.end(), [&](const InputAxis& a) { return a.Name() == name; });
  return it == axes_.end() ? nullptr : &*it;
}

const NamedButton* InputSystem::FindButton(std::string_view name) const {
  auto it = std::find_if(buttons_.begin(), buttons_.end(), [&](const NamedButton& b) { return b.Name() == name; });
  return it == buttons_.end() ? nullptr : &*it;
}

// Adds the error line to the quiet FindAxis, which HasAxis uses to probe names without logging.
const InputAxis* InputSystem::Axis(std::string_view name) const {
  const InputAxis* a = FindAxis(name);
  if (!a) Debug::LogError("Input Axis " + std::string(name) + " is not setup.");
  return a;
}

const NamedButton* InputSystem::Button(std::string_view name) const {
  const NamedButton* b = FindButton(name);
  if (!b) Debug::LogError("Input Button " + std::string(name) + " is not setup.");
  return b;
}

float InputSystem::GetAxis(std::string_view name) const {
  const InputAxis* a = Axis(name);
  return a ? a->Value() : 0.0f;
}

float InputSystem::GetAxisRaw(std::string_view name) const {
  const InputAxis* a = Axis(name);
  return a ? a->Raw() : 0.0f;
}

bool InputSystem::GetButton(std::string_view name) const {
  const NamedButton* b = Button(name);
  return b && b->State().Held(Frame());
}

bool InputSystem::GetButtonDown(std::string_view name) const {
  const NamedButton* b = Button(name);
  return b && b->State().Down(Frame());
}

bool InputSystem::GetButtonUp(std::string_view name) const {
  const NamedButton* b = Button(name);
  return b && b->State().Up(Frame());
}

// ---------------------------------------------------------------- touches

Touch InputSystem::GetTouch(int index) const {
  const std::vector<Touch>& touches = touches_.Touches();
  // Valid indices run from 0 to TouchCount() - 1 and are positions in this frame's list, not
  // finger ids.
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Debug::LogError("GetTouch: index " + std::to_string(index) + " out of bounds (touch count " +
                    std::to_string(touches.size()) + ")");
    return Touch{};
  }
  return touches[static_cast<size_t>(index)];
}

}  // namespace engine

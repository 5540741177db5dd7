#pragma once
// The input service. At the start of every frame it lets the driver update the device
// state, then samples it: touches and their phases, the mouse (moved and pressed by the
// first touch when mouse simulation is on), key edges against the previous frame, named
// buttons and the smoothed axes. Every reader in the frame sees the same sample.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/service.h"
#include "platform/input/buttonstate.h"
#include "platform/input/gyroscope.h"
#include "platform/input/inputaxis.h"
#include "platform/input/inputdriver.h"
#include "platform/input/inputstate.h"
#include "platform/input/namedbutton.h"
#include "platform/input/touch.h"
#include "platform/input/touchtracker.h"
#include "platform/input/virtualregistry.h"

namespace engine {

class Engine;

class InputSystem : public EngineService {
 public:
  static constexpr int kOrder = -200;  // before every other frame-start service

  explicit InputSystem(Engine& engine);
  int Order() const override { return kOrder; }
  void OnFrameStart() override;

  void SetDriver(std::unique_ptr<InputDriver> driver) { driver_ = std::move(driver); }
  InputDriver* Driver() const { return driver_.get(); }
  // The device state the driver writes; tests may write it between frames directly.
  InputState& State() { return state_; }
  uint64_t Frame() const;

  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool AnyKey() const;  // any key or mouse button held
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector3 MousePosition() const { return {mouse_.x, mouse_.y, 0.0f}; }
  Vector2 MouseDelta() const { return mouseDelta_; }
  Vector2 MouseScrollDelta() const { return scroll_; }
  // True while the mouse is where the simulating finger put it and no mouse button is
  // held of its own; pointer handling then leaves the mouse to the touches.
  bool MouseDrivenByTouch() const { return mouseFromTouch_; }

  // Unknown names log an error and read 0 / false.
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;
  bool HasAxis(std::string_view name) const { return FindAxis(name) != nullptr; }
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  bool HasButton(std::string_view name) const { return FindButton(name) != nullptr; }

  int TouchCount() const { return static_cast<int>(touches_.Touches().size()); }
  Touch GetTouch(int index) const;  // out of range: an empty touch and an error line
  bool MultiTouchEnabled() const { return multiTouch_; }
  void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
  bool SimulateMouseWithTouches() const { return simulateMouse_; }
  void SetSimulateMouseWithTouches(bool on) { simulateMouse_ = on; }

  Vector3 Acceleration() const { return acceleration_; }
  Gyroscope& Gyro() { return gyro_; }
  VirtualRegistry& Virtual() { return virtual_; }

 private:
  const ButtonState* Key(KeyCode key, const char* what) const;
  const ButtonState* MouseButton(int button) const;
  const InputAxis* FindAxis(std::string_view name) const;
  const NamedButton* FindButton(std::string_view name) const;
  const InputAxis* Axis(std::string_view name) const;      // logs when unknown
  const NamedButton* Button(std::string_view name) const;  // logs when unknown
  void EmulateMouse(bool& down, bool& pressed);

  Engine& engine_;
  std::unique_ptr<InputDriver> driver_;
  InputState state_;
  TouchTracker touches_;
  KeyStates keys_{};
  std::vector<NamedButton> buttons_;
  std::vector<InputAxis> axes_;
  Vector2 mouse_{0.0f};
  Vector2 mouseDelta_{0.0f};
  Vector2 scroll_{0.0f};
  Vector3 acceleration_{0.0f};
  Gyroscope gyro_;
  VirtualRegistry virtual_;
  int mouseFinger_ = -1;  // the touch that drives the simulated mouse
  bool mouseFromTouch_ = false;
  Vector2 touchMouse_{0.0f};  // where the finger last put the mouse
  bool multiTouch_ = true;
  bool simulateMouse_ = true;
};

}  // namespace engine

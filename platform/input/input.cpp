/*
 * Forwards every static query and setter to the input service of the current engine and keeps no
 * state of its own. Device readings come from the sample that service took at frame start, and bad
 * names, buttons or indices are logged there.
 */
#include "platform/input/input.h"

#include "platform/core/engine.h"
#include "platform/input/inputsystem.h"

namespace engine {

namespace {
// Looked up on each call rather than cached, so a change of current engine takes effect with the
// next query.
InputSystem& Sys() { return Engine::Current().Service<InputSystem>(); }
}  // namespace

bool Input::GetKey(KeyCode key) { return Sys().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return Sys().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return Sys().GetKeyUp(key); }
bool Input::AnyKey() { return Sys().AnyKey(); }

bool Input::GetMouseButton(int button) { return Sys().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return Sys().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return Sys().GetMouseButtonUp(button); }
Vector3 Input::MousePosition() { return Sys().MousePosition(); }
Vector2 Input::MouseScrollDelta() { return Sys().MouseScrollDelta(); }

float Input::GetAxis(std::string_view name) { return Sys().GetAxis(name); }
float Input::GetAxisRaw(std::string_view name) { return Sys().GetAxisRaw(name); }
bool Input::GetButton(std::string_view name) { return Sys().GetButton(name); }
bool Input::GetButtonDown(std::string_view name) { return Sys().GetButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return Sys().GetButtonUp(name); }

int Input::TouchCount() { return Sys().TouchCount(); }
Touch Input::GetTouch(int index) { return Sys().GetTouch(index); }
bool Input::MultiTouchEnabled() { return Sys().MultiTouchEnabled(); }
// Takes effect at the next frame's sample; the touches already sampled for this frame stay as they
// are.
void Input::SetMultiTouchEnabled(bool on) { Sys().SetMultiTouchEnabled(on); }
bool Input::SimulateMouseWithTouches() { return Sys().SimulateMouseWithTouches(); }
void Input::SetSimulateMouseWithTouches(bool on) { Sys().SetSimulateMouseWithTouches(on); }

Vector3 Input::Acceleration() { return Sys().Acceleration(); }
// A reference to the service's own gyroscope, so enabling it lasts across frames.
Gyroscope& Input::Gyro() { return Sys().Gyro(); }

}  // namespace engine

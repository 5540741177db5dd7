/*
 * Forwards static calls to the InputSystem of the current Engine, looked up on every call, and
 * keeps no state itself. Writes go to the virtual registry, which registers unknown names. Reads
 * try that registry first and then the device, so setting a name once hides the device control of
 * the same name until it is unregistered.
 */
#include "platform/input/virtualinput.h"

#include "platform/core/engine.h"
#include "platform/input/inputsystem.h"

namespace engine {

namespace {
InputSystem& Sys() { return Engine::Current().Service<InputSystem>(); }
VirtualRegistry& Reg() { return Sys().Virtual(); }

enum class Edge { Held, Down, Up };

// The two sources are not merged: a registered "Jump" that is not pressed reads false even while
// the device's Jump is held.
bool ReadButton(std::string_view name, Edge edge) {
  InputSystem& in = Sys();
  if (const ButtonState* b = in.Virtual().Button(name)) {
    // The same counter stamps the presses in SetButtonDown and SetButtonUp, so edges are compared
    // on one clock.
    const uint64_t frame = in.Frame();
    return edge == Edge::Held ? b->Held(frame) : edge == Edge::Down ? b->Down(frame) : b->Up(frame);
  }
  if (!in.HasButton(name)) return false;
  return edge == Edge::Held ? in.GetButton(name) : edge == Edge::Down ? in.GetButtonDown(name) : in.GetButtonUp(name);
}
}  // namespace

bool VirtualInput::RegisterAxis(std::string_view name) { return Reg().RegisterAxis(name); }
bool VirtualInput::UnregisterAxis(std::string_view name) { return Reg().UnregisterAxis(name); }
bool VirtualInput::AxisExists(std::string_view name) { return Reg().AxisExists(name); }
bool VirtualInput::RegisterButton(std::string_view name) { return Reg().RegisterButton(name); }
bool VirtualInput::UnregisterButton(std::string_view name) { return Reg().UnregisterButton(name); }
bool VirtualInput::ButtonExists(std::string_view name) { return Reg().ButtonExists(name); }

void VirtualInput::SetAxis(std::string_view name, float value) { Reg().SetAxis(name, value); }

float VirtualInput::GetAxis(std::string_view name) {
  InputSystem& in = Sys();
  // Existence is tested rather than the value, so a registered axis resting at 0 still wins over
  // the device.
  if (in.Virtual().AxisExists(name)) return in.Virtual().Axis(name);
  return in.HasAxis(name) ? in.GetAxis(name) : 0.0f;
}

void VirtualInput::SetButtonDown(std::string_view name) { Reg().SetButtonDown(name, Sys().Frame()); }
void VirtualInput::SetButtonUp(std::string_view name) { Reg().SetButtonUp(name, Sys().Frame()); }
bool VirtualInput::GetButton(std::string_view name) { return ReadButton(name, Edge::Held); }
bool VirtualInput::GetButtonDown(std::string_view name) { return ReadButton(name, Edge::Down); }
bool VirtualInput::GetButtonUp(std::string_view name) { return ReadButton(name, Edge::Up); }

}  // namespace engine

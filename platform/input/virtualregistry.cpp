/*
 * Stores axis values and button states by name, each kept until it is set again or unregistered.
 * The registry has no clock: callers pass the frame that stamps a press or release. Lookups take
 * the string_view directly thanks to std::less<>, and a std::string is built when registering or
 * inserting.
 */
#include "platform/input/virtualregistry.h"

namespace engine {

// emplace leaves an existing entry alone, so registering twice keeps the current value and returns
// false.
bool VirtualRegistry::RegisterAxis(std::string_view name) { return axes_.emplace(std::string(name), 0.0f).second; }

bool VirtualRegistry::UnregisterAxis(std::string_view name) {
  auto it = axes_.find(name);
  if (it == axes_.end()) return false;
  axes_.erase(it);
  return true;
}

bool VirtualRegistry::RegisterButton(std::string_view name) {
  return buttons_.emplace(std::string(name), ButtonState{}).second;
}

bool VirtualRegistry::UnregisterButton(std::string_view name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) return false;
  // This ends the life of any pointer that Button returned for the name.
  buttons_.erase(it);
  return true;
}

void VirtualRegistry::SetAxis(std::string_view name, float value) {
  auto it = axes_.find(name);
  if (it == axes_.end()) it = axes_.emplace(std::string(name), 0.0f).first;
  it->second = value;
}

float VirtualRegistry::Axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void VirtualRegistry::SetButtonDown(std::string_view name, uint64_t frame) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonState{}).first;
  it->second.Press(frame);
}

void VirtualRegistry::SetButtonUp(std::string_view name, uint64_t frame) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonState{}).first;
  it->second.Release(frame);
}

// Points into the map node, so it stays valid while other names come and go.
const ButtonState* VirtualRegistry::Button(std::string_view name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : &it->second;
}

}  // namespace engine

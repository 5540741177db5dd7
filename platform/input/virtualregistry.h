#pragma once
// Named axes and buttons fed by on-screen controls (joysticks, touch buttons). Setting
// an axis or button that is not registered registers it.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/input/buttonstate.h"

namespace engine {

class VirtualRegistry {
 public:
  // False if the name is registered already (or, for unregister, was not).
  bool RegisterAxis(std::string_view name);
  bool UnregisterAxis(std::string_view name);
  bool AxisExists(std::string_view name) const { return axes_.find(name) != axes_.end(); }
  bool RegisterButton(std::string_view name);
  bool UnregisterButton(std::string_view name);
  bool ButtonExists(std::string_view name) const { return buttons_.find(name) != buttons_.end(); }

  void SetAxis(std::string_view name, float value);
  float Axis(std::string_view name) const;  // 0 if not registered

  void SetButtonDown(std::string_view name, uint64_t frame);
  void SetButtonUp(std::string_view name, uint64_t frame);
  const ButtonState* Button(std::string_view name) const;  // null if not registered

 private:
  std::map<std::string, float, std::less<>> axes_;
  std::map<std::string, ButtonState, std::less<>> buttons_;
};

}  // namespace engine

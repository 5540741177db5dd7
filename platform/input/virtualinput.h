#pragma once
// Named virtual axes and buttons, set by on-screen controls and read by game code.
// A name that no control registered reads the device's axis or button of that name
// when the device has one, else 0 / false.
#include <string_view>

namespace engine {

class VirtualInput {
 public:
  static bool RegisterAxis(std::string_view name);  // false if registered already
  static bool UnregisterAxis(std::string_view name);
  static bool AxisExists(std::string_view name);
  static bool RegisterButton(std::string_view name);
  static bool UnregisterButton(std::string_view name);
  static bool ButtonExists(std::string_view name);

  static void SetAxis(std::string_view name, float value);
  static float GetAxis(std::string_view name);

  // Edges are stamped with the current frame: a press is Down for this frame.
  static void SetButtonDown(std::string_view name);
  static void SetButtonUp(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
};

}  // namespace engine

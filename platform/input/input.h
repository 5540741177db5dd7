#pragma once
// The device as game code reads it, for the current frame of the current engine.
#include <string_view>

#include "platform/core/mathf.h"
#include "platform/input/gyroscope.h"
#include "platform/input/keycode.h"
#include "platform/input/touch.h"

namespace engine {

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool AnyKey();

  static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 MousePosition();          // screen pixels, z = 0
  static Vector2 MouseScrollDelta();

  // "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel".
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  // "Fire1", "Fire2", "Fire3", "Jump", "Submit", "Cancel".
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  static int TouchCount();
  static Touch GetTouch(int index);
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool on);
  static bool SimulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool on);

  static Vector3 Acceleration();
  static Gyroscope& Gyro();
};

}  // namespace engine

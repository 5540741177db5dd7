#pragma once
// The device as a driver sets it: key and button levels, the mouse, fingers on the
// screen and the motion sensors. It persists between frames, so a driver only states
// what changed. The input service samples it once per frame and derives the edges.
#include <array>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/input/gyroscope.h"
#include "platform/input/keycode.h"

namespace engine {

class InputState {
 public:
  struct Finger {
    int fingerId = 0;
    Vector2 position{0.0f};
    bool down = true;      // false once lifted; gone after the next sample
    bool canceled = false;
    bool pressed = true;   // touched since the last sample
  };

  void SetKey(KeyCode key, bool down);
  bool Key(KeyCode key) const;
  bool PressedSinceSample(KeyCode key) const;
  void SetMouseButton(int button, bool down);  // 0..2

  void SetMousePosition(const Vector2& position) { mouse_ = position; }
  Vector2 MousePosition() const { return mouse_; }
  void AddScroll(const Vector2& delta) { scroll_ += delta; }
  Vector2 Scroll() const { return scroll_; }

  // A finger id that is down already is moved instead; unknown ids log an error.
  void BeginTouch(int fingerId, const Vector2& position);
  void MoveTouch(int fingerId, const Vector2& position);
  void EndTouch(int fingerId);
  void CancelTouch(int fingerId);
  const std::vector<Finger>& Fingers() const { return fingers_; }

  void SetAcceleration(const Vector3& a) { acceleration_ = a; }
  Vector3 Acceleration() const { return acceleration_; }
  void SetGyro(const GyroReading& reading) { gyro_ = reading; }
  const GyroReading& Gyro() const { return gyro_; }

  // After a sample: forgets the presses, the scroll and the lifted fingers.
  void EndSample();

 private:
  struct KeyLevel {
    bool down = false;
    bool pressed = false;
  };
  Finger* FindFinger(int fingerId);
  Finger* FindDownFinger(int fingerId, const char* what);

  std::array<KeyLevel, kKeyCodeCount> keys_{};
  Vector2 mouse_{0.0f};
  Vector2 scroll_{0.0f};
  std::vector<Finger> fingers_;
  Vector3 acceleration_{0.0f};
  GyroReading gyro_;
};

}  // namespace engine

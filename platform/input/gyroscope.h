#pragma once
// The gyroscope as game code sees it: readings only while enabled.
#include "platform/core/mathf.h"

namespace engine {

struct GyroReading {
  Quaternion attitude{1, 0, 0, 0};
  Vector3 rotationRateUnbiased{0.0f};
  Vector3 userAcceleration{0.0f};
};

class Gyroscope {
 public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }

  // Identity and zero while disabled, as a sensor that is switched off.
  Quaternion Attitude() const;
  Vector3 RotationRateUnbiased() const;
  Vector3 UserAcceleration() const;

  // The input service hands over the device's reading each frame.
  void SetReading(const GyroReading& reading) { reading_ = reading; }

 private:
  bool enabled_ = false;
  GyroReading reading_;
};

}  // namespace engine

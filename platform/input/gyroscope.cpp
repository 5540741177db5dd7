/*
 * Gates each getter on the enabled flag; readings are stored even while disabled, so enabling
 * exposes the latest one at once.
 */
#include "platform/input/gyroscope.h"

namespace engine {

Quaternion Gyroscope::Attitude() const { return enabled_ ? reading_.attitude : Quaternion{1, 0, 0, 0}; }
Vector3 Gyroscope::RotationRateUnbiased() const { return enabled_ ? reading_.rotationRateUnbiased : Vector3{0.0f}; }
Vector3 Gyroscope::UserAcceleration() const { return enabled_ ? reading_.userAcceleration : Vector3{0.0f}; }

}  // namespace engine

/*
 * Sways a position around the one stored by Setup, using two sine phases that advance at different
 * rates. Setup comes first, since without a positive interval the phases stand still.
 */
#include "platform/render/curvecontrolledbob.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace engine {

namespace {
float Sway(float cycle) { return std::sin(cycle * 2.0f * Mathf::PI); }
}  // namespace

void CurveControlledBob::Setup(const Transform& camera, float bobBaseInterval) {
  originalCameraPosition_ = camera.LocalPosition();
  bobBaseInterval_ = bobBaseInterval;
  cyclePositionX_ = cyclePositionY_ = 0.0f;
}

Vector3 CurveControlledBob::DoHeadBob(float speed) {
  const Vector3 p{originalCameraPosition_.x + Sway(cyclePositionX_) * HorizontalBobRange,
                  originalCameraPosition_.y + Sway(cyclePositionY_) * VerticalBobRange, originalCameraPosition_.z};
  if (bobBaseInterval_ > 0.0f) {
    const float advance = speed * Time::DeltaTime() / bobBaseInterval_;
    // At speed 5, a frame of 0.02 s and an interval of 5, x moves on by 0.02 and y by 0.04 at the
    // default ratio.
    cyclePositionX_ = Mathf::Repeat(cyclePositionX_ + advance, 1.0f);
    cyclePositionY_ = Mathf::Repeat(cyclePositionY_ + advance * VerticaltoHorizontalRatio, 1.0f);
  }
  return p;
}

}  // namespace engine

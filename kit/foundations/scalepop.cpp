/*
 * Build clears the old points first, so it can be called again with new ones, and the pop then
 * rests until Restart.
 */
#include "kit/foundations/scalepop.h"

#include "platform/core/time.h"

namespace QVX::Generic {

void ScalePop::Build(const engine::Vector3& from, const engine::Vector3& peak, const engine::Vector3& to) {
  spline_.Clear();
  spline_.AddPoint(from, false);
  spline_.AddPoint(peak, false);
  spline_.AddPoint(to, true);
  spline_.ForceEnd();
  built_ = true;
}

engine::Vector3 ScalePop::Step(float walk) {
  // The advance follows frame time: a walk of 4000 over a 0.02 s frame passes 80 to the spline.
  spline_.UpdateUntilEnd(engine::Time::DeltaTime() * walk);
  return spline_.GetActualPoint();
}

}  // namespace QVX::Generic

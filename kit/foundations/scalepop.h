#pragma once
// The kit widgets' pop: a three-key-point kit spline (400 samples a segment) walked to
// its end and left there while idle. Walking it at `walk` samples per second, with the
// spline's speed factor, a button pulse lasts 0.2 s and a score pop 0.5 s.
#include "kit/foundations/genericsplinefunction.h"

namespace QVX::Generic {

class ScalePop {
 public:
  // Builds the pop through the three points and leaves it at its end.
  void Build(const engine::Vector3& from, const engine::Vector3& peak, const engine::Vector3& to);
  bool Built() const { return built_; }
  void Restart() { spline_.Restart(); }
  // Advances by frame time x walk and answers the point reached.
  engine::Vector3 Step(float walk);
  bool Running() const { return built_ && !spline_.EndState(); }

 private:
  GenericSplineFunction spline_;
  bool built_ = false;
};

}  // namespace QVX::Generic

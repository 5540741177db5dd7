#pragma once
// The one place where kit code sets the time scale and the physics step. Writers (the
// hero every frame, a slow-motion zone while the viewer is in it) ask here during the
// frame; at the end of the frame the smallest scale asked for wins, with its step
// (a tie takes the smaller step), and the engine runs the next frame with it. So the
// result never depends on which object happened to update last: pause (0) beats a
// slow-motion zone (0.2), which beats bullet time (0.5), which beats normal time (1).
// A frame without requests leaves the time as it is.
#include "platform/core/engine.h"
#include "platform/core/service.h"

namespace QVX::Basics {

class TimeScaleArbiter : public engine::EngineService {
 public:
  explicit TimeScaleArbiter(engine::Engine& /*engine*/) {}

  static void Request(float timeScale, float fixedStep);

  void OnEndOfFrame() override;
  bool HasRequest() const { return pending_; }
  float RequestedTimeScale() const { return scale_; }
  float RequestedFixedStep() const { return step_; }

 private:
  void Ask(float timeScale, float fixedStep);
  bool pending_ = false;
  float scale_ = 1.0f;
  float step_ = 0.02f;
};

}  // namespace QVX::Basics

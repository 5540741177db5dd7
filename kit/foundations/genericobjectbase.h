#pragma once
// A distance-managed object: its owning handler calls HandleWorkingState a slice of
// its list per frame, and the object switches itself on or off by its distance to the
// kit's camera. Derived classes extend the first frame through StartExtended.
#include <string>

#include "kit/foundations/genericbaseofall.h"

namespace QVX::Generic {

class GenericObjectBase : public GenericBaseOfAll {
 public:
  enum class cWorkingState { undefined = 0, enabled = 1, disabled = 2 };

  std::string hudName = "GENERIC OBJECT";
  float manualWorkingDistance = 40.0f;
  engine::Vector2 heightWorkingRange{-99999.0f, 99999.0f};  // strict lower and upper bound of y
  bool temporalInfiniteWorkingDistance = false;             // a one-shot request, answered by derived classes
  cWorkingState workingState = cWorkingState::undefined;

  void Start() final;

  virtual void StartExtended() {}
  virtual bool CanBeEnabled() { return true; }
  virtual void Kill() {}
  virtual void Resurrect(const std::string& /*zone*/) {}
  virtual float GetWorkingDistance() { return manualWorkingDistance; }

  // Called by the owning handler only; does nothing while there is no camera.
  void HandleWorkingState();
};

}  // namespace QVX::Generic

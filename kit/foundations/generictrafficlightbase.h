#pragma once
// A light that alternates red and green forever; the time left in the current state
// can be read at any moment.
#include "platform/core/core.h"

namespace QVX::Generic {

class GenericTrafficLightBase : public engine::Behaviour {
 public:
  enum class cState { red = 0, green = 1 };

  bool inversed = false;  // starts red whatever the configured state
  float timeInGreen = 30.0f;
  float timeInRed = 30.0f;
  cState state = cState::green;
  float actualStateTime = 0.0f;  // seconds left in the state

  void Awake() final;
  void Update() final;

  void SetInitialState();  // as on waking, without AwakeExtended
  void Reset();            // reloads the time of the current state
  float GetActualStateTime() const { return actualStateTime; }

  virtual void SetInitialStateExtended() {}
  virtual bool GetRed() { return state == cState::red; }
  virtual void AwakeExtended() {}
  virtual void DoOnGreen() {}
  virtual void DoOnRed() {}
  virtual void UpdateExtended() {}

 private:
  void LoadInitialState();
};

}  // namespace QVX::Generic

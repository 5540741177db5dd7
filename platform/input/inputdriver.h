#pragma once
// What stands in for the device: the runner's scripted input or autopilot, or a test.
// The input service calls Feed once per frame, before it samples the state.
namespace engine {

class InputState;

class InputDriver {
 public:
  virtual ~InputDriver() = default;
  virtual void Feed(InputState& state) = 0;
};

}  // namespace engine

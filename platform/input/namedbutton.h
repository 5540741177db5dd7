#pragma once
// A named button of the device ("Fire1", "Jump" ...): held while any of its keys is.
#include <string>
#include <vector>

#include "platform/input/buttonstate.h"

namespace engine {

class NamedButton {
 public:
  NamedButton(std::string name, std::vector<KeyCode> keys) : name_(std::move(name)), keys_(std::move(keys)) {}
  // Fire1, Fire2, Fire3, Jump, Submit, Cancel.
  static std::vector<NamedButton> Defaults();

  const std::string& Name() const { return name_; }
  const ButtonState& State() const { return state_; }
  // After the keys of this frame are sampled.
  void Sample(const KeyStates& keys, uint64_t frame);

 private:
  std::string name_;
  std::vector<KeyCode> keys_;
  ButtonState state_;
};

}  // namespace engine

#pragma once
// A keyboard for a driver: taps an input field through the raycaster, then types a text
// into it one character a frame, each through the field's own checks.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/ui/inputfield.h"

namespace engine {

class FieldTyper {
 public:
  // Taps the field; false (with a warning line) when the tap did not make it edit.
  bool Begin(std::string_view fieldName, std::string_view text);
  // Types the next character; false once every character was typed or the field went
  // away or stopped editing.
  bool TypeNext();
  bool Typing() const { return field_ && next_ < keys_.size(); }
  size_t Refused() const { return refused_; }  // keys the field did not take
  const std::string& FieldName() const { return name_; }

 private:
  Handle<InputField> field_;
  std::string name_;
  std::vector<std::string> keys_;  // whole UTF-8 characters
  size_t next_ = 0;
  size_t refused_ = 0;
};

}  // namespace engine

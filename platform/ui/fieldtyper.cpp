#include "platform/ui/fieldtyper.h"

#include "platform/ui/uidriver.h"

namespace engine {

namespace {
// The text cut into characters; a byte that starts none stays a key of its own, for the
// field to refuse.
std::vector<std::string> Keys(std::string_view text) {
  std::vector<std::string> keys;
  for (size_t i = 0; i < text.size();) {
    size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    keys.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return keys;
}
}  // namespace

bool FieldTyper::Begin(std::string_view fieldName, std::string_view text) {
  name_ = std::string(fieldName);
  keys_ = Keys(text);
  next_ = 0;
  refused_ = 0;
  field_ = UiDriver::FocusField(fieldName);
  return static_cast<bool>(field_);
}

bool FieldTyper::TypeNext() {
  InputField* field = field_.Get();
  if (!field || !field->IsFocused() || next_ >= keys_.size()) {
    field_ = nullptr;
    return false;
  }
  if (!field->TypeCharacter(keys_[next_])) ++refused_;
  ++next_;
  return next_ < keys_.size();
}

}  // namespace engine

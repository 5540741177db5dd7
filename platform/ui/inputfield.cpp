#include "platform/ui/inputfield.h"

#include "platform/core/cleantext.h"

namespace engine {

namespace {
// Byte length of the first `chars` UTF-8 characters (continuation bytes are 10xxxxxx).
size_t PrefixBytes(const std::string& s, size_t chars) {
  size_t i = 0;
  size_t seen = 0;
  while (i < s.size()) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (seen == chars) return i;
      ++seen;
    }
    ++i;
  }
  return s.size();
}
}  // namespace

std::string InputField::Limited(std::string text) const {
  if (characterLimit_ > 0) text.resize(PrefixBytes(text, static_cast<size_t>(characterLimit_)));
  return text;
}

void InputField::SetText(std::string text) {
  text = Limited(std::move(text));
  if (text == text_) return;
  text_ = std::move(text);
  onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  SetText(text_);
}

void InputField::DeactivateInputField() {
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData& eventData) {
  if (eventData.button == PointerEventData::InputButton::Left && IsInteractable()) focused_ = true;
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  focused_ = false;
}

bool InputField::TypeCharacter(std::string_view character) {
  if (!focused_ || !IsInteractable() || TextLength(character) != 1) return false;
  // A joiner or selector is a key of many scripts' keyboards; whoever reads the text
  // decides where it stays.
  if (CleanText(character) != character && !IsJoiningCharacter(character)) return false;
  if (characterLimit_ > 0 && TextLength(text_) >= static_cast<size_t>(characterLimit_)) return false;
  SetText(text_ + std::string(character));
  return true;
}

}  // namespace engine

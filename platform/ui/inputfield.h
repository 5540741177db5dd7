#pragma once
// An editable text. The character limit (0: none) counts characters, not bytes, so a
// cut never splits one. onValueChanged hears every change; onEndEdit hears the text
// when editing ends. A tap on the field starts editing; while it edits, a keyboard
// types into it one character at a time.
#include <string>
#include <string_view>

#include "platform/ui/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);  // cut to the character limit
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);  // below 0 counts as 0; cuts the current text

  // Ends editing: the onEndEdit listeners get the text.
  void DeactivateInputField();

  bool IsFocused() const { return focused_; }
  void OnPointerClick(const PointerEventData& eventData) override;
  void OnDisable() override;
  // One key of a keyboard: a single UTF-8 character, added at the end while the field
  // edits and is interactable. A character past the limit, a control character, a line
  // break, a direction override or another format character is refused (false), as a
  // phone's keyboard would; zero-width joiners and variation selectors are taken.
  bool TypeCharacter(std::string_view character);

 private:
  std::string Limited(std::string text) const;

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
};

}  // namespace engine

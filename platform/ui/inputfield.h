#pragma once
// An editable text. The character limit (0: none) counts characters, not bytes, so a
// cut never splits one. onValueChanged hears every change; onEndEdit hears the text
// when editing ends.
#include <string>

#include "platform/ui/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class InputField : public Selectable {
 public:
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);  // cut to the character limit
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);  // below 0 counts as 0; cuts the current text

  // Ends editing: the onEndEdit listeners get the text.
  void DeactivateInputField();

 private:
  std::string Limited(std::string text) const;

  std::string text_;
  int characterLimit_ = 0;
};

}  // namespace engine

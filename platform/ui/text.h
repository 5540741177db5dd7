/*
 * Adds a string, a font size and an alignment to what a graphic already has; the setters just
 * store them and notify nobody.
 */
#pragma once
// A label in a rect.
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/textanchor.h"

namespace engine {

class Text : public Graphic {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int FontSize() const { return fontSize_; }
  // Stored as given, with no range check, so zero and negative sizes are kept.
  void SetFontSize(int size) { fontSize_ = size; }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }

 private:
  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine

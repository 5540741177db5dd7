/*
 * Formats numbers into text widgets and sets the opacity of a carousel's two arrows, doing nothing
 * where a widget is missing.
 */
#include "menus/pagewidgets.h"

#include <string>

using namespace engine;

namespace pagewidgets {

void Write(const Handle<Text>& text, int value) {
  if (Text* t = text.Get()) t->SetText(std::to_string(value));
}

void DimArrows(Image* previous, Image* next, bool atFirst, bool atLast) {
  if (!previous || !next) return;
  // Both arrows take the previous arrow's colour; only the alpha differs.
  Color c = previous->GetColor();
  c.a = 1.0f;
  previous->SetColor(c);
  next->SetColor(c);
  c.a = 0.5f;
  if (atFirst) previous->SetColor(c);
  if (atLast) next->SetColor(c);
}

}  // namespace pagewidgets

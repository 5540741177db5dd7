/*
 * Box and Label append to one list in the current engine's GUIRecord; Drawn returns that list by
 * reference, so later calls and the next frame's start change what its caller sees.
 */
#include "platform/ui/immediategui.h"

#include "platform/core/engine.h"

namespace engine {

namespace {

std::vector<GUIDraw>& Draws() { return Engine::Current().Service<GUIRecord>().draws; }

}  // namespace

void GUI::Box(const Rect& rect, const std::string& text, const GUIStyle& style) {
  Draws().push_back({GUIDraw::Kind::Box, rect, text, style});
}

void GUI::Label(const Rect& rect, const std::string& text, const GUIStyle& style) {
  Draws().push_back({GUIDraw::Kind::Label, rect, text, style});
}

const std::vector<GUIDraw>& GUI::Drawn() { return Draws(); }

}  // namespace engine

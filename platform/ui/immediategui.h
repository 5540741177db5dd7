#pragma once
// Immediate-mode screen drawing: boxes and labels that a component asks for each frame,
// in screen pixels from the upper left. Headless, they are recorded as the state of
// the frame they were drawn in; a new frame starts an empty record.
#include <string>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/core/service.h"
#include "platform/ui/rect.h"

namespace engine {

class Engine;

// A look for boxes and labels: fill texture (a name; empty: none), text size and colour.
struct GUIStyle {
  std::string background;
  int fontSize = 0;
  Color textColor = Color::White();
};

struct GUIDraw {
  enum class Kind { Box, Label };
  Kind kind = Kind::Box;
  Rect rect;
  std::string text;
  GUIStyle style;
};

// The engine's record of one frame's drawing.
class GUIRecord : public EngineService {
 public:
  explicit GUIRecord(Engine& /*engine*/) {}
  void OnFrameStart() override { draws.clear(); }
  std::vector<GUIDraw> draws;
};

class GUI {
 public:
  static void Box(const Rect& rect, const std::string& text, const GUIStyle& style = {});
  static void Label(const Rect& rect, const std::string& text, const GUIStyle& style = {});
  // What has been drawn in the current frame (or the last one, between frames), in order.
  static const std::vector<GUIDraw>& Drawn();
};

}  // namespace engine

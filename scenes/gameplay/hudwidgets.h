#pragma once
// Builders for the combat HUD's widgets. Each widget is anchored at a point of its
// parent (fractions: {0, 0} lower left, {1, 1} upper right) and placed in pixels from
// that point, so the controls keep to their corners on any screen.
#include <string>

#include "platform/core/core.h"
#include "platform/ui/ui.h"
#include "scenes/gameplay/holdbutton.h"

namespace scenes::hud {

struct Place {
  engine::Vector2 anchor{0.5f, 0.5f};
  engine::Vector2 position{0.0f};  // of the pivot, from the anchor
  engine::Vector2 size{100.0f};
  engine::Vector2 pivot{0.5f, 0.5f};
};

engine::GameObject* Rect(const std::string& name, engine::Transform* parent, const Place& place);
// An image on the object; only a pointer target when asked, so the HUD's pictures never
// swallow a look drag.
engine::Image* Picture(engine::GameObject& object, const engine::Color& color, bool takesPointers = false);
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, const Place& place);
engine::Button* PushButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                           const Place& place);
Holdbutton* HoldButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                       const Place& place);
// A full-screen page with a dimmed backdrop that takes the pointers meant for the game.
engine::GameObject* Page(const std::string& name, engine::Transform* parent, const engine::Color& backdrop);

}  // namespace scenes::hud

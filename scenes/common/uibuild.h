#pragma once
// Small helpers the scene builders use to lay out their UI trees.
#include <string>

#include "platform/core/core.h"
#include "platform/ui/ui.h"

namespace scenes::ui {

// A screen-space canvas that takes pointers.
engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr);
// An empty rect at `position` (pixels from the parent's centre) of `size`.
engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                             engine::Vector2 position = {0, 0});
// A rect that covers its parent.
engine::GameObject* MakeStretch(const std::string& name, engine::Transform* parent);
engine::Image* MakeImage(engine::GameObject& object, const engine::Color& color, bool takesPointers);
engine::Text* MakeText(const std::string& name, engine::Transform* parent, const std::string& text,
                       engine::Vector2 size, engine::Vector2 position = {0, 0});
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& label,
                           engine::Vector2 size, engine::Vector2 position = {0, 0});

}  // namespace scenes::ui

#pragma once
// A fresh engine with a 1280x720 screen; helpers that build canvases, images and
// buttons, and frames that let the event system turn the input state into events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/input/inputsystem.h"
#include "platform/ui/ui.h"

namespace engine::testing {

struct QuietLog {
  QuietLog() { Debug::SetQuiet(true); }
};

class UiTest : public ::testing::Test {
 public:
  GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    o->AddComponent<GraphicRaycaster>();
    return o;
  }
  // A centred rect at `position` (from the parent's centre) of `size`.
  GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, &parent->GetTransform());
    RectTransform& rt = RectTransform::Of(*o);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return o;
  }
  GameObject* MakeImage(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* o = MakeRect(name, parent, position, size);
    o->AddComponent<Image>();
    return o;
  }
  Button* MakeButton(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    return MakeImage(name, parent, position, size)->AddComponent<Button>();
  }

  std::vector<std::string> NamesAt(Vector2 screenPoint) {
    std::vector<std::string> names;
    for (const RaycastResult& r : EventSystem::Current().RaycastAll(screenPoint)) names.push_back(r.name);
    return names;
  }

  void Frame() { engine.Step(0.02f); }
  InputState& State() { return engine.Service<InputSystem>().State(); }

  static constexpr Vector2 kCentre{640.0f, 360.0f};

  QuietLog quiet;
  Engine engine;
  LogCapture log;
};

}  // namespace engine::testing

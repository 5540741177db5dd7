#pragma once
// Presses UI buttons by name for a scripted driver, an autopilot or a test, the way a
// finger would: a tap at the button's centre through the raycaster, so a button that
// something covers cannot be pressed.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mathf.h"

namespace engine {

class Button;
class Component;
class GameObject;
class InputField;

class UiDriver {
 public:
  // An active, interactable button by object name, or by path from a root ("Menu/Play").
  static Button* FindButton(std::string_view nameOrPath);
  // False, with a warning line, if there is no such button or a tap at its centre would
  // reach something else.
  static bool Click(std::string_view nameOrPath);
  // Whether Click would press the button now; silent.
  static bool CanClick(std::string_view nameOrPath);
  // Names of the active, interactable buttons that a tap at their centre reaches.
  static std::vector<std::string> ListInteractableButtons();
  // The active, interactable buttons that a tap at their centre does not reach, each
  // with the topmost object there (null when nothing there takes pointers).
  struct Covered {
    Button* button;
    GameObject* blocker;
  };
  static std::vector<Covered> CoveredButtons();
  // Taps the active input field of that object name at its centre, through the
  // raycaster: the field when the tap reached it and it now edits, else null with a
  // warning line (no such field, or something covers it).
  static InputField* FocusField(std::string_view name);
  // The centre of the widget's rect on the screen.
  static Vector2 ScreenCenter(const Component& widget);

 private:
  static Button* FindActiveButton(std::string_view nameOrPath, bool interactable);
  static bool Reaches(const Component& widget, std::string* blocker);
};

}  // namespace engine

#pragma once
// Settings for a whole subtree of UI: its alpha, whether its selectables take input and
// whether its graphics stop pointers. Groups above combine: any one that forbids wins.
#include "platform/core/component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);  // clamped to 0..1
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

  // Over the object and its parents, enabled groups only.
  static bool AllowsInteraction(const GameObject& object);
  static bool AllowsRaycasts(const GameObject& object);
  // Only the object's own enabled groups.
  static bool OwnAllowsRaycasts(const GameObject& object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine

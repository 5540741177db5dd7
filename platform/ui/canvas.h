#pragma once
// The root of a UI tree. A root canvas in a screen-space mode covers the screen, scaled
// by its factor (its CanvasScaler's when it has an enabled one); canvases with a higher
// sorting order lie on top. Only canvases that are active and enabled take pointers.
// World-space canvases are laid out like any rect and are not hit by the raycaster:
// nothing here renders a camera's view.
#include "platform/core/component.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode GetRenderMode() const { return mode_; }
  void SetRenderMode(RenderMode mode);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  float ScaleFactor() const;
  void SetScaleFactor(float factor);  // above 0, else refused with an error line

  bool IsRootCanvas() const;  // no canvas above it
  bool IsScreenRoot() const;  // a root canvas laid out on the screen
  RectTransform& GetRectTransform() const;
  // Places the canvas on the screen and lays out every rect below it.
  void SyncLayout();
  // The same, only if the screen, the scale or the canvas's placement changed since.
  void SyncLayoutIfChanged();

  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode mode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1.0f;
};

}  // namespace engine

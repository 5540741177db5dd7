#pragma once
// The layout of a UI element inside its parent's rect: anchors (fractions of the parent
// rect), a pivot (fraction of its own rect), the pivot's offset from the anchors and the
// size beyond the anchors' span. A root overlay canvas spans the screen.
//
// The object's Transform is kept in step: its local position is the pivot in the
// parent's space, so game code may move UI through the Transform as well. A Transform
// moved by game code is noticed on the next layout and becomes the new anchored position.
#include <array>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/ui/rect.h"

namespace engine {

class GameObject;

class RectTransform : public Component {
 public:
  // The object's rect transform, added if it has none.
  static RectTransform& Of(GameObject& object);

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& v);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& v);
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(const Vector2& v);
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& v);
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(const Vector2& v);

  // In its own space, where the pivot is the origin.
  engine::Rect GetRect() const;
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  // In world space, which for an overlay canvas is screen pixels.
  std::array<Vector3, 4> GetWorldCorners() const;

  // Lays out this rect and every rect below it.
  void SyncTree();
  // For a screen canvas's rect: whether the screen, the canvas's scale or its placement
  // differ from what the last layout made of them.
  bool RootChanged() const;

 private:
  void Sync() const;
  void Layout(const engine::Rect& parent) const;
  void LayoutChildren() const;
  template <class F>
  void Change(F&& change);

  Vector2 anchorMin_{0.5f};
  Vector2 anchorMax_{0.5f};
  Vector2 pivot_{0.5f};
  Vector2 sizeDelta_{100.0f};
  // The layout is derived on read, so reads stay const.
  mutable Vector2 anchoredPosition_{0.0f};
  mutable Vector3 written_{0.0f};  // the local position this rect last gave its Transform
  mutable bool placed_ = false;
  mutable engine::Rect rect_;
  mutable Vector3 rootScreen_{0.0f};  // a screen canvas's last layout: width, height, scale
};

}  // namespace engine

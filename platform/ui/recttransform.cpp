/*
 * Turns anchors, pivot and size into a rect and a Transform position. A read calls Sync, which
 * lays out the ancestors first, because Layout needs the parent's finished rect. A setter goes
 * through Change, which then also lays out the rects below. Layout remembers the local position it
 * wrote, and a different one found later means that other code moved the object.
 */
#include "platform/ui/recttransform.h"

#include "platform/core/gameobject.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen.h"

namespace engine {

namespace {
// The rect a child of `t` lays itself out in; a canvas without a rect gets one.
const RectTransform* ParentRect(const Transform& t) {
  Transform* parent = t.Parent();
  if (!parent) return nullptr;
  GameObject& p = parent->GetGameObject();
  if (RectTransform* rt = p.GetComponent<RectTransform>()) return rt;
  if (p.GetComponent<Canvas>()) return &RectTransform::Of(p);
  // With neither a rect nor a canvas on the parent, Sync lays out against an empty rect at the
  // origin.
  return nullptr;
}
}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
  if (RectTransform* rt = object.GetComponent<RectTransform>()) return *rt;
  return *object.AddComponent<RectTransform>();
}

template <class F>
void RectTransform::Change(F&& change) {
  // Left until after the change, a pending move would make Layout overwrite a newly set anchored
  // position.
  Sync();  // take in any move made through the Transform first
  change();
  SyncTree();
}

void RectTransform::SetAnchorMin(const Vector2& v) {
  Change([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(const Vector2& v) {
  Change([&] { anchorMax_ = v; });
}
void RectTransform::SetPivot(const Vector2& v) {
  Change([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(const Vector2& v) {
  Change([&] { sizeDelta_ = v; });
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
  Change([&] { anchoredPosition_ = v; });
}

Vector2 RectTransform::AnchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

engine::Rect RectTransform::GetRect() const {
  Sync();
  return rect_;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  engine::Rect r = GetRect();
  return {Vector3{r.x, r.y, 0.0f}, Vector3{r.x, r.y + r.height, 0.0f}, Vector3{r.x + r.width, r.y + r.height, 0.0f},
          Vector3{r.x + r.width, r.y, 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> c = GetLocalCorners();
  const Transform& t = GetTransform();
  for (Vector3& p : c) p = t.TransformPoint(p);
  return c;
}

void RectTransform::Sync() const {
  const RectTransform* parent = ParentRect(GetTransform());
  if (parent) parent->Sync();
  Layout(parent ? parent->rect_ : engine::Rect{});
}

void RectTransform::Layout(const engine::Rect& parent) const {
  Transform& t = GetTransform();
  if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->IsScreenRoot()) {
    const float s = canvas->ScaleFactor();
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    rootScreen_ = {screen.x, screen.y, s};
    // The rect is in canvas units, which the scale turns back into pixels: 1280x720 at scale 2
    // gives 640x360, starting at (-320, -180).
    const Vector2 size = screen / s;
    rect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    t.SetLocalScale(Vector3{s});
    // Read back because the position was set in world space, while later checks compare local
    // positions.
    written_ = t.LocalPosition();
    placed_ = true;
    return;
  }
  // The anchors pick a span of the parent and the pivot a point in it. For a parent from -320 to
  // 320 with anchors 0 and 1 and pivot 0.5, the span is that whole width and the reference point
  // is 0.
  const Vector2 refMin = parent.Min() + parent.Size() * anchorMin_;
  const Vector2 refMax = parent.Min() + parent.Size() * anchorMax_;
  const Vector2 ref = refMin + (refMax - refMin) * pivot_;
  Vector3 local = t.LocalPosition();
  // A rect that was never placed, or was moved through its Transform, keeps where it is.
  if (!placed_ || local != written_) anchoredPosition_ = Vector2{local.x, local.y} - ref;
  // A rect that was just moved gets its own x and y back; otherwise it follows the reference point
  // at an unchanged offset. The z is left as it was.
  local.x = ref.x + anchoredPosition_.x;
  local.y = ref.y + anchoredPosition_.y;
  t.SetLocalPosition(local);
  written_ = local;
  placed_ = true;
  // Stretched anchors make the delta a margin: a span of 640 with a delta of -20 gives a width of
  // 620, and pivot 0.5 then starts the rect at -310.
  const Vector2 size = (refMax - refMin) + sizeDelta_;
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::LayoutChildren() const {
  for (Transform* child : GetTransform().Children()) {
    // A child without a rect ends the descent, so rects further below it are not laid out from
    // here.
    if (const RectTransform* rt = child->GetGameObject().GetComponent<RectTransform>()) {
      rt->Layout(rect_);
      rt->LayoutChildren();
    }
  }
}

bool RectTransform::RootChanged() const {
  const Canvas* canvas = GetComponent<Canvas>();
  // With no earlier layout or no canvas there is nothing to compare with, so the answer is
  // "changed".
  if (!placed_ || !canvas) return true;
  const Transform& t = GetTransform();
  const Vector3 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()),
                       canvas->ScaleFactor()};
  return screen != rootScreen_ || t.LocalPosition() != written_ || t.LocalScale() != Vector3{screen.z};
}

void RectTransform::SyncTree() {
  Sync();
  LayoutChildren();
}

}  // namespace engine

/*
 * Feeds the mouse or the touches of a frame through Process, which turns one Sample into handler
 * calls. Process raycasts first, stores the outcome in the pointer's entry in pointers_, then
 * moves that entry between up and down with Press, Hover, Drag and Release. The entry carries the
 * press, drag and hover targets from frame to frame as handles, because objects may be destroyed
 * in between. Tap drives the same path with a pointer id of its own. OnFrameStart syncs the layout
 * before it reads input, so its raycasts meet the updated rects.
 */
#include "platform/ui/eventsystem.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/executeevents.h"
#include "platform/ui/graphicraycaster.h"
#include "platform/ui/pointerhandlers.h"
#include "platform/ui/recttransform.h"

namespace engine {

EventSystem::EventSystem(Engine& engine) : input_(engine.Service<InputSystem>()) {}

EventSystem& EventSystem::Current() { return Engine::Current().Service<EventSystem>(); }

// ---------------------------------------------------------------- canvases

void EventSystem::AddCanvas(Canvas& canvas) {
  // Adding a canvas twice must not list it twice, or its graphics would be hit twice in
  // RaycastAll.
  for (const Handle<Canvas>& h : canvases_)
    if (h.Get() == &canvas) return;
  canvases_.emplace_back(&canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.Get() == &canvas; });
}

std::vector<Canvas*> EventSystem::ScreenCanvases() {
  std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
  std::vector<Canvas*> out;
  for (const Handle<Canvas>& h : canvases_)
    if (Canvas* c = h.Get(); c->IsActiveAndEnabled() && c->IsScreenRoot()) out.push_back(c);
  // Topmost first: by sorting order, then by the higher instance id. RaycastAll appends hits in
  // this order, and Process takes the front one as the target.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() > b->SortingOrder();
    return a->GetGameObject().InstanceId() > b->GetGameObject().InstanceId();
  });
  return out;
}

void EventSystem::SyncLayout() {
  for (Canvas* c : ScreenCanvases()) c->SyncLayout();
}

void EventSystem::SyncChangedLayout() {
  for (Canvas* c : ScreenCanvases()) c->SyncLayoutIfChanged();
  std::vector<Handle<RectTransform>> moved;
  // Takes the queue away before the layout runs, so a rect reparented meanwhile is queued for the
  // next call and does not disturb this loop.
  moved.swap(reparented_);
  for (const Handle<RectTransform>& h : moved)
    if (RectTransform* rt = h.Get()) rt->SyncTree();
}

void EventSystem::OnParentChanged(GameObject& object) {
  // Only queued here; the rect is laid out at the next SyncChangedLayout.
  if (RectTransform* rt = object.GetComponent<RectTransform>()) reparented_.emplace_back(rt);
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) {
  std::vector<RaycastResult> results;
  for (Canvas* c : ScreenCanvases()) {
    const GraphicRaycaster* raycaster = c->GetComponent<GraphicRaycaster>();
    if (raycaster && raycaster->Enabled()) raycaster->Raycast(screenPoint, results);
  }
  return results;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // Reports what the pointer's last Process found, without a new raycast. A lifted touch has no
  // entry any more and gives false.
  return it != pointers_.end() && it->second.data.pointerCurrentRaycast.IsValid();
}

// ---------------------------------------------------------------- frame

void EventSystem::OnFrameStart() {
  SyncChangedLayout();
  const int touches = input_.TouchCount();
  if (touches == 0) {
    if (input_.MouseDrivenByTouch()) return;
    Vector3 m = input_.MousePosition();
    Sample s{kMousePointerId, {m.x, m.y}};
    s.pressed = input_.GetMouseButtonDown(0);
    s.released = input_.GetMouseButtonUp(0);
    s.hoversWhenUp = true;
    auto mouse = pointers_.find(kMousePointerId);
    // A held button is not still even when the mouse rests, so hover keeps following what lies
    // under it.
    const bool still = mouse != pointers_.end() && !mouse->second.down && mouse->second.last == s.position;
    if (!still || s.pressed || s.released) Process(s);
    return;
  }
  for (int i = 0; i < touches; ++i) {
    Touch t = input_.GetTouch(i);
    Sample s{t.fingerId, t.position};
    s.pressed = t.phase == TouchPhase::Began;
    s.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    s.canceled = t.phase == TouchPhase::Canceled;
    Process(s);
    // The entry goes with the finger, so a later touch with the same id starts unseen, with a zero
    // delta.
    if (s.released) pointers_.erase(t.fingerId);
  }
}

GameObject* EventSystem::Tap(const Vector2& screenPoint) {
  // Both taps would share one entry in pointers_, and the inner one would erase it while the outer
  // Process still refers to it.
  if (tapping_) {
    Debug::LogError("EventSystem: a tap was asked for while another tap is delivered");
    return nullptr;
  }
  tapping_ = true;
  Sample press{kDriverPointerId, screenPoint};
  press.pressed = true;
  Process(press);
  Sample release{kDriverPointerId, screenPoint};
  release.released = true;
  GameObject* clicked = Process(release);
  pointers_.erase(kDriverPointerId);
  tapping_ = false;
  return clicked;
}

// ---------------------------------------------------------------- one pointer

GameObject* EventSystem::Process(const Sample& s) {
  std::vector<RaycastResult> hits = RaycastAll(s.position);
  // A map keeps this reference valid while handlers tap on other pointers.
  Pointer& p = pointers_[s.pointerId];
  p.data.pointerId = s.pointerId;
  p.data.button = PointerEventData::InputButton::Left;
  // The first sample of a pointer has no earlier position, so its delta is zero rather than a jump
  // from the origin.
  p.data.delta = p.seen ? s.position - p.last : Vector2{0.0f};
  p.data.position = s.position;
  p.data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  p.last = s.position;
  p.seen = true;
  GameObject* hit = p.data.pointerCurrentRaycast.gameObject.Get();

  GameObject* clicked = nullptr;
  // A release and a new press in one frame: the release came first.
  if (s.released && s.pressed && p.down) clicked = Release(p, hit, s.canceled);
  if (s.pressed && !p.down) Press(p, hit);
  // As a finger lifts it no longer drags: the release frame only releases.
  if (p.down && !s.released) {
    // Hover goes first, so enter and exit arrive before the drag events of the same move.
    Hover(p, hit);
    Drag(p);
  }
  // A pointer that was up and gets press and release in one sample was put down by Press just
  // above, so a quick tap still gets down, up and click.
  if (s.released && p.down) clicked = Release(p, hit, s.canceled);
  // For a finger this passes null, which sends exit to whatever it had entered.
  if (!p.down) Hover(p, s.hoversWhenUp ? hit : nullptr);
  return clicked;
}

void EventSystem::Press(Pointer& p, GameObject* hit) {
  p.data.pressPosition = p.data.position;
  p.data.delta = Vector2{0.0f};
  p.down = true;
  p.dragging = false;
  p.eligibleForClick = true;
  Hover(p, hit);
  const PointerEventData& e = p.data;
  GameObject* downTarget = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
  ExecuteEvents::Execute<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  // Without a down handler the click handler takes the press. Release compares this object with
  // the click handler it finds, so a down handler on a child keeps its parent from being clicked.
  p.press = downTarget ? downTarget : ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  p.drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
}

void EventSystem::Drag(Pointer& p) {
  GameObject* drag = p.drag.Get();
  if (!drag || p.data.delta == Vector2{0.0f}) return;
  const PointerEventData& e = p.data;
  // Measured from the press, not from the last frame: with a threshold of 10, two moves of 6 along
  // a line make 12 and begin the drag on the second.
  if (!p.dragging && Vec2::Distance(p.data.position, p.data.pressPosition) >= static_cast<float>(dragThreshold_)) {
    p.dragging = true;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
  }
  if (!p.dragging) return;
  // Resetting press makes this happen once per drag and leaves Release nothing to send a second up
  // to. When press and drag are the same object, the press stays and can still end in a click.
  if (GameObject* press = p.press.Get(); press && press != drag) {
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    p.eligibleForClick = false;
    p.press.Reset();
  }
  // The handle is read again because the handlers called above may have destroyed the object.
  ExecuteEvents::Execute<IDragHandler>(p.drag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

GameObject* EventSystem::Release(Pointer& p, GameObject* hit, bool canceled) {
  const PointerEventData& e = p.data;
  GameObject* press = p.press.Get();
  ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  GameObject* clicked = nullptr;
  GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  // A canceled touch gets its up but no click. The press must also still be alive and be the click
  // handler found under the release point.
  if (!canceled && press && press == clickTarget && p.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    clicked = clickTarget;
  }
  if (p.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(p.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  p.press.Reset();
  p.drag.Reset();
  p.down = false;
  p.dragging = false;
  p.eligibleForClick = false;
  return clicked;
}

void EventSystem::Hover(Pointer& p, GameObject* target) {
  // A null target with objects still in hovered goes on: the hovered object may have been
  // destroyed, and its surviving parents are owed an exit.
  if (p.hoverTarget.Get() == target && (target || p.hovered.empty())) return;
  std::vector<Handle<GameObject>> chain;
  for (Transform* t = target ? &target->GetTransform() : nullptr; t; t = t->Parent())
    chain.emplace_back(&t->GetGameObject());
  auto contains = [](const std::vector<Handle<GameObject>>& v, GameObject* o) {
    return std::any_of(v.begin(), v.end(), [o](const Handle<GameObject>& h) { return h.Get() == o; });
  };
  // The new state is stored before handlers run, and the two lists are compared so that shared
  // parents get nothing. Moving from one child of a panel to its sibling sends exit to the first
  // child and enter to the second, but neither to the panel.
  std::vector<Handle<GameObject>> left = p.hovered;
  p.hovered = chain;
  p.hoverTarget.Reset(target);
  const PointerEventData& e = p.data;
  for (const Handle<GameObject>& h : left)
    if (GameObject* o = h.Get(); o && !contains(chain, o))
      ExecuteEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
  for (const Handle<GameObject>& h : chain)
    if (GameObject* o = h.Get(); o && !contains(left, o))
      ExecuteEvents::Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
}

}  // namespace engine

#pragma once
// Turns the mouse's left button and the touches of each frame into pointer events on
// the UI, right after input is sampled. The target is the topmost graphic under the
// pointer across the screen canvases (higher sorting order first, then the later
// canvas), handled by that object or its nearest parent with a handler:
//   enter/exit as the pointer comes and goes (a touch leaves when it lifts),
//   down on press, begin-drag once the pointer has moved the drag threshold from the
//   press, drag while it moves, up and end-drag on release, and click on release only
//   over the object that took the press. A drag that starts on another object than the
//   press target takes the press away (up, and no click).
// While there are touches, or the mouse rests where a finger put it, the mouse is left
// alone: simulated mouse input would repeat the touches. A mouse that neither moved nor
// is pressed is not looked under again (touch screens have no hover).
// Each frame the layout is brought up to date where it may have gone stale: screen
// canvases whose screen or scale changed, and rects moved to another parent.
#include <map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/service.h"
#include "platform/input/inputsystem.h"
#include "platform/ui/pointereventdata.h"
#include "platform/ui/raycastresult.h"

namespace engine {

class Canvas;
class Engine;
class RectTransform;
class GameObject;

class EventSystem : public EngineService {
 public:
  static constexpr int kOrder = InputSystem::kOrder + 100;  // after input is sampled
  static constexpr int kMousePointerId = -1;
  static constexpr int kDriverPointerId = -4;  // taps made by UiDriver

  explicit EventSystem(Engine& engine);
  static EventSystem& Current();
  int Order() const override { return kOrder; }
  void OnFrameStart() override;
  void OnParentChanged(GameObject& object) override;

  // Everything under the point, topmost first.
  std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
  // Whether the pointer (the mouse, or a touch's finger id) is over a UI graphic.
  bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
  int PixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

  // A press and release at the point on a pointer of its own; returns the object that
  // took the click, or null.
  GameObject* Tap(const Vector2& screenPoint);

  // Places every enabled screen canvas and lays out its rects.
  void SyncLayout();
  // Lays out only what may have changed since the last layout.
  void SyncChangedLayout();
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

 private:
  struct Pointer {
    PointerEventData data;
    Handle<GameObject> press;  // takes up and click
    Handle<GameObject> drag;
    std::vector<Handle<GameObject>> hovered;  // the entered object and its parents
    Handle<GameObject> hoverTarget;
    Vector2 last{0.0f};
    bool seen = false;
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
  };
  struct Sample {
    int pointerId;
    Vector2 position;
    bool pressed = false;
    bool released = false;
    bool canceled = false;
    bool hoversWhenUp = false;  // the mouse keeps hovering; a finger leaves
  };

  std::vector<Canvas*> ScreenCanvases();
  GameObject* Process(const Sample& s);
  void Press(Pointer& p, GameObject* hit);
  void Drag(Pointer& p);
  GameObject* Release(Pointer& p, GameObject* hit, bool canceled);
  void Hover(Pointer& p, GameObject* target);

  InputSystem& input_;
  std::vector<Handle<Canvas>> canvases_;
  std::vector<Handle<RectTransform>> reparented_;
  std::map<int, Pointer> pointers_;
  int dragThreshold_ = 10;
  bool tapping_ = false;
};

}  // namespace engine

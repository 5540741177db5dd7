#pragma once
// The skydive stick: a background image whose knob follows the finger. The falling
// player reads its two axes each physics step; while the stick is untouched they fall
// back to the "Horizontal" and "Vertical" input axes (keyboard play).
#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/pointerhandlers.h"

class Flycontroljoystick : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IDragHandler,
                           public engine::IPointerUpHandler {
 public:
  static inline bool isJoystickmoving = false;
  static inline int Fingerid = -1;
  static inline int Fingerid1 = -1;

  engine::Handle<engine::Image> Bgimage;
  engine::Handle<engine::Image> Joystickimage;
  engine::Vector3 inputvector{0.0f};

  void Start() override;

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;

  float Horizontal() const;
  float Vertical() const;
  static void StoreFingerId();
  static void StoreFingerId1();
};

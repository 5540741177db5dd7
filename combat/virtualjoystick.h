#pragma once
// The on-screen movement stick of the ground phase: a background image whose knob
// follows the finger. It gives the player a direction of -1..1 per axis and falls back
// to the "Horizontal" and "Vertical" axes while it is untouched.
#include "platform/core/core.h"
#include "platform/rooms/networkview.h"
#include "platform/ui/image.h"
#include "platform/ui/pointerhandlers.h"

class Virtualjoystick : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IDragHandler,
                        public engine::IPointerUpHandler {
 public:
  // Set by the stick; no decision of the game depends on them.
  static inline bool isJoystickmoving = false;
  static inline int Fingerid = -1;
  static inline int Fingerid1 = -1;

  engine::Handle<engine::Image> Bgimage;
  engine::Handle<engine::Image> Joystickimage;  // the knob
  engine::Vector3 inputvector{0.0f};            // x sideways, z forward; length at most 1
  // Online: the view of the local networked body, which carries its BlockController's
  // run and idle calls to the other players' copies; none in solo play.
  engine::Handle<engine::NetworkView> M_BlockController;

  void Start() override;

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;

  float Horizontal() const;
  float Vertical() const;

  // The fire button remembers the finger of the last touch.
  static void StoreFingerId1();
  // The finger id of the last current touch, or -1 while no finger is down.
  static int LastTouchFingerId();
};

#pragma once
// The on-screen drag joystick of the kit: the knob follows the finger within touchZone
// of where the stick rests, and JoystickInput reads the deflection with ±2 at the edge
// of the zone. The walking hero and the vehicles read it each frame.
#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/pointerhandlers.h"

namespace QVX::Characters::FirstPerson {

class QVXNewJoystick : public engine::Behaviour, public engine::IDragHandler, public engine::IEndDragHandler {
 public:
  static inline engine::Handle<QVXNewJoystick> Singleton;

  engine::Vector2 touchZone{300.0f, 300.0f};  // pixels of travel each way
  bool hideJoystick = false;
  engine::Vector2 JoystickInput{0.0f};
  engine::Vector3 startPos{0.0f};
  engine::Handle<engine::Image> joystickImage;
  engine::Vector3 originalPosition{0.0f};
  bool firstTime = true;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnEndDrag(const engine::PointerEventData& eventData) override;
};

}  // namespace QVX::Characters::FirstPerson

#include "kit/foundations/qvxnewjoystick.h"

#include <cmath>

namespace QVX::Characters::FirstPerson {

namespace {

// The finger's offset on one axis, in whole pixels within the zone's whole size.
float Travel(float pointer, float start, float zone) {
  const float limit = std::floor(zone);
  return engine::Mathf::Clamp(std::trunc(pointer - start), -limit, limit);
}

// A zone of no size gives no reading rather than a division by zero.
float Reading(float travel, float zone) { return zone > 0.0f ? travel / (zone * 0.5f) : 0.0f; }

}  // namespace

void QVXNewJoystick::Awake() {
  Singleton.Reset(this);
  originalPosition = GetTransform().LocalPosition();
}

void QVXNewJoystick::OnEnable() {
  startPos = GetTransform().Position();
  joystickImage.Reset(GetGameObject().GetComponent<engine::Image>());
  if (hideJoystick)
    if (engine::Image* image = joystickImage.Get()) {
      engine::Color c = image->GetColor();
      c.a = 0.0f;
      image->SetColor(c);
    }
}

void QVXNewJoystick::Update() {
  Singleton.Reset(this);
  if (firstTime) {
    firstTime = false;
    originalPosition = GetTransform().LocalPosition();
  }
}

void QVXNewJoystick::OnDrag(const engine::PointerEventData& eventData) {
  const float dx = Travel(eventData.position.x, startPos.x, touchZone.x);
  const float dy = Travel(eventData.position.y, startPos.y, touchZone.y);
  GetTransform().SetPosition(startPos + engine::Vector3(dx, dy, 0.0f));
  JoystickInput = {Reading(dx, touchZone.x), Reading(dy, touchZone.y)};
}

void QVXNewJoystick::OnEndDrag(const engine::PointerEventData&) {
  GetTransform().SetLocalPosition(originalPosition);
  startPos = GetTransform().Position();
  JoystickInput = engine::Vector2(0.0f);
}

}  // namespace QVX::Characters::FirstPerson

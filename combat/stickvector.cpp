/*
 * FromScreenPoint turns a finger position into a stick vector and KnobPosition turns that vector
 * back into a place on the background. Follow chains the two, so the knob shows the limited vector
 * rather than the raw finger position.
 */
#include "combat/stickvector.h"

#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "platform/ui/recttransform.h"
#include "platform/ui/recttransformutility.h"

using namespace engine;

namespace Stickvector {

bool FromScreenPoint(const RectTransform& background, const Vector2& screenPoint, Vector3& stick) {
  Vector2 local{0.0f};
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(background, screenPoint, local)) return false;
  const Vector2 size = background.GetRect().Size();
  // Guards the division below.
  if (size.x <= 0.0f || size.y <= 0.0f) return false;
  const Vector2 p = local / size;
  // The pivot puts local x in -width..0 and y in 0..height. On a 200 by 200 background, (-50, 100)
  // becomes x 0.5, z 0.
  stick = {2.0f * p.x + 1.0f, 0.0f, 2.0f * p.y - 1.0f};
  // A corner such as (1, 1) shrinks to about 0.71 on both axes.
  if (Vec3::Magnitude(stick) > 1.0f) stick = Vec3::Normalize(stick);
  return true;
}

Vector2 KnobPosition(const RectTransform& background, const Vector3& stick) {
  const Vector2 size = background.GetRect().Size();
  return {stick.x * size.x * 0.5f, stick.z * size.y * 0.5f};
}

bool Follow(Image* background, Image* knob, const Vector2& screenPoint, Vector3& stick) {
  if (!background || !FromScreenPoint(background->GetRectTransform(), screenPoint, stick)) return false;
  // A missing knob does not stop the stick from being updated.
  if (knob) knob->GetRectTransform().SetAnchoredPosition(KnobPosition(background->GetRectTransform(), stick));
  return true;
}

void Release(Image* knob, Vector3& stick) {
  stick = Vec3::Zero();
  if (knob) knob->GetRectTransform().SetAnchoredPosition({0.0f, 0.0f});
}

float AxisOr(float stickValue, std::string_view inputAxis) {
  // Exactly 0 counts as untouched.
  return stickValue != 0.0f ? stickValue : Input::GetAxis(inputAxis);
}

int LastTouchFingerId() {
  const int count = Input::TouchCount();
  return count > 0 ? Input::GetTouch(count - 1).fingerId : -1;
}

}  // namespace Stickvector

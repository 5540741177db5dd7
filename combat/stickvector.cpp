#include "combat/stickvector.h"

#include "platform/ui/recttransform.h"
#include "platform/ui/recttransformutility.h"

using namespace engine;

namespace Stickvector {

bool FromScreenPoint(const RectTransform& background, const Vector2& screenPoint, Vector3& stick) {
  Vector2 local{0.0f};
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(background, screenPoint, local)) return false;
  const Vector2 size = background.GetRect().Size();
  if (size.x <= 0.0f || size.y <= 0.0f) return false;
  const Vector2 p = local / size;
  stick = {2.0f * p.x + 1.0f, 0.0f, 2.0f * p.y - 1.0f};
  if (Vec3::Magnitude(stick) > 1.0f) stick = Vec3::Normalize(stick);
  return true;
}

Vector2 KnobPosition(const RectTransform& background, const Vector3& stick) {
  const Vector2 size = background.GetRect().Size();
  return {stick.x * size.x * 0.5f, stick.z * size.y * 0.5f};
}

}  // namespace Stickvector

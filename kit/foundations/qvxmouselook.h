#pragma once
// Turns the character about the vertical axis and its camera about the sideways axis
// from the mouse (or drag) axes or the gyroscope, the camera's pitch held within
// MinimumX..MaximumX degrees.
#include "platform/core/mathf.h"

namespace engine {
class Transform;
}

namespace QVX::Characters::FirstPerson {

class QVXMouseLook {
 public:
  bool clampVerticalRotation = true;
  float MinimumX = -90.0f;
  float MaximumX = 90.0f;
  bool smooth = false;
  float smoothTime = 5.0f;
  bool lockCursor = true;

  void Init(const engine::Transform& character, const engine::Transform& camera);
  void LookRotation(engine::Transform& character, engine::Transform& camera, bool gyroscope, bool axes,
                    float xSensitivity, float ySensitivity);
  // False unlocks and shows the cursor.
  void SetCursorLock(bool value);
  engine::Vector3 CameraRotation() const { return lastEulerAngles; }

  // Pitch of a rotation about x clamped to [minimum, maximum] degrees.
  static engine::Quaternion ClampRotationAroundXAxis(engine::Quaternion q, float minimum, float maximum);

 private:
  engine::Quaternion m_CharacterTargetRot{1, 0, 0, 0};
  engine::Quaternion m_CameraTargetRot{1, 0, 0, 0};
  engine::Vector3 lastEulerAngles{0.0f};
};

}  // namespace QVX::Characters::FirstPerson

/*
 * Turns touch drags into a target yaw and pitch in each physics step, and lets the applied
 * rotation trail that target. A step eases the field of view, reads the touches, refreshes the
 * wobble, writes the rotation and last copies the field of view to the second camera. The order
 * matters, since drag scale and pitch limits use the target field of view. That target, its speed
 * and the throw flag are static, so they can be set without a reference to the camera.
 */
#include "combat/cameracontrollesassaults.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/checkslidervalue.h"
#include "combat/uicontrol.h"
#include "platform/input/input.h"
#include "platform/ui/screen.h"

using namespace engine;

void CameraControllesAssaults::Awake() { myScript = this; }

void CameraControllesAssaults::Start() {
  GetTransform().SetLocalEulerAngles({extraXVal - rotationY, rotationX + extraYVal, 0.0f});
  _targetFieldOfView = 60.0f;
  speed = 20.0f;
  _targetCamera = GetComponent<Camera>();
  Input::SetMultiTouchEnabled(true);
  if (!_Raycaster)
    if (UIcontrol* hud = UIcontrol::Obj.Get()) _Raycaster = hud->Canvas_Raycaster;
}

int CameraControllesAssaults::Sensitivity() const {
  if (Sensitivityvalues.empty()) return 0;
  const int last = static_cast<int>(Sensitivityvalues.size()) - 1;
  const int step = Mathf::Clamp(Checkslidervalue::Sensitivityvalue, 0, last);
  return Sensitivityvalues[static_cast<size_t>(step)];
}

void CameraControllesAssaults::EaseFieldOfView(float dt) {
  Camera* cam = _targetCamera.Get();
  if (!cam) return;
  const float fov = cam->FieldOfView();
  if (fov == _targetFieldOfView) return;
  // The last degree is taken in one jump, so the view cannot swing back and forth round the
  // target. Going from 60 to 40, it shrinks until it is at 41 or below, then becomes exactly 40.
  if (fov > _targetFieldOfView + 1.0f) cam->SetFieldOfView(fov - speed * dt);
  else if (fov < _targetFieldOfView - 1.0f) cam->SetFieldOfView(fov + speed * dt);
  else cam->SetFieldOfView(_targetFieldOfView);
}

bool CameraControllesAssaults::IsOverJoystick(const Vector2& screenPoint) const {
  const GraphicRaycaster* raycaster = _Raycaster.Get();
  // Without a raycaster no touch counts as being on the stick, so every finger turns the view.
  if (!raycaster) return false;
  std::vector<RaycastResult> hits;
  raycaster->Raycast(screenPoint, hits);
  return std::any_of(hits.begin(), hits.end(),
                     [](const RaycastResult& r) { return r.name.find("Joystick") != std::string::npos; });
}

void CameraControllesAssaults::FixedUpdate() {
  if (Time::TimeScale() == 0.0f || Ignorenow) return;
  const float dt = Time::DeltaTime();
  EaseFieldOfView(dt);

  const int count = Input::TouchCount();
  const float F = _targetFieldOfView;
  for (int i = 0; i < count; ++i) {
    const Touch touch = Input::GetTouch(i);
    if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Stationary ||
        touch.phase == TouchPhase::Moved) {
      if (IsOverJoystick(touch.position)) Ignorevalue = i;
    }
    if (i != Ignorevalue) {
      const float size = static_cast<float>(std::max(Screen::Width(), Screen::Height()));
      const Vector2 d = touch.deltaPosition / size;
      // With a field of view of 60, one finger and a sensitivity of 200, this is 1.5 * 0.5 * 200 =
      // 150 degrees for a drag as long as the longer screen side.
      const float scale = (F / 40.0f) * (static_cast<float>(count) * 0.5f) * static_cast<float>(Sensitivity());
      rotationX += d.x * scale;
      rotationY += d.y * scale;
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      Ignorevalue = -1;
    }
    // At a field of view of 60 the pitch stays between -58.5 and 63.
    rotationY = Mathf::Clamp(rotationY, _minYAngle + F / 40.0f, _maxYAngle + F / 20.0f);
  }

  const float t = Time::GameTime();
  extraXVal = std::sin(t) / 100.0f;
  extraYVal = std::cos(t) / 100.0f;
  FinalRotWithLerp.x = Mathf::Lerp(FinalRotWithLerp.x, rotationX, 4.0f * dt);
  FinalRotWithLerp.y = Mathf::Lerp(FinalRotWithLerp.y, rotationY, 4.0f * dt);
  ApplyRotation();

  if (!IsThrowinggrenade)
    if (Camera* to = _Camera.Get())
      if (const Camera* from = Thiscam.Get()) to->SetFieldOfView(from->FieldOfView());
}

void CameraControllesAssaults::ApplyRotation() {
  const float yaw = FinalRotWithLerp.x + extraYVal;
  GetTransform().SetLocalEulerAngles({extraXVal - FinalRotWithLerp.y, yaw, 0.0f});
  if (GameObject* opponent = M_opponent.Get()) opponent->GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
}

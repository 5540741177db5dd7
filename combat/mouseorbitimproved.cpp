/*
 * Keeps two orbit angles, x for yaw and y for pitch, which touch drags change and Follow turns
 * into a rotation and a spot behind the target. Each fixed step moves the camera first and reads
 * the touches afterwards, so a drag shows from the next step on.
 */
#include "combat/mouseorbitimproved.h"

#include <algorithm>
#include <string>
#include <vector>

#include "combat/playerflycontroller.h"
#include "combat/uicontrol.h"
#include "platform/input/input.h"

using namespace engine;

float MouseOrbitImproved::ClampAngle(float angle, float min, float max) {
  // At most one turn is added or removed before the clamp: 370 becomes 10, which is then held
  // between min and max.
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return Mathf::Clamp(angle, min, max);
}

void MouseOrbitImproved::Start() {
  x = GetTransform().EulerAngles().y;
  y = 28.0f;
  Speedofcam = 0.0f;
  Input::SetMultiTouchEnabled(true);
  yMinLimit = 5.0f;
  // Equal limits pin the distance: the clamp in Follow gives 10 whatever the scroll wheel says,
  // until the open parachute moves both limits to 15.
  distanceMin = distanceMax = 10.0f;
  isRotatenow = false;
  if (!_Playerflycontroller) _Playerflycontroller = Playerflycontroller::Obj;
  if (!_Raycaster)
    if (const UIcontrol* hud = UIcontrol::Obj.Get()) _Raycaster = hud->Canvas_Raycaster;
  Rotatenow();
}

void MouseOrbitImproved::Rotatenow() {
  if (!target) return;
  for (int i = 0; i < Input::TouchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    x += touch.deltaPosition.x * xSpeed * distance * 0.0008f;
    y += touch.deltaPosition.y * ySpeed * -0.006f;
  }
  y = ClampAngle(y, yMinLimit, yMaxLimit);
}

bool MouseOrbitImproved::IsOverStick(const Vector2& screenPoint) const {
  const GraphicRaycaster* raycaster = _Raycaster.Get();
  if (!raycaster) return false;
  std::vector<RaycastResult> hits;
  raycaster->Raycast(screenPoint, hits);
  return std::any_of(hits.begin(), hits.end(), [](const RaycastResult& r) {
    return r.name.find("Flyjoystick") != std::string::npos || r.name.find("Joystickcircle") != std::string::npos;
  });
}

void MouseOrbitImproved::FixedUpdate() {
  const float dt = Time::DeltaTime();
  if (target) Follow(dt);
  for (int i = 0; i < Input::TouchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    if (touch.phase == TouchPhase::Began) isRotatenow = true;
    if (isRotatenow) {
      // A touch over the stick is remembered by its index, so after sliding off it still triggers
      // no rotation itself, until a touch ends or another lands on the stick.
      if (IsOverStick(touch.position)) Ignorevalue = i;
      if (i != Ignorevalue) Rotatenow();
    }
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      isRotatenow = false;
      Ignorevalue = -1;
    }
  }
}

void MouseOrbitImproved::Follow(float dt) {
  const GameObject* followed = target.Get();
  if (!followed) return;
  const Playerflycontroller* flyer = _Playerflycontroller.Get();
  if (flyer && flyer->Flycount == 1) {
    Desiredcamspeed = 4.0f;
    distanceMin = distanceMax = 15.0f;
  } else {
    Desiredcamspeed = 10.0f;
  }
  // The follow speed eases towards its wanted value from the 0 set in Start, so the camera gathers
  // pace gradually.
  Speedofcam = Mathf::Lerp(Speedofcam, Desiredcamspeed, dt);
  const Quaternion rotation = Quat::Euler(y, x, 0.0f);
  distance = Mathf::Clamp(distance - 5.0f * Input::GetAxis("Mouse ScrollWheel"), distanceMin, distanceMax);
  // Steps back along the rotated forward axis: with both angles at 0 and a distance of 10, the
  // camera belongs 10 units behind the target on z.
  const Vector3 wanted = followed->GetTransform().Position() + rotation * Vector3{0.0f, 0.0f, -distance};
  Transform& t = GetTransform();
  t.SetRotation(Quat::Slerp(t.Rotation(), rotation, Mathf::Clamp01(Lerp_Roation * dt)));
  t.SetPosition(Vec3::Lerp(t.Position(), wanted, Speedofcam * 2.0f * dt));
}

/*
 * Counts down real seconds after a vehicle enters and, while the count is above zero, asks for
 * slow time each frame and makes its own camera the primary one. When the count runs out, Update
 * hands both back and switches the camera object off.
 */
#include "kit/foundations/genericbullettimezone.h"

#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/timescalearbiter.h"
#include "kit/foundations/wearethemaincamera.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace QVX::Generic {

using QVX::Basics::BasicFunctions;
using QVX::Basics::TimeScaleArbiter;
using QVX::Basics::WeAreTheMainCamera;

void GenericBulletTimeZone::Awake() {
  if (auto* renderer = GetGameObject().GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  if (engine::GameObject* holder = BasicFunctions::GetGameObjectInChildsByName(&GetTransform(), "bulletTimeCamera")) {
    bulletTimeCamera.Reset(holder->GetComponent<engine::Camera>());
    holder->SetActive(false);
  }
  BasicFunctions::SetIgnoreRaycastLayer(&GetGameObject());
}

void GenericBulletTimeZone::OnTriggerEnter(engine::Collider& other) {
  if (!BasicFunctions::GetParentGenericVehicleController(&other.GetTransform())) return;
  // A further vehicle entering restarts the full count and becomes the object watched.
  slowmoCounter = slowmoTime;
  transformForCamera.Reset(&other.GetGameObject());
}

void GenericBulletTimeZone::Update() {
  engine::Camera* camera = bulletTimeCamera.Get();
  if (slowmoCounter > 0.0f) {
    // The step shrinks with the scale, 0.02 × 0.2 = 0.004, so a real second keeps the same 50
    // steps.
    TimeScaleArbiter::Request(SLOW_SCALE, NORMAL_STEP * SLOW_SCALE);
    slowing_ = true;
    if (camera) {
      WeAreTheMainCamera::SetPrimaryCamera(camera);
      camera->GetGameObject().SetActive(true);
      if (engine::GameObject* target = transformForCamera.Get()) camera->GetTransform().LookAt(target->GetTransform());
    }
  } else {
    if (camera && WeAreTheMainCamera::PrimaryCamera() == camera) WeAreTheMainCamera::SetPrimaryCamera(nullptr);
    // The flag lets normal time be requested once, in the first frame after the count ends; asking
    // in every idle frame could undo another zone's slow time.
    if (slowing_) TimeScaleArbiter::Request(1.0f, NORMAL_STEP);
    slowing_ = false;
    if (camera) camera->GetGameObject().SetActive(false);
  }
  // Real seconds: the slowed time only starts with the next frame, so scaled time over
  // the slow factor would cut the first frame's share five times over.
  slowmoCounter -= engine::Time::UnscaledDeltaTime();
}

}  // namespace QVX::Generic

/*
 * Turns a wheel's slip into skid mark sections. Start gathers the collider, the car, the mark
 * object and an optional child that gives the position; FixedUpdate then judges the slip and
 * passes the place to the mark object. lastSkidmark carries the index from one physics step to the
 * next for as long as the slide lasts.
 */
#include "kit/garage/wheelskidmark.h"

#include <cmath>

#include "kit/foundations/basicfunctions.h"
#include "kit/garage/basicfunctions.h"
#include "kit/garage/carcontroller.h"
#include "kit/garage/skidmark.h"
#include "platform/physics/wheelcollider.h"
#include "platform/render/renderer.h"

namespace QVX::Garage {

void WheelSkidmark::Start() {
  wheel_col.Reset(GetGameObject().GetComponent<engine::WheelCollider>());
  engine::GameObject* container = QVX::Basics::BasicFunctions::CreateContainerIfNotExists("_SKIDMARKS");
  engine::GameObject* marks = engine::Templates::Exists(skidmarksPrefab)
                                  ? engine::Templates::Instantiate(skidmarksPrefab, &container->GetTransform())
                                  : nullptr;
  skidmarks.Reset(marks ? marks->GetComponent<Skidmark>() : nullptr);
  if (!skidmarks) engine::Debug::Log("No skidmarks object found. Skidmarks will not be drawn");
  parentCarController.Reset(BasicFunctions::GetParentCarController(&GetTransform()));
  if (!parentCarController) engine::Debug::Log("There is no parentCarController");
  SkidMarkCreator.Reset(QVX::Basics::BasicFunctions::GetGameObjectInChildsByName(&GetTransform(), "SkidMarkCreator"));
  if (engine::GameObject* creator = SkidMarkCreator.Get()) {
    // The child serves as a position here, so its own picture is switched off.
    if (auto* renderer = creator->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  } else {
    engine::Debug::Log("NOTE: There is no SkidMarkCreator, you can create them for more accuracy");
  }
}

void WheelSkidmark::FixedUpdate() {
  CarController* car = parentCarController.Get();
  engine::WheelCollider* wheel = wheel_col.Get();
  if (!car) return;
  engine::WheelHit hit;
  const bool grounded = wheel && wheel->GetGroundHit(hit);
  const float s = std::fabs(hit.sidewaysSlip);
  bool skidding = false;
  if (grounded) {
    // The simple setup looks at sideways slip alone, against this wheel's startSlipValue. The
    // other one uses the car's SlipLimit and also accepts a forward slip of 3.0 or more in either
    // direction.
    if (forceManualValues || car->useSuperEasySettings)
      skidding = s > startSlipValue;
    else
      skidding = std::fabs(hit.forwardSlip) >= 3.0f || s >= car->SlipLimit;
  }
  Skidmark* marks = skidmarks.Get();
  if (!skidding || !marks) {
    // Forgetting the index ends the strip; if it were kept, the next slide would be handed the
    // section where this one stopped.
    lastSkidmark = -1;
    return;
  }
  engine::GameObject* creator = SkidMarkCreator.Get();
  const engine::Vector3 at = creator ? creator->GetTransform().Position() : hit.point;
  // The returned index goes into the next step's call. The sideways slip is scaled down by 25, so
  // a slip of 5 is passed as 0.2.
  lastSkidmark = marks->AddSkidMark(at, hit.normal, s / 25.0f, lastSkidmark);
}

}  // namespace QVX::Garage

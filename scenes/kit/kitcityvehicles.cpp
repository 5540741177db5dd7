/*
 * Creates the vehicle handler with its own camera and one parked car, and supplies the exit points
 * for car bodies. BuildKitCityCarBodies calls AddKitCityExitPoints on each "Real" it makes, so the
 * parked car gets its exits through that call and must not add them again.
 */
#include "scenes/kit/kitcityvehicles.h"

#include "kit/fieldkit/manageablevehicle.h"
#include "kit/fieldkit/vehicledetector.h"
#include "kit/fieldkit/vehiclehandler.h"
#include "kit/fieldkit/vehiclemaincharacterposition.h"
#include "kit/fieldkit/vehiclemaincharacterpositionhandler.h"
#include "kit/foundations/wearethemaincamera.h"
#include "kit/garage/carcamera.h"
#include "platform/audio/audiolistener.h"
#include "platform/core/core.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "scenes/kit/kitcitytemplates.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;

namespace {

// The car body is 1.8 wide and the exit box 1.0, so the box starts at 1.7, which is 0.8 clear of
// the car's side.
constexpr float kExitSide = 2.2f;  // out from the car's centre line
const Vector3 kExitRoom{1.0f, 1.8f, 1.0f};
constexpr float kParkedMass = 1000.0f;

void Handler() {
  GameObject* handler = GameObject::Create("VehicleHandler");
  GameObject* camera = GameObject::Create("VehicleCamera", &handler->GetTransform());
  // The hero's eyes carry this tag too, so the tag alone does not tell the two cameras apart.
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  camera->AddComponent<engine::AudioListener>();
  camera->AddComponent<QVX::Basics::WeAreTheMainCamera>();
  camera->AddComponent<QVX::Garage::CarCamera>();
  handler->AddComponent<QVX::Fieldkit::VehicleHandler>();
}

void ParkedCar(const KitCitySize& size) {
  GameObject* car = GameObject::Create(KitCityParkedCarName);
  car->GetTransform().SetPosition(KitCityParkedCarPosition(size));
  BuildKitCityCarBodies(*car, false);
  // Found by name, so this has to follow BuildKitCityCarBodies and match the name used there.
  engine::Transform* impostor = car->GetTransform().Find("Impostor");
  // Without a body of its own, "CarBody" counts as part of this one. The impostor was built
  // kinematic and stays so here; the mass matters only once that is switched off.
  impostor->GetGameObject().GetComponent<engine::Rigidbody>()->SetMass(kParkedMass);
  impostor->GetGameObject().AddComponent<QVX::Fieldkit::VehicleDetector>();
  car->AddComponent<QVX::Fieldkit::ManageableVehicle>();
}

}  // namespace

void AddKitCityExitPoints(GameObject& real) {
  real.AddComponent<QVX::Fieldkit::VehicleMainCharacterPositionHandler>();
  const float sides[] = {-kExitSide, kExitSide};  // the driver sits on the left
  for (int k = 0; k < 2; ++k) {
    GameObject* exit = GameObject::Create("ExitPoint_" + std::to_string(k + 1), &real.GetTransform());
    // "Real" sits 0.9 above the car's root, so the point is 1.1 above it and the 1.8 high box
    // spans 0.2 to 2.0, off the ground.
    exit->GetTransform().SetLocalPosition({sides[k], 0.2f, 0.0f});  // the hero's feet on the road
    auto* room = exit->AddComponent<engine::BoxCollider>();
    room->SetSize(kExitRoom);
    room->SetIsTrigger(true);
    // The index counts from 0 while the name counts from 1: ExitPoint_1 has index 0, on the left.
    exit->AddComponent<QVX::Fieldkit::VehicleMainCharacterPosition>()->index = k;
  }
}

// With blockSize 40 and roadWidth 12 the edge road spans 20 to 32 west of the centre. The car
// stands at 29, the middle of the outer half, and 10 south.
Vector3 KitCityParkedCarPosition(const KitCitySize& size) {
  const Vector3 centre = KitCityBlockCentre(size, 0, 0);
  // The outer half of the edge road: no loop runs there.
  return centre + Vector3(-(size.blockSize * 0.5f + size.roadWidth * 0.75f), 0.0f, -size.blockSize * 0.25f);
}

void BuildKitCityVehicles(const KitCitySize& size) {
  Handler();
  ParkedCar(size);
}

}  // namespace scenes

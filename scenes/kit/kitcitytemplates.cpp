#include "scenes/kit/kitcitytemplates.h"

#include <memory>

#include "kit/crowdsim/pedestrianindividual.h"
#include "kit/roadflow/cartrafficvehicle.h"
#include "kit/streetlife/catchableitem.h"
#include "platform/animation/animator.h"
#include "platform/animation/animatorcontroller.h"
#include "platform/core/core.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/charactercontroller.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/material.h"
#include "platform/render/meshfilter.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/primitive.h"
#include "scenes/kit/kitcityvehicles.h"
#include "scenes/kit/kitracecar.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;

namespace {

const Vector3 kCarBody{1.8f, 1.4f, 4.2f};
// The impostor's trigger covers the car and reaches 3 ahead of its bonnet, so that it
// meets the car in front, a light or the hero before the body does.
constexpr float kLookAhead = 3.0f;
// Where the hero can get in: round the car, short of the other lane and the sidewalk.
constexpr float kDoorReach = 2.8f;
constexpr float kImpostorBodyMass = 4.0f;
constexpr float kRideHeight = 0.9f;  // of the real car's body above the road
constexpr float kPedestrianHeight = 1.8f;
constexpr float kPedestrianRadius = 0.35f;
constexpr float kMoneyRadius = 0.8f;
constexpr float kMoneyMass = 0.2f;

GameObject* Look(const char* name, engine::PrimitiveType shape, engine::Transform* parent,
                 const std::shared_ptr<engine::Material>& material = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitive::SharedMesh(shape));
  auto* renderer = o->AddComponent<engine::MeshRenderer>();
  if (material) renderer->SetSharedMaterial(material);
  return o;
}

std::shared_ptr<const engine::AnimatorController> PedestrianController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* state : {"Idle", "Walk", "Run", "Attack_1"}) c->AddState(state, 1.0f, 1.0f, true);
    for (const char* state : {"Shooted_1", "Shooted_2"}) c->AddState(state, 0.3f);
    return c;
  }();
  return controller;
}

void BuildCar(GameObject& root) {
  BuildKitCityCarBodies(root, true);
  root.AddComponent<QVX::Roadflow::CarTrafficVehicle>();
}

void BuildPedestrian(GameObject& root) {
  auto* walker = root.AddComponent<engine::CharacterController>();
  walker->SetHeight(kPedestrianHeight);
  walker->SetRadius(kPedestrianRadius);
  walker->SetCenter({0.0f, kPedestrianHeight * 0.5f, 0.0f});
  GameObject* body = GameObject::Create("Character", &root.GetTransform());
  body->AddComponent<engine::Animator>()->SetController(PedestrianController());
  // The ragdoll: loose only once the pedestrian dies.
  for (const char* bone : {"Hips", "Spine", "Head"}) {
    GameObject* b = Look(bone, engine::PrimitiveType::Sphere, &body->GetTransform());
    b->GetTransform().SetLocalPosition({0.0f, bone[0] == 'H' && bone[1] == 'e' ? 1.6f : bone[0] == 'S' ? 1.2f : 0.9f,
                                        0.0f});
    b->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    b->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  }
  root.AddComponent<QVX::Crowdsim::PedestrianIndividual>();
}

// Thrown up in front of the pedestrian, the notes fall and lie flat where they land.
void BuildMoney(GameObject& root) {
  auto* pick = root.AddComponent<engine::SphereCollider>();
  pick->SetRadius(kMoneyRadius);
  pick->SetIsTrigger(true);
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetMass(kMoneyMass);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  GameObject* notes = Look("Banknotes", engine::PrimitiveType::Cube, &root.GetTransform());
  notes->GetTransform().SetLocalScale({0.5f, 0.1f, 0.3f});
  notes->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
  root.AddComponent<QVX::Streetlife::CatchableItem>();
}

}  // namespace

std::string KitCityCarTemplate(int n) { return "KitCityCar" + std::to_string(n); }
std::string KitCityPedestrianTemplate(int n) { return "KitCityPedestrian" + std::to_string(n); }

void BuildKitCityCarBodies(GameObject& root, bool traffic) {
  // Both bodies share one origin, at the real car's centre of mass height, so that a
  // swap that copies one's pose onto the other keeps the car on its wheels.
  const Vector3 origin{0.0f, kRideHeight, 0.0f};
  const float floor = kCarBody.y * 0.5f - kRideHeight;  // the impostor's box centre, from the origin
  GameObject* impostor = GameObject::Create("Impostor", &root.GetTransform());
  impostor->GetTransform().SetLocalPosition(origin);
  auto* ahead = impostor->AddComponent<engine::BoxCollider>();
  ahead->SetSize({kCarBody.x, kCarBody.y, kCarBody.z + kLookAhead});
  ahead->SetCenter({0.0f, floor, kLookAhead * 0.5f});
  auto* door = impostor->AddComponent<engine::SphereCollider>();
  door->SetRadius(kDoorReach);
  door->SetCenter({0.0f, floor, 0.0f});
  door->SetIsTrigger(true);
  impostor->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  GameObject* carBody = Look("CarBody", engine::PrimitiveType::Cube, &impostor->GetTransform());
  carBody->GetTransform().SetLocalPosition({0.0f, floor, 0.0f});
  carBody->GetTransform().SetLocalScale(kCarBody);
  carBody->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
  if (traffic) {  // a body of its own, to fall loose from a car that cannot be made real
    auto* loose = carBody->AddComponent<engine::Rigidbody>();
    loose->SetMass(kImpostorBodyMass);
    loose->SetIsKinematic(true);
  }
  GameObject* real = GameObject::Create("Real", &root.GetTransform());
  real->GetTransform().SetLocalPosition(origin);
  DressKitRaceCar(*real, false, "CarBody", false);
  AddKitCityExitPoints(*real);
}

void RegisterKitCityTemplates(int cars, int pedestrians) {
  RegisterKitRaceCarTemplates();
  for (int n = 1; n <= cars; ++n) engine::Templates::Register(KitCityCarTemplate(n), BuildCar);
  for (int n = 1; n <= pedestrians; ++n) engine::Templates::Register(KitCityPedestrianTemplate(n), BuildPedestrian);
  engine::Templates::Register(KitCityMoneyTemplate, BuildMoney);
}

}  // namespace scenes

#pragma once
// Traffic car templates as a scene authors them: an "Impostor" with a box collider and a
// rigid body, its "CarBody" child with its own collider and body, and, for the drivable
// kind, a "Real" body under a car controller.
#include <string>

#include "kit/garage/carcontroller.h"
#include "kit/roadflow/cartrafficvehicle.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/rigidbody.h"
#include "roadflowfixture.h"

class TrafficCarTest : public RoadflowTest {
 protected:
  using TrafficCar = QVX::Roadflow::CarTrafficVehicle;

  // "Sedan" has a real body, "Wreck" has none; both stand still on their slots unless
  // `speed` says otherwise.
  static void RegisterTrafficCar(const std::string& name, bool real, float speed = 0.0f) {
    engine::Templates::Register(name, [real, speed](engine::GameObject& root) {
      root.AddComponent<TrafficCar>()->impostorMaxSpeed = speed;
      engine::GameObject* impostor = engine::GameObject::Create("Impostor", &root.GetTransform());
      impostor->GetTransform().SetLocalPosition({0, 0.75f, 0});
      impostor->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 1.5f, 4.0f});
      impostor->AddComponent<engine::Rigidbody>();
      engine::GameObject* body = engine::GameObject::Create("CarBody", &impostor->GetTransform());
      body->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.2f, 3.8f});
      body->AddComponent<engine::Rigidbody>();
      if (real) {
        engine::GameObject* driven = engine::GameObject::Create("Real", &root.GetTransform());
        driven->AddComponent<engine::Rigidbody>()->SetMass(1000.0f);
        driven->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.2f, 3.8f});
        driven->AddComponent<QVX::Garage::CarController>();
      }
    });
  }

  static TrafficCar* Spawn(const std::string& name, const Vector3& at) {
    engine::GameObject* o = engine::Templates::Instantiate(name, at, engine::Quat::Identity());
    return o->GetComponent<TrafficCar>();
  }

  static engine::GameObject* Part(TrafficCar* car, const char* path) {
    engine::Transform* t = car->GetTransform().Find(path);
    return t ? &t->GetGameObject() : nullptr;
  }
  template <class T>
  static T* PartComponent(TrafficCar* car, const char* path) {
    engine::GameObject* o = Part(car, path);
    return o ? o->GetComponent<T>() : nullptr;
  }
};

/*
 * Gives the garage tests a shared world: the constructor lays the ground before each test, and
 * MakeCar assembles a complete car and hands back its controller. The child names are part of the
 * contract, because the controller finds its wheels and parts by them. Tests then step time with
 * the base fixture's Frames and reach the physics body through BodyOf.
 */
#pragma once
// A flat ground and cars built as a scene builds them: a 1000 kg body with "Body",
// "WheelsHubs" (four wheel colliders by their hub names), "CarWheel..." meshes and
// "Parts".
#include <functional>
#include <string>

#include "kit/garage/caraicontrol.h"
#include "kit/garage/carcontroller.h"
#include "kit/garage/ingamehudmanager.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheelcollider.h"
#include "platform/render/meshfilter.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/primitive.h"
#include "tests/kit/foundations/kitfixture.h"

class GarageTest : public KitTest {
 protected:
  GarageTest() {
    engine::Debug::SetQuiet(true);
    ground = engine::GameObject::Create("Ground");
    // The box is 1 thick and centred at -0.5, so its top lies exactly at y = 0 and heights in the
    // tests count from the ground.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({2000, 1, 2000});
  }

  // `configure` sets the AI's fields before it wakes.
  QVX::Garage::CarController* MakeCar(const std::string& name, const engine::Vector3& at, bool ai = false,
                                      const std::function<void(QVX::Garage::CarAIControl&)>& configure = {}) {
    using namespace engine;
    QVX::Garage::CarController* car = nullptr;
    Build([&] {
      GameObject* root = GameObject::Create(name);
      root->GetTransform().SetPosition(at);
      auto* body = root->AddComponent<Rigidbody>();
      body->SetMass(1000.0f);
      GameObject* shell = GameObject::Create("Body", &root->GetTransform());
      shell->AddComponent<BoxCollider>()->SetSize({1.8f, 0.5f, 4.0f});
      shell->AddComponent<MeshFilter>()->SetSharedMesh(Primitive::SharedMesh(PrimitiveType::Cube));
      GameObject::Create("Parts", &root->GetTransform());
      GameObject* hubs = GameObject::Create("WheelsHubs", &root->GetTransform());
      const char* hubNames[] = {"WheelHubFrontRight", "WheelHubFrontLeft", "WheelHubRearRight", "WheelHubRearLeft"};
      const char* meshNames[] = {"CarWheelFrontRight", "CarWheelFrontLeft", "CarWheelRearRight", "CarWheelRearLeft"};
      // The three arrays share one order, so an index means the same wheel in each: 0 is front
      // right, with +x to the right and +z to the front. A car made at 0.9 has its hubs at 0.6 and
      // the bottom of its 0.35 wheels at 0.25.
      const Vector3 mounts[4] = {{0.9f, -0.3f, 1.5f}, {-0.9f, -0.3f, 1.5f}, {0.9f, -0.3f, -1.5f}, {-0.9f, -0.3f, -1.5f}};
      for (int i = 0; i < 4; ++i) {
        GameObject* hub = GameObject::Create(hubNames[i], &hubs->GetTransform());
        hub->GetTransform().SetLocalPosition(mounts[i]);
        hub->AddComponent<WheelCollider>()->SetRadius(0.35f);
        GameObject* wheel = GameObject::Create(meshNames[i], &hubs->GetTransform());
        wheel->GetTransform().SetLocalPosition(mounts[i]);
        wheel->AddComponent<MeshFilter>()->SetSharedMesh(Primitive::SharedMesh(PrimitiveType::Cylinder));
        wheel->AddComponent<MeshRenderer>();
      }
      if (ai) {
        auto* control = root->AddComponent<QVX::Garage::CarAIControl>();
        // Calling an empty std::function throws, so the default argument has to be tested first.
        if (configure) configure(*control);
      }
      // The controller is added last, when the hubs, the meshes and any AI control already exist
      // for it to find.
      car = root->AddComponent<QVX::Garage::CarController>();
      car->CentreOfMassOffset = {0, -0.3f, 0};
    });
    return car;
  }

  engine::GameObject* ground = nullptr;
  // MakeCar does not assign this field; the controller fills it in itself, so it can be used once
  // the car has been built.
  engine::Rigidbody* BodyOf(QVX::Garage::CarController* car) { return car->Rigidbody.Get(); }
};

/*
 * Builds the world the vehicle tests run in and moves a hero through it. MakeWorld creates the
 * hero, the HUD and the handler and keeps pointers to them, and MakeVehicle adds as many vehicles
 * as a test wants. A test then acts through WalkTo, PressKey and Tap, which change a transform, a
 * device key and a virtual button and leave the reaction to the components. MakeWorld has to run
 * before WalkTo, which uses hero_.
 */
#pragma once
// A hero whose body collider meets triggers, the HUD's three button groups, the vehicle
// handler with its follow camera, and enterable vehicles built as a scene builds them:
// "Real" (a body with its controller) and "Impostor" (a body of its own) under the
// vehicle, a detector trigger beside them, and exit points on the Real body.
#include <string>
#include <vector>

#include "kit/combat/maincharacter.h"
#include "kit/combat/mainhud.h"
#include "kit/fieldkit/manageablevehicle.h"
#include "kit/fieldkit/vehicledetector.h"
#include "kit/fieldkit/vehiclehandler.h"
#include "kit/fieldkit/vehiclemaincharacterposition.h"
#include "kit/fieldkit/vehiclemaincharacterpositionhandler.h"
#include "kit/foundations/genericvehiclecamera.h"
#include "kit/foundations/genericvehiclecontroller.h"
#include "kit/garage/caraicontrol.h"
#include "kit/garage/carcontroller.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/ui/image.h"
#include "tests/kit/combat/herofixture.h"

// Releases a virtual button in its frame, ahead of the handler (it is made first).
class ButtonTapper : public engine::Behaviour {
 public:
  // The button to tap in the next Update, or empty for none. There is room for one name, so a
  // second Tap before a frame has run replaces the first.
  std::string button;
  void Update() override {
    if (button.empty()) return;
    engine::VirtualInput::RegisterButton(button);
    engine::VirtualInput::SetButtonDown(button);
    engine::VirtualInput::SetButtonUp(button);
    // Clearing the name makes one Tap last one frame; otherwise the button would be pressed again
    // in each frame that follows.
    button.clear();
  }
};

// The pointers below are filled by MakeWorld, except for the tapper, which the constructor makes.
// A test that builds its own smaller world sets hero_ itself and leaves the others null.
class VehicleTest : public HeroTest {
 protected:
  using ManageableVehicle = QVX::Fieldkit::ManageableVehicle;
  using VehicleHandler = QVX::Fieldkit::VehicleHandler;
  using VehicleType = ManageableVehicle::VehicleType;
  using ControllerType = QVX::Generic::GenericVehicleController::cVehicleControllerType;

  struct VehicleSetup {
    VehicleType type = VehicleType::car;
    engine::Vector3 at{0.0f};
    std::vector<int> exitIndexes;  // exit points 2 apart along the body's right side, by index
    bool realPart = true, impostorPart = true;
    bool traffic = false;
    float runnerChance = 0.0f;
    float detectorRadius = 2.0f;  // reaches 1.1 past the body's side, short of the exit points
  };

  VehicleTest() {
    tapper_ = engine::GameObject::Create("Tapper")->AddComponent<ButtonTapper>();
  }

  // The hero, his HUD and the handler, and one frame so that the hero is published.
  void MakeWorld(bool withCamera = true) {
    hero_ = MakeHero();
    engine::GameObject* body = hero_->GetCharacterRigidBodyObject();
    if (!body) body = &hero_->GetTransform().FindDeep("CharacterRigidBody")->GetGameObject();
    Build([&] {
      // A kinematic body is not moved by forces or gravity, so the hero stays where WalkTo puts
      // him.
      body->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
      body->AddComponent<engine::CapsuleCollider>();
      engine::GameObject::Create("StrokeBG")->AddComponent<QVX::Generic::Fadeable>();
      engine::GameObject* hud = engine::GameObject::Create("MainHUD");
      engine::GameObject::Create("BasicMessage", &hud->GetTransform())->AddComponent<engine::Text>();
      engine::GameObject* onFoot = engine::GameObject::Create("PlayerButtons", &hud->GetTransform());
      engine::GameObject::Create(VehicleHandler::ENTER_BUTTON, &onFoot->GetTransform())->AddComponent<engine::Image>();
      engine::GameObject::Create("CarButtons", &hud->GetTransform());
      engine::GameObject::Create("AirButtons", &hud->GetTransform());
      hud_ = hud->AddComponent<QVX::Armory::MainHUD>();
      engine::GameObject* handler = engine::GameObject::Create("VehicleHandler");
      // Leaving the camera out lets a test see how the handler copes without one.
      if (withCamera)
        engine::GameObject::Create("VehicleCamera", &handler->GetTransform())
            ->AddComponent<QVX::Generic::GenericVehicleCamera>();
      handler_ = handler->AddComponent<VehicleHandler>();
    });
    Frames(1);
  }

  // The root stands at setup.at and the parts get no offset of their own, so Real, Impostor and
  // the detector share one centre until a test moves one. No frame has run for the vehicle on
  // return; callers run one before they rely on it having started.
  ManageableVehicle* MakeVehicle(const std::string& name, const VehicleSetup& setup) {
    using engine::GameObject;
    ManageableVehicle* vehicle = nullptr;
    Build([&] {
      GameObject* root = GameObject::Create(name);
      root->GetTransform().SetPosition(setup.at);
      if (setup.realPart) {
        GameObject* real = GameObject::Create("Real", &root->GetTransform());
        auto* body = real->AddComponent<engine::Rigidbody>();
        // Nothing here gives the vehicle ground to stand on. With gravity on, it would fall and
        // the positions the tests compare would drift.
        body->SetUseGravity(false);
        real->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.0f, 4.0f});
        if (setup.type == VehicleType::car) {
          real->AddComponent<QVX::Garage::CarAIControl>();
          real->AddComponent<QVX::Garage::CarController>();
        } else {
          auto* controller = real->AddComponent<QVX::Generic::GenericVehicleController>();
          // Cars took the branch above, so a type that is neither motorbike nor plane becomes a
          // copter here.
          controller->VehicleControllerType = setup.type == VehicleType::motorbike ? ControllerType::motorbike
                                              : setup.type == VehicleType::plane   ? ControllerType::plane
                                                                                  : ControllerType::copter;
        }
        if (!setup.exitIndexes.empty()) {
          real->AddComponent<QVX::Fieldkit::VehicleMainCharacterPositionHandler>();
          for (size_t i = 0; i < setup.exitIndexes.size(); ++i) {
            GameObject* point = GameObject::Create("ExitPoint", &real->GetTransform());
            // The place in the list sets the distance and the value sets the index: {1, 0} puts
            // index 1 at x = 3 and index 0 at x = 5. The points are children of Real, so they move
            // with it and not with Impostor.
            point->GetTransform().SetLocalPosition({3.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f});
            point->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
            point->AddComponent<QVX::Fieldkit::VehicleMainCharacterPosition>()->index = setup.exitIndexes[i];
          }
        }
      }
      if (setup.impostorPart) {
        GameObject* impostor = GameObject::Create("Impostor", &root->GetTransform());
        auto* body = impostor->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        impostor->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.0f, 4.0f});
      }
      GameObject* detector = GameObject::Create("Detector", &root->GetTransform());
      detector->AddComponent<engine::SphereCollider>()->SetRadius(setup.detectorRadius);
      detector->GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
      detector->AddComponent<QVX::Fieldkit::VehicleDetector>();
      vehicle = root->AddComponent<ManageableVehicle>();
      // These fields are set before EndBuild, while the vehicle is still being built.
      vehicle->vehicleType = setup.type;
      vehicle->isATrafficVehicle = setup.traffic;
      vehicle->probabilityToBeARunner = setup.runnerChance;
    });
    return vehicle;
  }

  static engine::Rigidbody* BodyOf(const engine::Handle<engine::GameObject>& part) {
    // The part must exist, so the setup needs realPart or impostorPart on for the part asked
    // about.
    return part->GetComponent<engine::Rigidbody>();
  }
  // Only stores the name. The press happens when the tapper updates, so a caller has to run frames
  // before it checks the result.
  void Tap(const char* button) { tapper_->button = button; }
  void PressKey(engine::KeyCode key) {
    // One frame passes with the key down and one with it up, so the next PressKey starts from a
    // released key.
    Device().SetKey(key, true);
    Frames(1);
    Device().SetKey(key, false);
    Frames(1);
  }
  template <class F>
  void Build(F&& f) {
    engine_.BeginBuild();
    f();
    engine_.EndBuild();
  }
  // Puts the hero there; his body reaches triggers in the next physics step.
  void WalkTo(const engine::Vector3& p) {
    // The hero jumps straight to the point, so he touches no trigger that merely lies on the way.
    hero_->GetTransform().SetPosition(p);
    Frames(1);
  }

  ButtonTapper* tapper_ = nullptr;
  QVX::Armory::MainCharacter* hero_ = nullptr;
  QVX::Armory::MainHUD* hud_ = nullptr;
  VehicleHandler* handler_ = nullptr;
};

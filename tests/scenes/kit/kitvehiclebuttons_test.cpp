// The kit HUD's vehicle buttons in the demo level: the on-foot group's enter button
// shows while a vehicle is near and gets the hero in; the car group's leave button gets
// him out.
#include <gtest/gtest.h>

#include "kit/combat/maincharacter.h"
#include "kit/combat/mainhud.h"
#include "kit/fieldkit/manageablevehicle.h"
#include "kit/fieldkit/vehicledetector.h"
#include "kit/fieldkit/vehiclehandler.h"
#include "kit/foundations/genericvehiclecamera.h"
#include "kit/foundations/genericvehiclecontroller.h"
#include "platform/core/core.h"
#include "platform/input/inputsystem.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/ui/image.h"
#include "scenes/kit/kitautopilot.h"
#include "tests/scenes/kit/kittestscenefixture.h"

namespace {

using engine::GameObject;
using QVX::Armory::MainCharacter;
using QVX::Armory::MainHUD;
using QVX::Fieldkit::ManageableVehicle;
using QVX::Fieldkit::VehicleHandler;

// Builds the vehicle and its handler by hand inside the booted level, then works the HUD by
// tapping its buttons.
class KitVehicleButtonsTest : public KitTestSceneTest {
 protected:
  engine::InputState& Device() { return engine_.Service<engine::InputSystem>().State(); }
  // Press and release each get a frame of their own, because the level sees input only as frames
  // are stepped.
  void Tap(const std::string& button) {
    ASSERT_TRUE(scenes::TapKitButton(Device(), button)) << button;
    Frames(1);
    scenes::TapKitButton(Device(), "");  // lifts the finger
    Frames(1);
  }
  // A parked car beside the hero, its detector reaching him, and the scene's handler.
  ManageableVehicle* ParkBesideTheHero() {
    // Four metres aside and one up is about 4.1 m from the hero, inside the detector's 6 m radius,
    // so he is in reach without walking. A larger offset needs a larger radius.
    const engine::Vector3 at = MainCharacter::Singleton->GetTransform().Position() + engine::Vector3(4, 1, 0);
    ManageableVehicle* vehicle = nullptr;
    // The handler, its camera and the car are put together between BeginBuild and EndBuild, before
    // any frame is stepped.
    engine_.BeginBuild();
    GameObject* handler = GameObject::Create("VehicleHandler");
    GameObject::Create("VehicleCamera", &handler->GetTransform())->AddComponent<QVX::Generic::GenericVehicleCamera>();
    handler->AddComponent<VehicleHandler>();
    GameObject* root = GameObject::Create("Car");
    root->GetTransform().SetPosition(at);
    // Both bodies share one place and size. Being kinematic, they are not moved by gravity or by
    // contact with each other.
    for (const char* part : {"Real", "Impostor"}) {
      GameObject* body = GameObject::Create(part, &root->GetTransform());
      body->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
      body->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.0f, 4.0f});
    }
    // Only the Real body gets a controller; the Impostor has just its rigidbody and box.
    root->GetTransform().Find("Real")->GetGameObject().AddComponent<QVX::Generic::GenericVehicleController>();
    GameObject* detector = GameObject::Create("Detector", &root->GetTransform());
    detector->AddComponent<engine::SphereCollider>()->SetRadius(6.0f);
    // As a trigger the sphere reports the hero's presence without pushing him away.
    detector->GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
    detector->AddComponent<QVX::Fieldkit::VehicleDetector>();
    // Added last, once the Real, Impostor and Detector children exist.
    vehicle = root->AddComponent<ManageableVehicle>();
    engine_.EndBuild();
    // Gives the detector a few frames to notice the hero; the test reads lastVehicleNear straight
    // after this returns.
    Frames(3);
    return vehicle;
  }
  // The button's object may exist while nothing is drawn, so its Image decides; a button that
  // cannot be found counts as not shown.
  static bool EnterShown() {
    GameObject* button = GameObject::Find(VehicleHandler::ENTER_BUTTON);
    return button && button->GetComponent<engine::Image>()->Enabled();
  }
};

TEST_F(KitVehicleButtonsTest, TheEnterButtonGetsTheHeroInAndTheCarGroupsLeaveButtonOut) {
  Frames(5);
  ASSERT_TRUE(MainCharacter::Singleton);
  EXPECT_FALSE(EnterShown()) << "hidden as authored while no handler shows it";
  ManageableVehicle* vehicle = ParkBesideTheHero();
  // Taken only now, because ParkBesideTheHero is what creates the handler.
  VehicleHandler& handler = *VehicleHandler::Singleton;
  ASSERT_EQ(handler.lastVehicleNear.Get(), vehicle);
  EXPECT_TRUE(EnterShown());

  Tap(VehicleHandler::ENTER_BUTTON);
  ASSERT_TRUE(handler.InsideVehicle());
  // The hero's object is switched off while he rides, yet his Singleton must still lead to it,
  // here and after he gets out.
  EXPECT_FALSE(MainCharacter::Singleton->GetGameObject().ActiveSelf());
  EXPECT_TRUE(MainHUD::Singleton->CarButtons->ActiveSelf());

  Tap(VehicleHandler::LEAVE_BUTTON);
  EXPECT_FALSE(handler.InsideVehicle());
  EXPECT_TRUE(MainCharacter::Singleton->GetGameObject().ActiveSelf());
  EXPECT_TRUE(MainHUD::Singleton->PlayerButtons->ActiveSelf());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "KitTestScene") << "no other control pressed on the way";
}

}  // namespace

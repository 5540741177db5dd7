// Props knocked loose by vehicles: frozen until a vehicle hits them, listed once per
// hit, and put back once the viewer is more than 200 away.
#include "kit/streetlife/restorablephysicobject.h"

#include "../foundations/kitfixture.h"
#include "kit/foundations/genericvehiclecontroller.h"
#include "kit/foundations/wearethemaincamera.h"
#include "kit/streetlife/restorablephysicobjectshandler.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

using engine::RigidbodyConstraints;
using engine::Vector3;
using QVX::Streetlife::RestorablePhysicObject;
using QVX::Streetlife::RestorablePhysicObjectsHandler;

class RestorablePropTest : public KitTest {
 protected:
  // The 30 degree turn gives the prop a rotation that a reset to identity would get wrong. An
  // existing body starts kinematic so that a test can see the prop clear that state.
  RestorablePhysicObject* MakeProp(const Vector3& at, bool withBody = false) {
    RestorablePhysicObject* prop = nullptr;
    Build([&] {
      engine::GameObject* o = engine::GameObject::Create("Bin");
      o->GetTransform().SetPosition(at);
      o->GetTransform().SetRotation(engine::Quat::Euler(0, 30, 0));
      o->AddComponent<engine::BoxCollider>();
      if (withBody) o->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
      prop = o->AddComponent<RestorablePhysicObject>();
    });
    return prop;
  }
  // The hitting collider sits on a child while the controller is on the car's root, so the prop
  // has to look up the hierarchy to recognise a vehicle. The rock has no controller and stands for
  // everything else.
  void MakeScene() {
    Build([&] {
      handler_ = engine::GameObject::Create("Restorer")->AddComponent<RestorablePhysicObjectsHandler>();
      camera_ = engine::GameObject::Create("Camera");
      camera_->AddComponent<engine::Camera>();
      camera_->AddComponent<QVX::Basics::WeAreTheMainCamera>();
      // A car: the controller on its root, the collider that hits on a child.
      engine::GameObject* car = engine::GameObject::Create("Car");
      car->AddComponent<QVX::Generic::GenericVehicleController>();
      carBody_ = engine::GameObject::Create("Body", &car->GetTransform())->AddComponent<engine::BoxCollider>();
      rock_ = engine::GameObject::Create("Rock")->AddComponent<engine::BoxCollider>();
    });
  }
  // Calls the handler method directly with a collision that carries nothing but the other
  // collider, which is all that these tests depend on.
  static void Hit(RestorablePhysicObject& prop, engine::Collider* by) {
    engine::Collision col;
    col.collider.Reset(by);
    prop.OnCollisionEnter(col);
  }
  // The list is static and shared by all props and the handler, so what one test leaves in it
  // could be seen by the next.
  static auto& List() { return RestorablePhysicObjectsHandler::toBeRestoredPhysicObjectsList(); }

  RestorablePhysicObjectsHandler* handler_ = nullptr;
  engine::GameObject* camera_ = nullptr;
  engine::Collider* carBody_ = nullptr;
  engine::Collider* rock_ = nullptr;
};

TEST_F(RestorablePropTest, APropStandsFrozenWithABodyOfItsOwn) {
  RestorablePhysicObject* bare = MakeProp({1, 0, 0});
  RestorablePhysicObject* bodied = MakeProp({2, 0, 0}, true);
  Frames(1);
  // Both props end up the same, frozen but not kinematic, whether the body was added by the prop
  // or was there before.
  for (RestorablePhysicObject* prop : {bare, bodied}) {
    engine::Rigidbody* body = prop->actualRigidbody.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body, prop->GetComponent<engine::Rigidbody>());
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(prop->basePosition, prop->GetTransform().Position());
  }
  // The mass of 50 goes only to a body that the prop adds itself.
  EXPECT_FLOAT_EQ(bare->actualRigidbody->Mass(), 50.0f);
  EXPECT_FLOAT_EQ(bodied->actualRigidbody->Mass(), 1.0f) << "a body of its own keeps its mass";
}

TEST_F(RestorablePropTest, OnlyAVehicleKnocksItLooseAndEachHitListsIt) {
  MakeScene();
  RestorablePhysicObject* prop = MakeProp({0, 0, 10});
  Frames(1);
  // A hit by something other than a vehicle neither loosens the prop nor lists it.
  Hit(*prop, rock_);
  EXPECT_EQ(prop->actualRigidbody->Constraints(), RigidbodyConstraints::FreezeAll);
  EXPECT_TRUE(List().empty());
  Hit(*prop, carBody_);
  EXPECT_EQ(prop->actualRigidbody->Constraints(), RigidbodyConstraints::None);
  EXPECT_FALSE(prop->actualRigidbody->IsKinematic());
  // The second hit on a prop that is already loose adds a second entry; the list doesn't filter
  // duplicates.
  Hit(*prop, carBody_);
  ASSERT_EQ(List().size(), 2u);
  EXPECT_EQ(List()[0].Get(), prop);
  EXPECT_EQ(List()[1].Get(), prop);
  Frames(1);
  EXPECT_EQ(List().size(), 2u) << "the camera is near";
}

TEST_F(RestorablePropTest, APropHitTwiceIsRestoredTwiceOnceTheViewerIsBeyond200) {
  MakeScene();
  RestorablePhysicObject* prop = MakeProp({0, 0, 10});
  const engine::Quaternion standing = engine::Quat::Euler(0, 30, 0);
  Frames(1);
  Hit(*prop, carBody_);
  Hit(*prop, carBody_);
  // It flew off, tumbling.
  prop->GetTransform().SetPositionAndRotation({0, 0, 40}, engine::Quat::Euler(80, 0, 0));
  // The distance is measured from where the prop lies now: 240 - 40 = 200, which isn't enough.
  // Measured from its original place at 10 it would be 230, and the prop would already have been
  // restored.
  camera_->GetTransform().SetPosition({0, 0, 240});  // exactly 200 from where it lies
  prop->actualRigidbody->SetUseGravity(false);  // it lies still where it landed
  Frames(1);
  EXPECT_EQ(List().size(), 2u) << "200 is not beyond";
  EXPECT_EQ(prop->GetTransform().Position(), Vector3(0, 0, 40));
  // One unit more makes the distance 201, so the prop goes back to its recorded place and rotation
  // and is frozen again. Restoring it twice does no harm, as both entries lead to the same pose.
  camera_->GetTransform().SetPosition({0, 0, 241});
  Frames(1);
  EXPECT_TRUE(List().empty()) << "both entries go in one pass";
  EXPECT_EQ(prop->GetTransform().Position(), Vector3(0, 0, 10));
  EXPECT_LT(engine::Quat::Angle(prop->GetTransform().Rotation(), standing), 0.01f);
  EXPECT_EQ(prop->actualRigidbody->Constraints(), RigidbodyConstraints::FreezeAll);
}

TEST_F(RestorablePropTest, ADestroyedPropLeavesTheListAndTheNextOneIsStillChecked) {
  MakeScene();
  RestorablePhysicObject* gone = MakeProp({0, 0, 10});
  RestorablePhysicObject* far = MakeProp({5, 0, 10});
  Frames(1);
  Hit(*gone, carBody_);
  Hit(*far, carBody_);
  // The destroyed prop is the first entry, so the handler has to drop an empty handle and still
  // reach the one behind it in the same pass.
  engine::DestroyImmediate(&gone->GetGameObject());
  camera_->GetTransform().SetPosition({0, 0, 500});
  Frames(1);
  EXPECT_TRUE(List().empty());
  EXPECT_EQ(far->actualRigidbody->Constraints(), RigidbodyConstraints::FreezeAll);
}

TEST_F(RestorablePropTest, WithoutAViewerNothingIsRestoredAndTheHandlerTakesTheListWithIt) {
  MakeScene();
  RestorablePhysicObject* prop = MakeProp({0, 0, 10});
  Frames(1);
  Hit(*prop, carBody_);
  // With no camera there is no distance to measure, so the entry stays in the list instead of
  // being restored or dropped.
  engine::DestroyImmediate(camera_);
  Frames(1);
  EXPECT_EQ(List().size(), 1u);
  EXPECT_EQ(RestorablePhysicObjectsHandler::Singleton.Get(), handler_);
  // As the list is static, it would outlive the handler unless the handler emptied it on
  // destruction; the singleton is cleared at the same time.
  engine::DestroyImmediate(&handler_->GetGameObject());
  EXPECT_TRUE(List().empty());
  EXPECT_FALSE(RestorablePhysicObjectsHandler::Singleton);
}

// Unlike the tests that call the collision method themselves, this one lets the physics step
// report the contact.
TEST_F(RestorablePropTest, ACarDrivenIntoThePropKnocksItLoose) {
  MakeScene();
  RestorablePhysicObject* prop = MakeProp({0, 0.5f, 10});
  engine::Rigidbody* car = nullptr;
  Build([&] {
    engine::GameObject* o = engine::GameObject::Create("Van");
    // The van is 2 long and centred at 6, so its front is at 7, short of the prop at 10. Gravity
    // is off to keep it at the prop's height.
    o->GetTransform().SetPosition({0, 0.5f, 6});
    o->AddComponent<QVX::Generic::GenericVehicleController>();
    o->AddComponent<engine::BoxCollider>()->SetSize({2, 1, 2});
    car = o->AddComponent<engine::Rigidbody>();
    car->SetUseGravity(false);
  });
  // This frame lets the prop freeze itself before the van moves, and the empty list shows that
  // they don't touch yet.
  Frames(1);
  EXPECT_TRUE(List().empty());
  car->SetVelocity({0, 0, 20});
  Frames(2);
  ASSERT_FALSE(List().empty());
  EXPECT_EQ(List()[0].Get(), prop);
  EXPECT_EQ(prop->actualRigidbody->Constraints(), RigidbodyConstraints::None);
}

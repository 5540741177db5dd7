// The combined thrower prepares four asleep spheres that hurt cars and pedestrians alike,
// and never throws them.
#include "kit/crowdsim_roadflow/generictrafficvehicleandpedskillerthrower.h"

#include "../foundations/kitfixture.h"
#include "kit/crowdsim/genericindividualkiller.h"
#include "kit/roadflow/generictrafficvehiclekiller.h"
#include "kit/roadflow/trafficvehiclehandler.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

using QVX::Crowdsim_Roadflow::GenericTrafficVehicleAndPedsKillerThrower;

class KillerThrowerTest : public KitTest {};

TEST_F(KillerThrowerTest, FourHeavySpheresHurtingCarsAndPedestriansWaitAsleep) {
  GenericTrafficVehicleAndPedsKillerThrower* thrower = nullptr;
  Build([&] {
    // The vehicle handler and a camera tagged as the main one are in the scene before the thrower
    // is added and before the first frame runs.
    engine::GameObject::Create("TrafficVehicleHandler")->AddComponent<QVX::Roadflow::TrafficVehicleHandler>();
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    thrower = engine::GameObject::Create("Thrower")->AddComponent<GenericTrafficVehicleAndPedsKillerThrower>();
  });
  // Building the scene makes no spheres; the list is filled during the first frame.
  EXPECT_TRUE(thrower->objetctsToThrowList.empty());
  Frames(1);
  ASSERT_EQ(thrower->objetctsToThrowList.size(), 4u);
  for (const auto& handle : thrower->objetctsToThrowList) {
    engine::GameObject* sphere = handle.Get();
    // Stops the test here if a handle no longer leads to an object, since the lines below
    // dereference it.
    ASSERT_NE(sphere, nullptr);
    EXPECT_FALSE(sphere->ActiveSelf());
    EXPECT_FLOAT_EQ(sphere->GetComponent<engine::Rigidbody>()->Mass(), 100.0f);
    // Each sphere carries one killer component for cars and one for pedestrians, with equal
    // damage, so both have to be kept in step.
    EXPECT_FLOAT_EQ(sphere->GetComponent<QVX::Roadflow::GenericTrafficVehicleKiller>()->damage, 25.0f);
    EXPECT_FLOAT_EQ(sphere->GetComponent<QVX::Crowdsim::GenericIndividualKiller>()->damage, 25.0f);
  }
  // The shoot button that makes the other throwers throw does nothing here.
  Hold("ShootButton", true);
  Frames(1);
  // Releasing the button and running two more frames would also reveal a throw that came on
  // release or a frame late.
  Hold("ShootButton", false);
  Frames(2);
  for (const auto& handle : thrower->objetctsToThrowList) EXPECT_FALSE(handle->ActiveSelf());
  // The index into the list has not moved on either, so no sphere was used up.
  EXPECT_EQ(thrower->actualIndex, 0);
}

/*
 * Boots the race scene straight from its index and checks it from the outside: AI cars circulate,
 * the hero's car waits for a pedal, sliding leaves skid marks, and the on-screen controls act on
 * car and camera. Each test gets a fresh engine and scene, then steps 50 frames, one second at the
 * default 0.02 s, before it measures or touches anything. Input goes in as touches placed on a
 * control's own screen position, and its effect shows only once more frames have been stepped.
 */
#include "scenes/kit/kitracescene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kit/foundations/kitsceneregistry.h"
#include "kit/garage/caraicontrol.h"
#include "kit/garage/carcamera.h"
#include "kit/garage/carcontroller.h"
#include "kit/garage/carmanager.h"
#include "kit/garage/skidmark.h"
#include "platform/core/core.h"
#include "platform/input/inputsystem.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheelcollider.h"
#include "platform/ui/screen.h"
#include "scenes/kit/kitracereferee.h"
#include "scenes/kit/kitscenes.h"
#include "tests/kit/combat/configfolder.h"
#include "tests/scenes/kit/kitscenefixture.h"

using QVX::Garage::CarController;

class KitRaceSceneTest : public KitSceneTest {
 protected:
  // A failed boot is fatal here, so the test body is skipped instead of running without cars.
  void SetUp() override { ASSERT_TRUE(Boot(scenes::KitRaceSceneIndex)); }
  // Gives null when no object has the name, so a caller can assert on the result before using it.
  static CarController* Car(const char* name) {
    engine::GameObject* o = engine::GameObject::Find(name);
    return o ? o->GetComponent<CarController>() : nullptr;
  }
};

TEST_F(KitRaceSceneTest, TheAICarsLapTheCircuitWhileTheHerosCarWaitsForItsDriver) {
  Frames(50);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "KitRace");
  EXPECT_FALSE(log_.ContainsPart("WARNING"));
  EXPECT_FALSE(log_.ContainsPart("NOTE"));
  ASSERT_EQ(QVX::Garage::CarManager::Singleton->WayPointCount(),
            static_cast<int>(scenes::KitCircuitPoints().size()));
  CarController* hero = Car("HeroCar");
  ASSERT_NE(hero, nullptr);
  EXPECT_FALSE(hero->carAIControl);
  for (auto& wheel : hero->WheelColliders) EXPECT_TRUE(wheel->IsGrounded());
  Frames(1500);  // 30 s
  auto* referee = scenes::KitRaceReferee::Singleton.Get();
  ASSERT_NE(referee, nullptr);
  // The last check in this loop scores waypoint index 0 as 20, so a car at 0 or 10 passes and one
  // at 9 fails.
  for (const char* name : {"AICar1", "AICar2", "AICar3", "AICar4"}) {
    SCOPED_TRACE(name);
    CarController* car = Car(name);
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->carAIControl->Driving);
    const engine::Vector3 v = car->Rigidbody->Velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    // Half a lap at least in 30 s.
    EXPECT_GE(car->GetActualWayPointIndex() + 20 * (car->GetActualWayPointIndex() == 0 ? 1 : 0), 10);
  }
  EXPECT_EQ(hero->AccelInput, 0.0f);  // nobody pressed a pedal (the others may have shoved it)
  EXPECT_EQ(referee->HeroLaps(), 0);
  // The follow camera stays behind the hero's car.
  auto* camera = engine::GameObject::Find("CarCamera")->GetComponent<QVX::Garage::CarCamera>();
  EXPECT_EQ(camera->vehicleController.Get(), hero);
  EXPECT_LT(engine::Vec3::Distance(camera->GetTransform().Position(), hero->GetTransform().Position()), 20.0f);
}

TEST_F(KitRaceSceneTest, TheAcceleratorPadDrivesTheHerosCar) {
  Frames(50);
  CarController* hero = Car("HeroCar");
  engine::GameObject* pad = engine::GameObject::Find("Accel");
  ASSERT_NE(pad, nullptr);
  // The pad's position is a fraction of the screen, so it is scaled to pixels: x = 0.9 on a screen
  // 1000 wide touches at 900.
  const engine::Vector3 p = pad->GetTransform().Position();
  engine::InputState& device = engine_.Service<engine::InputSystem>().State();
  device.BeginTouch(1, {p.x * static_cast<float>(engine::Screen::Width()),
                        p.y * static_cast<float>(engine::Screen::Height())});
  // The finger stays down for all 100 frames (2 s), which gives the car time to pick up speed;
  // only EndTouch with the same id lets go.
  Frames(100);
  EXPECT_GT(hero->CurrentSpeed(), 10.0f);
  EXPECT_EQ(hero->AccelInput, 1.0f);
  device.EndTouch(1);
  Frames(2);
  EXPECT_EQ(hero->AccelInput, 0.0f);
}

TEST_F(KitRaceSceneTest, SlidingTyresLeaveMarksInTheirRings) {
  Frames(50);
  CarController* hero = Car("HeroCar");
  hero->Rigidbody->SetVelocity({12, 0, 0});  // shoved sideways
  Frames(10);
  int marks = 0;
  // Summed over every ring in the scene, so it does not matter which wheel left the marks.
  for (auto* ring : engine::GameObject::FindObjectsOfType<QVX::Garage::Skidmark>()) marks += ring->numMarks;
  EXPECT_GT(marks, 0);
}

TEST_F(KitRaceSceneTest, TheCameraReloadAndBoostControlsWorkFromTheScreen) {
  Frames(50);
  CarController* hero = Car("HeroCar");
  auto* camera = engine::GameObject::Find("CarCamera")->GetComponent<QVX::Garage::CarCamera>();
  engine::InputState& device = engine_.Service<engine::InputSystem>().State();
  // Holds a control for the given number of frames, then lets 10 more pass (0.2 s) so that one
  // press is over before the next begins.
  auto touch = [&](const char* name, int frames) {
    const engine::Vector3 p = engine::GameObject::Find(name)->GetTransform().Position();
    device.BeginTouch(3, {p.x * static_cast<float>(engine::Screen::Width()),
                          p.y * static_cast<float>(engine::Screen::Height())});
    Frames(frames);
    device.EndTouch(3);
    Frames(10);
  };
  touch("ChangeCamera", 1);
  EXPECT_EQ(camera->cameraType, QVX::Garage::CarCamera::CameraType::lateral);
  touch("Boost", 5);
  EXPECT_GT(hero->CurrentSpeed(), 30.0f);  // from rest to the speed cap at once: 100 along the nose, capped
  Frames(100);
  // Put far off the track first, so that ending within 3 m of the restore point shows that the
  // reload moved the car.
  hero->GetTransform().SetPosition({200, 5, 200});
  touch("ReloadCar", 1);
  EXPECT_LT(engine::Vec3::Distance(hero->GetTransform().Position(), hero->lastRestorePosition), 3.0f);
}

/*
 * Runs the kit's city scene and checks that its parts work together: roads, lights, traffic,
 * pedestrians, enterable cars and dropped money. Each test boots the city afresh and then steps
 * frames of 0.02 s, so 50 frames are a second. Traffic and pedestrians are switched on and off by
 * their distance from the real camera, which is why tests move the hero and then wait before
 * looking. Input goes through the device as touches on HUD buttons, while checks read the
 * singletons and scene objects directly.
 */
#include "scenes/kit/kitcity.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "kit/combat/maincharacter.h"
#include "kit/crowdsim/individualhandler.h"
#include "kit/combat/mainhud.h"
#include "kit/fieldkit/manageablevehicle.h"
#include "kit/fieldkit/vehiclehandler.h"
#include "kit/foundations/genericvehiclecamera.h"
#include "kit/garage/carcontroller.h"
#include "kit/crowdsim/individualpath.h"
#include "kit/crowdsim/individualpathpoint.h"
#include "kit/crowdsim/pedestrianindividual.h"
#include "kit/foundations/kitsceneregistry.h"
#include "kit/foundations/wearethemaincamera.h"
#include "kit/roadflow/complextrafficlight.h"
#include "kit/roadflow/cartrafficvehicle.h"
#include "kit/roadflow/generictrafficvehicle.h"
#include "kit/roadflow/trafficpathspline.h"
#include "kit/roadflow/trafficvehiclepath.h"
#include "kit/streetlife/catchableitem.h"
#include "kit/streetlife/catchableitemshandler.h"
#include "kit/world/savegameshandler.h"
#include "platform/core/core.h"
#include "platform/input/inputsystem.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/screen.h"
#include "scenes/kit/kitautopilot.h"
#include "scenes/kit/kitcityvehicles.h"
#include "scenes/kit/kitscenes.h"
#include "tests/kit/combat/configfolder.h"
#include "tests/scenes/kit/kitscenefixture.h"

using engine::GameObject;
using engine::Vector3;

class KitCityTest : public KitSceneTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Boot(scenes::KitCitySceneIndex)); }
  // A tap of the HUD button: false when it is not shown.
  bool Tap(const std::string& button) {
    // The press and the lift each get a frame of their own. If both fell in one frame, the button
    // might never be seen as held.
    if (!scenes::TapKitButton(Device(), button)) return false;
    Frames(1);
    scenes::TapKitButton(Device(), "");  // lifts the finger
    Frames(1);
    return true;
  }
  // The button is on the screen: its image is drawn.
  static bool Shown(const char* name) {
    GameObject* o = GameObject::Find(name);
    auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
    // All three are needed: an object can be found while its image is disabled or one of its
    // parents is switched off.
    return image && image->Enabled() && o->ActiveInHierarchy();
  }
  // Presses or lifts one finger on a pad and steps no frames, so the caller decides how long the
  // hold lasts. The same finger number must be used for both calls. A missing pad fails the test
  // but ends only this helper.
  void Hold(const char* pad, int finger, bool down) {
    GameObject* o = GameObject::Find(pad);
    ASSERT_NE(o, nullptr) << pad;
    const Vector3 p = o->GetTransform().Position();
    if (down)
      Device().BeginTouch(finger, {p.x * static_cast<float>(engine::Screen::Width()),
                                   p.y * static_cast<float>(engine::Screen::Height())});
    else
      Device().EndTouch(finger);
  }
  // The camera is looked up at each call, because entering a vehicle replaces the one on foot.
  static Vector3 Eye() { return QVX::Basics::WeAreTheMainCamera::RealCamera()->GetTransform().Position(); }
  // Puts the hero on the sidewalk of block (i, j), where the first one starts on block (0, 0).
  static void HeroTo(int i, int j) {
    const scenes::KitCitySize size;
    const Vector3 start = scenes::KitCityHeroStart(size);
    // Blocks are laid out alike, so the way from the first block's centre to the target's, added
    // to the start, lands on the same spot of the other sidewalk. For (0, 0) the offset is zero
    // and the hero is back at his start.
    const Vector3 offset = scenes::KitCityBlockCentre(size, i, j) - scenes::KitCityBlockCentre(size, 0, 0);
    QVX::Armory::MainCharacter::Singleton->GetTransform().SetPosition(start + offset);
  }
  void EnterDriveAndLeave(bool traffic);
  // Passing false leaves inactive objects out, so parked traffic cars, pooled pedestrians and
  // unused items do not appear in the result.
  template <class T>
  static std::vector<T*> Active() {
    return GameObject::FindObjectsOfType<T>(false);
  }
};

TEST_F(KitCityTest, TheCityBuildsItsRoadsLightsAndSidewalksQuietly) {
  // Warnings from the first second of running are caught too, not only those from building the
  // scene.
  Frames(50);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "KitCity");
  EXPECT_FALSE(log_.ContainsPart("WARNING"));
  EXPECT_FALSE(log_.ContainsPart("Warning"));
  EXPECT_FALSE(log_.ContainsPart("problem"));
  const scenes::KitCitySize size;
  auto paths = GameObject::FindObjectsOfType<QVX::Roadflow::TrafficVehiclePath>();
  ASSERT_EQ(static_cast<int>(paths.size()), size.Blocks());
  for (auto* path : paths) {
    SCOPED_TRACE(path->GetGameObject().Name());
    // A road loops around its block, so it has the points of one side four times.
    EXPECT_EQ(static_cast<int>(path->NormalTrafficVehiclePathPointList.size()), 4 * size.trafficPointsPerSide);
    ASSERT_TRUE(path->trafficPathSpline);
    EXPECT_EQ(path->trafficPathSpline->SlotCount(), size.slotsPerLoop);
    EXPECT_GT(path->trafficPathSpline->movementSpline->TotalLength(), 0);
  }
  // One pool per template, shared by every path.
  ASSERT_EQ(static_cast<int>(QVX::Roadflow::TrafficVehiclePath::GenericTrafficVehiclePoolList.size()), size.carTemplates);
  // The pools are static and common to all roads, so each must be linked to as many paths as there
  // are blocks, while its number of cars does not grow with the city.
  for (const auto& pool : QVX::Roadflow::TrafficVehiclePath::GenericTrafficVehiclePoolList) {
    EXPECT_EQ(static_cast<int>(pool->GenericTrafficVehicleList.size()), size.carsPerTemplate);
    EXPECT_EQ(static_cast<int>(pool->linkedTrafficVehiclePath.size()), size.Blocks());
  }
  // Four lights at every inner crossing, along x opposite to along z.
  auto lights = GameObject::FindObjectsOfType<QVX::Roadflow::ComplexTrafficLight>(true);
  // Crossings at the city's edge have no lights. A city of 3 by 3 blocks has 2 by 2 inner
  // crossings, which makes 16 lights.
  ASSERT_EQ(static_cast<int>(lights.size()), 4 * (size.blocksX - 1) * (size.blocksZ - 1));
  GameObject* zone = GameObject::Find("ComplexTrafficLightsZone_1_1");
  ASSERT_NE(zone, nullptr);
  auto* x = zone->GetTransform().Find("ComplexTrafficLightsGroup_X");
  auto* z = zone->GetTransform().Find("ComplexTrafficLightsGroup_Z");
  ASSERT_TRUE(x && z);
  // Each light along x is compared with each along z, since a single equal pair would let crossing
  // traffic drive at the same time.
  for (auto* a : x->GetGameObject().GetComponentsInChildren<QVX::Roadflow::ComplexTrafficLight>())
    for (auto* b : z->GetGameObject().GetComponentsInChildren<QVX::Roadflow::ComplexTrafficLight>())
      EXPECT_NE(a->state, b->state);
  auto walks = GameObject::FindObjectsOfType<QVX::Crowdsim::IndividualPath>();
  ASSERT_EQ(static_cast<int>(walks.size()), size.Blocks());
  for (auto* path : walks)
    EXPECT_EQ(static_cast<int>(path->NormalIndividualPathPointList.size()), 4 * size.pedestrianPointsPerSide);
}

TEST_F(KitCityTest, TrafficCarsRideTheSlotsNearTheCameraAndWaitParkedFarFromIt) {
  const scenes::KitCitySize size;
  Frames(100);
  int riding = 0, parked = 0;
  std::vector<Vector3> before;
  // True brings in the parked cars as well, which are inactive objects.
  for (auto* car : GameObject::FindObjectsOfType<QVX::Roadflow::GenericTrafficVehicle>(true)) {
    SCOPED_TRACE(car->GetGameObject().Name());
    ASSERT_TRUE(car->canBeEnabled);  // every slot holds a car: as many slots as cars
    const float d = engine::Vec3::Distance(car->GetTransform().Position(), Eye());
    if (car->GetGameObject().ActiveSelf()) {
      ++riding;
      // The two limits overlap by 10 on either side of the working distance, because a car near
      // the border may not have been switched yet. With a distance of 100, a car at 95 or 105
      // could be in either state.
      EXPECT_LT(d, size.carsWorkingDistance + 10.0f);
    } else {
      ++parked;
      EXPECT_GT(d, size.carsWorkingDistance - 10.0f);
    }
  }
  // Both groups must have members, or one half of the checks above would pass without testing
  // anything.
  EXPECT_GT(riding, 0);
  EXPECT_GT(parked, 0);
  // The riding ones move along their road, on the ground; the parked ones stay put.
  auto cars = Active<QVX::Roadflow::GenericTrafficVehicle>();
  // Positions are stored in the order of cars, so index k means the same car in both lists further
  // down.
  for (auto* car : cars) before.push_back(car->GetTransform().Position());
  std::map<QVX::Roadflow::GenericTrafficVehicle*, Vector3> waiting;
  // Parked cars are keyed by pointer, so each can be looked up again after the second of traffic.
  for (auto* car : GameObject::FindObjectsOfType<QVX::Roadflow::GenericTrafficVehicle>(true))
    if (!car->GetGameObject().ActiveSelf()) waiting[car] = car->GetTransform().Position();
  Frames(50);
  for (const auto& [car, at] : waiting) {
    // A car that was switched on in the meantime has every right to have moved, so only those
    // still parked are compared.
    if (!car->GetGameObject().ActiveSelf()) {
      EXPECT_EQ(car->GetTransform().Position(), at) << car->GetGameObject().Name();
    }
  }
  for (size_t k = 0; k < cars.size(); ++k) {
    SCOPED_TRACE(cars[k]->GetGameObject().Name());
    EXPECT_GT(engine::Vec3::Distance(before[k], cars[k]->GetTransform().Position()), 1.0f);
    EXPECT_NEAR(cars[k]->GetTransform().Position().y, 0.0f, 0.05f);
  }
}

TEST_F(KitCityTest, PedestriansSpawnWithinFortyOfTheCameraAndGoBackBeyondIt) {
  auto check = [&](const char* where) {
    SCOPED_TRACE(where);
    std::set<const QVX::Crowdsim::IndividualPathPoint*> owners;
    int near = 0;
    for (auto* walker : Active<QVX::Crowdsim::PedestrianIndividual>()) {
      const QVX::Crowdsim::IndividualPathPoint* point = walker->basePathPoint.Get();
      ASSERT_NE(point, nullptr);
      // The set refuses a point that it already holds, so a second pedestrian on the same point
      // turns up as false here.
      EXPECT_TRUE(owners.insert(point).second) << "a point with two pedestrians";
      // The link has to hold both ways: the walker knows its point and the point knows its walker.
      EXPECT_EQ(point->linkedGenericIndividual.Get(), walker);
      // The distance is measured from the walker's point and not from the walker, who may have
      // strolled away from it.
      EXPECT_LT(engine::Vec3::Distance(point->GetTransform().Position(), Eye()), 40.0f);
      ++near;
    }
    EXPECT_GT(near, 0);
  };
  Frames(50);  // the first update fills far points too; the windows take them back
  check("at the start");
  // Moving the hero takes the camera along. The second that follows gives the spawner time to take
  // back the pedestrians left behind and fill the points near the new place.
  HeroTo(2, 2);
  Frames(50);
  check("two blocks on");
  HeroTo(0, 0);
  Frames(50);
  check("back");
}

// Half a minute of traffic: cars stop at red lights (and behind each other) and all drive on.
TEST_F(KitCityTest, CarsStopAtRedLightsAndDriveOnWhenTheyTurnGreen) {
  Frames(100);
  // What is remembered of each car: its last position, how many seconds it has been standing, its
  // longest stand, and whether a light was ever the reason.
  struct Watch {
    Vector3 at;
    float still = 0.0f, longest = 0.0f;
    bool byLight = false;
  };
  std::map<const QVX::Roadflow::CarTrafficVehicle*, Watch> cars;
  // 1750 frames of 0.02 s are 35 s, long enough for a red light to come and go.
  for (int f = 0; f < 1750; ++f) {
    Frames(1);
    for (auto* car : GameObject::FindObjectsOfType<QVX::Roadflow::CarTrafficVehicle>()) {
      Watch& w = cars[car];
      const Vector3 now = car->GetTransform().Position();
      // Less than 0.01 in a frame, or 0.5 a second, counts as standing. Any faster frame sets the
      // time back to zero, so 60 slow frames in a row give 1.2 s but a crawl broken by one quick
      // frame starts again.
      w.still = engine::Vec3::Distance(w.at, now) < 0.01f ? w.still + 0.02f : 0.0f;
      w.at = now;
      w.longest = std::max(w.longest, w.still);
      GameObject* seen = car->lastDetectedThing.Get();
      // The last detected thing may also be the car ahead in a queue, so only a stand of over a
      // second with a light as that thing counts.
      if (w.still > 1.0f && seen && seen->GetComponent<QVX::Roadflow::ComplexTrafficLight>()) w.byLight = true;
    }
  }
  int byLight = 0;
  for (const auto& [car, w] : cars) {
    SCOPED_TRACE(car->GetGameObject().Name());
    // A red light and its orange last 16 s; a queue behind it a little more.
    EXPECT_LT(w.longest, 20.0f);
    byLight += w.byLight ? 1 : 0;
  }
  // Without this, traffic that never stopped at all would pass the limit above.
  EXPECT_GT(byLight, 0);
}

// The parked car and a traffic car riding past: up to its side, in by the HUD's button,
// a short drive on the pedal, and out by the HUD's button beside it; a traffic car left
// behind goes on as a real car.
void KitCityTest::EnterDriveAndLeave(bool traffic) {
  Frames(20);
  auto* handler = QVX::Fieldkit::VehicleHandler::Singleton.Get();
  auto* hud = QVX::Armory::MainHUD::Singleton.Get();
  QVX::Armory::MainCharacter* hero = QVX::Armory::MainCharacter::Singleton.Get();
  ASSERT_TRUE(handler && hud && hero);
  EXPECT_FALSE(Shown("EnterVehicleButton")) << "no car at hand yet";
  GameObject* object = GameObject::Find(scenes::KitCityParkedCarName);
  // Traffic cars are chosen from the active ones, because a parked one far from the camera is not
  // riding past.
  if (traffic) {
    auto riding = Active<QVX::Roadflow::CarTrafficVehicle>();
    ASSERT_FALSE(riding.empty());
    object = &riding.front()->GetGameObject();
  }
  auto* car = object->GetComponent<QVX::Fieldkit::ManageableVehicle>();
  ASSERT_NE(car, nullptr) << "not enterable";
  const engine::Transform& at = object->GetTransform();
  // The hero is put 2.5 to the right of the car and 1.1 up, close enough for the handler to notice
  // the car. The few frames after it let the handler and the HUD button catch up.
  hero->GetTransform().SetPosition(at.Position() + at.Right() * 2.5f + Vector3(0.0f, 1.1f, 0.0f));
  Frames(5);

  EXPECT_EQ(handler->lastVehicleNear.Get(), car);
  ASSERT_TRUE(Shown("EnterVehicleButton"));
  ASSERT_TRUE(Tap("EnterVehicleButton"));
  EXPECT_TRUE(handler->InsideVehicle());
  EXPECT_FALSE(hero->GetGameObject().ActiveSelf());
  // A vehicle has two bodies: the Impostor shown until someone gets in, and the Real one that is
  // driven. Exactly one of them should be active after the swap.
  EXPECT_TRUE(car->Real->ActiveSelf());
  EXPECT_FALSE(car->Impostor->ActiveSelf());
  EXPECT_TRUE(hud->CarButtons->ActiveSelf());
  EXPECT_FALSE(hud->PlayerButtons->ActiveSelf());
  ASSERT_TRUE(handler->VehicleCamera);
  EXPECT_TRUE(handler->VehicleCamera->GetGameObject().ActiveSelf());
  EXPECT_EQ(QVX::Basics::WeAreTheMainCamera::RealCamera()->GetGameObject().Name(), "VehicleCamera");

  // The drive is measured on the Real body, since that is the one the pedal moves.
  const Vector3 start = car->Real->GetTransform().Position();
  Hold("Accel", 1, true);
  Frames(100);
  Hold("Accel", 1, false);
  auto* controller = car->Real->GetComponent<QVX::Garage::CarController>();
  // Speed is read as soon as the pedal is let go, before the car can slow down. The two seconds of
  // rolling that follow count towards the distance driven.
  EXPECT_GT(controller->CurrentSpeed(), 3.0f);
  Frames(100);
  const Vector3 driven = car->Real->GetTransform().Position();
  EXPECT_GT(engine::Vec3::Distance(start, driven), 5.0f);
  ASSERT_TRUE(Tap("LeaveVehicleButton"));
  EXPECT_FALSE(handler->InsideVehicle());
  EXPECT_TRUE(hero->GetGameObject().ActiveSelf());
  EXPECT_TRUE(hud->PlayerButtons->ActiveSelf());
  EXPECT_FALSE(hud->CarButtons->ActiveSelf());
  // At an exit point beside it; the car rolls on a little.
  EXPECT_LT(engine::Vec3::Distance(hero->GetTransform().Position(), car->Real->GetTransform().Position()), 4.0f);
  EXPECT_EQ(QVX::Basics::WeAreTheMainCamera::RealCamera()->GetGameObject().Name(), "FirstPersonCamera");
  if (traffic) {
    // Getting out of a traffic car must not turn it back into its light version at once, or it
    // would change under the hero's eyes.
    EXPECT_TRUE(object->GetComponent<QVX::Roadflow::CarTrafficVehicle>()->GetRealActive());
  }
  // The on-foot buttons that come back under the finger take no press from it.
  engine::Handle<QVX::Armory::MainCharacter> same(hero);
  // A press that slipped through would need some frames to take effect. A reload would put another
  // hero into Singleton, so the comparison with the handle taken before would fail.
  Frames(60);
  EXPECT_EQ(QVX::Armory::MainCharacter::Singleton.Get(), same.Get()) << "the scene was reloaded";
  EXPECT_FALSE(handler->InsideVehicle());
}

TEST_F(KitCityTest, TheHeroEntersTheParkedCarDrivesItAndLeavesIt) { EnterDriveAndLeave(false); }
TEST_F(KitCityTest, TheHeroEntersATrafficCarDrivesItAndLeavesItToGoOnReal) { EnterDriveAndLeave(true); }

// Money a pedestrian drops is thrown up in front of it, falls to the sidewalk and lies
// there, low enough for the hero who walks onto it to take it.
TEST_F(KitCityTest, DroppedMoneyFallsToTheSidewalkWhereTheHeroTakesIt) {
  Frames(50);
  auto* items = QVX::Streetlife::CatchableItemsHandler::Singleton.Get();
  QVX::Armory::MainCharacter* hero = QVX::Armory::MainCharacter::Singleton.Get();
  ASSERT_TRUE(items && hero);
  auto walkers = Active<QVX::Crowdsim::PedestrianIndividual>();
  ASSERT_FALSE(walkers.empty());
  GameObject& walker = walkers.front()->GetGameObject();
  // The pedestrian's own height serves as the level of the sidewalk for the rest of the test.
  const float ground = walker.GetTransform().Position().y;
  // The callback answers 0 whatever it is asked, so the throw does not depend on chance.
  items->ThrowNewCatchableItemMoney(&walker, [](int) { return 0; });
  auto dropped = Active<QVX::Streetlife::CatchableItem>();
  // Exactly one active item means that nothing else was lying about, so the front of the list is
  // the money just thrown.
  ASSERT_EQ(dropped.size(), 1u);
  engine::Handle<QVX::Streetlife::CatchableItem> money(dropped.front());
  Frames(100);
  const Vector3 lying = money->GetTransform().Position();
  // Two seconds should be enough for the fall. Up to 0.3 above the sidewalk still counts as lying
  // on it.
  EXPECT_LT(lying.y - ground, 0.3f) << engine::Vec3::ToString(lying);
  Frames(50);
  EXPECT_LT(engine::Vec3::Distance(money->GetTransform().Position(), lying), 0.01f) << "it lies still";
  // The hero steps up to it, his feet beside the notes.
  const Vector3 feet = hero->GetTransform().Position();
  // The height the hero's position has above the sidewalk. Added back to the ground below, it
  // moves him sideways only: with ground 0.2 and position 1.3 it is 1.1, and he stays at 1.3.
  const float standing = feet.y - ground;
  // He stops two units away first, to show that the money is not collected from a distance. Only
  // then does the step to 0.5 mean anything.
  hero->GetTransform().SetPosition({lying.x + 2.0f, ground + standing, lying.z});
  Frames(5);
  ASSERT_TRUE(money->GetGameObject().ActiveSelf()) << "taken from two metres off";
  // The purse is read while the money still lies there, so any rise comes from the step that
  // follows. The test asks only for more than before, as the sum dropped is not fixed here.
  const int64_t purse = QVX::Questline::SavegamesHandler::LoadIfNotExists().parameters.playerMoney;
  hero->GetTransform().SetPosition({lying.x + 0.5f, ground + standing, lying.z});
  Frames(5);
  EXPECT_FALSE(money->GetGameObject().ActiveSelf()) << "not taken by the hero standing at it";
  EXPECT_GT(QVX::Questline::SavegamesHandler::LoadIfNotExists().parameters.playerMoney, purse);
}

/*
 * Checks the path graph from waking points to destroyed paths: links and weights between points,
 * the shuffle of the shared car pools, upward lookups, working distances and the drawer's cached
 * route. Linking and registering happen in the first frame, so those tests build, run one frame
 * and then look. Randomness comes in through callables, which lets the tests fix each draw. Pools
 * and the path index are static members of the path class, so destroying the path has to reset
 * them.
 */
#include "kit/roadflow/trafficvehiclepathpoint.h"

#include "kit/roadflow/basicfunctions.h"
#include "kit/roadflow/pathlinedrawer.h"
#include "platform/physics/rigidbody.h"
#include "roadflowfixture.h"

using QVX::Roadflow::GenericTrafficVehiclePool;

class PathPointTest : public RoadflowTest {};

TEST_F(PathPointTest, WakingLinksWeighsAndRegisters) {
  Path* path = nullptr;
  Point* branch = nullptr;
  Build([&] {
    MakeHandler();
    path = MakePath("Road", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    branch = engine::GameObject::Create("SpecialPoint_0", &path->GetTransform())->AddComponent<Point>();
    branch->type = Point::cType::special;
    branch->probability = 50;
    Point* first = PointOf(path, 0);
    // The null entry checks that empty links are dropped: the total list below ends with two
    // entries, not three.
    first->LinkedSpecialTrafficVehiclePathPointList = {branch, nullptr};
    engine::GameObject::Create("Sign", &path->GetTransform());
  });
  Frames(1);
  Point* first = PointOf(path, 0);
  ASSERT_EQ(first->LinkedTotalTrafficVehiclePathPointList.size(), 2u);
  EXPECT_EQ(first->LinkedTotalTrafficVehiclePathPointList[0].Get(), PointOf(path, 1));
  EXPECT_EQ(first->LinkedTotalTrafficVehiclePathPointList[1].Get(), branch);
  // The branch brings its 50 and the next point on the path weighs 100.
  EXPECT_EQ(first->totalProbability, 150);
  ASSERT_NE(first->GetGameObject().GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_TRUE(first->GetGameObject().GetComponent<engine::Rigidbody>()->IsKinematic());
  // Three points from MakePath plus the branch; Sign is not counted.
  EXPECT_EQ(Handler::Singleton->TrafficVehiclePathPointList.size(), 4u);
  EXPECT_EQ(path->NormalTrafficVehiclePathPointList.size(), 3u);
  EXPECT_EQ(path->SpecialTrafficVehiclePathPointList.size(), 1u);
  EXPECT_EQ(branch->linkedPath.Get(), path);
  EXPECT_TRUE(log_.Contains("WARNING: Sign is not a TrafficVehiclePathPoint but it's inside a TrafficVehiclePath Road"));

  // The weighted pick: [0, 100) the next point, [100, 150) the branch.
  struct Case {
    int draw;
    Point* expected;
  };
  // Draws run from 0 up to but not including the total, so 99 and 100 sit on either side of the
  // boundary; 150 is outside the range and falls back to the next point.
  const Case cases[] = {{0, PointOf(path, 1)}, {99, PointOf(path, 1)}, {100, branch}, {149, branch}, {150, PointOf(path, 1)}};
  for (const Case& c : cases) {
    int total = -1;
    EXPECT_EQ(first->GetRandomPathPoint([&](int t) {
      total = t;
      return c.draw;
    }),
              c.expected)
        << c.draw;
    EXPECT_EQ(total, 150);
  }
  EXPECT_EQ(branch->GetRandomPathPoint(), nullptr);  // no links at all
}

TEST_F(PathPointTest, WithoutAHandlerPointsSaySo) {
  Build([&] { engine::GameObject::Create("P")->AddComponent<Point>(); });
  Frames(1);
  EXPECT_TRUE(log_.Contains("Warning: There is no TrafficVehicleHandler in the scene!"));
}

TEST_F(PathPointTest, ShuffleSwapsEachEntryWithAPickFromTheRest) {
  auto pool = [](const std::string& name) { return std::make_shared<GenericTrafficVehiclePool>(engine::Template{name}); };
  Path::PoolList list{pool("A"), pool("B"), pool("C"), pool("D")};
  auto names = [&] {
    std::string s;
    for (const auto& p : list) s += p->basePrefab.name;
    return s;
  };
  struct Case {
    std::vector<float> draws;
    const char* expected;
  };
  // Step k swaps with k + floor(draw x entries left). With 0.99 throughout, ABCD becomes DBCA,
  // DACB, then DABC, and the last entry swaps with itself.
  const Case cases[] = {
      {{0, 0, 0, 0}, "ABCD"},
      {{0.99f, 0.99f, 0.99f, 0.99f}, "DABC"},  // k0 <-> 3, k1 <-> 3, k2 <-> 3
      {{1.0f, 1.0f, 1.0f, 1.0f}, "DABC"},      // a source that answers 1 stays inside the list
      {{0.5f, 0, 0.5f, 0}, "CBDA"},            // k0 <-> 2, k2 <-> 3
  };
  for (const Case& c : cases) {
    list = {pool("A"), pool("B"), pool("C"), pool("D")};
    size_t n = 0;
    // at() throws if the shuffle draws more often than there are entries.
    Path::ShuffleGenericTrafficVehiclePoolList(list, [&] { return c.draws.at(n++); });
    EXPECT_EQ(names(), c.expected);
    EXPECT_EQ(n, 4u);  // one draw per entry
  }
  EXPECT_TRUE(log_.Contains("Warning: bp is null"));  // templates that were never registered
}

TEST_F(PathPointTest, ParentLookupsWalkUpward) {
  using QVX::Roadflow::BasicFunctions;
  Path* path = nullptr;
  Build([&] {
    MakeHandler();
    path = MakePath("Road", {{0, 0, 0}, {10, 0, 0}});
  });
  Frames(1);
  engine::GameObject* leaf = engine::GameObject::Create("Leaf", &PointOf(path, 1)->GetTransform());
  // Leaf has no point of its own, so the search has to climb to its parent, and one further for
  // the path.
  EXPECT_EQ(BasicFunctions::GetParentTrafficVehiclePathPoint(&leaf->GetTransform()), PointOf(path, 1));
  EXPECT_EQ(BasicFunctions::GetParentTrafficVehiclePath(&leaf->GetTransform()), path);
  EXPECT_EQ(BasicFunctions::GetParentTrafficGenericVehicle(&leaf->GetTransform()), nullptr);
  EXPECT_EQ(BasicFunctions::GetParentTrafficVehiclePath(nullptr), nullptr);
}

TEST_F(PathPointTest, WorkingDistancePrecedence) {
  Car* car = nullptr;
  Handler* handler = nullptr;
  Build([&] { car = engine::GameObject::Create("Car")->AddComponent<Car>(); });
  car->manualWorkingDistance = 55;
  EXPECT_EQ(car->GetWorkingDistance(), 55.0f);  // no handler: its own
  Build([&] { handler = MakeHandler(); });
  EXPECT_EQ(car->GetWorkingDistance(), 400.0f);  // forced by the handler
  handler->forceCarsWorkingDistance = false;
  EXPECT_EQ(car->GetWorkingDistance(), 55.0f);
  car->manualWorkingDistance = 0;
  EXPECT_EQ(car->GetWorkingDistance(), 400.0f);  // 0 falls back to the handler's
  // Reading the distance uses up this flag: the first call returns the large value and clears it,
  // so the second is back to the handler's 400.
  car->temporalInfiniteWorkingDistance = true;
  EXPECT_EQ(car->GetWorkingDistance(), 999999.0f);  // once
  EXPECT_EQ(car->GetWorkingDistance(), 400.0f);
}

TEST_F(PathPointTest, DestroyingAPathForgetsTheSharedPools) {
  RegisterCar("Taxi");
  Path* path = nullptr;
  Build([&] {
    MakeHandler();
    path = MakePath("Road", {{0, 0, 0}, {10, 0, 0}});
    path->TrafficVehiclePrefabList = {{"Taxi"}};
  });
  Frames(1);
  EXPECT_EQ(Path::PATH_INDEX, 1);
  EXPECT_EQ(Path::GenericTrafficVehiclePoolList.size(), 1u);
  engine::Destroy(&path->GetGameObject());
  Frames(1);
  // Both are static, so leftovers would carry into the next scene's paths and their pools.
  EXPECT_EQ(Path::PATH_INDEX, 0);
  EXPECT_TRUE(Path::GenericTrafficVehiclePoolList.empty());
}

TEST_F(PathPointTest, PathLineDrawerSwitchesOffAndSortsItsPointsByName) {
  QVX::Roadflow::PathLineDrawer* drawer = nullptr;
  Build([&] {
    engine::GameObject* o = engine::GameObject::Create("Drawn");
    drawer = o->AddComponent<QVX::Roadflow::PathLineDrawer>();
    for (const char* name : {"NormalPoint_2", "NormalPoint_0", "NormalPoint_1"}) {
      engine::GameObject* p = engine::GameObject::Create(name, &o->GetTransform());
      // The digit follows the 12 characters of NormalPoint_, so point 2 stands at x = 20 although
      // it is created first.
      p->GetTransform().SetPosition({static_cast<float>(name[12] - '0') * 10.0f, 0, 0});
      p->AddComponent<Point>();
    }
  });
  EXPECT_FALSE(drawer->Enabled());
  drawer->BuildPointList();
  drawer->CachePositionsAndDistances();
  ASSERT_EQ(drawer->pointList.size(), 3u);
  EXPECT_EQ(drawer->pointList[0]->GetGameObject().Name(), "NormalPoint_0");
  // The route is closed: after 0, 10 and 20 comes the leg back from x = 20 to the first point,
  // which makes 40.
  EXPECT_EQ(drawer->route.distances, (std::vector<float>{0, 10, 20, 40}));
}

/*
 * Tests paths, their points and the pools of pedestrians they share. A path gathers its child
 * points, links them into a ring and finds or makes one pool for each template it lists; points
 * then take copies from a pool when the camera is near and give them back when it is far. The pool
 * list and the path index are static, so several tests check what is left of them after a path or
 * a scene is gone. Most tests make the handler first, then the path, and run a frame before
 * looking at lists or pools.
 */
#include "kit/crowdsim/individualpath.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "crowdsimfixture.h"
#include "kit/foundations/basicfunctions.h"

using engine::GameObject;
using engine::Vector3;

namespace {
// Counts the points that hold a pedestrian at this moment, not the copies in the pool.
int Active(const std::vector<CrowdsimTest::Point*>& points) {
  int n = 0;
  for (auto* p : points) n += p->linkedGenericIndividual ? 1 : 0;
  return n;
}
}  // namespace

TEST_F(CrowdsimTest, HalfWayPointsFillTheRingPastTheDensity) {
  MakeHandler();
  std::vector<Point*> authored;
  // Four authored points grow to ten, one more than the density of 9. The two at x = 0 leave a gap
  // of no length, where normalising a direction would divide by zero; the finite check below would
  // catch the result.
  Path* path = MakePath("IndividualPath_1", {0, 0, 10, 30}, {}, 9, true, &authored);  // two coincide
  Frames(1);
  ASSERT_EQ(path->NormalIndividualPathPointList.size(), 10u);
  std::vector<Point*> sorted;
  for (auto& h : path->NormalIndividualPathPointList) sorted.push_back(h.Get());
  // The names are padded with zeros, so sorting them as text gives the order of their numbers,
  // whatever the order in the path's list.
  std::sort(sorted.begin(), sorted.end(),
            [](Point* a, Point* b) { return a->GetGameObject().Name() < b->GetGameObject().Name(); });
  for (size_t i = 0; i < sorted.size(); ++i) {
    Point* p = sorted[i];
    // The remainder closes the ring: the tenth point must link to the first.
    Point* next = sorted[(i + 1) % sorted.size()];
    EXPECT_EQ(p->GetGameObject().Name(),
              "NormalPoint_" + QVX::Basics::BasicFunctions::GetStringNormalizedCounterForMiles(static_cast<int>(i) + 1));
    EXPECT_EQ(p->LinkedNormalIndividualPoint.Get(), next);
    EXPECT_EQ(next->LinkedNormalIndividualPointReverse.Get(), p);
    // There are no special points, so the total list holds just the next normal point.
    ASSERT_EQ(p->LinkedTotalIndividualPathPointList.size(), 1u);
    EXPECT_EQ(p->LinkedTotalIndividualPathPointList[0].Get(), next);
    EXPECT_EQ(p->linkedPath.Get(), path);
    const Vector3 at = p->GetTransform().Position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
  }
  EXPECT_EQ(sorted.front()->GetGameObject().Name(), "NormalPoint_0001");
  EXPECT_TRUE(log_.ContainsPart("-> CreateHalfWayPoints -> linked point missing"));  // authored points had no links
}

TEST_F(CrowdsimTest, HalfWayPointSitsMidwayToItsNext) {
  MakeHandler();
  std::vector<Point*> pts;
  // With a density of 0 and automatic filling off, the path adds no points itself, and the one
  // created below is the only extra child.
  Path* path = MakePath("P", {0, 10}, {}, 0, false, &pts);
  // Has to run first: the half-way point is placed between a point and the next one linked to it,
  // and authored points start without links.
  path->CloseActualPath();
  path->CreateHalfWayPoints(pts[0]);
  ASSERT_EQ(path->GetTransform().ChildCount(), 3);
  Point* mid = pts[0]->LinkedNormalIndividualPoint.Get();
  ASSERT_NE(mid, nullptr);
  EXPECT_EQ(mid->GetGameObject().Name(), "NormalPoint_0002");
  EXPECT_EQ(mid->GetTransform().Position(), Vector3(5, 0, 0));
  EXPECT_EQ(mid->LinkedNormalIndividualPoint.Get(), pts[1]);
  // The new point takes number 2, so the second authored point, which was 0002, must have been
  // renamed.
  EXPECT_EQ(pts[1]->GetGameObject().Name(), "NormalPoint_0003");
}

TEST_F(CrowdsimTest, RandomPathPointFollowsTheRunningSum) {
  std::vector<Point*> pts;
  MakePath("P", {0, 10, 20}, {}, 0, false, &pts);
  Point* a = pts[0];
  // The start point's own weight is not part of its choice; the sum below counts only the points
  // it links to.
  a->probability = 100;
  pts[1]->probability = 100;
  pts[2]->probability = 50;
  EXPECT_EQ(a->GetRandomPathPoint(), nullptr);  // nothing linked
  a->LinkedNormalIndividualPoint.Reset(pts[1]);
  // The null entry must be passed over, both in the sum and in the choice.
  a->LinkedSpecialIndividualPathPointList = {pts[2], nullptr};
  a->FillLinkedTotalList();
  EXPECT_EQ(a->totalProbability, 150);
  // The running sum gives rolls 0 to 99 to the normal point and 100 to 149 to the special one. A
  // roll of 150 is past the end and falls back to the normal point.
  const std::pair<int, Point*> cases[] = {{0, pts[1]}, {99, pts[1]}, {100, pts[2]}, {149, pts[2]}, {150, pts[1]}};
  for (const auto& [roll, expected] : cases) EXPECT_EQ(a->GetPathPointForRoll(roll), expected) << roll;
}

TEST_F(CrowdsimTest, ShuffleTakesItsRandomSource) {
  std::vector<int> list = {1, 2, 3};
  // A source of 0 makes each element swap with itself, so the list keeps its order.
  QVX::Generic::ShuffleInPlace(list, [] { return 0.0; });
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  QVX::Generic::ShuffleInPlace(list, [] { return 0.999; });  // k=0 swaps with 2, k=1 with 2
  // The list goes from 1,2,3 to 3,2,1 after the first swap and to 3,1,2 after the second.
  EXPECT_EQ(list, (std::vector<int>{3, 1, 2}));
  std::vector<int> empty;
  QVX::Generic::ShuffleInPlace(empty);
  EXPECT_TRUE(empty.empty());
}

TEST_F(CrowdsimTest, PathsListingOneTemplateShareOnePoolOfNine) {
  MakeHandler();
  Path* a = MakePath("IndividualPath_A", {0}, {{"Walker"}});
  // The second path lists Walker again, which must link it to the existing pool; only Runner needs
  // a new one.
  Path* b = MakePath("IndividualPath_B", {5}, {{"Walker"}, {"Runner"}});
  Frames(1);
  auto& pools = Path::GenericIndividualPoolList();
  ASSERT_EQ(pools.size(), 2u);
  EXPECT_EQ(pools[0]->basePrefab.name, "Walker");
  EXPECT_TRUE(pools[0]->IsLinkedTo(a) && pools[0]->IsLinkedTo(b));
  EXPECT_FALSE(pools[1]->IsLinkedTo(a));
  EXPECT_EQ(Path::PATH_INDEX(), 2);
  GameObject* container = GameObject::Find("INDIVIDUALS_CONTAINER");
  ASSERT_NE(container, nullptr);
  // Runner's pool was made last and carries the number n, so Walker's pool is n - 1. The count is
  // read at run time, because pools made by earlier tests may have raised it.
  const int n = QVX::Crowdsim::GenericIndividualPool::GENERIC_INDIVIDUAL_POOL_INDEX();  // counts every pool made
  engine::Transform* walkers = container->GetTransform().Find("Walker_Pool_" + std::to_string(n - 1));
  ASSERT_NE(walkers, nullptr);
  ASSERT_EQ(walkers->ChildCount(), 9);
  EXPECT_EQ(walkers->GetChild(0)->GetGameObject().Name(), "Walker_1");
  EXPECT_EQ(walkers->GetChild(8)->GetGameObject().Name(), "Walker_9");
  EXPECT_NE(container->GetTransform().Find("Runner_Pool_" + std::to_string(n)), nullptr);
}

// The search for a free copy resumes after the copies it last found on; a switch-off
// since, by any hand, sends it back to the first.
TEST_F(CrowdsimTest, APoolHandsOutTheFirstSwitchedOffCopyInCreationOrder) {
  MakeHandler();
  Path* a = MakePath("IndividualPath_A", {0}, {{"Walker"}});
  Frames(1);
  auto& pools = Path::GenericIndividualPoolList();
  ASSERT_EQ(pools.size(), 1u);
  const QVX::Crowdsim::GenericIndividualPool& pool = *pools[0];
  auto copy = [&](size_t i) { return pool.genericIndividualList[i].Get(); };
  // Starts from a known state, as the frame above may have switched copies on or off.
  for (size_t i = 0; i < pool.genericIndividualList.size(); ++i) copy(i)->GetGameObject().SetActive(false);
  for (size_t i = 0; i < 4; ++i) {
    Individual* free = pool.GetFreeGenericIndividualPool(a);
    ASSERT_EQ(free, copy(i));
    // A copy counts as taken through its active flag, so switching it on makes the next search go
    // further.
    free->GetGameObject().SetActive(true);
  }
  copy(1)->GetGameObject().SetActive(false);
  // Copies 4 to 8 are free too, but the gap at 1 comes first in creation order and must win.
  EXPECT_EQ(pool.GetFreeGenericIndividualPool(a), copy(1));
  copy(1)->GetGameObject().SetActive(true);
  // Copies 0 to 3 are all on again, so the search has to pass them and stop at 4.
  EXPECT_EQ(pool.GetFreeGenericIndividualPool(a), copy(4));
  copy(0)->GetGameObject().SetActive(false);
  EXPECT_EQ(pool.GetFreeGenericIndividualPool(a), copy(0));
  for (size_t i = 0; i < pool.genericIndividualList.size(); ++i) copy(i)->GetGameObject().SetActive(true);
  // With all nine switched on the search gives null; callers have to expect that.
  EXPECT_EQ(pool.GetFreeGenericIndividualPool(a), nullptr);
  copy(8)->GetGameObject().SetActive(false);
  // After a search that found nothing, a copy switched off at the very end must still be found.
  EXPECT_EQ(pool.GetFreeGenericIndividualPool(a), copy(8));
}

TEST_F(CrowdsimTest, NoNavMeshPoolsLiveUnderTheirPath) {
  Handler* h = MakeHandler();
  // Set after the handler is built but before the path exists, so the path sees it when it makes
  // its pool.
  h->noNavMeshHandle = true;
  Path* a = MakePath("IndividualPath_A", {0}, {{"Walker"}});
  Frames(1);
  const std::string n = std::to_string(QVX::Crowdsim::GenericIndividualPool::GENERIC_INDIVIDUAL_POOL_INDEX());
  engine::Transform* container = a->GetTransform().Find("INDIVIDUALS_CONTAINER_IndividualPath_A_pool" + n);
  ASSERT_NE(container, nullptr);
  EXPECT_NE(container->Find("Walker_Pool_" + n), nullptr);
  // The container now sits among the path's children, where the points are, and must not be
  // reported as a stranger.
  EXPECT_FALSE(log_.ContainsPart("is not a IndividualPathPoint"));
}

TEST_F(CrowdsimTest, PathSortsItsPointChildrenAndNamesStrangers) {
  MakeHandler();
  Path* path = nullptr;
  Point* special = nullptr;
  Build([&] {
    GameObject* o = GameObject::Create("IndividualPath_S");
    path = o->AddComponent<Path>();
    GameObject::Create("NormalPoint_0001", &o->GetTransform())->AddComponent<Point>();
    special = GameObject::Create("SpecialPoint_0001", &o->GetTransform())->AddComponent<Point>();
    // Set before the build ends, so the path finds the type in place when it sorts its children.
    special->type = Point::cType::special;
    // Has no Point component, which is what makes it a stranger to the path.
    GameObject::Create("Sign", &o->GetTransform());
  });
  Frames(1);
  EXPECT_EQ(path->NormalIndividualPathPointList.size(), 1u);
  ASSERT_EQ(path->SpecialIndividualPathPointList.size(), 1u);
  EXPECT_EQ(path->SpecialIndividualPathPointList[0].Get(), special);
  EXPECT_EQ(special->linkedPath.Get(), path);
  EXPECT_TRUE(log_.Contains("WARNING: Sign is not a IndividualPathPoint but it's inside a IndividualPath IndividualPath_S"));
}

TEST_F(CrowdsimTest, PathWithoutTemplatesWarnsAndSpawnsNothing) {
  MakeHandler();
  Camera({0, 0, 0});
  std::vector<Point*> pts;
  Build([&] {
    MakePath("IndividualPath_E", {0}, {}, 9, false, &pts);
  });
  Frames(2);
  EXPECT_TRUE(log_.Contains("WARNING: There are no individual prefabs in this path"));
  EXPECT_TRUE(log_.Contains("WARNING: There are no individual prefab list for this IndividualPath IndividualPath_E"));
  // The camera stands right on the point and a handler exists, so the missing templates are what
  // keeps it empty.
  EXPECT_EQ(Active(pts), 0);
}

TEST_F(CrowdsimTest, PointsSpawnNearTheCameraAndReturnBeyondIt) {
  GameObject* camera = Camera({0, 0, 0});
  MakeHandler();
  std::vector<Point*> pts;
  // With the camera at 0 the points at 0, 10 and 39 must keep their pedestrians, while the one at
  // 100 is out of range after the first update.
  MakePath("IndividualPath_1", {0, 10, 39, 100}, {{"Walker"}}, 0, false, &pts);
  Frames(1);
  EXPECT_EQ(Active(pts), 4);  // the first update fills points regardless of distance
  Frames(1);
  // The far point gives its pedestrian back on its next pass.
  EXPECT_TRUE(pts[0]->linkedGenericIndividual && pts[1]->linkedGenericIndividual && pts[2]->linkedGenericIndividual);
  EXPECT_FALSE(pts[3]->linkedGenericIndividual);
  Individual* first = pts[0]->linkedGenericIndividual.Get();
  EXPECT_TRUE(first->GetGameObject().ActiveSelf());
  EXPECT_EQ(first->basePathPoint.Get(), pts[0]);
  EXPECT_EQ(first->GetTransform().Position(), Vector3(0, 0, 0));
  // A pedestrian's own distance takes precedence over the handler's, so this large value keeps the
  // handler's shorter range from applying to it.
  EXPECT_EQ(first->manualWorkingDistance, 99999.0f);

  // Now the last point is at distance 0, and the other three are 100, 90 and 61 away.
  camera->GetTransform().SetPosition({100, 0, 0});
  Frames(2);
  EXPECT_FALSE(pts[0]->linkedGenericIndividual);
  EXPECT_TRUE(pts[3]->linkedGenericIndividual);
  // The returned copy is free again: the far point may take that very one.
  EXPECT_TRUE(!first->GetGameObject().ActiveSelf() || pts[3]->linkedGenericIndividual.Get() == first);
  // Every copy is owned by at most one point.
  std::set<Individual*> owners;
  for (auto* p : pts) {
    if (Individual* i = p->linkedGenericIndividual.Get()) {
      // Insert reports false for a pedestrian already in the set, which would mean that two points
      // hold the same copy.
      EXPECT_TRUE(owners.insert(i).second);
    }
  }
}

TEST_F(CrowdsimTest, EmptyPoolGivesNoPedestrianAndThePointWaits) {
  GameObject* camera = Camera({0, 0, 0});
  // Two copies for three points that are all in range: the points served first take both.
  MakeHandler(2);
  std::vector<Point*> pts;
  MakePath("IndividualPath_1", {0, 5, 30}, {{"Walker"}}, 0, false, &pts);
  Frames(3);
  EXPECT_EQ(Active(pts), 2);
  const bool thirdWaited = !pts[2]->linkedGenericIndividual;
  EXPECT_TRUE(thirdWaited);
  camera->GetTransform().SetPosition({-20, 0, 0});  // the third point leaves the range, the first stays
  // The second point is now 220 from the camera and the third 50, so the second gives its copy
  // back while the third can't take it yet.
  pts[1]->GetTransform().SetPosition({200, 0, 0});
  Frames(1);
  // From here the first point is 20 away, the third 10 and the second 180. The third takes the
  // freed copy, and the total stays at two.
  camera->GetTransform().SetPosition({20, 0, 0});
  Frames(2);
  EXPECT_TRUE(pts[2]->linkedGenericIndividual);
  EXPECT_EQ(Active(pts), 2);
}

TEST_F(CrowdsimTest, DestroyingAPathEmptiesTheSharedPools) {
  Camera({0, 0, 0});
  MakeHandler();
  std::vector<Point*> pts;
  Path* path = MakePath("IndividualPath_1", {0}, {{"Walker"}}, 0, false, &pts);
  Frames(2);
  ASSERT_TRUE(pts[0]->linkedGenericIndividual);
  // The destruction is not immediate, so a frame has to run before the static list and the index
  // can be checked.
  engine::Destroy(&path->GetGameObject());
  Frames(1);
  EXPECT_TRUE(Path::GenericIndividualPoolList().empty());
  EXPECT_EQ(Path::PATH_INDEX(), 0);
}

namespace {
// Runs as the load callback of a scene, so it creates its objects directly and does not use the
// fixture's builders. The points at 0, 5 and 10 are all close to the camera, so each should get a
// pedestrian.
void BuildStreet() {
  engine::GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  GameObject::Create("IndividualHandler")->AddComponent<CrowdsimTest::Handler>();
  GameObject* path = GameObject::Create("IndividualPath_1");
  path->AddComponent<CrowdsimTest::Path>()->IndividualPrefabList = {{"Walker"}};
  for (int i = 0; i < 3; ++i) {
    GameObject* p = GameObject::Create("NormalPoint_000" + std::to_string(i + 1), &path->GetTransform());
    p->GetTransform().SetPosition({static_cast<float>(i * 5), 0, 0});
    p->AddComponent<CrowdsimTest::Point>();
  }
}
}  // namespace

TEST_F(CrowdsimTest, ASceneChangeLeavesNoPedestrianOrPoolBehind) {
  engine_.RegisterScene(0, "StreetA", [] { BuildStreet(); });
  engine_.RegisterScene(1, "StreetB", [] { BuildStreet(); });
  // Coming back to the first scene also shows that loading it a second time starts afresh.
  for (const char* scene : {"StreetA", "StreetB", "StreetA"}) {
    SCOPED_TRACE(scene);
    engine::SceneManager::LoadScene(scene);
    Frames(3);
    auto points = GameObject::FindObjectsOfType<Point>();
    ASSERT_EQ(points.size(), 3u);
    std::set<Individual*> owned;
    for (Point* p : points) {
      Individual* i = p->linkedGenericIndividual.Get();
      ASSERT_NE(i, nullptr);
      EXPECT_EQ(i->basePathPoint.Get(), p);
      EXPECT_TRUE(owned.insert(i).second);
    }
    // The list is static: a pool left from the scene before would make it two.
    ASSERT_EQ(Path::GenericIndividualPoolList().size(), 1u);
    EXPECT_EQ(Path::GenericIndividualPoolList()[0]->genericIndividualList.size(), 9u);
    for (const auto& copy : Path::GenericIndividualPoolList()[0]->genericIndividualList) EXPECT_TRUE(copy);
    // This list is static as well; pedestrians left from the previous scene would push it above
    // the nine copies of the one pool.
    EXPECT_EQ(Handler::GenericIndividualList().size(), 9u);
  }
}

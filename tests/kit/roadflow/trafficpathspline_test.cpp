#include "kit/roadflow/trafficpathspline.h"

#include <cmath>

#include "kit/roadflow/basicdefines.h"
#include "roadflowfixture.h"

using QVX::Roadflow::TrafficPathSpline;
using QVX::Roadflow::TrafficRoute;
using engine::Vector3;

class TrafficPathSplineTest : public RoadflowTest {};

TEST_F(TrafficPathSplineTest, FourSlotsOnACurveOfLength200StartAQuarterApartWithNamedMarkers) {
  Path* path = nullptr;
  Build([&] {
    MakeHandler();
    // Three points closed: three segments of 67 samples each, so the last index is 200.
    path = MakePath("Road", {{0, 0, 0}, {30, 0, 0}, {15, 0, 25}});
    path->splinePrecission = 0.675f;
  });
  Frames(1);
  TrafficPathSpline& spline = Spline(path);
  ASSERT_EQ(spline.movementSpline->TotalLength(), 200);
  EXPECT_EQ(spline.lengthList, (std::vector<float>{0, 50, 100, 150}));
  engine::GameObject* container = engine::GameObject::Find("_DEBUG/Road_debug");
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(container->GetTransform().ChildCount(), 4);
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& marker = container->GetTransform().GetChild(i)->GetGameObject();
    EXPECT_EQ(marker.Name(), "Road_pathVehicledensity_" + std::to_string(i + 1));
    EXPECT_EQ(marker.GetTransform().LocalScale(), Vector3(1, 1, 2));
    EXPECT_EQ(spline.positionList[static_cast<size_t>(i)], spline.movementSpline->GetPoint(50.0f * static_cast<float>(i)));
  }
  // No templates: the path says so twice and its slots stay empty.
  EXPECT_TRUE(log_.Contains("WARNING: There are no traffic vehicle prefabs in this path"));
  EXPECT_TRUE(log_.Contains("WARNING: There are no traffic vehicle prefab list for this TrafficVehiclePath Road"));
  EXPECT_EQ(Path::PATH_INDEX, 1);
}

TEST_F(TrafficPathSplineTest, ChainStartsAtTheLargestReverseGapAndClosedCurvesReturnToIt) {
  struct Case {
    bool closed;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    Path* path = nullptr;
    Build([&] {
      MakeHandler();
      // Children 0..3 linked 0 -> 1 -> 2 -> 3 (-> 0 when closed). The gap for k is the
      // distance between the reverse links of k and k + 1; point 2 (reverses 1 and 2)
      // spans the long side.
      path = MakePath(c.closed ? "Ring" : "Line", {{0, 0, 0}, {5, 0, 0}, {40, 0, 0}, {40, 0, 5}}, c.closed);
    });
    Frames(1);
    const auto& samples = Spline(path).movementSpline->PathVector();
    ASSERT_FALSE(samples.empty());
    if (c.closed) {
      // Gaps: k0 (3,0) 40.3, k1 (0,1) 5, k2 (1,2) 35, k3 (2,3) 5: the start is point 0.
      EXPECT_EQ(samples.front(), Vector3(0, 0, 0));
      EXPECT_NEAR(engine::Vec3::Distance(samples.back(), Vector3(0, 0, 0)), 0.0f, 1e-4f);
      EXPECT_EQ(Spline(path).movementSpline->TotalLength(), 4 * 100 - 1);
    } else {
      // Point 0 has no reverse link, so k0 and k3 get 0; k2 (reverses 1, 2) wins.
      EXPECT_TRUE(log_.Contains("Line has some problem with the LinkedNormalPathPointReverse A for 0"));
      EXPECT_TRUE(log_.Contains("Line has some problem with the LinkedNormalPathPointReverse B for 3"));
      EXPECT_EQ(samples.front(), Vector3(40, 0, 0));
      // 2 -> 3, then the chain breaks at the end of the line.
      EXPECT_TRUE(log_.Contains("Line has some problem with the LinkedNormalPathPoint A for NormalPoint_3"));
      EXPECT_EQ(samples.back(), Vector3(40, 0, 5));
      EXPECT_EQ(Spline(path).movementSpline->TotalLength(), 1 * 100 - 1);
    }
    log_.Clear();
  }
}

TEST_F(TrafficPathSplineTest, NullPointsAndLoopsThatNeverReturnAreLoggedAndEnd) {
  Path* path = nullptr;
  Build([&] {
    MakeHandler();
    path = MakePath("Road", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  });
  Frames(1);
  Point* a = PointOf(path, 0);
  Point* b = PointOf(path, 1);
  Point* c = PointOf(path, 2);
  // c leads back to b, not to the start: the chain a, b, c ends at the repeat. Gaps:
  // k0 (c, a) 14.1, k1 (a, b) 10, k2 (c's next entry is null) 0: the start is a.
  c->LinkedNormalPathPoint.Reset(b);
  TrafficPathSpline::PointList list{a, b, c, nullptr};
  EXPECT_TRUE(Spline(path).Create(false, path, 4, list, "test"));
  EXPECT_TRUE(log_.Contains("NULL trafficVehiclePathPointList 3"));
  EXPECT_TRUE(log_.Contains("Road has some problem with the LinkedNormalPathPointReverse A for 2"));
  const auto& samples = Spline(path).movementSpline->PathVector();
  EXPECT_NEAR(engine::Vec3::Distance(samples.back(), a->GetTransform().Position()), 0.0f, 1e-4f);
  EXPECT_EQ(Spline(path).movementSpline->TotalLength(), 3 * 100 - 1);
  EXPECT_EQ(Spline(path).SlotCount(), 4);  // a rebuild keeps the slots
}

TEST_F(TrafficPathSplineTest, RouteLookupIsCatmullRomAndNeverNaN) {
  EXPECT_EQ(TrafficPathSpline::CatmullRom({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.0f), Vector3(1, 0, 0));
  EXPECT_EQ(TrafficPathSpline::CatmullRom({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 1.0f), Vector3(2, 0, 0));
  // 0.5 (2 p1 + (p2 - p0) t + (2 p0 - 5 p1 + 4 p2 - p3) t^2 + (-p0 + 3 p1 - 3 p2 + p3) t^3)
  const Vector3 half = TrafficPathSpline::CatmullRom({0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}, 0.5f);
  EXPECT_FLOAT_EQ(half.x, 0.5f * (4 * 0.5f + 12 * 0.25f - 8 * 0.125f));

  TrafficRoute route;
  route.CachePositionsAndDistances({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 10}});  // a zero-length segment
  EXPECT_EQ(route.distances, (std::vector<float>{0, 10, 10, 20, 20 + std::sqrt(200.0f)}));
  EXPECT_EQ(route.points.back(), Vector3(0, 0, 0));
  for (float d = -5.0f; d < 80.0f; d += 0.5f) {
    const Vector3 p = route.GetRoutePosition(d);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << d;
  }
  EXPECT_EQ(route.GetRoutePosition(10.0f), Vector3(10, 0, 0));
  EXPECT_EQ(route.GetRoutePosition(route.Length + 10.0f), Vector3(10, 0, 0));  // wraps

  TrafficRoute still;
  still.CachePositionsAndDistances({{3, 0, 3}, {3, 0, 3}});
  EXPECT_EQ(still.GetRoutePosition(5.0f), Vector3(3, 0, 3));
  EXPECT_EQ(TrafficRoute{}.GetRoutePosition(1.0f), Vector3(0, 0, 0));
}

TEST_F(TrafficPathSplineTest, StepPointsSampleTheRouteAndOpenPathsStopShortOfTheirEnd) {
  Path* ring = nullptr;
  Path* line = nullptr;
  Build([&] {
    MakeHandler();
    ring = MakePath("Ring", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    ring->useStepSplinePoints = true;
    ring->showDebugStepPoints = true;
    line = MakePath("Line", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, false);
    line->useStepSplinePoints = true;
    // A reverse link from the first to the last point makes the first the start.
    PointOf(line, 0)->LinkedNormalPathPointReverse.Reset(PointOf(line, 2));
  });
  Frames(1);
  // The ring: 40 samples one apart, then the first again.
  EXPECT_EQ(Spline(ring).movementSpline->TotalLength(), 40 * 100 - 1);
  engine::GameObject* shown = engine::GameObject::Find("_STEP_POINTS/Ring_StepSpline");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetTransform().ChildCount(), 40);
  EXPECT_EQ(shown->GetTransform().GetChild(39)->Name(), "StepPoint_39");

  // The line's route runs 0 -> 10 -> 20 -> back to 0 (length 40), sampled at 1, 2, ...;
  // on 10 -> 20 the route is x = 10 + 10t + 15t^2 - 15t^3, which comes within 2 of the
  // end between t = 0.5 (distance 15) and t = 0.6 (distance 16): 15 samples are kept.
  TrafficPathSpline& spline = Spline(line);
  EXPECT_EQ(spline.route.Length, 40.0f);
  EXPECT_EQ(spline.movementSpline->TotalLength(), 14 * 100 - 1);
  EXPECT_NEAR(spline.movementSpline->PathVector().back().x, 16.875f, 1e-4f);
  // The first sample (t = 0.1 on 0 -> 10 with 20 behind) lies at x = -0.215; the samples
  // run on in x from there, so their summed length is 16.875 + 0.215.
  EXPECT_NEAR(spline.movementSpline->PathVector().front().x, -0.215f, 1e-4f);
  EXPECT_NEAR(spline.splineExtraSpeed, 400.0f / (16.875f + 0.215f) * 15.0f / 200.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Spline(ring).splineExtraSpeed > 0.0f ? 1.0f : 0.0f, 1.0f);
}

TEST_F(TrafficPathSplineTest, DistanceBasedStepPointsEveryFourAlongTheRing) {
  Path* path = nullptr;
  Build([&] {
    MakeHandler();
    path = MakePath("Road", {{0, 0, 0}, {9, 0, 0}, {9, 0, 3}});
  });
  Frames(1);
  const auto samples = Spline(path).CreateDistanceBasedStepPoints(path->NormalTrafficVehiclePathPointList);
  // 9 -> two samples, 3 -> none, the closing side (about 9.49) -> two.
  ASSERT_EQ(samples.size(), 4u);
  EXPECT_EQ(samples[0], Vector3(4, 0, 0));
  EXPECT_EQ(samples[1], Vector3(8, 0, 0));
  EXPECT_NEAR(engine::Vec3::Distance(samples[2], Vector3(9, 0, 3)), 4.0f, 1e-4f);
}

TEST(RoadflowDefines, Names) {
  using QVX::Roadflow::BasicDefines;
  EXPECT_EQ(BasicDefines::VERSION, "1.2.3.3");
  EXPECT_EQ(BasicDefines::TRAFFIC_PATH_PREFIX, "TrafficPath_");
  EXPECT_EQ(BasicDefines::TRAFFIC_VEHICLES_CONTAINER_NAME, "TRAFFIC_VEHICLES_CONTAINER");
}

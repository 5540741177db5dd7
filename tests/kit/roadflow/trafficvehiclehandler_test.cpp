/*
 * Steps the traffic handler frame by frame and judges it from outside, through subclasses that
 * count distance checks or note an object's state at the hook. Each test puts its scene together
 * inside Build and then calls Frames, since objects register as they start in the first frame. The
 * windowed walk carries over from one frame to the next, so the expected numbers depend on how
 * many frames have run.
 */
#include "kit/roadflow/trafficvehiclehandler.h"

#include "kit/roadflow/genericobject.h"
#include "roadflowfixture.h"

namespace {
// Counts the handler's distance checks through the working distance it asks for.
class CountedObject : public QVX::Roadflow::GenericObject {
 public:
  int checks = 0;
  // Still forwards to the base, so counting leaves the handler's decision unchanged.
  float GetWorkingDistance() override {
    ++checks;
    return GenericObject::GetWorkingDistance();
  }
};
}  // namespace

class TrafficHandlerTest : public RoadflowTest {};

TEST_F(TrafficHandlerTest, WindowsOfTenWalkTheObjectsAfterAFirstFullPass) {
  std::vector<CountedObject*> objects;
  Build([&] {
    MakeHandler();
    MakeCamera({0, 0, 0});
    for (int n = 0; n < 25; ++n) objects.push_back(engine::GameObject::Create("O" + std::to_string(n))->AddComponent<CountedObject>());
  });
  Frames(1);  // the objects register as they start, before the handler's first frame
  auto checked = [&] {
    std::vector<int> out;
    for (int n = 0; n < 25; ++n)
      if (objects[static_cast<size_t>(n)]->checks > 0) out.push_back(n);
    // Clearing the counts makes each call report only what was checked since the previous one.
    for (CountedObject* o : objects) o->checks = 0;
    return out;
  };
  auto range = [](int a, int b) {
    std::vector<int> v;
    for (int n = a; n < b; ++n) v.push_back(n);
    return v;
  };
  EXPECT_EQ(checked(), range(0, 25));  // the first frame handles every object, then counts as window 0
  Frames(1);
  // 25 objects give windows 0-9, 10-19 and 20-24; the short last one does not borrow from the
  // start, and the next frame begins again at 0.
  EXPECT_EQ(checked(), range(10, 20));
  Frames(1);
  EXPECT_EQ(checked(), range(20, 25));
  Frames(1);
  EXPECT_EQ(checked(), range(0, 10));
  Frames(1);
  EXPECT_EQ(checked(), range(10, 20));
}

TEST_F(TrafficHandlerTest, WithoutACameraTheHandlerWarnsOnce) {
  Build([&] { MakeHandler(); });
  Frames(3);
  EXPECT_EQ(log_.Count("WARNING: There is no MainCamera defined or Camera in the scene with the MainCamera Tag"), 1);
}

namespace {
// Notes, at each of its hook's calls, whether the far object was already switched off.
class HookedHandler : public QVX::Roadflow::TrafficVehicleHandler {
 public:
  engine::GameObject* far = nullptr;
  std::vector<bool> farActiveAtHook;
  void UpdateExtended() override { farActiveAtHook.push_back(far->ActiveSelf()); }
};
}  // namespace

TEST_F(TrafficHandlerTest, TheExtendedHookRunsAfterEachFramesHandling) {
  HookedHandler* handler = nullptr;
  Build([&] {
    handler = engine::GameObject::Create("TrafficVehicleHandler")->AddComponent<HookedHandler>();
    handler->far = engine::GameObject::Create("Far");
    handler->far->GetTransform().SetPosition({1000, 0, 0});
    handler->far->AddComponent<QVX::Roadflow::GenericObject>();
  });
  Frames(1);  // no camera yet: one warning, and the frame is skipped
  EXPECT_TRUE(handler->farActiveAtHook.empty());
  Build([&] { MakeCamera({0, 0, 0}); });
  Frames(2);
  // Far sits 1000 from the camera and starts active, so a hook called before the handling would
  // have noted true in the first entry.
  EXPECT_EQ(handler->farActiveAtHook, (std::vector<bool>{false, false}));
}

TEST_F(TrafficHandlerTest, ADestroyedObjectLeavesTheWindowAndItsSuccessorIsHandledInTheSamePass) {
  std::vector<CountedObject*> objects;
  Build([&] {
    MakeHandler();
    MakeCamera({0, 0, 0});
    for (int n = 0; n < 25; ++n) objects.push_back(engine::GameObject::Create("O" + std::to_string(n))->AddComponent<CountedObject>());
  });
  Frames(1);
  engine::DestroyImmediate(&objects[12]->GetGameObject());
  objects[12] = nullptr;
  for (CountedObject* o : objects)
    if (o) o->checks = 0;
  Frames(1);
  std::vector<int> checked;
  for (int n = 0; n < 25; ++n)
    if (objects[static_cast<size_t>(n)] && objects[static_cast<size_t>(n)]->checks > 0) checked.push_back(n);
  // With 12 gone, 13 to 24 each move down one place, so places 10 to 19 now hold 10, 11 and 13 to
  // 20: still ten checks, and 13 is not skipped.
  EXPECT_EQ(checked, (std::vector<int>{10, 11, 13, 14, 15, 16, 17, 18, 19, 20}));
  EXPECT_EQ(Handler::Singleton->GenericObjects().Count(), 24);
}

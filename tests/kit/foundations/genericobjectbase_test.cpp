/*
 * Checks how objects are switched on and off by distance and height from the camera, and how a
 * window spreads that work over frames. WorkingStateTest calls HandleWorkingState directly and
 * reads the state, the active flag and the recorded resurrections. WorkingStateWindowTest
 * registers numbered objects and records which ones each Step handles. The camera must exist
 * before the handling, since without one the state stays undefined.
 */
#include "kit/foundations/genericobjectbase.h"

#include "kit/foundations/wearethemaincamera.h"
#include "kit/foundations/workingstatewindow.h"
#include "kitfixture.h"
#include "platform/render/camera.h"

using engine::GameObject;
using engine::Vector3;
using QVX::Generic::GenericObjectBase;
using QVX::Generic::WorkingStateWindow;
using WS = GenericObjectBase::cWorkingState;

namespace {
class RecordingObject : public GenericObjectBase {
 public:
  std::vector<std::string>* calls = nullptr;
  // Answer given to CanBeEnabled; tests clear it to forbid an object that is in range.
  bool allowed = true;
  int checks = 0;
  void StartExtended() override {
    if (calls) calls->push_back(GetGameObject().Name() + ":StartExtended");
  }
  void Update() override {
    if (calls) calls->push_back(GetGameObject().Name() + ":Update");
  }
  bool CanBeEnabled() override { return allowed; }
  // The text passed in names the transition that caused the resurrection, so the tests can tell a
  // first enabling (A) from a later one (B).
  void Resurrect(const std::string& zone) override {
    if (calls) calls->push_back(GetGameObject().Name() + ":" + zone);
  }
};
}  // namespace

class WorkingStateTest : public KitTest {
 protected:
  engine::Camera* MainCamera(const Vector3& at) {
    GameObject* o = GameObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->GetTransform().SetPosition(at);
    return o->AddComponent<engine::Camera>();
  }
  RecordingObject* Object(const std::string& name, const Vector3& at) {
    RecordingObject* r = nullptr;
    // Position and recorder are set before the object wakes, so it never wakes at the origin by
    // accident.
    Build([&] {
      GameObject* o = GameObject::Create(name);
      o->GetTransform().SetPosition(at);
      r = o->AddComponent<RecordingObject>();
      r->calls = &calls_;
    });
    return r;
  }
};

TEST_F(WorkingStateTest, StartExtendedRunsOnTheFirstFrameBeforeUpdate) {
  Object("A", {0, 0, 0});
  // Waking alone must not run StartExtended; it waits for the first frame and runs once, even over
  // two frames.
  EXPECT_TRUE(calls_.empty());
  Frames(2);
  EXPECT_EQ(calls_, (std::vector<std::string>{"A:StartExtended", "A:Update", "A:Update"}));
}

TEST_F(WorkingStateTest, RangeIsStrictInDistanceAndHeight) {
  MainCamera({0, 0, 0});
  struct Case {
    Vector3 at;
    bool inRange;
  };
  const Case cases[] = {
      {{39.9f, 0, 0}, true},  {{40, 0, 0}, false},   // exactly the working distance is out
      {{0, 0, -10}, true},    {{0, 4.999f, 0}, true}, {{0, 5, 0}, false},  // upper height bound is out
      {{0, -5, 0}, false},    {{0, -4.999f, 0}, true},
  };
  for (const auto& c : cases) {
    RecordingObject* o = Object("O", c.at);
    // Both height bounds are exclusive: 4.999 is in, while 5 and -5 are out. The distance test is
    // strict too, so 39.9 is in and 40 is out.
    o->heightWorkingRange = {-5.0f, 5.0f};
    o->HandleWorkingState();
    EXPECT_EQ(o->GetGameObject().ActiveSelf(), c.inRange) << c.at.x << "," << c.at.y << "," << c.at.z;
    // The state is compared as well as the active flag, because a fresh object is active already
    // and the flag alone would not show that it was handled.
    EXPECT_EQ(o->workingState, c.inRange ? WS::enabled : WS::disabled);
  }
}

TEST_F(WorkingStateTest, TransitionsResurrectOnlyWhenSwitchedOn) {
  MainCamera({0, 0, 0});
  RecordingObject* o = Object("O", {10, 0, 0});
  o->HandleWorkingState();  // undefined, in range
  EXPECT_EQ(calls_.back(), "O:HandleWorkingState A");
  o->HandleWorkingState();  // enabled, in range: stays, no resurrection
  // The first call left one entry; the size staying at 1 shows that an enabled object in range is
  // not resurrected again.
  EXPECT_EQ(calls_.size(), 1u);
  o->GetTransform().SetPosition({100, 0, 0});
  o->HandleWorkingState();  // enabled, out
  EXPECT_EQ(o->workingState, WS::disabled);
  EXPECT_FALSE(o->GetGameObject().ActiveSelf());
  o->HandleWorkingState();  // disabled, out
  EXPECT_EQ(calls_.size(), 1u);
  o->GetTransform().SetPosition({1, 0, 0});
  // The object is inactive at this point, so the handling must be called from outside; its own
  // Update could not bring it back.
  o->HandleWorkingState();  // disabled, in
  EXPECT_EQ(calls_.back(), "O:HandleWorkingState B");
  EXPECT_TRUE(o->GetGameObject().ActiveSelf());
  EXPECT_EQ(o->workingState, WS::enabled);

  RecordingObject* far = Object("Far", {500, 0, 0});
  far->HandleWorkingState();  // undefined, out: no resurrection
  EXPECT_EQ(far->workingState, WS::disabled);
  // The last entry still belongs to O, so Far added none on its way from undefined to disabled.
  EXPECT_EQ(calls_.back(), "O:HandleWorkingState B");
}

TEST_F(WorkingStateTest, ObjectThatMayNotBeEnabledStaysOffAndIsNeverResurrected) {
  MainCamera({0, 0, 0});
  RecordingObject* o = Object("O", {1, 0, 0});
  o->HandleWorkingState();
  calls_.clear();
  o->allowed = false;
  // Repeating the call checks that the object settles: a rule that looked just at range could
  // switch it on again on a later call.
  for (int i = 0; i < 3; ++i) o->HandleWorkingState();
  EXPECT_FALSE(o->GetGameObject().ActiveSelf());
  EXPECT_TRUE(calls_.empty());
}

TEST_F(WorkingStateTest, WithoutACameraNothingChanges) {
  RecordingObject* o = Object("O", {1, 0, 0});
  o->HandleWorkingState();
  EXPECT_EQ(o->workingState, WS::undefined);
  EXPECT_TRUE(o->GetGameObject().ActiveSelf());
}

TEST_F(WorkingStateTest, DistanceIsMeasuredFromTheKitCamera) {
  MainCamera({0, 0, 0});
  // Two cameras compete here. NearMain is 5 from the tagged one but 995 from this one, and NearKit
  // is the reverse, so the states reveal which camera was used.
  GameObject* kit = GameObject::Create("KitCamera");
  kit->GetTransform().SetPosition({1000, 0, 0});
  kit->AddComponent<engine::Camera>();
  kit->AddComponent<QVX::Basics::WeAreTheMainCamera>();
  RecordingObject* nearMain = Object("NearMain", {5, 0, 0});
  RecordingObject* nearKit = Object("NearKit", {1005, 0, 0});
  nearMain->HandleWorkingState();
  nearKit->HandleWorkingState();
  EXPECT_EQ(nearMain->workingState, WS::disabled);
  EXPECT_EQ(nearKit->workingState, WS::enabled);
}

class WorkingStateWindowTest : public WorkingStateTest {
 protected:
  // Objects are named O0, O1 and so on, and placed at x from 0 to 4, well inside the range, so
  // each one handled becomes enabled.
  void Fill(int n) {
    MainCamera({0, 0, 0});
    for (int i = 0; i < n; ++i) {
      RecordingObject* o = Object("O" + std::to_string(i), {static_cast<float>(i % 5), 0, 0});
      // The window tests judge by Pass, so resurrections are kept out of calls_.
      o->calls = nullptr;
      objects_.push_back(o);
      window_.Register(o);
    }
  }
  std::vector<int> Pass() {
    std::vector<int> seen;
    // Dropping the leading letter turns the name back into its number: "O12" gives 12.
    window_.Step([&](GenericObjectBase& o) { seen.push_back(std::stoi(o.GetGameObject().Name().substr(1))); });
    return seen;
  }
  // Half open: from is included and to is not, so Range(20, 25) is 20 to 24.
  static std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i < to; ++i) v.push_back(i);
    return v;
  }
  WorkingStateWindow window_;
  std::vector<RecordingObject*> objects_;
};

TEST_F(WorkingStateWindowTest, AllOnTheFirstFrameThenTenPerFrameInTurn) {
  Fill(25);
  EXPECT_EQ(Pass(), Range(0, 25));
  // The full first pass also stands for the first window, so the second starts at 10 and not at 0.
  // With 25 objects the third window holds just five, and the next pass starts over at 0.
  EXPECT_EQ(Pass(), Range(10, 20));
  EXPECT_EQ(Pass(), Range(20, 25));
  EXPECT_EQ(Pass(), Range(0, 10));
  EXPECT_EQ(Pass(), Range(10, 20));
  for (RecordingObject* o : objects_) EXPECT_EQ(o->workingState, WS::enabled);
}

TEST_F(WorkingStateWindowTest, AListThatIsAWholeNumberOfWindowsHasNoEmptyFrame) {
  struct Case {
    int count;
    std::vector<std::vector<int>> passes;  // after the first, full one
  };
  // With 20 objects the window must wrap straight from 10-19 to 0-9. Starting a window at 20 would
  // waste a frame on an empty range.
  const Case cases[] = {
      {20, {Range(10, 20), Range(0, 10), Range(10, 20), Range(0, 10)}},
      {10, {Range(0, 10), Range(0, 10)}},
      {30, {Range(10, 20), Range(20, 30), Range(0, 10), Range(10, 20)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // A fresh window forgets the previous case's objects, so the first pass is a full one again.
    window_ = WorkingStateWindow{};
    Fill(c.count);
    EXPECT_EQ(Pass(), Range(0, c.count));
    for (const auto& expected : c.passes) EXPECT_EQ(Pass(), expected);
  }
}

TEST_F(WorkingStateWindowTest, DestroyedObjectLeavesAndTheNextOneIsHandledInItsPlace) {
  Fill(25);
  Pass();
  engine::Destroy(&objects_[12]->GetGameObject());
  Frames(1);
  // With object 12 gone the later ones move up one place, so positions 10 to 19 now end with
  // object 20. The window still handles ten.
  std::vector<int> expected = {10, 11, 13, 14, 15, 16, 17, 18, 19, 20};
  EXPECT_EQ(Pass(), expected);
  EXPECT_EQ(window_.Count(), 24);
}

TEST_F(WorkingStateWindowTest, ForcedFullPassesAndShortLists) {
  Fill(7);
  EXPECT_EQ(Pass(), Range(0, 7));
  EXPECT_EQ(Pass(), Range(0, 7)) << "a list shorter than the window is handled whole each frame";
  window_.forceNoJumpForGenericObject = true;
  EXPECT_EQ(Pass(), Range(0, 7));
  // Seven objects occupy indexes 0 to 6, so 7 is the first past the end; both out-of-range sides
  // answer null.
  EXPECT_EQ(window_.At(7), nullptr);
  EXPECT_EQ(window_.At(-1), nullptr);
}

// Transforms: world and local poses, reparenting, looking, point conversions, finding
// by path and sibling order.
#include "tests/platform/core/core_fixture.h"

namespace coretest {
namespace {

using namespace engine;

class TransformTest : public CoreTest {
 protected:
  // parent at (1,2,3), turned 90 degrees about y, scaled 2; child one unit along its x.
  Transform& parent = Make("parent")->GetTransform();
  // Must stay below parent, since members are initialized in order of declaration and this one
  // uses it.
  Transform& child = Make("child", &parent)->GetTransform();
  TransformTest() {
    parent.SetPosition({1, 2, 3});
    parent.SetRotation(Quat::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({1, 0, 0});
  }
};

TEST_F(TransformTest, WorldPoseComposesTheParentsPoseRotationAndScale) {
  // x turned 90 about y points to -z; scaled by 2.
  EXPECT_TRUE(Near(child.Position(), {1, 2, 1}));
  EXPECT_TRUE(SameRotation(child.Rotation(), Quat::Euler(0, 90, 0)));
  EXPECT_TRUE(Near(child.LossyScale(), {2, 2, 2}));
  EXPECT_TRUE(Near(child.Forward(), Vec3::Right()));
  EXPECT_TRUE(Near(child.EulerAngles(), {0, 90, 0}, 1e-3f));

  // The target is 4 along world z from the parent. The parent's x axis points to -z and is scaled
  // by 2, so the local x becomes -2.
  child.SetPosition({1, 2, 7});
  EXPECT_TRUE(Near(child.LocalPosition(), {-2, 0, 0}));
  EXPECT_TRUE(Near(child.Position(), {1, 2, 7}));
  child.SetRotation(Quat::Identity());
  // Cancelling the parent's 90 degrees takes a local turn of -90, which reads back as 270.
  EXPECT_TRUE(Near(child.LocalEulerAngles(), {0, 270, 0}, 1e-3f));
  EXPECT_TRUE(Near(child.Forward(), Vec3::Forward()));
}

TEST_F(TransformTest, AWorldPoseReadBeforeFollowsEveryChangeAbove) {
  // One change somewhere above or at the middle of a chain top / mid / leaf, with the world
  // position and yaw the leaf must then have.
  struct Case {
    const char* name;
    std::function<void(Transform& top, Transform& mid, Transform& other)> change;
    Vector3 leaf;
    float leafYaw = 0.0f;
  };
  // Each case starts from the leaf at (1,1,1), one unit from each level. Scaling the top by 2
  // doubles the offsets below it but not its own position, which gives (1,2,2). Turning mid by 90
  // swings the leaf's z offset onto x, which gives (2,1,0).
  const Case cases[] = {
      {"top moved locally", [](Transform& t, Transform&, Transform&) { t.SetLocalPosition({5, 0, 0}); }, {5, 1, 1}},
      {"top placed", [](Transform& t, Transform&, Transform&) { t.SetPosition({0, 0, 0}); }, {0, 1, 1}},
      {"mid turned", [](Transform&, Transform& m, Transform&) { m.SetLocalRotation(Quat::Euler(0, 90, 0)); },
       {2, 1, 0}, 90},
      {"mid rotated", [](Transform&, Transform& m, Transform&) { m.Rotate({0, 90, 0}); }, {2, 1, 0}, 90},
      {"top turned in the world", [](Transform& t, Transform&, Transform&) { t.SetRotation(Quat::Euler(0, 90, 0)); },
       {2, 1, 0}, 90},
      {"top scaled", [](Transform& t, Transform&, Transform&) { t.SetLocalScale({2, 2, 2}); }, {1, 2, 2}},
      {"mid moved under another", [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, false); },
       {10, 1, 1}},
      {"mid made a root", [](Transform&, Transform& m, Transform&) { m.SetParent(nullptr, false); }, {0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds a new chain, so no change carries over. The names repeat, but the
    // references make lookups by name unnecessary.
    Transform& top = Make("top")->GetTransform();
    Transform& mid = Make("mid", &top)->GetTransform();
    Transform& leaf = Make("leaf", &mid)->GetTransform();
    Transform& other = Make("other")->GetTransform();
    top.SetPosition({1, 0, 0});
    mid.SetLocalPosition({0, 1, 0});
    leaf.SetLocalPosition({0, 0, 1});
    other.SetPosition({10, 0, 0});
    // These reads matter beyond checking the setup: the world pose has been asked for once before
    // the change, so a value held over from here would show up below.
    ASSERT_TRUE(Near(leaf.Position(), {1, 1, 1}));
    ASSERT_TRUE(SameRotation(leaf.Rotation(), Quat::Identity()));
    const uint64_t written = leaf.LastWrite();
    c.change(top, mid, other);
    EXPECT_GT(leaf.LastWrite(), written);  // the physics service's cue to look again
    EXPECT_TRUE(Near(leaf.Position(), c.leaf));
    EXPECT_TRUE(SameRotation(leaf.Rotation(), Quat::Euler(0, c.leafYaw, 0)));
  }
}

TEST_F(TransformTest, AWriteOfTheSameValueCountsAndAReadDoesNot) {
  // The fixture's own writes are already counted, so only a difference from this value means
  // something.
  const uint64_t written = child.LastWrite();
  (void)child.Position();
  (void)child.Rotation();
  EXPECT_EQ(child.LastWrite(), written);
  // The new value isn't compared with the old one. Code that watches LastWrite may therefore see a
  // rise without any movement.
  child.SetLocalPosition(child.LocalPosition());
  EXPECT_GT(child.LastWrite(), written);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessToldNot) {
  Transform& other = Make("other")->GetTransform();
  other.SetPosition({-5, 0, 0});
  // Turned about another axis than the old parent, so keeping the world pose takes a really
  // different local rotation.
  other.SetRotation(Quat::Euler(0, 0, 90));

  const Vector3 pos = child.Position();
  const Quaternion rot = child.Rotation();
  const Vector3 scale = child.LossyScale();
  // The second argument is left out, and by default the local pose is recomputed to hold the world
  // pose.
  child.SetParent(&other);
  EXPECT_EQ(child.Parent(), &other);
  EXPECT_EQ(parent.ChildCount(), 0);
  EXPECT_TRUE(Near(child.Position(), pos));
  EXPECT_TRUE(SameRotation(child.Rotation(), rot));
  EXPECT_TRUE(Near(child.LossyScale(), scale));

  child.SetParent(nullptr);
  EXPECT_TRUE(Near(child.Position(), pos));
  // Without a parent, local and world position are the same.
  EXPECT_TRUE(Near(child.LocalPosition(), pos));

  const Vector3 local = child.LocalPosition();
  // With false the local values stay and the world pose moves: local (1,2,1), turned, doubled and
  // offset by the parent, lands at (3,6,1).
  child.SetParent(&parent, false);
  EXPECT_TRUE(Near(child.LocalPosition(), local));
  EXPECT_FALSE(Near(child.Position(), pos));
}

TEST_F(TransformTest, AParentInsideTheSubtreeIsRefused) {
  Transform& grandchild = Make("grandchild", &child)->GetTransform();
  // This would close a loop of parent, child and grandchild, and a walk up to the root would never
  // end. The call is refused and both links stay as they were.
  parent.SetParent(&grandchild);
  EXPECT_EQ(parent.Parent(), nullptr);
  EXPECT_EQ(grandchild.Parent(), &child);
  EXPECT_TRUE(log.Contains("Cannot make 'parent' a child of its own descendant"));
  // A transform counts as part of its own subtree, so being its own parent is refused too.
  parent.SetParent(&parent);
  EXPECT_EQ(parent.Parent(), nullptr);
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
  Transform& eye = Make("eye")->GetTransform();
  eye.SetPosition({0, 1, 0});
  struct LookCase {
    Vector3 target;
    Vector3 forward;
  };
  for (const LookCase& c : {LookCase{{0, 1, 5}, {0, 0, 1}}, LookCase{{5, 1, 0}, {1, 0, 0}},
                            LookCase{{-3, 1, -3}, Vec3::Normalize({-1, 0, -1})}, LookCase{{0, 6, 0}, {0, 1, 0}},
                            LookCase{{0, 1, -2}, {0, 0, -1}}}) {
    eye.LookAt(c.target);
    EXPECT_TRUE(Near(eye.Forward(), c.forward, 1e-3f)) << c.target.x << "," << c.target.y << "," << c.target.z;
    // Only level targets can keep the up axis upright. When looking straight up, forward itself is
    // world up, so there is nothing to check.
    if (c.forward.y == 0.0f) {
      EXPECT_TRUE(Near(eye.Up(), Vec3::Up(), 1e-3f));
    }
  }
  eye.LookAt({5, 1, 0});
  EXPECT_TRUE(Near(eye.EulerAngles(), {0, 90, 0}, 1e-3f));
  // Looking at itself leaves the rotation alone.
  const Quaternion before = eye.Rotation();
  // The direction to the target has no length here, so there is no forward to derive from it.
  eye.LookAt(eye.Position());
  EXPECT_TRUE(SameRotation(eye.Rotation(), before));
  // A child looks in world space.
  child.LookAt({1, 2, 10});
  // The parent is turned by 90 degrees, so a rotation set as local instead of world would leave
  // the child facing along x.
  EXPECT_TRUE(Near(child.Forward(), {0, 0, 1}, 1e-3f));
}

TEST_F(TransformTest, TransformPointAndItsInverseRoundTrip) {
  Transform& leaf = Make("leaf", &child)->GetTransform();
  leaf.SetLocalPosition({0, 1, 2});
  // A tilt about all three axes together with uneven scale makes the order of scale, rotation and
  // offset matter, so a wrong order in either direction breaks the round trip.
  leaf.SetLocalRotation(Quat::Euler(30, -20, 10));
  leaf.SetLocalScale({1, 3, 0.5f});
  const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, -4, 2}, {10, 20, -30}, {0.5f, 0.25f, 0.125f}};
  for (Transform* t : {&parent, &child, &leaf})
    for (const Vector3& p : points) {
      // Both orders are tried, and points, vectors and directions each go through their own pair
      // of conversions.
      EXPECT_TRUE(Near(t->InverseTransformPoint(t->TransformPoint(p)), p, 1e-3f)) << t->Name();
      EXPECT_TRUE(Near(t->TransformPoint(t->InverseTransformPoint(p)), p, 1e-3f)) << t->Name();
      EXPECT_TRUE(Near(t->InverseTransformVector(t->TransformVector(p)), p, 1e-3f)) << t->Name();
      EXPECT_TRUE(Near(t->InverseTransformDirection(t->TransformDirection(p)), p, 1e-3f)) << t->Name();
    }
  // The child sits at local (1,0,0), so converting that point must give its world position.
  EXPECT_TRUE(Near(parent.TransformPoint({1, 0, 0}), child.Position()));
  EXPECT_TRUE(Near(parent.TransformDirection({1, 0, 0}), {0, 0, -1}));  // no scale
  EXPECT_TRUE(Near(parent.TransformVector({1, 0, 0}), {0, 0, -2}));     // with scale
  EXPECT_TRUE(Near(leaf.TransformPoint({0, 0, 0}), leaf.Position()));
  // The 1 in the fourth component lets the matrix apply its translation. With 0 only rotation and
  // scale would count.
  EXPECT_TRUE(Near(Vector3(leaf.WorldToLocalMatrix() * Vector4(leaf.Position(), 1)), {0, 0, 0}, 1e-3f));
}

TEST_F(TransformTest, AZeroScaleAxisConvertsWithoutDividingByZero) {
  parent.SetLocalScale({0, 1, 1});
  Vector3 local = parent.InverseTransformPoint({4, 5, 6});
  // A zero axis can't be inverted, so the test doesn't fix what it converts to, only that each
  // component is finite.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(std::isnan(local[i]) || std::isinf(local[i]));
}

TEST_F(TransformTest, RotateTranslateAndRotateAround) {
  Transform& t = Make("t")->GetTransform();
  t.Rotate({0, 90, 0});
  EXPECT_TRUE(Near(t.Forward(), Vec3::Right()));
  t.Translate({0, 0, 2});  // along its own forward
  EXPECT_TRUE(Near(t.Position(), {2, 0, 0}));
  // In world space the same offset runs along z, though forward points along x after the turn.
  t.Translate({0, 0, 2}, Space::World);
  EXPECT_TRUE(Near(t.Position(), {2, 0, 2}));
  // Seen from the pivot the transform is at (2,0,0). A quarter turn about y takes that to
  // (0,0,-2), which added to the pivot gives the origin. The rotation turns along with it, from
  // right to back.
  t.RotateAround({0, 0, 2}, Vec3::Up(), 90);
  EXPECT_TRUE(Near(t.Position(), {0, 0, 0}));
  EXPECT_TRUE(Near(t.Forward(), Vec3::Back()));
  t.Rotate(Vec3::Up(), 180, Space::World);
  EXPECT_TRUE(Near(t.Forward(), Vec3::Forward()));
}

// Each member is made under one declared above it, so the declaration order also sets the sibling
// order: a before b, and x before y.
class HierarchyTest : public CoreTest {
 protected:
  // root / {a / {x, y / {deep}}, b}
  Transform& root = Make("root")->GetTransform();
  Transform& a = Make("a", &root)->GetTransform();
  Transform& x = Make("x", &a)->GetTransform();
  Transform& y = Make("y", &a)->GetTransform();
  Transform& deep = Make("deep", &y)->GetTransform();
  Transform& b = Make("b", &root)->GetTransform();
};

// Each part of the path is matched against direct children only, so "deep" alone isn't found from
// the root. A ".." steps up to the parent, an empty part as in "a//x" is skipped, and an entirely
// empty path finds nothing.
TEST_F(HierarchyTest, FindFollowsAPathOfChildNames) {
  struct PathCase {
    const char* path;
    Transform* found;
  };
  for (const PathCase& c : {PathCase{"a", &a}, PathCase{"b", &b}, PathCase{"a/y/deep", &deep}, PathCase{"a/x", &x},
                            PathCase{"a/../b", &b}, PathCase{"deep", nullptr}, PathCase{"a/deep", nullptr},
                            PathCase{"c", nullptr}, PathCase{"", nullptr}, PathCase{"a//x", &x}})
    EXPECT_EQ(root.Find(c.path), c.found) << c.path;
}

TEST_F(HierarchyTest, FindDeepSearchesEveryDescendant) {
  EXPECT_EQ(root.FindDeep("deep"), &deep);
  EXPECT_EQ(root.FindDeep("b"), &b);
  // The search stays below its starting point, so a sibling of that point isn't found.
  EXPECT_EQ(a.FindDeep("b"), nullptr);
  // The starting transform itself isn't a candidate either.
  EXPECT_EQ(root.FindDeep("root"), nullptr);
  EXPECT_TRUE(deep.IsChildOf(root));
  EXPECT_FALSE(b.IsChildOf(a));
  EXPECT_EQ(&deep.Root(), &root);
}

TEST_F(HierarchyTest, SiblingOrderCanBeReadAndChanged) {
  Transform& c = Make("c", &root)->GetTransform();
  // Reads the order afresh on each call, so every check sees the effect of the move just before
  // it.
  auto names = [&] {
    std::vector<std::string> n;
    for (Transform* t : root.Children()) n.push_back(t->Name());
    return n;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(c.GetSiblingIndex(), 2);
  c.SetAsFirstSibling();
  EXPECT_EQ(names(), (std::vector<std::string>{"c", "a", "b"}));
  c.SetAsLastSibling();
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
  // The index is the place in the finished list: a leaves the front, b moves up, and a goes in at
  // 1.
  a.SetSiblingIndex(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"b", "a", "c"}));
  // An index past the end is clamped to the last place, and a negative one to the first.
  a.SetSiblingIndex(99);
  EXPECT_EQ(names(), (std::vector<std::string>{"b", "c", "a"}));
  a.SetSiblingIndex(-4);
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(root.GetChild(1), &b);
  // A root has no siblings to be counted among here and reports 0.
  EXPECT_EQ(root.GetSiblingIndex(), 0);
}

TEST_F(HierarchyTest, AChildIndexOutOfRangeGivesNullAndAnError) {
  // The root has two children, so 2 is the first index past the end.
  EXPECT_EQ(root.GetChild(2), nullptr);
  EXPECT_EQ(root.GetChild(-1), nullptr);
  EXPECT_TRUE(log.Contains("Transform child out of bounds: 2 of 'root'"));
}

TEST_F(HierarchyTest, DetachChildrenKeepsTheirWorldPoses) {
  root.SetPosition({3, 0, 0});
  const Vector3 at = x.Position();
  // The children's offsets from the root have to move into their own poses, as no parent supplies
  // them any more. With the root at (3,0,0), x must stay there.
  a.DetachChildren();
  EXPECT_EQ(a.ChildCount(), 0);
  EXPECT_EQ(x.Parent(), nullptr);
  EXPECT_TRUE(Near(x.Position(), at));
  // Only direct children are detached, so the tree under y stays together.
  EXPECT_EQ(deep.Parent(), &y);
}

}  // namespace
}  // namespace coretest

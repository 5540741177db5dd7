// Templates: registered builders that make fresh object trees with authored values.
#include "tests/platform/core/core_fixture.h"

namespace coretest {
namespace {

using namespace engine;
using Lines = std::vector<std::string>;

// Authored fields, and what Awake saw of them and of the pose.
class Bullet : public Component {
 public:
  // Written by the template's builder after the component is added, so it shows whether Awake
  // waits for the builder.
  float speed = 0.0f;
  // The -1 start values here and below match no speed or position used in these tests, so they
  // tell an Awake that hasn't run from one that saw defaults.
  float speedAtAwake = -1.0f;
  Vector3 positionAtAwake{-1.0f};
  void Awake() override {
    speedAtAwake = speed;
    positionAtAwake = GetTransform().Position();
    // Uses the object's name, and an instance is named after its template, hence the Bullet.Awake
    // lines in the trace.
    Note(Name() + ".Awake");
  }
};

// Registers a template with a child and a second one that nests the first. The Bullet builder
// captures the fixture to count its runs.
class TemplateTest : public CoreTest {
 protected:
  int builds = 0;
  TemplateTest() {
    Templates::Register("Bullet", [this](GameObject& root) {
      ++builds;
      // Awake hasn't run when AddComponent returns here. It is held back until the tree is built,
      // so this assignment still reaches it.
      root.AddComponent<Bullet>()->speed = 40.0f;
      GameObject* tip = GameObject::Create("Tip", &root.GetTransform());
      tip->GetTransform().SetLocalPosition({0, 0, 1});
      tip->AddComponent<Probe>("tip");
      root.GetTransform().SetLocalPosition({0, 5, 0});  // the builder's own pose
    });
    Templates::Register("Gun", [](GameObject& root) {
      // The nested instance is made before the gun's own probe is added, so build order and wake
      // order differ.
      Templates::Instantiate("Bullet", &root.GetTransform());
      root.AddComponent<Probe>("gun");
    });
  }
};

TEST_F(TemplateTest, InstancesAreFreshTreesWhoseAwakeSeesTheAuthoredValues) {
  GameObject* a = Templates::Instantiate("Bullet");
  GameObject* b = Templates::Instantiate("Bullet");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(a->Name(), "Bullet");
  EXPECT_EQ(a->GetComponent<Bullet>()->speedAtAwake, 40.0f);
  // Changing one instance must not reach the other, as each has components of its own.
  a->GetComponent<Bullet>()->speed = 1.0f;
  EXPECT_EQ(b->GetComponent<Bullet>()->speed, 40.0f);
  ASSERT_EQ(a->GetTransform().ChildCount(), 1);
  EXPECT_NE(a->GetTransform().GetChild(0), b->GetTransform().GetChild(0));
  EXPECT_TRUE(Near(a->GetTransform().Position(), {0, 5, 0}));
  // The root wakes before its child, and the first tree is fully awake before the second is built.
  // Bullet notes only its Awake, while the probe notes OnEnable too.
  EXPECT_EQ(Trace(), (Lines{"Bullet.Awake", "tip.Awake", "tip.OnEnable", "Bullet.Awake", "tip.Awake", "tip.OnEnable"}));
}

TEST_F(TemplateTest, APoseIsAppliedBeforeAwake) {
  const Vector3 at{10, 0, -3};
  const Quaternion turn = Quat::Euler(0, 90, 0);
  GameObject* o = Templates::Instantiate("Bullet", at, turn);
  // The given position replaces the builder's (0,5,0), and does so before Awake could read the old
  // one.
  EXPECT_TRUE(Near(o->GetComponent<Bullet>()->positionAtAwake, at));
  EXPECT_TRUE(SameRotation(o->GetTransform().Rotation(), turn));
  // The tip sits one unit along the turned forward axis.
  EXPECT_TRUE(Near(o->GetTransform().GetChild(0)->Position(), at + Vector3(1, 0, 0)));
}

TEST_F(TemplateTest, UnderAParentAPoseIsInWorldSpaceAndNoPoseKeepsTheAuthoredLocalOne) {
  GameObject* parent = Make("parent");
  parent->GetTransform().SetPosition({100, 0, 0});
  // With the parent at x = 100, landing on (1,2,3) in the world takes a local position of
  // (-99,2,3). The plain instance below keeps its local (0,5,0) and so ends at (100,5,0).
  GameObject* posed = Templates::Instantiate("Bullet", Vector3{1, 2, 3}, Quat::Identity(), &parent->GetTransform());
  GameObject* plain = Templates::Instantiate("Bullet", &parent->GetTransform());
  EXPECT_EQ(posed->GetTransform().Parent(), &parent->GetTransform());
  EXPECT_TRUE(Near(posed->GetTransform().Position(), {1, 2, 3}));
  EXPECT_TRUE(Near(plain->GetTransform().LocalPosition(), {0, 5, 0}));
  EXPECT_TRUE(Near(plain->GetTransform().Position(), {100, 5, 0}));
  EXPECT_EQ(parent->GetTransform().ChildCount(), 2);
}

TEST_F(TemplateTest, AnInactiveInstanceSleepsUntilActivated) {
  GameObject* o = Templates::Instantiate("Bullet", nullptr, false);
  EXPECT_FALSE(o->ActiveSelf());
  // The component exists with its authored values, but its Awake is still owed.
  EXPECT_FALSE(o->GetComponent<Bullet>()->IsAwake());
  EXPECT_TRUE(Trace().empty());
  Pump();
  EXPECT_TRUE(Trace().empty());
  // Activation wakes the whole tree before SetActive returns, with no frame needed.
  o->SetActive(true);
  EXPECT_EQ(o->GetComponent<Bullet>()->speedAtAwake, 40.0f);
  EXPECT_EQ(Trace(), (Lines{"Bullet.Awake", "tip.Awake", "tip.OnEnable"}));
}

TEST_F(TemplateTest, AnInstanceUnderAnInactiveParentSleeps) {
  GameObject* parent = Make("parent");
  parent->SetActive(false);
  GameObject* o = Templates::Instantiate("Bullet", &parent->GetTransform());
  // The instance's own flag is on. The parent's state is what keeps it asleep, so
  // ActiveInHierarchy is the one to go by.
  EXPECT_TRUE(o->ActiveSelf());
  EXPECT_FALSE(o->ActiveInHierarchy());
  EXPECT_TRUE(Trace().empty());
}

TEST_F(TemplateTest, ANestedTemplateWakesWithItsOuterBuild) {
  GameObject* gun = Templates::Instantiate("Gun");
  // The gun comes first although the bullet was instantiated before the gun's probe was added. A
  // template used inside a builder waits for the outer build, and then the tree wakes from the
  // root down.
  EXPECT_EQ(Trace(), (Lines{"gun.Awake", "gun.OnEnable", "Bullet.Awake", "tip.Awake", "tip.OnEnable"}));
  EXPECT_EQ(gun->GetTransform().Find("Bullet/Tip")->GetGameObject().GetComponent<Probe>()->Tag(), "tip");
}

TEST_F(TemplateTest, InstantiatedDuringUpdateWakesAtOnceAndStartsNextFrame) {
  Probe* spawner = MakeProbe("spawner");
  // Runs one frame first, so that the spawner is past its own start before the hook is set.
  Pump();
  spawner->onUpdate = [](Probe& self) {
    Templates::Instantiate("Bullet");
    self.onUpdate = nullptr;
  };
  Trace().clear();
  Pump();
  // No tip.Start here: the spawning frame brings only Awake and OnEnable, and Start follows in the
  // next one.
  EXPECT_EQ(TraceOf({"tip.", "Bullet."}), (Lines{"Bullet.Awake", "tip.Awake", "tip.OnEnable"}));
  Trace().clear();
  Pump();
  EXPECT_EQ(TraceCount("tip.Start"), 1);
}

TEST_F(TemplateTest, ATemplateFieldInstantiatesByName) {
  Template field{"Bullet"};
  EXPECT_TRUE(field.IsSet());
  EXPECT_FALSE(Template{}.IsSet());
  GameObject* o = field.Instantiate({0, 1, 0}, Quat::Identity());
  EXPECT_EQ(o->Name(), "Bullet");
  EXPECT_TRUE(Near(o->GetTransform().Position(), {0, 1, 0}));
  EXPECT_TRUE(Templates::Exists("Gun"));
  EXPECT_FALSE(Templates::Exists("Nope"));
}

TEST_F(TemplateTest, AnUnknownTemplateLogsAnErrorAndGivesNull) {
  EXPECT_EQ(Templates::Instantiate("Nope"), nullptr);
  EXPECT_TRUE(log.Contains("The Object you want to instantiate is null. (template 'Nope')"));
  // The failed lookup leaves no half-made root behind.
  EXPECT_TRUE(eng.Objects().empty());
}

}  // namespace
}  // namespace coretest

// The combat map's authoring helpers as the scene leaves them: theme props one per
// 0.01 s with their lamps' lights, trees on their "Low" bodies, fading scorch marks, and
// the soldier-point tool once an author switches it on.
#include "combat/authoring/createpoints.h"
#include "combat/authoring/enablethemeobjects.h"
#include "combat/authoring/fadeaway.h"
#include "combat/authoring/lodhandler.h"
#include "combat/authoring/lodstatus.h"
#include "platform/render/lodgroup.h"
#include "platform/render/renderer.h"
#include "scenes/gameplay/mapdressing.h"
#include "tests/scenes/gameplay/gameplayfixture.h"

using namespace engine;

namespace gameplaytest {
namespace {

class MapDressing : public GameplayFixture {
 protected:
  static GameObject* Find(const char* name) { return GameObject::Find(name); }
  // Counts by each object's own active flag, so the state of a parent does not change the result.
  static int ThemeShown(const Enablethemeobjects& theme) {
    int n = 0;
    for (const auto& o : theme.Allthemeobjs) n += o->ActiveSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(MapDressing, ThemeObjectsComeOnOnePerStepEachWithWhatDependsOnIt) {
  StartLevel(1);
  Step();  // the scene's first frame
  auto* theme = Find(scenes::kThemeRoot)->GetComponent<Enablethemeobjects>();
  // The loop below needs objects still waiting after the first frame; with four in the list it
  // sees the count go 1, 2, 3, 4.
  ASSERT_GE(theme->Allthemeobjs.size(), 4u);
  // The first comes in the scene's first frame; one more each frame of 0.02 s after that.
  int last = ThemeShown(*theme);
  EXPECT_EQ(last, 1);
  while (last < static_cast<int>(theme->Allthemeobjs.size())) {
    Step();
    // The 0.01 s interval is shorter than the 0.02 s frame, yet a frame must bring exactly one
    // object, not two.
    EXPECT_EQ(ThemeShown(*theme), last + 1);
    last = ThemeShown(*theme);
  }
  Step();  // the call after the last one finds nothing left
  EXPECT_FALSE(theme->IsInvoking("Enablenow"));
  for (const auto& o : theme->Allthemeobjs) {
    // A lamp and its light are tied only by name: the light is called after the lamp with "_Light"
    // added.
    if (!o->Name().starts_with("Streetlamp_")) continue;
    EXPECT_TRUE(Find((o->Name() + "_Light").c_str())->ActiveSelf());
  }
}

TEST_F(MapDressing, AnEmptyThemeListEndsAtTheFirstCall) {
  // Built by hand without starting a level, so the list stays empty and the first call has nothing
  // to switch on; count must stay at 0.
  auto* theme = GameObject::Create("Theme")->AddComponent<Enablethemeobjects>();
  Step();
  theme->Invoke("Enablenow", 0.0f);
  Step();
  EXPECT_FALSE(theme->IsInvoking("Enablenow"));
  EXPECT_EQ(theme->count, 0);
}

TEST_F(MapDressing, TreesStandOnTheirLowBodiesAndTheGroupsSwitchByTheirToggles) {
  StartLevel(1);
  Step();
  GameObject* trees = Find(scenes::kTreesRoot);
  auto* handler = trees->GetComponent<Lodhandler>();
  EXPECT_FALSE(handler->Disableobjects);
  ASSERT_GE(handler->Alllodobjects.size(), 4u);
  for (const auto& tree : handler->Alllodobjects) {
    SCOPED_TRACE(tree->Name());
    EXPECT_FALSE(tree->GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
    EXPECT_TRUE(tree->GetTransform().GetChild(1)->GetGameObject().ActiveSelf());
  }
  auto* status = trees->GetComponent<Lodstatus>();
  // The loop below reads the groups through the status component only, even for the handler's
  // toggles, so both lists have to be the same size.
  EXPECT_EQ(status->Alllodobjs.size(), handler->Alllodobjects.size());
  struct Toggle {
    bool* flag;
    bool enabled;
  };
  // The order alternates off and on, so each toggle after the first has to undo what the one
  // before it did and cannot pass on a leftover state.
  for (const Toggle& t : {Toggle{&handler->Disablelods, false}, Toggle{&handler->Enablelods, true},
                          Toggle{&status->Disablenow, false}, Toggle{&status->Enablenow, true}}) {
    *t.flag = true;
    Step();
    // Toggles are one-shot: the component clears the flag in the frame that acts on it.
    EXPECT_FALSE(*t.flag);
    for (const auto& group : status->Alllodobjs) EXPECT_EQ(group->Enabled(), t.enabled);
  }
}

TEST_F(MapDressing, TheLowRuleLeavesAnObjectWithFewerThanTwoChildrenAlone) {
  GameObject* root = GameObject::Create("Props");
  GameObject* lone = GameObject::Create("Lone", &root->GetTransform());
  lone->AddComponent<LODGroup>();
  GameObject* only = GameObject::Create("Only_High", &lone->GetTransform());
  auto* handler = root->AddComponent<Lodhandler>();
  handler->Disableobjects = true;
  Step();
  // The only child sits at index 0, the place of the body that is switched off on a tree. With no
  // second child to take over, it has to stay on.
  EXPECT_TRUE(only->ActiveSelf());
  EXPECT_FALSE(log_.ContainsPart("out of range"));
}

TEST_F(MapDressing, ScorchMarksFadeOverTenSecondsAndGo) {
  StartLevel(1);
  GameObject* mark = Find("Scorchmark_1");
  ASSERT_NE(mark, nullptr);
  // The handle turns false once the object is destroyed, which the raw pointer could not show.
  const Handle<GameObject> held = mark;
  const float start = mark->GetComponent<Renderer>()->GetMaterial()->GetColor().a;
  StepSeconds(5.0);
  // Half of a ten-second fade takes 0.5 off the alpha, 0.1 a second; the tolerance of 0.01 equals
  // 0.1 s of fading.
  EXPECT_NEAR(mark->GetComponent<FadeAway>()->mat->GetColor().a, start - 0.5f, 0.01f);
  // Brings the total to 10.1 s, just past the end of the fade.
  StepSeconds(5.1);
  EXPECT_FALSE(held);
}

TEST_F(MapDressing, ThePointToolPlacesPointsOnlyOnAHitAndTakesBackOnlyWhatItPlaced) {
  StartLevel(1);
  // The argument true includes inactive objects, which is needed because the tool starts switched
  // off.
  Createpoints* found = GameObject::FindObjectOfType<Createpoints>(true);
  ASSERT_NE(found, nullptr);
  GameObject* toolObject = &found->GetGameObject();
  EXPECT_EQ(toolObject->Name(), scenes::kPointTool);
  EXPECT_FALSE(toolObject->ActiveSelf());
  toolObject->SetActive(true);
  auto* tool = toolObject->GetComponent<Createpoints>();
  // One frame down and one frame up, so that the next press of the same button counts as a new
  // one.
  const auto press = [&](auto set) {
    set(true);
    Step();
    set(false);
    Step();
  };
  // The button is captured by value because the returned setter outlives this call's parameter.
  const auto mouse = [&](int b) { return [&, b](bool down) { Device().SetMouseButton(b, down); }; };
  const auto key = [&](KeyCode k) { return [&, k](bool down) { Device().SetKey(k, down); }; };
  // Nothing to take back yet.
  press(key(KeyCode::Y));
  press(key(KeyCode::T));
  EXPECT_TRUE(tool->Shortnodelist.empty());
  EXPECT_TRUE(tool->Heightnodelist.empty());

  // A ray through the middle of the screen runs along the camera's forward direction, so turning
  // the camera alone decides what the tool hits.
  const Vector2 centre{640, 360};
  Device().SetMousePosition(centre);
  tool->Cam->GetTransform().SetRotation(Quat::LookRotation(Vec3::Down()));
  press(mouse(0));
  press(mouse(1));
  ASSERT_EQ(tool->Shortnodelist.size(), 1u);
  ASSERT_EQ(tool->Heightnodelist.size(), 1u);
  RaycastHit ground;
  // Repeats the tool's downward ray independently to get the ground height: ground at 2 would put
  // the short point at 3 and the high one at 5.
  ASSERT_TRUE(Physics::Raycast(tool->Cam->GetTransform().Position(), Vec3::Down(), ground, 1000.0f));
  EXPECT_NEAR(tool->Shortnodelist[0]->GetTransform().Position().y, ground.point.y + 1.0f, 1e-3f);
  EXPECT_NEAR(tool->Heightnodelist[0]->GetTransform().Position().y, ground.point.y + 3.0f, 1e-3f);
  EXPECT_EQ(tool->Shortnodelist[0]->GetTransform().Parent(), &tool->AIpointscontainer->GetTransform());

  // Into the open sky: no hit, no point.
  tool->Cam->GetTransform().SetRotation(Quat::LookRotation(Vec3::Up()));
  press(mouse(0));
  EXPECT_EQ(tool->Shortnodelist.size(), 1u);

  // Held before the key press, because the list entry is gone afterwards and the test must show
  // that the object was destroyed, not merely dropped from the list.
  const Handle<GameObject> sit = tool->Shortnodelist[0];
  press(key(KeyCode::Y));
  EXPECT_TRUE(tool->Shortnodelist.empty());
  EXPECT_FALSE(sit);
  // Y takes back from the short list only; the high point stays.
  EXPECT_EQ(tool->Heightnodelist.size(), 1u);
}

}  // namespace
}  // namespace gameplaytest

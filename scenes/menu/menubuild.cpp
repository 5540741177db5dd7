/*
 * Makes the parts the menu's page builders share: the animator controllers and the bare
 * full-screen page. A builder calls MakePage, adds its own component, then AddPageAnimator, whose
 * result it keeps to drive the page's entry and exit.
 */
#include <string>

#include "platform/animation/animator.h"
#include "scenes/common/uibuild.h"
#include "scenes/menu/menubuild.h"

using namespace engine;

namespace scenes::menu {

namespace {
constexpr float kPageMoveTime = 0.4f;  // the length of a page's entry and exit
}

std::shared_ptr<const AnimatorController> PageController() {
  // Built on the first call and then shared by every page animator, also on later visits to the
  // menu.
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Setin");
    c->AddTrigger("Setout");
    c->AddState("Idle", 1.0f, 1.0f, true);
    c->AddState("In", kPageMoveTime);
    c->AddState("Out", kPageMoveTime);
    c->AddAnyStateTransition("In", {.conditions = {AnimatorCondition::If("Setin")}});
    c->AddAnyStateTransition("Out", {.conditions = {AnimatorCondition::If("Setout")}});
    return c;
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> BackgroundController() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Drift", 8.0f, 1.0f, true);
    return c;
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> CharacterPoseController(int characters) {
  // Built anew on each call, because the states depend on the count: 2 characters give num0 and
  // num1, leading to Pose0 and Pose1.
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Idle", 1.0f, 1.0f, true);
  for (int i = 0; i < characters; ++i) {
    const std::string trigger = "num" + std::to_string(i);
    const std::string pose = "Pose" + std::to_string(i);
    c->AddTrigger(trigger);
    c->AddState(pose, 2.0f, 1.0f, true);
    // Firing the trigger of the pose already playing does not restart it.
    c->AddAnyStateTransition(pose, {.conditions = {AnimatorCondition::If(trigger)}, .canTransitionToSelf = false});
  }
  return c;
}

Animator* AddPageAnimator(GameObject& page) {
  auto* anim = page.AddComponent<Animator>();
  anim->SetController(PageController());
  return anim;
}

GameObject* MakePage(const std::string& name, Transform* parent, const Color& colour) {
  GameObject* page = ui::MakeStretch(name, parent);
  // The true lets the image catch pointers; without it, taps would reach the pages beneath.
  ui::MakeImage(*page, colour, true);
  return page;
}

}  // namespace scenes::menu

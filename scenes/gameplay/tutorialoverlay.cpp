/*
 * Lays out the fall hints and the shooting hints as two inactive groups under one active root,
 * with a dark shade beside that root. The component on the root receives all three objects, so a
 * whole set can be switched through it without touching single labels. Nothing shows until one of
 * them is switched on.
 */
#include "scenes/gameplay/tutorialoverlay.h"

#include "scenes/common/uibuild.h"
#include "scenes/gameplay/hudwidgets.h"

using namespace engine;

namespace scenes {

namespace {

const Color kShade{0, 0, 0, 0.55f};

// Position is an offset from the anchor: {1, 0} with {-420, 160} lies 420 left of the right edge
// and 160 above the bottom.
void Hint(Transform* set, const char* name, const char* text, Vector2 anchor, Vector2 position) {
  hud::Label(name, set, text, {.anchor = anchor, .position = position, .size = {420, 60}});
}

}  // namespace

Tutorialnew* BuildTutorialOverlay(Transform* canvas) {
  // Built before the overlay, so it draws underneath; switched on only with the hints.
  GameObject* bg = ui::MakeStretch("Tutorialbg", canvas);
  hud::Picture(*bg, kShade);
  bg->SetActive(false);

  GameObject* root = ui::MakeStretch("Tutorial", canvas);
  auto* tutorial = root->AddComponent<Tutorialnew>();
  tutorial->Bgobj = bg;

  GameObject* fly = ui::MakeStretch("Flyhints", &root->GetTransform());
  Hint(&fly->GetTransform(), "Jumphint", "Tap JUMP to leave the helicopter", {1, 0}, {-420, 160});
  Hint(&fly->GetTransform(), "Steerhint", "Steer your fall with the stick", {0, 0}, {420, 170});
  Hint(&fly->GetTransform(), "Parachutehint", "Open the PARACHUTE before the ground", {1, 0}, {-440, 380});
  fly->SetActive(false);
  tutorial->Flycontrolset = fly;

  GameObject* shoot = ui::MakeStretch("Shoothints", &root->GetTransform());
  Hint(&shoot->GetTransform(), "Movehint", "Walk with the stick", {0, 0}, {420, 170});
  Hint(&shoot->GetTransform(), "Firehint", "Hold FIRE to shoot", {1, 0}, {-420, 150});
  Hint(&shoot->GetTransform(), "Lookhint", "Drag the screen to look around", {0.5f, 0.5f}, {0, 120});
  Button* close = hud::PushButton(kTutorialCloseButton, &shoot->GetTransform(), "GOT IT",
                                  {.anchor = {0.5f, 1}, .position = {0, -260}, .size = {220, 90}});
  // The listener holds a Handle, not the raw pointer, so a click that comes after the overlay is
  // gone gets null and does nothing.
  close->onClick.AddListener([tutorial = Handle<Tutorialnew>(tutorial)] {
    if (Tutorialnew* t = tutorial.Get()) t->Hideshootcontrolset();
  });
  shoot->SetActive(false);
  tutorial->Shootcontrolset = shoot;
  return tutorial;
}

}  // namespace scenes

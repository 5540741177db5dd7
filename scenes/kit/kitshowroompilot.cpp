/*
 * Plays one showroom from the kit menu and back by feeding presses into the input device, one call
 * per frame. A single static Road holds the stage, the time it was entered and the counts, and
 * each frame does at most the work of the current stage before the totals are reported. Call
 * ResetKitShowroomRoad before another run, or it carries on from the old stage.
 */
#include "scenes/kit/kitshowroompilot.h"

#include <set>
#include <string>

#include "platform/core/core.h"
#include "platform/core/runstats.h"
#include "scenes/kit/kitautopilot.h"
#include "scenes/kit/kitshowroomscenes.h"

namespace scenes {

namespace {

constexpr double kStepGap = 0.25;  // seconds between two presses: past the buttons' lockout, as a person looks

enum class Stage { Menu, Arrive, Forward, Back, KeyD, KeyA, Leave, Home, Done };

struct Road {
  Stage stage = Stage::Menu;
  double since = 0.0;
  std::string first;  // the model shown on arrival
  std::set<std::string> seen;
  int steps = 0;
  bool keyDown = false;
  engine::KeyCode key = engine::KeyCode::A;
} road;

double Now() { return engine::Time::GameTimeAsDouble(); }

// Restarts the clock that Ready measures from, so each new stage begins with a full kStepGap of
// waiting.
void Enter(Stage stage) {
  road.stage = stage;
  road.since = Now();
}

// The one model on the turntable that shows; "" while none or several do.
std::string Shown() {
  engine::GameObject* turntable = engine::GameObject::Find("Turntable");
  if (!turntable) return "";
  std::string shown;
  int count = 0;
  for (engine::Transform* container : turntable->GetTransform().Children())
    for (engine::Transform* model : container->Children())
      if (model->GetGameObject().ActiveSelf()) shown = model->Name(), ++count;
  // With several models active, the name kept is merely the last one visited, so it is dropped.
  return count == 1 ? shown : "";
}

bool Ready() { return Now() - road.since >= kStepGap; }

// A press of the screen's button; counted once the showroom has answered.
bool Press(engine::InputState& device, const char* button) {
  // The wait is tested first, so no tap is sent during the gap.
  if (!Ready() || !TapKitButton(device, button)) return false;
  ++road.steps;
  return true;
}

void PressKey(engine::InputState& device, engine::KeyCode key) {
  device.SetKey(key, true);
  road.key = key;
  road.keyDown = true;
  ++road.steps;
}

void Report() {
  engine::RunStats::Set("showroom_models", std::to_string(road.seen.size()));
  engine::RunStats::Set("showroom_steps", std::to_string(road.steps));
}

}  // namespace

bool KitShowroomRoadFrame(engine::InputState& device, int sceneIndex) {
  if (road.keyDown) {  // a key goes up the frame after it went down
    device.SetKey(road.key, false);
    road.keyDown = false;
  }
  const int scene = engine::SceneManager::GetActiveScene().buildIndex;
  const std::string shown = Shown();
  // A frame in the middle of a switch gives an empty name and is not counted as a model.
  if (scene == sceneIndex && !shown.empty()) road.seen.insert(shown);
  bool home = false;
  switch (road.stage) {
    // The tap comes last in the condition, so nothing is pressed until the menu is active and
    // clear. sceneIndex must belong to a showroom, or the button name is null.
    case Stage::Menu:
      if (scene == 1 && KitScreenClear() && TapKitButton(device, KitShowroomMenuButton(sceneIndex))) Enter(Stage::Arrive);
      break;
    case Stage::Arrive:
      if (scene == sceneIndex && KitScreenClear() && !shown.empty()) {
        road.first = shown;
        Enter(Stage::Forward);
      }
      break;
    // On arrival the shown model already equals the first, so the step count keeps the stage from
    // ending before a press. Each press restarts the wait, giving the showroom time to switch
    // before the names are compared. If five models come round in five presses, the left press and
    // two keys bring the total to 8.
    case Stage::Forward:
      // On round the collection until the first model shows again.
      if (road.steps > 0 && shown == road.first && Ready()) Enter(Stage::Back);
      else if (Press(device, "ShowroomRight")) road.since = Now();
      break;
    case Stage::Back:
      if (Press(device, "ShowroomLeft")) Enter(Stage::KeyD);
      break;
    case Stage::KeyD:
      if (Ready()) {
        PressKey(device, engine::KeyCode::D);
        Enter(Stage::KeyA);
      }
      break;
    case Stage::KeyA:
      if (Ready()) {
        PressKey(device, engine::KeyCode::A);
        Enter(Stage::Leave);
      }
      break;
    case Stage::Leave:
      if (Ready() && TapKitButton(device, "BackToMenu")) Enter(Stage::Home);
      break;
    case Stage::Home:
      if (scene == 1 && KitScreenClear()) {
        Enter(Stage::Done);
        // True for this one frame only; in Done the function returns false again.
        home = true;
      }
      break;
    case Stage::Done:
      break;
  }
  // Written every frame, so a run that stops midway still shows how far it got.
  Report();
  return home;
}

void ResetKitShowroomRoad() { road = Road{}; }

}  // namespace scenes

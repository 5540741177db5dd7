/*
 * Runs the level menu as a four-state machine moved by the Continue and Back buttons. A press
 * reaches HandleButton, which checks the input lock, reads the button's object name and then
 * changes either the state or one of the three choices. Update turns the result into what is seen:
 * which screen buttons are faded in and where the camera heads. Detail level and difficulty are
 * written straight to the static scene configuration, while the chosen level stays here until the
 * last Continue hands it to the scene connector.
 */
#include "kit/fieldkit/menuhandler.h"

#include <charconv>

#include "kit/fieldkit/basicdefines.h"
#include "kit/fieldkit/menubutton2d.h"
#include "kit/fieldkit/menubutton3d.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/sceneconnector.h"
#include "platform/input/cursor.h"
#include "platform/ui/textmesh.h"

namespace QVX::Fieldkit {

using QVX::Generic::GenericButton;
using QVX::Generic::GenericSceneConfiguration;

// Set in Start, so presses before that find no handler and are dropped.
engine::Handle<MenuHandler> MenuHandler::Singleton;

namespace {

bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// The whole number after the prefix; a name with none reads 0.
int NumberAfter(const std::string& name, std::string_view prefix) {
  // from_chars leaves n untouched when no digits follow, which gives the 0, and it stops at the
  // first non-digit: "12b" reads 12. The caller must have checked the prefix, as the name is not
  // tested here.
  int n = 0;
  const char* first = name.data() + prefix.size();
  std::from_chars(first, name.data() + name.size(), n);
  return n;
}

template <class T>
T* ComponentOf(const std::string& name) {
  engine::GameObject* object = engine::GameObject::Find(name);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void MenuHandler::Start() {
  Singleton.Reset(this);
  MenuButton_Back.Reset(ComponentOf<MenuButton2D>(BACK));
  MenuButton_Continue.Reset(ComponentOf<MenuButton2D>(CONTINUE));
  for (MenuButton2D* button : {MenuButton_Back.Get(), MenuButton_Continue.Get()})
    if (button) button->SetFading(0.0f);
  textPackUpdates.Reset(ComponentOf<engine::TextMesh>("TextPackUpdates"));
  menuCamera.Reset(engine::GameObject::Find("MenuCamera"));
  if (engine::GameObject* camera = menuCamera.Get()) cameraBasePosition = camera->GetTransform().Position();
  // The first state's station is the base position itself, so UpdateCamera sees no change on the
  // first frame and starts no glide.
  cameraTarget = cameraBasePosition;
  cameraMovementSpline.Clear();
  cameraMovementSpline.AddPoint(cameraBasePosition, false);
  cameraMovementSpline.AddPoint(cameraBasePosition, true);
  cameraMovementSpline.ForceEnd();

  const std::string detail = std::string(DETAIL_PREFIX) + std::to_string(GenericSceneConfiguration::DEFAULT_DETAIL_LEVEL);
  // Scene button 1 matches selectedLevel's starting value of 2, so the two must be changed
  // together. The detail button follows the static level, which may have been set on an earlier
  // visit to the menu.
  const std::pair<std::string, void (MenuHandler::*)(GenericButton*)> firstChoices[] = {
      {std::string(SCENE_PREFIX) + "1", &MenuHandler::SetActualSelectedSceneButton},
      {detail, &MenuHandler::SetActualDetailLevelButton},
      {std::string(DIFFICULTY_PREFIX) + "Medium", &MenuHandler::SetActualSelectedDifficultyButton}};
  for (const auto& [name, select] : firstChoices) {
    // A button that isn't found leaves its slot empty, and Continue then stays hidden in that
    // state until the player picks one.
    MenuButton3D* button = ComponentOf<MenuButton3D>(name);
    (this->*select)(button);
    // Set by hand because these choices bypass DoWhenDetected, which sets it for a real press.
    if (button) button->selected = true;
  }
}

// The old button is cleared first, before the new one is marked. Pressing the selected button
// again thus works: it is cleared here, then DoWhenDetected marks it again once HandleButton
// returns true. A null or a button that is no MenuButton3D empties the slot.
void MenuHandler::Replace(engine::Handle<MenuButton3D>& slot, GenericButton* button) {
  if (MenuButton3D* previous = slot.Get()) previous->ResetMissingScriptsFinderVariables();
  slot.Reset(dynamic_cast<MenuButton3D*>(button));
}

void MenuHandler::SetActualDetailLevelButton(GenericButton* button) { Replace(actualDetailLevelButton, button); }
void MenuHandler::SetActualSelectedSceneButton(GenericButton* button) { Replace(actualSelectedSceneButton, button); }
void MenuHandler::SetActualSelectedDifficultyButton(GenericButton* button) {
  Replace(actualDifficulySceneButton, button);
}

bool MenuHandler::HandleButton(GenericButton& button) {
  if (counterBetweenSelections > 0.0f) return false;
  // The lock starts before the name is examined, so an unknown button also blocks input for a
  // quarter second and counts as handled.
  counterBetweenSelections = SELECTION_LOCK;
  const std::string& name = button.GetGameObject().Name();
  if (name == CONTINUE) {
    Continue();
  } else if (name == BACK) {
    Back();
  } else if (StartsWith(name, DETAIL_PREFIX)) {
    SetActualDetailLevelButton(&button);
    GenericSceneConfiguration::DEFAULT_DETAIL_LEVEL = NumberAfter(name, DETAIL_PREFIX);
  } else if (StartsWith(name, SCENE_PREFIX)) {
    SetActualSelectedSceneButton(&button);
    selectedLevel = NumberAfter(name, SCENE_PREFIX) + 1;  // scene button n starts build index n + 1
  } else if (StartsWith(name, DIFFICULTY_PREFIX)) {
    SetActualSelectedDifficultyButton(&button);
    // The prefix has no trailing underscore: "MenuButton_DifficultyEasy" leaves "Easy", but
    // "MenuButton_Difficulty_Easy" would leave "_Easy", which SelectByName only logs.
    SelectByName(name.substr(std::string_view(DIFFICULTY_PREFIX).size()));
  } else {
    engine::Debug::Log("NOTE -> Menu button undefined: " + name);
  }
  return true;
}

// Matching is exact and case-sensitive; an unknown name keeps the difficulty set before.
void MenuHandler::SelectByName(const std::string& rest) {
  using Difficulty = GenericSceneConfiguration::Difficulty;
  if (rest == "Easy") {
    GenericSceneConfiguration::DIFFICULTY_MODE = Difficulty::easy;
  } else if (rest == "Medium") {
    GenericSceneConfiguration::DIFFICULTY_MODE = Difficulty::medium;
  } else if (rest == "Hard") {
    GenericSceneConfiguration::DIFFICULTY_MODE = Difficulty::hard;
  } else {
    engine::Debug::Log("NOTE -> selectedDifficulty not defined: " + rest);
  }
}

void MenuHandler::Continue() {
  switch (menuState) {
    case MenuState::selectingSceneLevel: menuState = MenuState::selectingDetailLevel; break;
    case MenuState::selectingDetailLevel: menuState = MenuState::selectingDifficulty; break;
    case MenuState::selectingDifficulty: menuState = MenuState::showingPackUpdates; break;
    // The last state has no successor: Continue loads the level, and without a connector the menu
    // stays here.
    case MenuState::showingPackUpdates:
      if (QVX::Generic::SceneConnector* connector = QVX::Generic::SceneConnector::Singleton.Get())
        connector->GoToLevelByIndex(selectedLevel);
      else
        engine::Debug::Log(
            "NOTE -> There is no SceneConnector: start the kit build from its boot scene (build index 0), "
            "as the kit's set-up guide describes");
      break;
  }
}

void MenuHandler::Back() {
  switch (menuState) {
    case MenuState::showingPackUpdates: menuState = MenuState::selectingDifficulty; break;
    case MenuState::selectingDifficulty: menuState = MenuState::selectingDetailLevel; break;
    // Covers the two lowest states, so Back from the first one stays there.
    default: menuState = MenuState::selectingSceneLevel; break;
  }
}

// The enum's values serve as multipliers: selectingDetailLevel (1) lies 120 along x and
// showingPackUpdates (3) lies 360. Reordering the states would move the stations.
engine::Vector3 MenuHandler::StationOf(MenuState state) const {
  return cameraBasePosition + engine::Vector3(STATION_STEP * static_cast<float>(state), 0.0f, 0.0f);
}

std::string MenuHandler::PackUpdatesText() {
  return "Version " + std::string(BasicDefines::VERSION) +
         "\n\nCOMING NEXT:\n- New arenas for the wave mode\n- More enemies and weapons\n"
         "- Vehicles in every level\n- Faster loading on mobile";
}

void MenuHandler::Update() {
  engine::Cursor::SetVisible(true);
  engine::Cursor::SetLockState(engine::CursorLockMode::None);
  UpdateButtons();
  UpdateCamera();
  counterBetweenSelections -= engine::Time::DeltaTime();
  // Held at zero so that the counter doesn't drift ever further below it while nobody presses.
  if (counterBetweenSelections < 0.0f) counterBetweenSelections = 0.0f;
  if (engine::TextMesh* text = textPackUpdates.Get()) {
    text->alignment = engine::TextAlignment::Left;
    text->anchor = engine::TextAnchor::LowerCenter;
    text->fontSize = PACK_TEXT_FONT_SIZE;
    // Filled only while empty, so a text set elsewhere is kept.
    if (text->GetText().empty()) text->SetText(PackUpdatesText());
  }
}

void MenuHandler::UpdateButtons() {
  bool continueShown = false;
  switch (menuState) {
    // A handle tests true only when it holds a button, so the player can't go on before choosing.
    case MenuState::selectingSceneLevel: continueShown = static_cast<bool>(actualSelectedSceneButton); break;
    case MenuState::selectingDetailLevel: continueShown = static_cast<bool>(actualDetailLevelButton); break;
    case MenuState::selectingDifficulty: continueShown = static_cast<bool>(actualDifficulySceneButton); break;
    case MenuState::showingPackUpdates: continueShown = true; break;
  }
  if (MenuButton2D* back = MenuButton_Back.Get()) back->SetFadingByExternal(menuState != MenuState::selectingSceneLevel);
  if (MenuButton2D* next = MenuButton_Continue.Get()) next->SetFadingByExternal(continueShown);
}

// The curve is rebuilt only when the station changes, so the camera glides to it
// along one path instead of restarting every frame.
void MenuHandler::UpdateCamera() {
  engine::GameObject* camera = menuCamera.Get();
  if (!camera) return;
  const engine::Vector3 station = StationOf(menuState);
  // Exact comparison works here because the same state and base position give the same floats each
  // time.
  if (station != cameraTarget) {
    cameraTarget = station;
    cameraMovementSpline.Clear();
    // Starts from where the camera is now, so a change of state in mid-glide causes no jump.
    cameraMovementSpline.AddPoint(camera->GetTransform().Position(), false);
    cameraMovementSpline.AddPoint(station, true);
    cameraMovementSpline.Restart();
  }
  // The step follows frame time: a frame of 0.02 s walks 200 samples.
  cameraMovementSpline.UpdateUntilEnd(CAMERA_WALK * engine::Time::DeltaTime());
  if (cameraMovementSpline.Usable()) camera->GetTransform().SetPosition(cameraMovementSpline.GetActualPoint());
}

}  // namespace QVX::Fieldkit

#pragma once
// The 3D level menu: the player picks a level, a detail level and a difficulty by
// touching world buttons while the menu camera slides between four stations 120 apart,
// then starts the level through the scene connector. Buttons are told apart by their
// object names (the menu's vocabulary below).
#include <string>

#include "kit/foundations/genericsplinefunction.h"
#include "platform/core/core.h"

namespace engine {
class TextMesh;
}
namespace QVX::Generic {
class GenericButton;
}

namespace QVX::Fieldkit {

class MenuButton2D;
class MenuButton3D;

class MenuHandler : public engine::Behaviour {
 public:
  enum class MenuState { selectingSceneLevel = 0, selectingDetailLevel = 1, selectingDifficulty = 2, showingPackUpdates = 3 };

  static constexpr float SELECTION_LOCK = 0.25f;   // seconds between two handled presses
  static constexpr float STATION_STEP = 120.0f;    // camera x offset per state
  static constexpr float CAMERA_WALK = 10000.0f;   // curve samples per second
  static constexpr int PACK_TEXT_FONT_SIZE = 180;
  static constexpr const char* BACK = "MenuButton_Back";
  static constexpr const char* CONTINUE = "MenuButton_Continue";
  static constexpr const char* SCENE_PREFIX = "MenuButton_SelectedScene_";
  static constexpr const char* DETAIL_PREFIX = "MenuButton_DetailLevel_";
  static constexpr const char* DIFFICULTY_PREFIX = "MenuButton_Difficulty";

  static engine::Handle<MenuHandler> Singleton;

  engine::Handle<MenuButton2D> MenuButton_Back, MenuButton_Continue;
  engine::Handle<MenuButton3D> actualSelectedSceneButton, actualDetailLevelButton, actualDifficulySceneButton;
  float counterBetweenSelections = 0.0f;
  engine::Handle<engine::TextMesh> textPackUpdates;
  engine::Handle<engine::GameObject> menuCamera;
  engine::Vector3 cameraBasePosition{0.0f};
  engine::Vector3 cameraTarget{0.0f};
  QVX::Generic::GenericSplineFunction cameraMovementSpline;
  int selectedLevel = 2;
  MenuState menuState = MenuState::selectingSceneLevel;

  void Start() override;
  void Update() override;

  // False while the input lock holds: the press is ignored.
  bool HandleButton(QVX::Generic::GenericButton& button);
  void SetActualDetailLevelButton(QVX::Generic::GenericButton* button);
  void SetActualSelectedSceneButton(QVX::Generic::GenericButton* button);
  void SetActualSelectedDifficultyButton(QVX::Generic::GenericButton* button);

  engine::Vector3 StationOf(MenuState state) const;
  static std::string PackUpdatesText();

 private:
  static void Replace(engine::Handle<MenuButton3D>& slot, QVX::Generic::GenericButton* button);
  void Continue();
  void Back();
  void SelectByName(const std::string& name);
  void UpdateButtons();
  void UpdateCamera();
};

}  // namespace QVX::Fieldkit

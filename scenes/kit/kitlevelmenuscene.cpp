/*
 * Builds one menu camera and, ahead of it, rows of world buttons set side by side along x, one
 * station step apart: levels at station 0, detail at 1, difficulty at 2 and a line of text at 3.
 * Two screen buttons, Back and Continue, are made apart from those rows. The object names tell the
 * buttons apart, so a renamed button is a changed interface. The menu handler is created after the
 * buttons and the text.
 */
#include "scenes/kit/kitlevelmenuscene.h"

#include <string>
#include <vector>

#include "kit/fieldkit/menubutton2d.h"
#include "kit/fieldkit/menubutton3d.h"
#include "kit/fieldkit/menuhandler.h"
#include "kit/foundations/wearethemaincamera.h"
#include "platform/core/core.h"
#include "platform/physics/boxcollider.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/textmesh.h"
#include "scenes/kit/kitvehiclecontrols.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;

namespace {

// With the camera at z -10 this puts the buttons at world z 2.
constexpr float kButtonsAhead = 12.0f;  // z of the buttons before the camera
constexpr float kButtonSpacing = 4.0f;
const Vector3 kCameraBase{0.0f, 2.0f, -10.0f};

// A row of world buttons centred before the station `station` (0..3).
void ButtonRow(int station, const std::vector<std::pair<std::string, std::string>>& buttons) {
  // The row is centred on its station: three buttons start 4 * 0.5 * 2 = 4 to the left and stand
  // at -4, 0 and +4 from it. The list must hold at least one button, since size() is unsigned.
  const float stationX = kCameraBase.x + QVX::Fieldkit::MenuHandler::STATION_STEP * static_cast<float>(station);
  const float first = stationX - kButtonSpacing * 0.5f * static_cast<float>(buttons.size() - 1);
  for (size_t i = 0; i < buttons.size(); ++i) {
    GameObject* button = GameObject::Create(buttons[i].first);
    button->GetTransform().SetPosition(
        {first + kButtonSpacing * static_cast<float>(i), kCameraBase.y, kCameraBase.z + kButtonsAhead});
    button->AddComponent<engine::BoxCollider>()->SetSize({2.5f, 2.5f, 1.0f});
    button->AddComponent<engine::TextMesh>()->SetText(buttons[i].second);
    button->AddComponent<QVX::Fieldkit::MenuButton3D>();
  }
}

// The two callers pass 0.12 and 0.88, which mirror each other about 0.5.
void ScreenButton(const char* name, float x) {
  GameObject* button = GameObject::Create(name);
  button->GetTransform().SetPosition({x, 0.1f, 0.0f});
  button->GetTransform().SetLocalScale({0.16f, 0.1f, 1.0f});
  button->AddComponent<engine::Image>();
  button->AddComponent<QVX::Fieldkit::MenuButton2D>();
}

}  // namespace

void BuildKitLevelMenuScene() {
  GameObject* camera = GameObject::Create("MenuCamera");
  camera->SetTag("MainCamera");
  camera->GetTransform().SetPosition(kCameraBase);
  camera->AddComponent<engine::Camera>();
  camera->AddComponent<QVX::Basics::WeAreTheMainCamera>();

  ButtonRow(0, {{"MenuButton_SelectedScene_1", "TEST GROUND"}, {"MenuButton_SelectedScene_2", "WAVE ARENA"}});
  // Names and labels both count from 1 to 5; the finished row reaches from -8 to +8 about station
  // 1.
  std::vector<std::pair<std::string, std::string>> details;
  for (int level = 1; level <= 5; ++level)
    details.push_back({"MenuButton_DetailLevel_" + std::to_string(level), "DETAIL " + std::to_string(level)});
  ButtonRow(1, details);
  ButtonRow(2, {{"MenuButton_DifficultyEasy", "EASY"},
                {"MenuButton_DifficultyMedium", "MEDIUM"},
                {"MenuButton_DifficultyHard", "HARD"}});
  GameObject* text = GameObject::Create("TextPackUpdates");
  // Station 3 has no button row; the text takes the spot where its middle would be.
  text->GetTransform().SetPosition(
      {kCameraBase.x + 3.0f * QVX::Fieldkit::MenuHandler::STATION_STEP, kCameraBase.y, kCameraBase.z + kButtonsAhead});
  text->AddComponent<engine::TextMesh>();

  ScreenButton("MenuButton_Back", 0.12f);
  ScreenButton("MenuButton_Continue", 0.88f);
  GameObject::Create("MenuHandler")->AddComponent<QVX::Fieldkit::MenuHandler>();
  // The way back to the kit's own menu, from any of the four views.
  BuildKitBackToMenu();
}

}  // namespace scenes

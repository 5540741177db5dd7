#pragma once
// The kit's one heads-up display. Other kit code only calls its text operations and
// switches its three button groups; each frame it handles the pause and option keys,
// fades the mission panels and mirrors the hero's life, death, aim and bullet time.
// It loads the kit's config file when the first scene's HUD wakes.
#include <cstdint>
#include <string>

#include "platform/core/core.h"

namespace engine {
class Image;
class RawImage;
class Slider;
class Text;
}  // namespace engine

namespace QVX::Generic {
class Fadeable;
}
namespace QVX::Basics {
class NormalMaterial;
}

namespace QVX::Armory {

class GenericCrosshair;
class MainCharacter;

class MainHUD : public engine::Behaviour {
 public:
  static engine::Handle<MainHUD> Singleton;
  static constexpr float BLINK_ON = 0.25f;      // a line shows in the second half of
  static constexpr float BLINK_PERIOD = 0.5f;   // each half-second
  static constexpr float PANEL_FADE_SPEED = 4.0f;
  static constexpr float BLACK_BG_FADING = 0.7f;

  engine::Handle<GenericCrosshair> MainCrosshair;
  engine::Handle<QVX::Generic::Fadeable> StrokeBG, BlackBG, WaveBG, BulletTimeIdentifier;
  engine::Handle<engine::Text> LifeText, BulletText, BasicMessage, SecondaryMessage;
  float basicMessageCounter = 0.0f;
  float basicMessageBlink = 0.0f;
  float secondaryMessageCounter = 0.0f;
  float secondaryMessageBlink = 0.0f;
  bool crosshairAllowed = true;
  engine::Handle<engine::GameObject> OptionsMenu, PlayerButtons, CarButtons, AirButtons;
  engine::Handle<engine::Slider> XSensitibitySlider, YSensitibitySlider;
  float timeBeforeAutoReloadSceneOnDead = 24.0f;

  bool missionHUDExists = false;
  engine::Handle<engine::Text> MissionDescriptionText, MissionMinimalInformationText, MisisionSpecificInformationText;
  engine::Handle<engine::RawImage> MissionDescriptionBG;
  engine::Handle<engine::Image> MissionStartingButton;
  float MissionDescriptionTextTimer = 0.0f;
  float MissionMinimalInformationTextTimer = 0.0f;
  float MisisionSpecificInformationTextTimer = 0.0f;
  bool scoreHUDExists = false;
  engine::Handle<engine::Text> ScoreText;

  void Awake() override;
  void Update() override;

  void ShowBasicMessage(const std::string& text, float time);
  void ShowSecondaryMessage(const std::string& text, float time);
  void ShowMissionDescriptionText(const std::string& text, float time);
  void ShowMissionMinimalInformationText(const std::string& text, float time);
  void ShowMisisionSpecificInformationText(const std::string& text, float time);
  void SetScoreText(const std::string& text);
  void NewStrike();
  void CrosshairAllowed(bool allowed) { crosshairAllowed = allowed; }
  void UpdateScoreTexts() {}

 private:
  void FindWidgets();
  void FindMissionPanels();
  void UpdateOptions(MainCharacter* hero);
  void UpdateMissionPanels();
  void UpdateMessages();
  void UpdateCrosshair(const MainCharacter& hero);
  void UpdateAutoRestart(const MainCharacter& hero);
  static void GoToMenu();
  std::string basicMessageShown_;
  uint64_t basicMessageFrame_ = 0;
};

}  // namespace QVX::Armory

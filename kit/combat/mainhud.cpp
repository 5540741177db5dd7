/*
 * Binds the scene's display widgets to handles once, then redraws them each frame from the hero
 * and from timers. Awake loads the saved settings before it finds the widgets, because the sliders
 * must carry the saved values before the first Update reads them back. The Show methods draw
 * nothing themselves: they store a text and a time, and the next Update turns the remaining time
 * into blinking or fading. Widgets are optional, so a scene without one just loses that part of
 * the display. Options and mission panels run without a hero; the rest of Update needs one.
 */
#include "kit/combat/mainhud.h"

#include "kit/combat/configsaver.h"
#include "kit/combat/genericcrosshair.h"
#include "kit/combat/maincharacter.h"
#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/fadeable.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/normalmaterial.h"
#include "kit/foundations/qvxfirstpersoncontroller.h"
#include "kit/foundations/sceneconnector.h"
#include "platform/input/input.h"
#include "platform/input/virtualinput.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rawimage.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace QVX::Armory {

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::VirtualInput;
using QVX::Basics::BasicFunctions;
using QVX::Basics::NormalMaterial;
using QVX::Characters::FirstPerson::QVXFirstPersonController;
using QVX::Generic::Fadeable;
using QVX::Generic::GenericSceneConfiguration;
using QVX::Generic::SceneConnector;

engine::Handle<MainHUD> MainHUD::Singleton;

namespace {

// Searches by name across the scene, unlike ChildWidget, which looks only below the HUD. Null
// means either the object or the component on it is absent.
template <class T>
T* SceneWidget(const char* name) {
  GameObject* object = GameObject::Find(name);
  return object ? object->GetComponent<T>() : nullptr;
}

GameObject* Child(MainHUD& hud, std::string_view name) {
  return BasicFunctions::GetGameObjectInChildsByName(&hud.GetTransform(), name);
}

template <class T>
T* ChildWidget(MainHUD& hud, std::string_view name) {
  GameObject* object = Child(hud, name);
  return object ? object->GetComponent<T>() : nullptr;
}

// The fader sits on the widget's own object. A null widget gives a null fader, so callers need
// only one check.
NormalMaterial* FaderOf(engine::Component* widget) {
  return widget ? widget->GetGameObject().GetComponent<NormalMaterial>() : nullptr;
}

void SetText(engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

// Shown exactly while its counter lasts and its blink phase is in the second half.
void BlinkLine(engine::Text* line, float& counter, float& blink) {
  // Drawn before the clocks advance. The phase runs on even when no message is showing, so a new
  // line can appear up to a quarter second late.
  if (line) line->SetEnabled(counter > 0.0f && blink > MainHUD::BLINK_ON);
  blink += engine::Time::DeltaTime();
  if (blink > MainHUD::BLINK_PERIOD) blink = 0.0f;
  // Clamping before the subtraction keeps an idle counter at minus one frame, say -0.02, instead
  // of letting it sink further; the test above treats that as expired.
  if (counter <= 0.0f) counter = 0.0f;
  counter -= engine::Time::DeltaTime();
}

// A mission panel fades toward shown while its timer lasts and is active while visible.
void FadePanel(engine::Component* widget, float timer) {
  NormalMaterial* fader = FaderOf(widget);
  if (!fader) return;
  // The step scales with frame time: at 0.02 s it is 4 * 0.02 = 0.08, so the pace does not depend
  // on the frame rate.
  fader->SetFadingByState(timer > 0.0f, MainHUD::PANEL_FADE_SPEED * engine::Time::DeltaTime());
  // Activity follows the fade level and not the timer, so a panel stays active while it fades out
  // after its time has run out.
  widget->GetGameObject().SetActive(fader->Fading() > 0.0f);
}

}  // namespace

void MainHUD::Awake() {
  Singleton.Reset(this);
  ConfigSaver& config = ConfigSaver::LoadIfNotExists();
  FindWidgets();
  // UpdateOptions copies the sliders into the config each frame with a hero, so without this step
  // the scene's own slider positions would overwrite the saved settings.
  if (engine::Slider* x = XSensitibitySlider.Get()) x->SetValue(config.parameters.actualXSensitibity);
  if (engine::Slider* y = YSensitibitySlider.Get()) y->SetValue(config.parameters.actualYSensitibity);
  // The controller's values are what UpdateOptions compares against; setting them here keeps the
  // first frame from seeing a change and writing the file.
  QVXFirstPersonController::XSENSITIBITY = config.parameters.actualXSensitibity;
  QVXFirstPersonController::YSENSITIBITY = config.parameters.actualYSensitibity;
  FindMissionPanels();
  if (engine::Text* score = ChildWidget<engine::Text>(*this, "ScoreText")) {
    ScoreText.Reset(score);
    scoreHUDExists = true;
    if (GameObject* container = Child(*this, "ScoresContainer"))
      container->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  }
}

void MainHUD::FindWidgets() {
  MainCrosshair.Reset(SceneWidget<GenericCrosshair>("MainCrosshair"));
  StrokeBG.Reset(SceneWidget<Fadeable>("StrokeBG"));
  if (Fadeable* stroke = StrokeBG.Get()) stroke->SetFading(0.0f);
  BlackBG.Reset(SceneWidget<Fadeable>("BlackBG"));
  WaveBG.Reset(SceneWidget<Fadeable>("WaveBG"));
  if (Fadeable* wave = WaveBG.Get()) {
    // The image is switched on but its object off, so activating the object is enough to show it.
    // The options menu's canvas below is prepared the same way.
    if (auto* image = wave->GetGameObject().GetComponent<engine::Image>()) image->SetEnabled(true);
    wave->GetGameObject().SetActive(false);
  }
  LifeText.Reset(SceneWidget<engine::Text>("LifeText"));
  BulletText.Reset(SceneWidget<engine::Text>("BulletText"));
  BulletTimeIdentifier.Reset(ChildWidget<Fadeable>(*this, "BulletTimeIdentifier"));
  BasicMessage.Reset(ChildWidget<engine::Text>(*this, "BasicMessage"));
  SecondaryMessage.Reset(ChildWidget<engine::Text>(*this, "SecondaryMessage"));
  for (engine::Text* line : {BasicMessage.Get(), SecondaryMessage.Get()})
    if (line) line->SetEnabled(false);
  OptionsMenu.Reset(GameObject::Find("OptionsMenu"));
  if (GameObject* options = OptionsMenu.Get()) {
    if (auto* canvas = options->GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
    options->SetActive(false);
  }
  PlayerButtons.Reset(Child(*this, "PlayerButtons"));
  CarButtons.Reset(Child(*this, "CarButtons"));
  AirButtons.Reset(Child(*this, "AirButtons"));
  for (GameObject* group : {CarButtons.Get(), AirButtons.Get()})
    if (group) group->SetActive(false);
  XSensitibitySlider.Reset(ChildWidget<engine::Slider>(*this, "XSensitibitySlider"));
  YSensitibitySlider.Reset(ChildWidget<engine::Slider>(*this, "YSensitibitySlider"));
}

// Handles are stored only after all five lookups succeed, so missionHUDExists means the whole set
// was found.
void MainHUD::FindMissionPanels() {
  auto* description = ChildWidget<engine::Text>(*this, "MissionDescriptionText");
  auto* backdrop = ChildWidget<engine::RawImage>(*this, "MissionDescriptionBG");
  auto* start = ChildWidget<engine::Image>(*this, "MissionStartingButton");
  auto* minimal = ChildWidget<engine::Text>(*this, "MissionMinimalInformationText");
  auto* specific = ChildWidget<engine::Text>(*this, "MisisionSpecificInformationText");
  // The panels work as one set or not at all.
  if (!description || !backdrop || !start || !minimal || !specific) return;
  MissionDescriptionText.Reset(description);
  MissionDescriptionBG.Reset(backdrop);
  MissionStartingButton.Reset(start);
  MissionMinimalInformationText.Reset(minimal);
  MisisionSpecificInformationText.Reset(specific);
  // The list type is spelled out because the five pointers have different types and only share the
  // Component base.
  for (engine::Component* panel : std::initializer_list<engine::Component*>{description, backdrop, start, minimal,
                                                                            specific}) {
    // Starting from zero lets the first message fade in. A panel without a fader stays inactive,
    // since FadePanel returns early for it.
    if (NormalMaterial* fader = FaderOf(panel)) fader->SetFading(0.0f);
    panel->GetGameObject().SetActive(false);
  }
  missionHUDExists = true;
  if (GameObject* container = Child(*this, "MissionsContainer"))
    container->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

// ---------------------------------------------------------------- the frame

void MainHUD::Update() {
  MainCharacter* hero = MainCharacter::Singleton.Get();
  UpdateOptions(hero);
  UpdateMissionPanels();
  if (!hero) return;
  if (Fadeable* stroke = StrokeBG.Get()) {
    stroke->speed = 2.0f;
    stroke->SetFadingByExternal(hero->GetDeadState());
  }
  if (Fadeable* black = BlackBG.Get()) black->SetFading(BLACK_BG_FADING);
  // The cast drops any fraction, so a life of 99.9 reads 99.
  SetText(LifeText, std::to_string(static_cast<int>(hero->GetLife())));
  SetText(BulletText,
          std::to_string(hero->GetActualWeaponActualBullets()) + "/" + std::to_string(hero->GetActualWeaponMaxBullets()));
  UpdateMessages();
  UpdateCrosshair(*hero);
  // Power is on a scale of 100 and fading on a scale of 1: 50 gives 0.5.
  if (Fadeable* meter = BulletTimeIdentifier.Get()) meter->SetFading(hero->GetBulletTimePower() / 100.0f);
  UpdateAutoRestart(*hero);
}

void MainHUD::GoToMenu() {
  if (SceneConnector* connector = SceneConnector::Singleton.Get())
    connector->GoToLevelByIndex(1);
  else
    engine::Debug::Log("NOTE: There is no SceneConnector");
}

// The first Escape pauses; a second one while paused leaves for the menu.
void MainHUD::UpdateOptions(MainCharacter* hero) {
  bool& paused = GenericSceneConfiguration::PAUSE_MODE;
  if (Input::GetKeyDown(KeyCode::Escape) || VirtualInput::GetButtonUp("Pause")) {
    if (!paused) {
      paused = true;
    } else {
      GoToMenu();
      // The pause flag is static and outlives the scene, so it is cleared on leaving; otherwise
      // the next scene would begin paused.
      paused = false;
    }
  }
  // Set after the Escape check, so the menu opens in the same frame; the continue key is read
  // further down, so closing shows one frame later.
  if (GameObject* options = OptionsMenu.Get()) options->SetActive(paused);
  if (Input::GetKeyDown(KeyCode::R) || VirtualInput::GetButtonUp("ReloadScene")) {
    if (SceneConnector* connector = SceneConnector::Singleton.Get())
      connector->GoToLevelByIndex(connector->actualLevel);
    else
      SceneConnector::JustReloadActualScene();
  }
  if (paused) {
    if (Input::GetKeyDown(KeyCode::Return) || VirtualInput::GetButtonUp("ContinueToGame")) {
      engine::Debug::Log("ContinueToGame");
      paused = false;
    } else if (VirtualInput::GetButtonUp("BackToMenu")) {
      engine::Debug::Log("BackToMenu");
      paused = false;
      GoToMenu();
    }
  }
  if (!hero) return;
  ConfigParameters& config = ConfigSaver::LoadIfNotExists().parameters;
  if (engine::Slider* x = XSensitibitySlider.Get()) config.actualXSensitibity = x->Value();
  if (engine::Slider* y = YSensitibitySlider.Get()) config.actualYSensitibity = y->Value();
  // The controller's values double as the last saved ones. Moving a slider from 2 to 3 makes them
  // differ, so the new value is applied and saved once; the next frame they match again. A missing
  // slider leaves its loaded setting alone.
  if (config.actualXSensitibity != QVXFirstPersonController::XSENSITIBITY ||
      config.actualYSensitibity != QVXFirstPersonController::YSENSITIBITY) {
    QVXFirstPersonController::XSENSITIBITY = config.actualXSensitibity;
    QVXFirstPersonController::YSENSITIBITY = config.actualYSensitibity;
    ConfigSaver::LoadIfNotExists().SaveConfig();
  }
}

void MainHUD::UpdateMissionPanels() {
  if (!missionHUDExists) return;
  // One timer drives the description, its backdrop and the start button, so the three appear and
  // vanish together.
  FadePanel(MissionDescriptionText.Get(), MissionDescriptionTextTimer);
  FadePanel(MissionDescriptionBG.Get(), MissionDescriptionTextTimer);
  FadePanel(MissionStartingButton.Get(), MissionDescriptionTextTimer);
  FadePanel(MissionMinimalInformationText.Get(), MissionMinimalInformationTextTimer);
  FadePanel(MisisionSpecificInformationText.Get(), MisisionSpecificInformationTextTimer);
  const float dt = engine::Time::DeltaTime();
  // Timers may run below zero without harm: only their sign is tested, and a Show call overwrites
  // them.
  MissionDescriptionTextTimer -= dt;
  MissionMinimalInformationTextTimer -= dt;
  MisisionSpecificInformationTextTimer -= dt;
}

void MainHUD::UpdateMessages() {
  BlinkLine(BasicMessage.Get(), basicMessageCounter, basicMessageBlink);
  BlinkLine(SecondaryMessage.Get(), secondaryMessageCounter, secondaryMessageBlink);
}

void MainHUD::UpdateCrosshair(const MainCharacter& hero) {
  GenericCrosshair* crosshair = MainCrosshair.Get();
  auto* image = crosshair ? crosshair->GetGameObject().GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  // Aiming hides the crosshair unless the third person camera is on; crosshairAllowed set to false
  // hides it in either case.
  image->SetEnabled(crosshairAllowed && (!hero.aimEnabled || hero.ThirdPersonCameraEnabled()));
}

// The countdown is refilled from the hero on each frame that does not count down, so it starts
// full at death. With a value of 5, the reload comes on the first frame where the time since death
// adds up to 5 seconds.
void MainHUD::UpdateAutoRestart(const MainCharacter& hero) {
  if (hero.autoReloadSceneOnDead && hero.GetDeadState()) {
    timeBeforeAutoReloadSceneOnDead -= engine::Time::DeltaTime();
    if (timeBeforeAutoReloadSceneOnDead <= 0.0f) SceneConnector::JustReloadActualScene();
  } else {
    timeBeforeAutoReloadSceneOnDead = hero.timeBeforeAutoReloadSceneOnDead;
  }
}

// ---------------------------------------------------------------- texts

void MainHUD::ShowBasicMessage(const std::string& text, float time) {
  // Asked for frame after frame (a trigger held on an empty weapon), the line is not
  // new: the log has it once, when it first shows.
  const uint64_t frame = engine::Time::FrameCount();
  // The same text on frames 10, 11 and 12 is logged once; asked for again on frame 14, it is
  // logged again.
  if (text != basicMessageShown_ || frame > basicMessageFrame_ + 1) engine::Debug::Log("HUD: " + text);
  basicMessageShown_ = text;
  basicMessageFrame_ = frame;
  SetText(BasicMessage, text);
  // The time replaces what was left and is not added to it. The blink phase is left alone on
  // purpose of the blinking: restarted by a call on each frame, it would never pass BLINK_ON and
  // the line would stay hidden.
  basicMessageCounter = time;
}

void MainHUD::ShowSecondaryMessage(const std::string& text, float time) {
  SetText(SecondaryMessage, text);
  secondaryMessageCounter = time;
}

void MainHUD::ShowMissionDescriptionText(const std::string& text, float time) {
  // The text is set while the panel may still be inactive; the timer makes the next
  // UpdateMissionPanels bring it up. Without the mission set the handle is empty and the call
  // shows nothing.
  SetText(MissionDescriptionText, text);
  MissionDescriptionTextTimer = time;
}

void MainHUD::ShowMissionMinimalInformationText(const std::string& text, float time) {
  SetText(MissionMinimalInformationText, text);
  MissionMinimalInformationTextTimer = time;
}

void MainHUD::ShowMisisionSpecificInformationText(const std::string& text, float time) {
  SetText(MisisionSpecificInformationText, text);
  MisisionSpecificInformationTextTimer = time;
}

void MainHUD::SetScoreText(const std::string& text) {
  if (scoreHUDExists) SetText(ScoreText, text);
}

void MainHUD::NewStrike() {
  // Sets only the starting level; from there the fade is driven by the SetFadingByExternal call in
  // Update.
  if (Fadeable* stroke = StrokeBG.Get()) stroke->SetFading(1.0f);
}

}  // namespace QVX::Armory

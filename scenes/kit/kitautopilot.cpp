#include "scenes/kit/kitautopilot.h"

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "kit/combat/configsaver.h"
#include "kit/combat/maincharacter.h"
#include "kit/combat/maincharactershandler.h"
#include "kit/combat/mainhud.h"
#include "kit/fieldkit/menuhandler.h"
#include "kit/fieldkit/wavehandler.h"
#include "kit/foundations/basiccounters.h"
#include "kit/foundations/button2d.h"
#include "kit/foundations/fadeable.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/sceneconnector.h"
#include "kit/foundations/simplemenuhandler.h"
#include "kit/foundations/wearethemaincamera.h"
#include "kit/suncycle/suncycle.h"
#include "platform/core/core.h"
#include "platform/core/runstats.h"
#include "platform/input/inputsystem.h"
#include "platform/input/virtualinput.h"
#include "platform/ui/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/slider.h"
#include "kit/garage/carcontroller.h"
#include "scenes/kit/kitracereferee.h"
#include "scenes/kit/kitracescene.h"
#include "scenes/kit/kitairscenes.h"
#include "scenes/kit/kitbiketrack.h"
#include "scenes/kit/kitcarthumbs.h"
#include "scenes/kit/kitcity.h"
#include "scenes/kit/kitcitypilot.h"
#include "scenes/kit/kitlevelmenuscene.h"
#include "scenes/kit/kitpropstour.h"
#include "scenes/kit/kitshowroompilot.h"
#include "scenes/kit/kitshowroomscenes.h"
#include "scenes/kit/kitvehiclerides.h"
#include "scenes/kit/kitwavearena.h"
#include "scenes/kit/kitwavefight.h"

namespace scenes {

using engine::GameObject;
using QVX::Armory::MainCharacter;
using QVX::Generic::GenericSceneConfiguration;
using QVX::Generic::SceneConnector;

namespace {

constexpr int kFinger = 0;
constexpr float kFirstWalk = 1.5f;       // seconds of walking before the pause
constexpr int kPausedFrames = 30;        // a look at the pause page
constexpr float kSensitivityStep = 0.5f;
constexpr float kSettleAfterRestart = 1.0f;
constexpr float kBurst = 1.2f;          // seconds of fire held with each weapon
constexpr float kEmptyTheBazooka = 8.0f;  // at most, firing until it runs dry
constexpr float kBulletTimeBurst = 1.5f;

enum class Stage { Menu, Arrive, Walk, Pause, Sensitivity, Armory, Explosives, ToThePit, Restart, Leave, Home, Done };

// The armory stage: each weapon of the wheel in turn, raised, then fired in a burst; the
// bazooka until it runs dry and the hero changes weapon by itself; then the grenade
// launcher in bullet time (key Q: the mouse is the trigger).
enum class Fire { Raise, Burst, Next, BulletTime, SlowBurst, Over };

// The wave road: the 3D level menu's choices, then the arena's waves and the scene after.
enum class WaveStage { Menu, LevelMenu, Arena, Switch, Waves, Done };
constexpr float kMenuTapGap = 0.5f;        // seconds between two taps in the 3D menu
constexpr float kSwitchAfter = 2.0f;       // seconds in the arena before trying the other hero
// The 3D menu as a player goes through it: the arena, detail 2, easy, and on.
const char* const kLevelMenuTaps[] = {"MenuButton_SelectedScene_2", "MenuButton_Continue", "MenuButton_DetailLevel_2",
                                      "MenuButton_Continue",        "MenuButton_DifficultyEasy", "MenuButton_Continue",
                                      "MenuButton_Continue"};

struct Tour {
  Stage stage = Stage::Menu;
  int sceneIndex = QVX::Generic::SimpleMenuHandler::FIRST_PLAYABLE_INDEX;
  bool fingerDown = false;
  double since = 0.0;  // game time the stage began
  int frames = 0;      // frames in the stage
  int pausedFrames = 0;  // frames the pause page has been seen in this stage
  engine::Handle<MainCharacter> hero;
  bool heroWasDead = false;
  int deaths = 0;
  int restarts = 0;
  int playedIndex = QVX::Generic::SimpleMenuHandler::FIRST_PLAYABLE_INDEX;  // the scene kit_scene names
  std::string played;  // the playable scene the tour reached last
  std::vector<int> stops;  // the whole tour's roads still to come, each from the menu
  float sunAngle = -1.0f;
  Fire fire = Fire::Raise;
  double fireSince = 0.0;
  std::string burstWeapon;
  WaveStage waveStage = WaveStage::Menu;
  int menuTaps = 0;
  int wavesFinished = 0;
  QVX::Fieldkit::WaveHandler::WaveState lastWaveState = QVX::Fieldkit::WaveHandler::WaveState::loading;
  int heroSwitches = 0;
  bool switchKeyDown = false;
  engine::Handle<QVX::Armory::MainCharactersHandler> heroes;  // of the scene watched
  int heroIndex = 0;
} tour;

// What the hero's weapons did, whoever plays: cartridges spent (shots), the weapons
// that fired, and how often bullet time came on.
struct Armory {
  engine::Handle<MainCharacter> hero;
  std::map<const QVX::Armory::GenericWeapon*, int> cartridges;
  std::set<std::string> fired;
  int shots = 0;
  int bulletTimes = 0;
  bool bulletTime = false;
} armory;

engine::InputState& Device() { return engine::Engine::Current().Service<engine::InputSystem>().State(); }
double Now() { return engine::Time::GameTimeAsDouble(); }
void Enter(Stage stage) {
  tour.stage = stage;
  tour.since = Now();
  tour.frames = 0;
  tour.pausedFrames = 0;
}

// The screen is settled: no loading panel over it.
bool ScreenClear() {
  SceneConnector* connector = SceneConnector::Singleton.Get();
  QVX::Generic::Fadeable* panel = connector ? connector->LoadingBG.Get() : nullptr;
  return !connector || (!connector->levelToLoad && (!panel || panel->GetFading() <= 0.0f));
}

void Walk(float forward) { engine::VirtualInput::SetAxis("Vertical", forward); }

// Notes deaths and restarts of the player's hero, whatever the stage.
void WatchHero() {
  MainCharacter* hero = MainCharacter::Singleton.Get();
  if (hero && hero != tour.hero.Get()) {
    if (tour.heroWasDead) ++tour.restarts;  // a new hero after a death: the scene restarted
    tour.hero.Reset(hero);
    tour.heroWasDead = false;
  }
  if (hero && hero->GetDeadState() && !tour.heroWasDead) {
    ++tour.deaths;
    tour.heroWasDead = true;
  }
  // A switch of hero moves the scene's hero list on; a new scene's list starts afresh.
  if (auto* heroes = GameObject::FindObjectOfType<QVX::Armory::MainCharactersHandler>()) {
    if (heroes != tour.heroes.Get()) tour.heroes.Reset(heroes);
    else if (heroes->actualIndex != tour.heroIndex) ++tour.heroSwitches;
    tour.heroIndex = heroes->actualIndex;
  }
}

void WatchArmory() {
  MainCharacter* hero = MainCharacter::Singleton.Get();
  if (!hero) return;
  if (hero != armory.hero.Get()) {
    armory.hero.Reset(hero);
    armory.cartridges.clear();
    armory.bulletTime = false;
  }
  for (const auto& handle : hero->weaponList) {
    const QVX::Armory::GenericWeapon* weapon = handle.Get();
    if (!weapon) continue;
    auto [it, first] = armory.cartridges.emplace(weapon, weapon->ActualBullets);
    if (!first && weapon->ActualBullets < it->second) {
      armory.shots += it->second - weapon->ActualBullets;
      armory.fired.insert(weapon->weaponName);
    }
    it->second = weapon->ActualBullets;
  }
  if (hero->GetBulletTimeEnabled() && !armory.bulletTime) ++armory.bulletTimes;
  armory.bulletTime = hero->GetBulletTimeEnabled();
}

void ReportArmory() {
  engine::RunStats::Set("kit_shots", std::to_string(armory.shots));
  engine::RunStats::Set("kit_weapons_fired", std::to_string(armory.fired.size()));
  engine::RunStats::Set("kit_bullet_times", std::to_string(armory.bulletTimes));
}

void Report() {
  if (engine::SceneManager::GetActiveScene().buildIndex == tour.playedIndex)
    tour.played = engine::SceneManager::GetActiveScene().name;
  engine::RunStats::Set("kit_scene", tour.played.empty() ? "none" : tour.played);
  engine::RunStats::Set("kit_deaths", std::to_string(tour.deaths));
  engine::RunStats::Set("kit_restarts", std::to_string(tour.restarts));
  QVX::Armory::ConfigSaver* saver = QVX::Armory::ConfigSaver::Singleton();
  engine::RunStats::Set("config_writes", std::to_string(saver ? saver->writes : 0));
  // The sun of the last playable scene seen.
  if (QVX::Suncycle::Suncycle* sun = QVX::Suncycle::Suncycle::Singleton.Get()) tour.sunAngle = sun->dayNightRotation;
  engine::RunStats::Set("sun_angle", tour.sunAngle < 0.0f ? "none" : fmt::format("{:.1f}", tour.sunAngle));
  ReportArmory();
  using WaveState = QVX::Fieldkit::WaveHandler::WaveState;
  if (QVX::Fieldkit::WaveHandler::Singleton) {
    const WaveState state = QVX::Fieldkit::WaveHandler::WAVE_STATE;
    if (state == WaveState::finishedActualWave && tour.lastWaveState != state) ++tour.wavesFinished;
    tour.lastWaveState = state;
  }
  engine::RunStats::Set("kit_waves", std::to_string(tour.wavesFinished));
  engine::RunStats::Set("kit_kills", std::to_string(QVX::Basics::BasicCounters::NUM_KILLED_ENEMIES_SINCE_START));
  engine::RunStats::Set("kit_hero_switches", std::to_string(tour.heroSwitches));
}

bool InPlayableScene() {
  return engine::SceneManager::GetActiveScene().buildIndex == tour.sceneIndex && MainCharacter::Singleton &&
         ScreenClear();
}

// Pauses with the HUD's button, looks at the pause page a moment, then presses
// `button` there; true once the game runs again.
bool PauseThenPress(bool paused, const char* button) {
  if (!paused) {
    if (tour.pausedFrames == 0) TapKitButton(Device(), "Pause");
    return tour.pausedFrames > 0;
  }
  if (++tour.pausedFrames > kPausedFrames) TapKitButton(Device(), button);
  return false;
}

void HoldFire(bool down) { Device().SetMouseButton(0, down); }

void EnterFire(Fire fire) {
  tour.fire = fire;
  tour.fireSince = Now();
}

// One frame of the armory stage; true once it is over.
bool FireEveryWeapon(MainCharacter& hero) {
  const double held = Now() - tour.fireSince;
  switch (tour.fire) {
    case Fire::Raise:
      if (KitWeaponReady(hero)) {
        tour.burstWeapon = hero.GetSelectedWeaponName();
        HoldFire(true);
        EnterFire(hero.GetGrenadeLauncherSelected() ? Fire::BulletTime : Fire::Burst);
      }
      break;
    case Fire::Burst:
      if (hero.GetSelectedWeaponName() != tour.burstWeapon) {
        HoldFire(false);  // it ran dry and the hero changed weapon by itself
        EnterFire(Fire::Raise);
      } else if (hero.GetBazookaSelected() ? held >= kEmptyTheBazooka : held >= kBurst) {
        HoldFire(false);
        EnterFire(Fire::Next);
      }
      break;
    case Fire::Next:
      Device().AddScroll({0.0f, 1.0f});  // one notch of the wheel
      EnterFire(Fire::Raise);
      break;
    case Fire::BulletTime:
      HoldFire(false);
      Device().SetKey(engine::KeyCode::Q, true);
      EnterFire(Fire::SlowBurst);
      break;
    case Fire::SlowBurst:
      Device().SetKey(engine::KeyCode::Q, false);
      HoldFire(held < kBulletTimeBurst);
      if (held >= kBulletTimeBurst) EnterFire(Fire::Over);
      break;
    case Fire::Over:
      return true;
  }
  return false;
}

void EndOfRoad();

void Step() {
  const bool paused = GenericSceneConfiguration::PAUSE_MODE;
  ++tour.frames;
  switch (tour.stage) {
    case Stage::Menu:
      if (engine::SceneManager::GetActiveScene().buildIndex == 1 && ScreenClear() &&
          TapKitButton(Device(), "PlayTheGameButton"))
        Enter(Stage::Arrive);
      break;
    case Stage::Arrive:
      if (InPlayableScene()) Enter(Stage::Walk);
      break;
    case Stage::Walk:
      Walk(1.0f);
      if (Now() - tour.since >= kFirstWalk) {
        Walk(0.0f);
        Enter(Stage::Pause);
      }
      break;
    case Stage::Pause:
      if (PauseThenPress(paused, "ContinueToGame")) Enter(Stage::Sensitivity);
      break;
    case Stage::Sensitivity: {
      // One drag of the X slider.
      QVX::Armory::MainHUD* hud = QVX::Armory::MainHUD::Singleton.Get();
      if (engine::Slider* slider = hud ? hud->XSensitibitySlider.Get() : nullptr)
        slider->SetValue(slider->Value() + kSensitivityStep);
      Enter(Stage::Armory);
      EnterFire(Fire::Raise);
      break;
    }
    case Stage::Armory:
      if (MainCharacter* hero = MainCharacter::Singleton.Get(); !hero || FireEveryWeapon(*hero)) {
        HoldFire(false);
        Enter(Stage::Explosives);
        BeginKitExplosives();
      }
      break;
    case Stage::Explosives:
      if (MainCharacter* hero = MainCharacter::Singleton.Get(); !hero || KitExplosivesFrame(*hero)) {
        HoldFire(false);
        Enter(Stage::ToThePit);
      }
      break;
    case Stage::ToThePit:
      Walk(1.0f);
      if (tour.heroWasDead) {
        Walk(0.0f);
        Enter(Stage::Restart);
      }
      break;
    case Stage::Restart:
      if (tour.restarts > 0 && InPlayableScene() && Now() - tour.since > kSettleAfterRestart) Enter(Stage::Leave);
      break;
    case Stage::Leave:
      if (PauseThenPress(paused, "BackToMenu")) Enter(Stage::Home);
      break;
    case Stage::Home:
      if (engine::SceneManager::GetActiveScene().buildIndex == 1 && ScreenClear()) {
        Enter(Stage::Done);
        EndOfRoad();
      }
      break;
    case Stage::Done:
      break;
  }
}

// ---- the circuit's stop: the hero's car raced through the pedals and pads ----

constexpr int kAccelFinger = 1;
constexpr int kSteerFinger = 2;
constexpr float kSteerDeadZone = 2.0f;     // degrees either side of the target where the pads rest
constexpr float kFullSteerAngle = 25.0f;   // from this far off the pad is held all the time
constexpr float kStuckSpeedKph = 3.0f;
constexpr float kStuckSeconds = 3.0f;      // slower than that for this long: reload at the checkpoint

enum class RaceStage { Menu, Arrive, Drive, Leave, Home, Done };

struct Race {
  RaceStage stage = RaceStage::Menu;
  bool seen = false;
  int laps = 0;
  int place = 0;
  float topSpeedKph = 0.0f;
  int wrecks = 0;
  bool accelDown = false;
  int steer = 0;  // -1 left pad, 0 none, +1 right pad
  float steerShare = 0.0f;  // a pad is touched on this share of frames, as a thumb feathers it
  double slowSince = -1.0;
} race;

void ReleasePads() {
  if (race.accelDown) Device().EndTouch(kAccelFinger);
  if (race.steer != 0) Device().EndTouch(kSteerFinger);
  race.accelDown = false;
  race.steer = 0;
}

// Looks at the road ahead (the car's next waypoint) and puts the fingers on the pads.
void DriveHero(QVX::Garage::CarController& car) {
  if (!race.accelDown) {
    Device().BeginTouch(kAccelFinger, KitPadCentre("Accel"));
    race.accelDown = true;
  }
  int wanted = 0;
  if (GameObject* target = car.GetActualTarget()) {
    const engine::Vector3 local = car.GetTransform().InverseTransformPoint(target->GetTransform().Position());
    const float angle = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
    if (std::fabs(angle) > kSteerDeadZone) {
      race.steerShare += engine::Mathf::Clamp01(std::fabs(angle) / kFullSteerAngle);
      if (race.steerShare >= 1.0f) {
        race.steerShare -= 1.0f;
        wanted = angle > 0.0f ? 1 : -1;
      }
    }
  }
  if (wanted == race.steer) return;
  const engine::Vector2 pad = KitPadCentre(wanted > 0 ? "Right" : "Left");
  if (race.steer == 0)
    Device().BeginTouch(kSteerFinger, pad);
  else if (wanted == 0)
    Device().EndTouch(kSteerFinger);
  else
    Device().MoveTouch(kSteerFinger, pad);
  race.steer = wanted;
}

void RaceEnter(RaceStage stage) {
  race.stage = stage;
  tour.since = Now();
  tour.frames = 0;
}

void RaceStep() {
  const int active = engine::SceneManager::GetActiveScene().buildIndex;
  KitRaceReferee* referee = KitRaceReferee::Singleton.Get();
  switch (race.stage) {
    case RaceStage::Menu:
      if (active == 1 && ScreenClear() && TapKitButton(Device(), "PlayTheRaceButton")) RaceEnter(RaceStage::Arrive);
      break;
    case RaceStage::Arrive:
      if (active == KitRaceSceneIndex && ScreenClear() && referee) {
        race.seen = true;
        RaceEnter(RaceStage::Drive);
      }
      break;
    case RaceStage::Drive: {
      GameObject* object = GameObject::Find("HeroCar");
      auto* car = object ? object->GetComponent<QVX::Garage::CarController>() : nullptr;
      if (!car || !referee) break;
      if (referee->HeroFinished()) {
        ReleasePads();
        RaceEnter(RaceStage::Leave);
        break;
      }
      const float kph = car->CurrentSpeed() / QVX::Garage::CarController::kMetresPerSecondToMph * 3.6f;
      if (kph >= kStuckSpeedKph) race.slowSince = -1.0;
      else if (race.slowSince < 0.0) race.slowSince = Now();
      // Wrecked, or stuck against something: back to the last checkpoint, as a player would.
      if (car->GetDestroyed() || (race.slowSince >= 0.0 && Now() - race.slowSince > kStuckSeconds)) {
        ReleasePads();
        if (TapKitButton(Device(), "ReloadCar")) race.slowSince = -1.0;
        break;
      }
      DriveHero(*car);
      break;
    }
    case RaceStage::Leave:
      if (TapKitButton(Device(), "RaceBackToMenu")) RaceEnter(RaceStage::Home);
      break;
    case RaceStage::Home:
      if (active == 1 && ScreenClear()) {
        RaceEnter(RaceStage::Done);
        EndOfRoad();
      }
      break;
    case RaceStage::Done:
      break;
  }
}

// Lands a finger on the world button of that name (the next frame lifts it, which is
// what a world button answers); false while it is not in view.
bool TapWorldButton(const std::string& name) {
  GameObject* object = GameObject::Find(name);
  engine::Camera* camera = QVX::Basics::WeAreTheMainCamera::RealCamera();
  if (!object || !camera) return false;
  const engine::Vector3 screen = camera->WorldToScreenPoint(object->GetTransform().Position());
  if (screen.z <= 0.0f) return false;
  Device().BeginTouch(kFinger, {screen.x, screen.y});
  tour.fingerDown = true;
  return true;
}

// The menu's camera has reached the station of its state.
bool LevelMenuSettled() {
  QVX::Fieldkit::MenuHandler* menu = QVX::Fieldkit::MenuHandler::Singleton.Get();
  GameObject* camera = menu ? menu->menuCamera.Get() : nullptr;
  return camera && camera->GetTransform().Position() == menu->StationOf(menu->menuState);
}

// Taps the 3D level menu's buttons of `taps` in turn (the screen's or the world's),
// each once the camera has settled at its station; true once the last is tapped.
template <size_t N>
bool TapLevelMenu(const char* const (&taps)[N]) {
  if (tour.menuTaps >= static_cast<int>(N)) return true;
  if (!ScreenClear() || !LevelMenuSettled() || Now() - tour.since < kMenuTapGap) return false;
  const std::string name = taps[tour.menuTaps];
  GameObject* object = GameObject::Find(name);
  const bool onScreen = object && object->GetComponent<QVX::Generic::Button2D>();
  if (onScreen ? TapKitButton(Device(), name) : TapWorldButton(name)) {
    ++tour.menuTaps;
    tour.since = Now();
  }
  return tour.menuTaps >= static_cast<int>(N);
}

// From the kit menu into the 3D level menu by its button.
void ToLevelMenu(int scene) {
  if (scene == 1 && ScreenClear() && TapKitButton(Device(), "LevelMenuButton")) {
    tour.waveStage = WaveStage::LevelMenu;
    Enter(Stage::Menu);
  }
}

// The 3D level menu's own road: on through its four views, back through them, and out
// by the kit's way back to the menu.
const char* const kLevelMenuRoad[] = {"MenuButton_Continue", "MenuButton_Continue", "MenuButton_Continue",
                                      "MenuButton_Back",     "MenuButton_Back",     "MenuButton_Back",
                                      "BackToMenu"};

void LevelMenuRoadStep() {
  const int scene = engine::SceneManager::GetActiveScene().buildIndex;
  switch (tour.waveStage) {
    case WaveStage::Menu:
      ToLevelMenu(scene);
      break;
    case WaveStage::LevelMenu:
      if (TapLevelMenu(kLevelMenuRoad) && scene == 1 && ScreenClear()) {
        tour.waveStage = WaveStage::Done;
        EndOfRoad();
      }
      break;
    default:
      break;
  }
}

void WaveStep() {
  using QVX::Fieldkit::WaveHandler;
  const int scene = engine::SceneManager::GetActiveScene().buildIndex;
  ++tour.frames;
  if (tour.switchKeyDown) {  // C goes up the frame after it went down
    Device().SetKey(engine::KeyCode::C, false);
    tour.switchKeyDown = false;
  }
  switch (tour.waveStage) {
    case WaveStage::Menu:
      ToLevelMenu(scene);
      break;
    case WaveStage::LevelMenu:
      if (TapLevelMenu(kLevelMenuTaps)) tour.waveStage = WaveStage::Arena;
      break;
    case WaveStage::Arena:
      // The handler reloads the arena once before its first countdown.
      if (scene == tour.sceneIndex && ScreenClear() && WaveHandler::Singleton &&
          WaveHandler::WAVE_STATE == WaveHandler::WaveState::waitingForNext && MainCharacter::Singleton) {
        tour.waveStage = WaveStage::Switch;
        Enter(Stage::Menu);
      }
      break;
    case WaveStage::Switch: {
      MainCharacter* before = MainCharacter::Singleton.Get();
      if (Now() - tour.since < kSwitchAfter || !before) break;
      Device().SetKey(engine::KeyCode::C, true);
      tour.switchKeyDown = true;
      tour.waveStage = WaveStage::Waves;
      break;
    }
    case WaveStage::Waves:
      // Enemies are fought while a wave runs; the countdown spares the ammunition.
      if (MainCharacter* hero = MainCharacter::Singleton.Get();
          hero && scene == tour.sceneIndex && WaveHandler::WAVE_STATE == WaveHandler::WaveState::inWave)
        KitWaveFightFrame(*hero);
      else
        EndKitWaveFight();
      // After the last wave the handler moves on to the next listed scene.
      if (scene != tour.sceneIndex && scene != 1 && ScreenClear()) {
        EndKitWaveFight();
        tour.waveStage = WaveStage::Done;
        engine::Application::Quit();
      }
      break;
    case WaveStage::Done:
      break;
  }
}

void ReportRace() {
  if (KitRaceReferee* referee = KitRaceReferee::Singleton.Get()) {
    race.seen = true;  // whoever drives
    race.laps = referee->HeroLaps();
    race.place = referee->HeroPlace();
    race.topSpeedKph = referee->HeroTopSpeedKph();
    race.wrecks = referee->Wrecks();
  }
  if (!race.seen) return;
  engine::RunStats::Set("laps", std::to_string(race.laps));
  engine::RunStats::Set("race_place", std::to_string(race.place));
  engine::RunStats::Set("top_speed_kph", fmt::format("{:.1f}", race.topSpeedKph));
  engine::RunStats::Set("wrecks", std::to_string(race.wrecks));
}

// The ride road: the kit menu's button of the ride, the ride itself through the
// scene's controls, then the scene's own way back to the menu, where the run ends.
enum class RideStage { Menu, Arrive, Ride, Back, Home, Done };
struct RideRoad {
  RideStage stage = RideStage::Menu;
  double since = 0.0;
} rideRoad;

const char* RideButton(int sceneIndex) {
  if (sceneIndex == KitHeliportSceneIndex) return "HeliportButton";
  if (sceneIndex == KitBikeTrackSceneIndex) return "BikeTrackButton";
  if (sceneIndex == KitAirstripSceneIndex) return "AirstripButton";
  return nullptr;
}

void ReportRide() {
  const KitRideResult& r = KitRideResultNow();
  engine::RunStats::Set("ride_distance_m", fmt::format("{:.1f}", r.distance));
  engine::RunStats::Set("ride_top_height_m", fmt::format("{:.1f}", r.topHeight));
  engine::RunStats::Set("ride_top_speed_kph", fmt::format("{:.1f}", r.topSpeed * 3.6f));
  engine::RunStats::Set("ride_stopped", r.stopped ? "yes" : "no");
}

void RideStep() {
  const int scene = engine::SceneManager::GetActiveScene().buildIndex;
  switch (rideRoad.stage) {
    case RideStage::Menu:
      if (scene == 1 && ScreenClear() && TapKitButton(Device(), RideButton(tour.sceneIndex))) {
        rideRoad.stage = RideStage::Arrive;
        ResetKitRide();
      }
      break;
    case RideStage::Arrive:
      if (scene == tour.sceneIndex && ScreenClear()) {
        if (tour.playedIndex == tour.sceneIndex) tour.played = engine::SceneManager::GetActiveScene().name;
        rideRoad.stage = RideStage::Ride;
      }
      break;
    case RideStage::Ride: {
      const bool over = tour.sceneIndex == KitHeliportSceneIndex   ? KitHelicopterRideFrame(Device())
                        : tour.sceneIndex == KitAirstripSceneIndex ? KitPlaneRideFrame(Device())
                                                                   : KitMotorbikeRideFrame(Device());
      ReportRide();
      if (over) {
        rideRoad.stage = RideStage::Back;
        rideRoad.since = Now();
      }
      break;
    }
    case RideStage::Back:
      if (Now() - rideRoad.since > 0.5 && TapKitButton(Device(), "BackToMenu")) rideRoad.stage = RideStage::Home;
      break;
    case RideStage::Home:
      if (scene == 1 && ScreenClear()) {
        rideRoad.stage = RideStage::Done;
        EndOfRoad();
      }
      break;
    case RideStage::Done:
      break;
  }
}

// Back in the menu at the end of a road: the whole tour goes on to its next stop
// through the menu, any other run ends here.
void EndOfRoad() {
  if (tour.stops.empty()) {
    engine::Application::Quit();
    return;
  }
  tour.sceneIndex = tour.stops.front();
  tour.stops.erase(tour.stops.begin());
  if (tour.sceneIndex == KitRaceSceneIndex) race = Race{};
  else rideRoad = RideRoad{};
}

}  // namespace

bool KitScreenClear() { return ScreenClear(); }

bool TapKitButton(engine::InputState& device, const std::string& name) {
  if (tour.fingerDown) {
    device.EndTouch(kFinger);
    tour.fingerDown = false;
    return false;
  }
  GameObject* object = GameObject::Find(name);
  auto* button = object ? object->GetComponent<QVX::Generic::Button2D>() : nullptr;
  if (!button || !button->buttonActive || button->GetFading() < 1.0f) return false;
  const engine::Vector3 p = button->GetTransform().Position();
  device.BeginTouch(kFinger, {p.x * static_cast<float>(engine::Screen::Width()),
                              p.y * static_cast<float>(engine::Screen::Height())});
  tour.fingerDown = true;
  return true;
}

void KitAutopilotFrame() {
  if (tour.fingerDown) {
    TapKitButton(Device(), "");  // lift the finger of the last tap
  } else if (tour.sceneIndex == KitRaceSceneIndex) {
    RaceStep();
  } else if (tour.sceneIndex == KitWaveArenaIndex) {
    WaveStep();
  } else if (tour.sceneIndex == KitLevelMenuIndex) {
    LevelMenuRoadStep();
  } else if (KitShowroomMenuButton(tour.sceneIndex)) {
    if (KitShowroomRoadFrame(Device(), tour.sceneIndex)) EndOfRoad();
  } else if (RideButton(tour.sceneIndex)) {
    RideStep();
  } else if (tour.sceneIndex == KitCitySceneIndex) {
    if (KitCityPilotFrame(Device())) EndOfRoad();
  } else {
    Step();
  }
  WatchHero();
  WatchArmory();
  WatchKitProps();
  Report();
  ReportRace();
  ReportKitCity();
}

void KitWatchFrame() {
  WatchHero();
  WatchArmory();
  WatchKitProps();
  Report();
  ReportRace();
  ReportKitCity();
}

void ResetKitAutopilot(int sceneIndex, bool wholeTour) {
  tour = Tour{};
  tour.sceneIndex = tour.playedIndex = sceneIndex;
  if (wholeTour && sceneIndex == QVX::Generic::SimpleMenuHandler::FIRST_PLAYABLE_INDEX)
    tour.stops = {KitRaceSceneIndex, KitHeliportSceneIndex, KitBikeTrackSceneIndex};
  race = Race{};
  rideRoad = RideRoad{};
  ResetKitCityPilot();
  ResetKitShowroomRoad();
  ResetKitWaveFight();
  armory = Armory{};
  ResetKitPropsTour();
}

}  // namespace scenes

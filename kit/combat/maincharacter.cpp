/*
 * Runs a hero's life apart from its weapons: set-up, the frame cycle, damage, death and revival.
 * Start publishes the hero and Load binds its named child parts once; until then UpdateExtended
 * does nothing. ReceiveAttack leads to GoToDeadState when life runs out, and Resurrect clears
 * deadState again. The frame steps read that flag and turn it into camera pose and enabled
 * components, so revival is the same steps run backwards. A hero with AIEnabled() shares this path
 * but does not claim Singleton or use bullet time.
 */
#include "kit/combat/maincharacter.h"

#include <algorithm>

#include <fmt/format.h>

#include "kit/combat/basicfunctions.h"
#include "kit/combat/mainhud.h"
#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/liveregistry.h"
#include "kit/foundations/qvxfirstpersoncontroller.h"
#include "kit/foundations/timescalearbiter.h"
#include "platform/input/cursor.h"
#include "platform/animation/animation.h"
#include "platform/audio/audiosource.h"
#include "platform/input/input.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/charactercontroller.h"
#include "platform/render/light.h"

namespace QVX::Armory {

using engine::Debug;
using engine::GameObject;
using engine::Time;
using engine::Vector3;
using QVX::Characters::FirstPerson::QVXFirstPersonController;
using QVX::Generic::GenericSceneConfiguration;

engine::Handle<MainCharacter> MainCharacter::Singleton;

namespace {
QVX::Generic::LiveRegistry<MainCharacter>& List() {
  static QVX::Generic::LiveRegistry<MainCharacter> list;
  return list;
}

}  // namespace

// Load refuses a hero that lacks one of these, so a name added here becomes mandatory.
// RifleType_Container, MachineGunType_Container and BazookaType_Container are checked, but
// FindSceneStructure keeps no handle to them.
const std::vector<std::string>& MainCharacter::RequiredPartNames() {
  static const std::vector<std::string> names = {
      "FirstPersonCamera", "PlayerContainer", "PlayerAim", "MainMesh", "CharacterRigidBody", "WeaponBase_Bazooka",
      "WeaponBase_MachineGun", "WeaponBase_Rifle", "WeaponBase_BasicGun", "WeaponBase_ShotGun", "Bullet", "Box001",
      "HandsOK", "WeapongLight", "Spotlight", "RifleType_Container", "MachineGunType_Container",
      "BazookaType_Container"};
  return names;
}

std::vector<engine::Handle<MainCharacter>> MainCharacter::MainCharacterList() { return List().Snapshot(); }

MainCharacter::MainCharacter() {
  // The tremor curve rises, dips and settles; it starts at its end so the hero is still.
  cameraTremorSpline.AddPoint({0, 0, 0}, false);
  cameraTremorSpline.AddPoint({0, -1, -1}, false);
  cameraTremorSpline.AddPoint({0, -0.5f, 1}, false);
  cameraTremorSpline.AddPoint({0, 0, 0}, true);
  cameraTremorSpline.ForceEnd();
}

void MainCharacter::Start() {
  // Registered before Load, because a failed set-up takes the hero out again through Unpublish;
  // added afterwards, it would stay listed.
  List().Add(this);
  if (!AIEnabled()) Singleton.Reset(this);
  Load();
}

void MainCharacter::OnDestroy() { Unpublish(); }

// Only this hero leaves: the others stay reachable by targeting and explosions.
void MainCharacter::Unpublish() {
  // Another hero may have claimed Singleton since, so it is cleared only while it still points
  // here.
  if (Singleton.Get() == this) Singleton.Reset();
  List().Remove(this);
}

// Checks all the names before binding any, so one run warns about every missing part and a failed
// search leaves the handles as they were.
bool MainCharacter::FindSceneStructure() {
  engine::Transform& root = GetTransform();
  auto find = [&root](std::string_view name) -> GameObject* {
    return QVX::Basics::BasicFunctions::GetGameObjectInChildsByName(&root, name);
  };
  bool complete = true;
  for (const std::string& part : RequiredPartNames()) {
    if (!find(part)) {
      Debug::LogWarning(fmt::format("WARNING: you need a child named \"{}\" below the MainCharacter {}", part,
                                    GetGameObject().Name()));
      complete = false;
    }
  }
  if (!complete) return false;
  FirstPersonCamera.Reset(find("FirstPersonCamera"));
  PlayerContainer.Reset(find("PlayerContainer"));
  PlayerAim.Reset(find("PlayerAim"));
  MainMesh.Reset(find("MainMesh"));
  CharacterRigidBody.Reset(find("CharacterRigidBody"));
  WeaponBase_Bazooka.Reset(find("WeaponBase_Bazooka"));
  WeaponBase_MachineGun.Reset(find("WeaponBase_MachineGun"));
  WeaponBase_Rifle.Reset(find("WeaponBase_Rifle"));
  WeaponBase_BasicGun.Reset(find("WeaponBase_BasicGun"));
  WeaponBase_ShotGun.Reset(find("WeaponBase_ShotGun"));
  Bullet.Reset(find("Bullet"));
  FlashOne.Reset(find("Box001"));
  MeshToTexturize.Reset(find("HandsOK"));
  // The loop above has proved that these objects exist, so find can be dereferenced here. The
  // Light itself may be lacking, which is why its users test the handle.
  WeapongLight.Reset(find("WeapongLight")->GetComponent<engine::Light>());
  spotlight.Reset(find("Spotlight")->GetComponent<engine::Light>());
  // Not in RequiredPartNames, so it may be absent. Its presence alone decides
  // ThirdPersonCameraEnabled().
  ThirdPersonCharacter.Reset(find("ThirdPersonCharacter"));
  return true;
}

void MainCharacter::Load() {
  if (!needsToBeLoaded) return;
  needsToBeLoaded = false;
  basePosition = GetTransform().Position();
  baseRotation = GetTransform().Rotation();
  MisilContainer.Reset(GameObject::Create("_MISILS"));
  if (!FindSceneStructure()) {
    // A hero without its parts is nobody's target and nobody's player.
    Unpublish();
    GetGameObject().SetActive(false);
    return;
  }
  // Rest poses are taken before the frame steps move anything. Tremor and death camera are written
  // as rest plus offset, so offsets do not build up from frame to frame.
  PlayerContainerBasePosition = PlayerContainer->GetTransform().LocalPosition();
  cameraBasePosition = FirstPersonCamera->GetTransform().LocalPosition();
  PlayerAimBasePosition = PlayerAim->GetTransform().LocalPosition();
  MainMeshBaseHeight = MainMesh->GetTransform().LocalPosition().y;
  engine::Animation* meshClips = MainMesh->GetComponent<engine::Animation>();
  weaponAnimation.Reset(meshClips ? meshClips : GetGameObject().GetComponent<engine::Animation>());
  weaponBasePositionY = MainMeshBaseHeight;
  WeaponPosition = Vector3(0.0f, weaponBasePositionY, 0.0f);
  if (engine::Light* light = WeapongLight.Get()) baseWeapongLightIntensity = light->Intensity();
  FindDepthOfField();
  cameraTremorSpline.ForceEnd();
  BuildRecoilSplines();
  CreateWeaponsAndPools();
  SetUpThirdPersonBody();
  if (HitReceivedSoundList.empty())
    Debug::LogWarning("WARNING: there is no clip in HitReceivedSoundList of " + GetGameObject().Name() +
                      "; hits play no sound");
  if (!ThirdPersonCameraEnabled()) QVX::Basics::BasicFunctions::DisableCastShadowsForAllInside(&GetTransform());
  mainMeshBaseRotation = MainMesh->GetTransform().LocalRotation();
  mainMeshTargetRotation = mainMeshActualRotation = Vector3(0.0f);
  if (GenericSceneConfiguration* config = GenericSceneConfiguration::Singleton.Get())
    SetSpotLightState(config->NightScene);
  CopyInputVariables();
}

QVXFirstPersonController* MainCharacter::FirstPersonController() const {
  return GetGameObject().GetComponent<QVXFirstPersonController>();
}

engine::Collider* MainCharacter::CharacterRigidBodyCollider() const {
  GameObject* body = CharacterRigidBody.Get();
  return body ? body->GetComponent<engine::Collider>() : nullptr;
}

// ---------------------------------------------------------------- the frame

void MainCharacter::UpdateExtended() {
  if (needsToBeLoaded) return;  // a hero switched on late runs its set-up on its first frame
  // Copied ahead of the pause check, so changed settings reach the controller even while paused.
  // The return below freezes the hero's timers and camera.
  CopyInputVariables();
  if (GenericSceneConfiguration::PAUSE_MODE) {
    QVX::Basics::TimeScaleArbiter::Request(0.0f, 0.0f * 0.02f);
    return;
  }
  UpdateCursor();
  UpdateSpotlight();
  UpdateBulletTime();
  UpdateWeaponSelectionByWheel();
  UpdateAimAndFov();
  UpdateWeaponStates(false);
  UpdateMeshSway();
  UpdateShotLight();
  FindDepthOfField();
  // The offsets come first so that the camera step applies this frame's values. UpdateTimers
  // precedes UpdateProtections, so a grace period that runs out this frame no longer shields a
  // landing.
  UpdateDeathCameraValues();
  UpdateCameraAndBodySwitches();
  UpdateWeaponPosition();
  UpdateThirdPersonBody();
  UpdateTimers();
  UpdateProtections();
}

void MainCharacter::CopyInputVariables() {
  engine::Input::Gyro().SetEnabled(true);
  // The hero's fields overwrite the controller's on each copy, so a value set directly on the
  // controller does not last.
  QVXFirstPersonController* fpc = FirstPersonController();
  if (!fpc) return;
  fpc->enableManualJoystickToMoveCamera = enableManualJoystickToMoveCamera;
  fpc->enableGyroscopeToMoveCamera = enableGyroscopeToMoveCamera;
  fpc->enableManualJoystickToMoveCharacter = enableManualJoystickToMoveCharacter;
  fpc->automaticForwardMovement = automaticForwardMovement;
  fpc->automaticShootOnEnemies = automaticShootOnEnemies;
  fpc->AIEnabled = AIEnabled();
}

void MainCharacter::UpdateCursor() {
  // Shown and free only when the scene asks for it; otherwise hidden and held in the view.
  engine::Cursor::SetVisible(cursorEnabledInEditorMode);
  engine::Cursor::SetLockState(cursorEnabledInEditorMode ? engine::CursorLockMode::None
                                                         : engine::CursorLockMode::Locked);
}

void MainCharacter::UpdateSpotlight() {
  if (engine::Input::GetKeyDown(engine::KeyCode::E) || engine::VirtualInput::GetButtonUp("SpotLight"))
    SetSpotLightState(!GetSpotLightState());
}

void MainCharacter::UpdateBulletTime() {
  if (AIEnabled()) return;
  const float dt = Time::DeltaTime();
  if (engine::Input::GetKeyDown(engine::KeyCode::Q) || engine::VirtualInput::GetButtonUp("BulletTime"))
    bulletTimeEnabled = !bulletTimeEnabled;
  // Tested after the toggle key, so switching on with no power left is undone in the same frame.
  if (bulletTimePower <= 0.0f) {
    bulletTimePower = 0.0f;
    bulletTimeEnabled = false;
  }
  if (deadState) bulletTimeEnabled = false;
  if (bulletTimeEnabled) {
    // Rearmed on each active frame, so the 9 s wait counts from the last one. Draining 50 per
    // second empties a full 100 in 2 s of DeltaTime; after the wait, 20 per second refills it in 5
    // s.
    timeBeforeReloadingBulletTime = 9.0f;
    bulletTimePower -= 50.0f * dt;
    QVX::Basics::TimeScaleArbiter::Request(0.5f, 0.01f);
    return;
  }
  if (timeBeforeReloadingBulletTime <= 0.0f) {
    timeBeforeReloadingBulletTime = 0.0f;
    bulletTimePower = std::min(100.0f, bulletTimePower + 20.0f * dt);
  }
  timeBeforeReloadingBulletTime -= dt;
  QVX::Basics::TimeScaleArbiter::Request(1.0f, 0.02f);
}

// Drop and roll run separately to their limits: 1.61 at 4 per second takes about 0.4 s, 80 degrees
// at 160 per second 0.5 s. On the way back the clamps end on exactly 0, which the equality test in
// GetCameraInZeroPosition relies on.
void MainCharacter::UpdateDeathCameraValues() {
  const float dt = Time::DeltaTime();
  if (deadState) {
    cameraYOffset = std::max(cameraYOffset - 4.0f * dt, CAMERA_DROP);
    cameraRotation = std::min(cameraRotation + 160.0f * dt, CAMERA_ROLL);
  } else {
    cameraYOffset = std::min(cameraYOffset + 4.0f * dt, 0.0f);
    cameraRotation = std::max(cameraRotation - 160.0f * dt, 0.0f);
  }
}

void MainCharacter::UpdateCameraAndBodySwitches() {
  cameraTremorSpline.UpdateUntilEnd(Time::DeltaTime() * 10000.0f);
  if (!ThirdPersonCameraEnabled() && PlayerContainer)
    PlayerContainer->GetTransform().SetLocalPosition(PlayerContainerBasePosition +
                                                     tremorMultiplier * cameraTremorSpline.GetActualPoint());
  // While dead the camera drops and rolls; after a resurrection it is carried back up
  // at the same rates, and once it is home it is left to the controller again.
  if ((deadState || !GetCameraInZeroPosition() || cameraPoseApplied_) && FirstPersonCamera) {
    // Updated only after the old value was tested: on the frame both offsets reach 0 the rest pose
    // is still written once, and from the next frame the camera is left alone.
    cameraPoseApplied_ = deadState || !GetCameraInZeroPosition();
    engine::Transform& camera = FirstPersonCamera->GetTransform();
    camera.SetLocalPosition(cameraBasePosition + Vector3(0.0f, cameraYOffset, 0.0f));
    // Reset first because cameraRotation is the total roll; without this, Rotate would add it
    // again each frame.
    camera.SetLocalRotation(engine::Quat::Identity());
    camera.Rotate(engine::Vec3::Forward(), cameraRotation * static_cast<float>(cameraRotationSign), engine::Space::Self);
  }
  const bool alive = !deadState;
  if (QVXFirstPersonController* fpc = FirstPersonController()) fpc->SetEnabled(alive);
  if (auto* controller = GetGameObject().GetComponent<engine::CharacterController>()) controller->SetEnabled(alive);
  if (GameObject* body = CharacterRigidBody.Get()) body->SetActive(alive);
  UpdateRecoilSplines();
}

void MainCharacter::UpdateTimers() {
  const float dt = Time::DeltaTime();
  // Clamped before the subtraction, so the timer rests at most one frame's time below 0, which
  // ReceiveAttack counts as expired. The two counters below have no floor.
  if (timerBetweenReceivedAttacks <= 0.0f) timerBetweenReceivedAttacks = 0.0f;
  timerBetweenReceivedAttacks -= dt;
  repositionatePlayerDisabledThisFrameCounter -= dt;
  lastTimeShootCounter -= dt;
}

void MainCharacter::UpdateProtections() {
  if (!AIEnabled()) Singleton.Reset(this);
  if (deadState) return;
  QVXFirstPersonController* fpc = FirstPersonController();
  if (fpc && fpc->IsGrounded()) {
    // A long fall kills on landing, not in the air, and not while the hero is immune.
    if (notGroundedCounter > timeNotGroundedBeforeDie) ReceiveAttack(100000.0f, "UpdateProtections");
    // Cleared even when the attack was ignored, so a landing during the grace period is not
    // retried next frame. With the default limit of 2, 2.5 s in the air is fatal and 1.5 s is not.
    notGroundedCounter = 0.0f;
  } else {
    notGroundedCounter += Time::DeltaTime();
  }
}

// ---------------------------------------------------------------- life

void MainCharacter::PlayOnCamera(const engine::AudioClip* clip, float volume) {
  GameObject* camera = FirstPersonCamera.Get();
  if (!camera || !clip) return;
  QVX::Basics::BasicFunctions::PlaySound(camera->GetComponent<engine::AudioSource>(), clip, volume);
}

void MainCharacter::ReceiveAttack(float damage, const std::string& zone) {
  // A hit inside the grace period is dropped whole, not queued. From life 100, a hit of 40 leaves
  // 60; another 0.2 s later does nothing; one of 80 after the grace gives -20, which becomes 0 and
  // death.
  if (deadState || timerBetweenReceivedAttacks > 0.0f) return;
  if (!HitReceivedSoundList.empty()) {
    const int pick = engine::Random::RangeInt(0, static_cast<int>(HitReceivedSoundList.size()));
    PlayOnCamera(HitReceivedSoundList[static_cast<size_t>(pick)], 1.0f);
  }
  if (!AIEnabled()) cameraTremorSpline.Restart();
  receivingShoot = true;
  if (!AIEnabled())
    if (MainHUD* hud = MainHUD::Singleton.Get()) hud->NewStrike();
  timerBetweenReceivedAttacks = GRACE_TIME;
  life -= damage;
  if (life <= 0.0f) {
    life = 0.0f;
    GoToDeadState("ReceiveAttack in " + zone);
  }
}

void MainCharacter::GoToDeadState(const std::string& zone) {
  // Keeps the sound, the log line and the random roll side to once per death; a new sign in
  // mid-fall could flip the camera to the other side.
  if (deadState) return;
  const Vector3 p = GetTransform().Position();
  const char* who = AIType == cAIType::enemy ? "Enemy died " : AIType == cAIType::partner ? "Partner died " : "WeAreDead in ";
  Debug::Log(fmt::format("{}{} in position ({:.2f}, {:.2f}, {:.2f})", who, zone, p.x, p.y, p.z));
  PlayOnCamera(sound_weDead, 0.4f);
  cameraRotationSign = 1;
  if (engine::Random::RangeIntInclusive(0, 99) < 50) cameraRotationSign = -1;
  deadState = true;
  weaponState = WeaponState::leaveWeapon;
  EnableOrDisableRenderers();  // the arms stay hidden while dead
}

void MainCharacter::Resurrect(const std::string& zone) {
  if (!deadState) return;
  Debug::Log("Resurrect in " + zone);
  deadState = false;
  life = LIFE_MAX;
}

// Capped at LIFE_MAX: 80 plus 30 gives 100. deadState is not touched, so a dead hero stays dead.
void MainCharacter::AddLife(float l) {
  BasicFunctions::ShowBasicMessage("LIFE RESTORED!", 2.0f);
  life = std::min(life + l, LIFE_MAX);
}

void MainCharacter::ReposionatePlayerToBase(const std::string& zone) {
  Debug::Log("ReposionatePlayerToBase in " + zone);
  // RepositionatePlayerDisabledThisFrame sets this counter to 1 and UpdateTimers runs it down, so
  // the refusal lasts about a second, not one frame. It also starts at 1, so a new hero cannot be
  // sent back at once.
  if (repositionatePlayerDisabledThisFrameCounter >= 0.0f) return;
  GetTransform().SetPositionAndRotation(basePosition, baseRotation);
  BasicFunctions::ShowBasicMessage("REPOSIONATED!", 2.0f);
}

void MainCharacter::ChangeCharacter() {
  if (!AIEnabled()) Singleton.Reset(this);
  if (QVXFirstPersonController* fpc = FirstPersonController()) fpc->RestartRotations();
}

void MainCharacter::SetSpotLightState(bool on) {
  if (engine::Light* light = spotlight.Get()) light->SetEnabled(on);
}

bool MainCharacter::GetSpotLightState() const {
  engine::Light* light = spotlight.Get();
  return light && light->Enabled();
}

// A third-person hero counts as home whatever the offsets; otherwise both must be exactly 0.
bool MainCharacter::GetCameraInZeroPosition() const {
  return ThirdPersonCameraEnabled() || (cameraYOffset == 0.0f && cameraRotation == 0.0f);
}

}  // namespace QVX::Armory

#pragma once
// The kit's hero: a first-person (or third-person) character with life, a grace period
// after each hit, death on landing from a long fall, a death camera that drops and
// rolls, a camera tremor on hits, a torch, bullet time and a base to be sent back to.
// The same class serves as an AI soldier. The per-frame cycle runs in UpdateExtended
// in a fixed order; pausing skips everything after the input copy.
//
// Time: the player's hero asks for its time scale every frame through the kit's time
// arbiter (1 with a 0.02 s physics step, 0.5 with 0.01 s in bullet time, 0 with a step
// of 0 while paused); the arbiter applies the smallest scale asked for in the frame at
// the end of that frame, so the outcome never depends on update order.
#include <string>
#include <vector>

#include "kit/foundations/genericmaincharacter.h"
#include "kit/foundations/genericsplinefunction.h"
#include "platform/core/core.h"

namespace engine {
class Animation;
struct AudioClip;
class AudioSource;
class Collider;
class Light;
}  // namespace engine

namespace QVX::Characters::FirstPerson {
class QVXFirstPersonController;
}

namespace QVX::Armory {

class MainCharacter : public QVX::Generic::GenericMainCharacter {
 public:
  // The player's hero; and every hero and AI soldier that has had its first frame and
  // whose set-up succeeded (a snapshot, safe to walk while heroes start or go).
  static engine::Handle<MainCharacter> Singleton;
  static std::vector<engine::Handle<MainCharacter>> MainCharacterList();

  static constexpr float LIFE_MAX = 100.0f;
  static constexpr float GRACE_TIME = 0.5f;
  static constexpr float CAMERA_DROP = -1.61f;
  static constexpr float CAMERA_ROLL = 80.0f;

  // ---- life and death ----
  float life = LIFE_MAX;
  bool deadState = false;
  float timerBetweenReceivedAttacks = 0.0f;  // attacks are ignored while above 0
  float timeNotGroundedBeforeDie = 2.0f;
  float notGroundedCounter = 0.0f;
  float cameraYOffset = 0.0f;
  float cameraRotation = 0.0f;
  int cameraRotationSign = 1;
  engine::Vector3 cameraBasePosition{0.0f};
  QVX::Generic::GenericSplineFunction cameraTremorSpline;
  float tremorMultiplier = 0.1f;
  float repositionatePlayerDisabledThisFrameCounter = 1.0f;  // send-back-to-base refused while >= 0
  float lastTimeShootCounter = 0.0f;
  engine::Vector3 basePosition{0.0f};
  engine::Quaternion baseRotation{1, 0, 0, 0};
  engine::Vector3 PlayerContainerBasePosition{0.0f};
  bool needsToBeLoaded = true;
  bool justEnabled = false;
  bool receivingShoot = false;

  // ---- aiming ----
  bool aimEnabled = false;
  int forcedShootRequests = 0;  // shots asked for by the crosshair's automatic shooting

  // ---- bullet time ----
  bool bulletTimeEnabled = false;
  float bulletTimePower = 100.0f;
  float timeBeforeReloadingBulletTime = 9.0f;

  // ---- set per scene object ----
  std::vector<const engine::AudioClip*> HitReceivedSoundList;  // one is played on each received attack
  const engine::AudioClip* sound_weDead = nullptr;
  bool enableManualJoystickToMoveCamera = true;
  bool enableGyroscopeToMoveCamera = false;
  bool enableManualJoystickToMoveCharacter = true;
  bool automaticForwardMovement = false;
  bool automaticShootOnEnemies = false;
  bool cursorEnabledInEditorMode = false;
  bool autoReloadSceneOnDead = false;
  float timeBeforeAutoReloadSceneOnDead = 4.0f;

  // ---- scene structure, found by name below the hero ----
  engine::Handle<engine::GameObject> FirstPersonCamera, PlayerContainer, PlayerAim, MainMesh, CharacterRigidBody;
  engine::Handle<engine::GameObject> WeaponBase_Bazooka, WeaponBase_MachineGun, WeaponBase_Rifle, WeaponBase_BasicGun,
      WeaponBase_ShotGun, Bullet, FlashOne, MeshToTexturize, ThirdPersonCharacter, MisilContainer;
  engine::Handle<engine::Light> WeapongLight, spotlight;
  float weapongLightBaseIntensity = 0.0f;
  engine::Vector3 PlayerAimBasePosition{0.0f};
  float MainMeshBaseHeight = 0.0f;
  // The weapon animation player: the clip player of "MainMesh", else the hero's own.
  engine::Handle<engine::Animation> weaponAnimation;

  // Every child the set-up needs, found by exact name anywhere below the hero.
  static const std::vector<std::string>& RequiredPartNames();

  MainCharacter();

  void Start() override;
  void OnEnable() override { justEnabled = true; }
  void OnDestroy() override;
  void UpdateExtended() override;
  bool GetHaveRecenltyShooteed() override { return lastTimeShootCounter > 0.0f; }

  void Load();
  void ReceiveAttack(float damage, const std::string& zone);
  void AddLife(float l);
  float GetLife() const { return life; }
  void SetLife(float l) { life = l; }
  bool GetDeadState() const { return deadState; }
  void GoToDeadState(const std::string& zone);
  void Resurrect(const std::string& zone);
  void ReposionatePlayerToBase(const std::string& zone);
  void RepositionatePlayerDisabledThisFrame() { repositionatePlayerDisabledThisFrameCounter = 1.0f; }
  void ChangeCharacter();
  void SetSpotLightState(bool on) override;
  bool GetSpotLightState() const;
  bool GetFalling() const { return notGroundedCounter > timeNotGroundedBeforeDie; }
  bool GetCameraInZeroPosition() const;
  bool ThirdPersonCameraEnabled() const { return static_cast<bool>(ThirdPersonCharacter); }
  engine::GameObject* GetCharacterRigidBodyObject() const { return CharacterRigidBody.Get(); }
  engine::Collider* CharacterRigidBodyCollider() const;
  // The weapon in hand fires this frame as if the trigger were pulled.
  void ForceShoot() { ++forcedShootRequests; }
  bool GetBulletTimeEnabled() const { return bulletTimeEnabled; }
  float GetBulletTimePower() const { return bulletTimePower; }
  QVX::Characters::FirstPerson::QVXFirstPersonController* FirstPersonController() const;

 private:
  void Unpublish();
  bool FindSceneStructure();
  void CopyInputVariables();
  void UpdateCursor();
  void UpdateSpotlight();
  void UpdateBulletTime();
  void UpdateDeathCameraValues();
  void UpdateCameraAndBodySwitches();
  void UpdateTimers();
  void UpdateProtections();
  void PlayOnCamera(const engine::AudioClip* clip, float volume);

  bool cameraPoseApplied_ = false;  // the death camera still holds the view camera
};

}  // namespace QVX::Armory

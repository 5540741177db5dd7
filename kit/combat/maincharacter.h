#pragma once
// The kit's hero: a first-person (or third-person) character with life, a grace period
// after each hit, death on landing from a long fall, a death camera that drops and
// rolls, a camera tremor on hits, a torch, bullet time and a base to be sent back to.
// The same class serves as an AI soldier. The per-frame cycle runs in UpdateExtended
// in a fixed order; pausing skips everything after the input copy. The weapons in hand
// (selection, the lower/raise/guard/fire state machine, projectile pools, recoil, shot
// light, reloads) are in maincharacterweapons.cpp.
//
// Time: the player's hero asks for its time scale every frame through the kit's time
// arbiter (1 with a 0.02 s physics step, 0.5 with 0.01 s in bullet time, 0 with a step
// of 0 while paused); the arbiter applies the smallest scale asked for in the frame at
// the end of that frame, so the outcome never depends on update order.
#include <string>
#include <utility>
#include <vector>

#include "kit/combat/genericweapon.h"
#include "kit/foundations/genericmaincharacter.h"
#include "kit/foundations/genericsplinefunction.h"
#include "platform/core/core.h"
#include "platform/core/templates.h"

namespace engine {
class Animation;
class Animator;
struct AudioClip;
class AudioSource;
class Collider;
class Light;
struct RaycastHit;
}  // namespace engine

namespace QVX::Characters::FirstPerson {
class QVXFirstPersonController;
}
namespace QVX::Generic {
class ImageEffect;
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

  enum class WeaponState { leaveWeapon = 0, takeWeapon = 1, rifle_guard = 2, RifleShoot = 3, machinegun_guard = 4,
                           machinegun_shoot = 5, bazooka_guard = 6, bazooka_shoot = 7 };
  using WeaponType = GenericWeapon::WeaponType;
  static constexpr float WEAPON_MOVE_SPEED = 9.0f;         // raising and lowering, per second
  static constexpr float WEAPON_MOVE_SPEED_THIRD = 9999.0f;  // a third-person hero's weapon jumps
  static constexpr int PHY_BULLETS = 40;
  static constexpr int PHY_GRENADES = 9;
  static constexpr float BULLET_LIFE = 4.0f;
  static constexpr float MISIL_DELAY = 0.35f;      // into the bazooka's shoot clip
  static constexpr float BAZOOKA_SHOOT_TIME = 0.8f;
  static constexpr float SHOT_TIMER = 2.0f;        // lastTimeShootCounter after a shot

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

  // ---- weapons in hand ----
  std::vector<engine::Template> weaponTemplateList;  // the weapons carried, in order
  std::vector<engine::Handle<GenericWeapon>> weaponList;
  int selectedWeapon = 0;
  WeaponState weaponState = WeaponState::takeWeapon;
  std::string actualAnimationName = "Rifle";
  std::string actionSufix = "Guard";
  bool haveToGoToGuardState = false;  // a weapon change is pending: put the weapon away first
  bool forceShootThisFrame = false;
  int forcedShootRequests = 0;  // fire requests seen (crosshair, AI)
  engine::Vector3 WeaponPosition{0.0f};
  float weaponBasePositionY = 0.0f;
  float weaponOffsetPositionY = -4.0f;
  float counterBetweenShoots = 0.0f;
  float counterShootingBazooka = 0.0f;
  float counterBeforeShotingMisil = 0.0f;
  bool misilHasToBeShooted = true;
  QVX::Generic::GenericSplineFunction splineForRecoilPosition, splineForRecoilRotation;
  engine::Template genericBullet, genericGrenade, genericMisil;
  std::vector<engine::Handle<engine::GameObject>> phyBulletList, phyGrenadeList, misilList;
  int actualPhyBulletIndex = 0;
  int actualPhyGrenadeIndex = 0;
  float lightShowingCounter = 0.0f;
  bool weapongLightShadowsEnabled = false;
  float weaponLightIntensityMultiplier = 1.0f;
  float baseWeapongLightIntensity = 1.0f;
  std::string mainTexture, secondaryTexture;  // arms texture for other weapons / for the basic gun
  float defaultFov = 40.0f;
  float aimSpeed = 200.0f;
  bool aimEnabled = false;
  bool AIM_ALLOWED = true;
  engine::Quaternion mainMeshBaseRotation{1, 0, 0, 0};
  engine::Vector3 mainMeshTargetRotation{0.0f}, mainMeshActualRotation{0.0f};
  engine::Handle<QVX::Generic::ImageEffect> depthOfField;
  float AIDispersionHandicap = 1.0f;  // an AI soldier's shots spread this many times wider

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
  bool GetBulletTimeEnabled() const { return bulletTimeEnabled; }
  float GetBulletTimePower() const { return bulletTimePower; }
  QVX::Characters::FirstPerson::QVXFirstPersonController* FirstPersonController() const;

  // ---- weapons in hand (maincharacterweapons.cpp) ----
  // The weapon in hand fires at the next weapon step as if the trigger were pulled.
  void ForceShoot() {
    forceShootThisFrame = true;
    ++forcedShootRequests;
  }
  GenericWeapon* GetActualWeapon() const;
  int GetSelectedWeapon() const { return selectedWeapon; }
  std::string GetSelectedWeaponName() const;
  int GetActualWeaponActualBullets() const;
  int GetActualWeaponMaxBullets() const;
  int GetActualWeaponBulletsPerShoot() const;
  float GetActualWeaponDamage() const;
  float GetActualWeaponDispersion() const;
  float GetShootSpeed() const;
  float GetMinTimeBetweenShoots() const;
  bool GetActualWeaponRecoilEnabled() const;
  float GetActualWeaponRecoilSpeed() const;
  engine::Transform* GetActualWeaponLaunchZone() const;
  engine::Vector3 GetActualWeaponAimOffset() const;
  engine::Vector3 GetActualWeaponAimRotation() const;
  float GetSelectedWeaponFov() const;
  bool GetWeNeedAmmo() const;
  bool GetActualWeaponIsAWeapon() const { return !IsSelected(WeaponType::noWeapon); }
  bool GetBasicGunSelected() const { return IsSelected(WeaponType::basicGun); }
  bool GetShotGunSelected() const { return IsSelected(WeaponType::shotgun); }
  bool GetRifleSelected() const { return IsSelected(WeaponType::rifle); }
  bool GetMachineGunSelected() const { return IsSelected(WeaponType::machinegun); }
  bool GetBazookaSelected() const { return IsSelected(WeaponType::bazooka); }
  bool GetGrenadeLauncherSelected() const { return IsSelected(WeaponType::grenadeLauncher); }
  bool GetNoWeaponSelected() const { return IsSelected(WeaponType::noWeapon); }
  bool GetWeWantAction() const;
  bool AimEnabled() const { return aimEnabled; }

  void SetSelectedWeapon(int weapon, int actualBullets);
  void TryToChangeWeapon();
  void ReloadAllWeapons();
  void ReloadAKTypeWeapons();
  void ReloadGrenadeLauncherTypeWeapons();
  void ReloadBasicGunTypeWeapons();
  void ReloadShotGunTypeWeapons();
  void ReloadMachineGunTypeWeapons();
  void ReloadBazookaTypeWeapons();
  void AddANewMisilToBazookaTypeWeapons();
  void DecreaseActualWeaponActualBullets(const std::string& zone);
  bool HideWeaponIfWeNeedAmmo();
  void PlayWeaponShootSound();
  void ShowLight(float time) { lightShowingCounter = time; }

  void UpdateWeaponStates(bool force);
  void EnableOrDisableRenderers();
  void ShootSimpleBullets(const std::string& zone);
  void ShootGrenade(const std::string& zone);
  void ShootPhyMisil();
  // The surface effect of a bullet's hit: sparks and a decal on an untagged surface,
  // the surface's own particle on a tagged one.
  void CatchBulletHit(const engine::RaycastHit& hit);

  // ---- third-person body (maincharacterbody.cpp) ----
  enum class cMainSpineRotationType { X = 0, Y = 1, Z = 2 };
  static constexpr const char* ANIMATION_IDLE_NORMAL = "IdleNormal";
  static constexpr const char* ANIMATION_WALKING_FORWARD_NORMAL = "WalkForwardNormal";
  static constexpr const char* ANIMATION_WALKING_BACKWARD_NORMAL = "WalkBackwardNormal";
  static constexpr const char* ANIMATION_WALKING_LEFT_NORMAL = "WalkStrafeLeft";
  static constexpr const char* ANIMATION_WALKING_RIGHT_NORMAL = "WalkStrafeRight";
  static constexpr const char* ANIMATION_RUNNING_FORWARD_NORMAL = "RunForwardNormal";
  static constexpr const char* ANIMATION_PISTOL_ARMED = "PistolArmed";
  static constexpr const char* ANIMATION_RIFLE_ARMED = "RifleArmed";
  static constexpr const char* ANIMATION_BAZOOKA_ARMED = "BazookaArmed";
  static constexpr const char* ANIMATION_FALLING = "Falling";
  static constexpr const char* ANIMATION_RECEIVING_HIT = "ReceiveHit";
  static constexpr int DOWN_PART_LAYER = 0;
  static constexpr int UP_PART_LAYER = 1;
  static constexpr float RUNNING_INPUT = 0.5f;  // forward input from which the hero runs

  engine::Handle<engine::GameObject> ThirdPersonCharacterModel;
  engine::Handle<engine::Animator> thirdPersonAnimator;
  std::string downPartAnimationName = ANIMATION_IDLE_NORMAL;
  std::string upPartAnimationName = ANIMATION_IDLE_NORMAL;
  float transitionDuration = 0.1f;  // of the state, on the legs' layer
  float normalizedTime = 1.0f;      // start offset of the legs' cross-fade
  float animationSpeed = 1.0f;
  engine::Handle<engine::GameObject> MainSpine;  // the spine bone to bend
  cMainSpineRotationType MainSpineRotationType = cMainSpineRotationType::Z;
  float spineFixForForward = 0.0f, spineFixForRunning = 0.0f, spineFixForLateral = 0.0f;
  engine::Vector3 MainSpineRotation{0.0f};

  bool GetMovingStrafeLeft() const;
  bool GetMovingStrafeRight() const;
  bool GetMovingBackward() const;
  bool GetMovingForward() const;
  bool GetRunning() const;
  void SetAnimationNameByLayer(int layer, const std::string& name);
  float AnimationSpeed() const { return animationSpeed; }
  void SetAnimationSpeed(float speed) { animationSpeed = speed; }
  bool GetMeshAnimationPlaying() const;
  bool GetMeshAnimationPlaying(const std::string& name) const;
  // After every object's frame update: the spine follows the look pitch.
  void LateUpdate() override;

 private:
  void SetUpThirdPersonBody();
  void UpdateThirdPersonBody();
  void PlayThirdPersonLayers();
  const char* UpperBodyPose() const;  // by the weapon in hand
  engine::Vector2 LastMovement() const;
  engine::Quaternion spineRestRotation_{1, 0, 0, 0};  // the bend starts from it every frame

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

  bool IsSelected(WeaponType type) const;
  // A field of the weapon in hand, or `fallback` without one.
  template <class T>
  T Field(T GenericWeapon::*field, T fallback) const {
    const GenericWeapon* w = GetActualWeapon();
    return w ? w->*field : std::move(fallback);
  }
  void ShootFromRing(std::vector<engine::Handle<engine::GameObject>>& ring, int& index, const char* missing,
                     void (MainCharacter::*launch)(engine::GameObject&, GenericWeapon&), const std::string& zone);
  void CreateWeaponsAndPools();
  void BuildRecoilSplines();
  void UpdateWeaponSelectionByWheel();
  void CheckEmptyWeapon();
  void UpdateAimAndFov();
  void UpdateMeshSway();
  void UpdateShotLight();
  void FindDepthOfField();
  void UpdateRecoilSplines();
  void UpdateWeaponPosition();
  void LowerWeaponOneStep();
  void FireByWeapon(const std::string& zone);
  void ReloadType(WeaponType type, const char* message);
  // The calls into the pooled projectiles themselves (maincharacterprojectiles.cpp).
  void LaunchBullet(engine::GameObject& bullet, GenericWeapon& weapon);
  void LaunchGrenade(engine::GameObject& grenade, GenericWeapon& weapon);
  void LaunchMisil(engine::GameObject& misil, GenericWeapon& weapon);
  static bool MisilInFlight(engine::GameObject& misil);

  bool cameraPoseApplied_ = false;  // the death camera still holds the view camera
};

}  // namespace QVX::Armory

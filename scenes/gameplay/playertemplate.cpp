/*
 * Builds the solo player's whole object tree in code and registers the builder as a template.
 * BuildSoloPlayer starts with the capsule and controller on the root, hangs the camera chain, gun
 * slots and character bodies below it, and then points the controller's fields at what it made.
 * The small helpers supply the animation state machines, the clip lists and the positioned
 * children. Arming the guns comes last, because ArmPlayerWeapons reads the slots, the grenade
 * thrower, the last-kill object and the hands' animator back from those fields.
 */
#include "scenes/gameplay/playertemplate.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "combat/cameracontrollesassaults.h"
#include "combat/playercontroller.h"
#include "combat/raycastfire.h"
#include "platform/animation/animatorcontroller.h"
#include "platform/audio/audioclips.h"
#include "platform/render/camera.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/soldiers/targetscript.h"
#include "scenes/gameplay/playerweapons.h"

using namespace engine;

namespace scenes {

namespace {

// Must stay above playercontroller::kLauncherSlot, or the slot loop never reaches the launcher.
constexpr int kGunSlots = 16;  // gun numbers 0..14 and the launcher at 15
constexpr int kCharacters = 6;
// The root sits at the capsule's centre, so the character models hang half of this lower, at y =
// -0.9, and the eyes end up 0.9 + 0.7 = 1.6 above the capsule's bottom.
constexpr float kBodyHeight = 1.8f;
constexpr float kEyeHeight = 0.7f;  // above the body's centre
constexpr int kSoldiersEnemyId = 1;  // the team id the soldiers' enemy lists give the player

struct Clip {
  const char* name;
  float length;
};
constexpr std::array<Clip, 3> kGroundSteps{{{"Footstep_Ground_1", 0.35f}, {"Footstep_Ground_2", 0.35f},
                                            {"Footstep_Ground_3", 0.35f}}};
constexpr std::array<Clip, 2> kWaterSteps{{{"Footstep_Water_1", 0.4f}, {"Footstep_Water_2", 0.4f}}};
constexpr std::array<Clip, 3> kHurt{{{"Hurt_1", 0.6f}, {"Hurt_2", 0.6f}, {"Hurt_3", 0.7f}}};
constexpr Clip kLanding{"Jump_Land", 0.3f};
constexpr std::array<Clip, 2> kGrenade{{{"Grenade_Pin", 0.4f}, {"Grenade_Throw", 0.5f}}};

// Registers each clip and keeps the table's order. N comes from the array, so a table can grow
// without a change here.
template <size_t N>
std::vector<const AudioClip*> Clips(const std::array<Clip, N>& clips) {
  std::vector<const AudioClip*> out;
  for (const Clip& c : clips) out.push_back(AudioClips::Register(c.name, c.length));
  return out;
}

// Idle and Run swap around a speed of 0.5. Both tests are strict, so a speed of exactly 0.5 keeps
// the current state.
std::shared_ptr<AnimatorController> WeaponRootController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("grounded", true);
  c->AddFloat("speed");
  c->AddBool("jump");
  c->AddBool("twohanded", true);
  c->AddState("Idle", 1.0f, 1.0f, true);
  c->AddState("Run", 0.8f, 1.0f, true);
  c->AddState("Jump", 0.6f);
  c->AddTransition("Idle", "Run", {.conditions = {AnimatorCondition::Greater("speed", 0.5f)}, .duration = 0.1f});
  c->AddTransition("Run", "Idle", {.conditions = {AnimatorCondition::Less("speed", 0.5f)}, .duration = 0.1f});
  // The jump flag can stay set for many frames. Without the ban on self-transitions, Jump could be
  // entered again while it is already playing.
  c->AddAnyStateTransition("Jump", {.conditions = {AnimatorCondition::If("jump")}, .duration = 0.05f,
                                    .canTransitionToSelf = false});
  // Jump leads only to Idle, so a player who lands while moving passes through Idle before Run.
  c->AddTransition("Jump", "Idle", {.conditions = {AnimatorCondition::IfNot("jump")}, .duration = 0.1f});
  return c;
}

std::shared_ptr<AnimatorController> HandsController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddFloat("Speed");
  c->AddBool("Shoot");
  c->AddBool("Kickback");
  c->AddState("Idle", 1.0f, 1.0f, true);
  c->AddState("Walk", 0.8f, 1.0f, true);
  c->AddState("Shoot", 0.2f, 1.0f, true);
  c->AddTransition("Idle", "Walk", {.conditions = {AnimatorCondition::Greater("Speed", 0.5f)}, .duration = 0.1f});
  c->AddTransition("Walk", "Idle", {.conditions = {AnimatorCondition::Less("Speed", 0.5f)}, .duration = 0.1f});
  // Shoot is a bool and its state loops, so the 0.2 second motion repeats for as long as the flag
  // is held and ends when it is cleared.
  c->AddAnyStateTransition("Shoot", {.conditions = {AnimatorCondition::If("Shoot")}, .canTransitionToSelf = false});
  c->AddTransition("Shoot", "Idle", {.conditions = {AnimatorCondition::IfNot("Shoot")}, .duration = 0.1f});
  return c;
}

// Crouching lowers the camera; an explosion shakes it.
std::shared_ptr<AnimatorController> CameraController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Shake");
  c->AddTrigger("Crouchmode");
  c->AddTrigger("Normalmode");
  c->AddState("Normal", 1.0f, 1.0f, true);
  c->AddState("Crouch", 1.0f, 1.0f, true);
  c->AddState("Shake", 0.4f);
  c->AddTransition("Normal", "Crouch", {.conditions = {AnimatorCondition::If("Crouchmode")}, .duration = 0.2f});
  c->AddTransition("Crouch", "Normal", {.conditions = {AnimatorCondition::If("Normalmode")}, .duration = 0.2f});
  c->AddAnyStateTransition("Shake", {.conditions = {AnimatorCondition::If("Shake")}, .canTransitionToSelf = false});
  // The exit time of 1 is one full pass of the state, 0.4 seconds, so the shake ends by itself and
  // no parameter has to be cleared.
  c->AddTransition("Shake", "Normal", {.hasExitTime = true, .exitTime = 1.0f});
  return c;
}

// The position is set after parenting, so it is an offset in the parent's space.
GameObject* Child(const std::string& name, Transform* parent, const Vector3& localPosition = Vec3::Zero()) {
  GameObject* o = GameObject::Create(name, parent);
  o->GetTransform().SetLocalPosition(localPosition);
  return o;
}

// Each call makes a separate child object for its source, and play-on-awake is off so that
// building the player makes no sound.
AudioSource* Source(GameObject& owner, const std::string& name) {
  GameObject* o = Child(name, &owner.GetTransform());
  auto* source = o->AddComponent<AudioSource>();
  source->SetPlayOnAwake(false);
  return source;
}

}  // namespace

// Expects a root that has not been built on: components and children are added without a search
// for existing ones, so a second call on the same root would double them.
void BuildSoloPlayer(GameObject& root) {
  root.SetTag("Player");
  root.SetLayer(kPlayerLayer);
  auto* body = root.AddComponent<CharacterController>();
  body->SetHeight(kBodyHeight);
  body->SetRadius(0.4f);
  auto* player = root.AddComponent<playercontroller>();
  Transform* at = &root.GetTransform();

  // Camera rig: the holder carries the crouch and shake animation, the look turns the camera.
  GameObject* holder = Child("Cameraholder", at, {0, kEyeHeight, 0});
  auto* camAnim = holder->AddComponent<Animator>();
  camAnim->SetController(CameraController());
  GameObject* cameraObject = Child("Maincamera", &holder->GetTransform());
  cameraObject->SetTag("MainCamera");
  auto* mainCamera = cameraObject->AddComponent<Camera>();
  mainCamera->SetFieldOfView(65.0f);
  // ArmPlayerWeapons looks this component up on the camera object to give it its effects, so it
  // has to be added before the weapons are armed.
  cameraObject->AddComponent<raycastfire>();
  auto* look = cameraObject->AddComponent<CameraControllesAssaults>();

  GameObject* handObject = Child("Handcamera", &cameraObject->GetTransform());
  auto* handCamera = handObject->AddComponent<Camera>();
  handCamera->SetFieldOfView(32.0f);
  // Cameras with a higher depth draw later. The hands at 1 draw over the main view, the minimap at
  // 2 over both, and the last-kill camera made in ArmFinalbullet uses 3.
  handCamera->SetDepth(1.0f);
  auto* hands = handObject->AddComponent<Animator>();
  hands->SetController(HandsController());

  GameObject* weaponRoot = Child("WeaponRoot", &handObject->GetTransform(), {0.2f, -0.25f, 0.4f});
  weaponRoot->AddComponent<Animator>()->SetController(WeaponRootController());
  // The position in Allguns is the gun number. ArmPlayerWeapons pairs slot i with row i of the gun
  // table, so the slots must be added in this order.
  for (int i = 0; i < kGunSlots; ++i) {
    GameObject* slot = Child(i == playercontroller::kLauncherSlot ? "Launcher" : "Gun_" + std::to_string(i),
                             &weaponRoot->GetTransform());
    // ArmGunSlot takes the slot's first child as the gun model, so this has to stay the first
    // child.
    Child("Model", &slot->GetTransform());
    // All slots share one place under the weapon root, so they start inactive to keep the guns
    // from showing on top of one another.
    slot->SetActive(false);
    player->Allguns.emplace_back(slot);
  }

  GameObject* grenadeHand = Child("Grenadeset", &handObject->GetTransform(), {-0.2f, -0.3f, 0.4f});
  grenadeHand->SetActive(false);
  GameObject* thrower = Child("Grenadethrower", &cameraObject->GetTransform(), {0, 0, 0.6f});
  thrower->SetActive(false);
  GameObject* finalset = Child("Finalbulletcamera", &cameraObject->GetTransform());
  finalset->SetActive(false);

  for (int i = 0; i < kCharacters; ++i) {
    GameObject* model = Child("Body_" + std::to_string(i + 1), at, {0, -kBodyHeight * 0.5f, 0});
    // Exactly one body starts visible, the one at index 0, named Body_1.
    model->SetActive(i == 0);
    player->Player_Model.emplace_back(model);
  }

  // As a child of the root it stays 70 units above the player. An orthographic size is half the
  // view's height, so 40 shows 80 units of ground from top to bottom.
  GameObject* mapCameraObject = Child("Minimapcamera", at, {0, 70, 0});
  auto* mapCamera = mapCameraObject->AddComponent<Camera>();
  mapCamera->SetOrthographic(true);
  mapCamera->SetOrthographicSize(40.0f);
  mapCamera->SetDepth(2.0f);
  GameObject* icon = Child("Minimapicon", at);
  Child("Othericon", &icon->GetTransform())->SetActive(false);

  player->mycamera = cameraObject;
  // front() needs a non-empty list, so this must come after the loop that adds the bodies. The
  // look reads TPS_Char further down and so depends on this line too.
  player->TPS_Char = player->Player_Model.front();
  player->weaponRoot = weaponRoot;
  player->Playercamanim = camAnim;
  player->Cameranim = hands;
  player->Grenadeset = grenadeHand;
  player->Grenadescriptref = thrower;
  player->Finalset = finalset;
  player->MapCamera = mapCameraObject;
  player->Mapset = icon;
  player->Normalfootsounds = Clips(kGroundSteps);
  // Starts with the ground set so that the list is not empty before the first step.
  player->footSounds = player->Normalfootsounds;
  player->Waterfootsounds = Clips(kWaterSteps);
  player->Hurtsounds = Clips(kHurt);
  player->Jumpsounds = {AudioClips::Register(kLanding.name, kLanding.length)};
  player->Grenadeclips = Clips(kGrenade);
  player->myAudioSource = Source(root, "Footsteps");
  player->Hurtsoundsource = Source(root, "Hurtsound");
  player->Grenadesource = Source(root, "Grenadesound");

  // The look follows the player camera; the view-model camera keeps its own narrower field.
  look->Thiscam = mainCamera;
  look->_Camera = mainCamera;
  look->M_opponent = player->TPS_Char;
  look->_minYAngle = -60.0f;
  look->_maxYAngle = 55.0f;

  // The side the soldiers fight: they aim at the chest and take the player before one another.
  auto* side = root.AddComponent<soldiers::TargetScript>();
  side->myTeamID = kSoldiersEnemyId;
  side->alliedTeamsIDs = {kSoldiersEnemyId};
  side->targetPriority = 2;
  // Measured from the body's centre: 0.9 + 0.3 = 1.2 above the feet, the same height as kAimHeight
  // gives the soldiers, whose origin is at their feet.
  side->aimHeight = 0.3f;
  player->TargeScript_obj = side;
  // The controller's capsule is in the world only during the player's own steps, so the
  // soldiers' bullets meet this body instead. Its layer touches nothing: it only stops rays.
  GameObject* hitbox = Child("Bodyhitbox", at);
  hitbox->SetTag("Player");
  hitbox->SetLayer(kPlayerBodyLayer);
  auto* shape = hitbox->AddComponent<CapsuleCollider>();
  shape->SetHeight(kBodyHeight);
  shape->SetRadius(0.35f);
  // Kinematic, so the body follows the root as its child and is not moved by gravity or by forces.
  hitbox->AddComponent<Rigidbody>()->SetIsKinematic(true);
  // This setting belongs to the layer and not to this one object, so each further player built
  // sets the same 32 pairs again with the same result.
  for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(kPlayerBodyLayer, layer);

  // The values follow the order of Weaponrig's fields. The two cameras have the same type, so
  // swapping them would still compile.
  ArmPlayerWeapons({player, cameraObject, mainCamera, handCamera, weaponRoot});
}

void RegisterSoloPlayerTemplate() { Templates::Register(kSoloPlayerTemplate, BuildSoloPlayer); }

}  // namespace scenes

/*
 * Takes the player's body through a one-way sequence: riding, jumping, free fall, parachute, near
 * the ground, handed over. The flags jumpStarted_, IsJumped, Flycount, Isreachedground and
 * handedOver_ record how far it has come, and the methods test them to ignore calls that come too
 * early or twice. Timed steps run through Invoke, which finds methods by the names given in
 * RegisterMethods, so renaming one means changing both strings. FixedUpdate reads the stick,
 * steers and casts the rays that open the parachute and detect the ground. The final handover
 * waits for a real collision, not for those rays.
 */
#include "combat/playerflycontroller.h"

#include <cmath>
#include <string>

#include "combat/aiplayerflycontroller.h"
#include "combat/createaifromchopper.h"
#include "combat/enableallgraphics.h"
#include "combat/flycontroljoystick.h"
#include "combat/playercontroller.h"
#include "combat/tutorialhints.h"
#include "combat/uicontrol.h"
#include "combat/virtualjoystick.h"
#include "menus/characterselection.h"
#include "menus/menupage.h"
#include "menus/upgradepage.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/render/rendersettings.h"

using namespace engine;

namespace {

// ClearPoses lowers these flags. "Jump" is not among them, so it has to be lowered by name, as
// Flynow does.
const char* const kPoseFlags[] = {"Fly", "Downlean", "Uplean", "Rightlean", "Leftlean", "Boostnow", "Continue"};

// A missing animator or controller counts as having no parameter, so poses can be set on a
// character whose controller lacks some of the flags.
bool HasParameter(const Animator* animator, const std::string& name) {
  return animator && animator->Controller() && animator->Controller()->FindParameter(name) >= 0;
}

void Trigger(Animator* animator, const char* name) {
  if (HasParameter(animator, name)) animator->SetTrigger(name);
}

CreateAIfromchopper* ChopperOf(const Handle<GameObject>& chopper) {
  GameObject* c = chopper.Get();
  return c ? c->GetComponent<CreateAIfromchopper>() : nullptr;
}

// The nearest collider straight below within `length`, passing through paratroopers:
// falling past one is no ground.
const Collider* FirstBelow(const Vector3& from, float length, int mask) {
  // No distances are compared here, so getting the nearest collider depends on the order in which
  // RaycastAll lists its hits.
  for (const RaycastHit& hit : Physics::RaycastAll(from, Vec3::Down(), length, mask))
    if (const Collider* c = hit.collider.Get(); c && !AIplayerflycontroller::IsParatrooper(c->GetGameObject()))
      return c;
  return nullptr;
}

// Upright, keeping the yaw.
Quaternion Upright(const Quaternion& q) { return Quat::Euler(0.0f, Quat::ToEuler(q).y, 0.0f); }

}  // namespace

void Playerflycontroller::Awake() { Obj = this; }

void Playerflycontroller::Start() {
  IsinFlight = true;
  if (Rigidbody* body = Playerrigidbody.Get()) body->SetUseGravity(false);
  if (Animator* anim = Playeranim.Get()) anim->SetApplyRootMotion(true);
  if (CreateAIfromchopper* chopper = ChopperOf(Chopper)) chopper->Movechopper = true;
  // Every layer bit except 27 is set. The rays start at the body's own position and would
  // otherwise be able to hit its own colliders.
  _layermaskval = ~(1 << kOwnLayer);
  if (AudioSource* fall = _Thissource.Get()) fall->SetMute(true);

  if (playercontroller* player = playercontroller::Obj.Get()) _playercontroller = player;
  if (Text* text = _Autodivetext.Get()) text->GetGameObject().SetActive(true);
  Invoke("CheckDivetext", 0.0f);
  if (TutorialHints* hints = TutorialHints::Obj.Get()) hints->ShowFlycontrolset();

  for (const Handle<GameObject>& gun : Allguns) SetShown(gun, false);
  // The index comes from the upgrade menu's static value, so it is checked against this list
  // before use.
  const int selected = Upgradepage::Gunindexvalue;
  if (Allguns.size() > 1 && selected >= 0 && selected < static_cast<int>(Allguns.size()))
    SetShown(Allguns[static_cast<size_t>(selected)], true);

  if (Renderer* parachute = Parachuterenderobj.Get(); parachute && !Allparachutemats.empty())
    parachute->SetSharedMaterial(
        Allparachutemats[static_cast<size_t>(Random::RangeInt(0, static_cast<int>(Allparachutemats.size())))]);
  Debug::Log("player dress " + std::to_string(Characterselection::Charindexvalue));
}

// ---------------------------------------------------------------- the jump

void Playerflycontroller::CheckDivetext() {
  if (Text* text = _Autodivetext.Get()) text->SetText(std::to_string(temptimercont));
  // The number is shown before it is lowered: 15 at once, 14 after one second, and 0 after
  // fifteen. That last call lowers it to -1 and jumps without another wait.
  --temptimercont;
  if (temptimercont < 0) {
    CancelInvoke("CheckDivetext");
    Jumpnow();
    return;
  }
  Invoke("CheckDivetext", 1.0f);
}

void Playerflycontroller::Jumpnow() {
  if (jumpStarted_) return;  // the button, the countdown and the helicopter's course may all ask
  jumpStarted_ = true;
  SetPose("Jump", true);
  if (Rigidbody* body = Playerrigidbody.Get()) body->AddForce(GetTransform().Forward() * kJumpForce);
  // Until Flynow runs, IsJumped stays false, so FixedUpdate neither steers nor casts its rays
  // during the jump animation.
  Invoke("Flynow", kFlyDelay);
  // Stops the pending tick when the jump came from elsewhere, so the countdown does not go on
  // behind the hidden text.
  CancelInvoke("CheckDivetext");
  if (Text* text = _Autodivetext.Get()) text->GetGameObject().SetActive(false);
  if (const UIcontrol* hud = UIcontrol::Obj.Get()) SetShown(hud->Jumpbutton, false);
  if (TutorialHints* hints = TutorialHints::Obj.Get()) hints->Hideflycontrolset();
  if (AudioSource* shout = _Jumpsoundsource.Get(); shout && !Jumpsounds.empty()) {
    const AudioClip* clip = Jumpsounds[static_cast<size_t>(Random::RangeInt(0, static_cast<int>(Jumpsounds.size())))];
    if (clip) shout->PlayOneShot(clip);
  }
  Invoke("Openaireffect", kAirEffectDelay);
}

void Playerflycontroller::Openaireffect() { SetShown(Aireffect, true); }

void Playerflycontroller::Flynow() {
  SetPose("Jump", false);
  SetPose("Fly", true);
  // Root motion lets the animation move the body. From here the rigidbody moves it, so the two
  // must not both drive the transform.
  if (Animator* anim = Playeranim.Get()) anim->SetApplyRootMotion(false);
  IsJumped = true;
  Flycount = 0;
  // Once detached, the body is no longer carried along by its former parent while it falls.
  GetTransform().SetParent(nullptr);
  if (GameObject* rig = Camerobj.Get()) rig->GetTransform().SetParent(nullptr);
  if (GameObject* map = Mapcamera.Get()) map->GetTransform().SetParent(nullptr);
  if (Rigidbody* body = Playerrigidbody.Get()) {
    body->SetUseGravity(true);
    body->SetDrag(0.5f);
  }
  // Kept equal to the drag just set on the body, because Poses copies dragvalue to it on the next
  // step.
  dragvalue = 0.5f;
  if (AudioSource* fall = _Thissource.Get()) {
    fall->SetMute(false);
    fall->SetLoop(true);
  }
  SetFallClip(0);
  Invoke("Movechopperfalse", kChopperStopDelay);
  // The helicopter flies off at its leaving speed until Movechopperfalse stops it ten seconds
  // later.
  if (CreateAIfromchopper* chopper = ChopperOf(Chopper)) chopper->Speed = chopper->Leavingspeed;
  SetShown(Windobj, false);
}

void Playerflycontroller::Movechopperfalse() {
  if (CreateAIfromchopper* chopper = ChopperOf(Chopper)) chopper->Movechopper = false;
}

void Playerflycontroller::Makeidlenow() {
  // This also switches FixedUpdate from Poses to SteerParachute, and OpenParachute returns early
  // from then on.
  Flycount = 1;
  SetPose("Jump", false);
  Invoke("Makecamstable", 1.5f);
}

void Playerflycontroller::Makecontinuenow() {
  if (Iscontinuenow) return;
  Iscontinuenow = true;
  SetPose("Continue", true);
}

// ---------------------------------------------------------------- poses

bool Playerflycontroller::Pose(const std::string& name) const {
  auto it = poses_.find(name);
  return it != poses_.end() && it->second;
}

void Playerflycontroller::SetPose(const std::string& name, bool on) {
  // The map is written even when the animator has no such parameter. Pose reads the map, so the
  // flight logic does not depend on what the controller defines.
  poses_[name] = on;
  Animator* anim = Playeranim.Get();
  if (HasParameter(anim, name)) anim->SetBool(name, on);
}

void Playerflycontroller::ClearPoses() {
  for (const char* flag : kPoseFlags) SetPose(flag, false);
}

void Playerflycontroller::SetFallClip(int index) {
  AudioSource* fall = _Thissource.Get();
  if (!fall || index < 0 || index >= static_cast<int>(Clips.size())) return;
  // The same clip is not set again, so holding a pose does not restart the sound. fallClip_ starts
  // at -1, so the first valid index is always applied.
  if (index != fallClip_) {
    fallClip_ = index;
    fall->SetClip(Clips[static_cast<size_t>(index)]);
    fall->SetLoop(true);
  }
  if (!fall->IsPlaying()) fall->Play();
}

void Playerflycontroller::Poses(float dt) {
  Rigidbody* body = Playerrigidbody.Get();
  const float h = horizontal;
  const float v = vertical;
  if (std::fabs(h) > std::fabs(v)) {
    // Leaning sideways has no pose of its own: it only ends the one held.
    if ((h < -diff && !Pose("Leftlean")) || (h > diff && !Pose("Rightlean"))) ClearPoses();
  } else if (std::fabs(h) < std::fabs(v)) {
    if (v < -diff && !Pose("Uplean")) {
      ClearPoses();
      SetPose("Uplean", true);
      dragvalue = 0.5f;
      SetFallClip(0);
    } else if (v > diff && !Pose("Downlean")) {
      ClearPoses();
      SetPose("Downlean", true);
      // Drag set here reaches the body only below speed 70. From 70 up, drag grows by dt each step
      // to at most 1: with dt = 0.02, going from 0 to 1 takes 50 steps.
      dragvalue = 0.0f;
      SetFallClip(1);
    }
  }
  // Only an exactly centred stick returns to Fly. A small push such as v = 0.1 keeps the pose
  // already held.
  if (h == 0.0f && v == 0.0f && !Pose("Fly")) {
    ClearPoses();
    SetPose("Fly", true);
    dragvalue = 0.5f;
    SetFallClip(0);
  }
  if (!body) return;
  // An impulse is not scaled by the step length, so changing the physics rate changes how strongly
  // the stick steers.
  body->AddForce(GetTransform().Right() * h * 0.3f, ForceMode::Impulse);
  body->AddForce(GetTransform().Forward() * v * 0.1f, ForceMode::Impulse);
  // Fast falls brake harder and harder.
  if (Vec3::Magnitude(body->Velocity()) < 70.0f) body->SetDrag(dragvalue);
  else body->SetDrag(Mathf::Clamp(body->Drag() + dt, 0.0f, 1.0f));
}

void Playerflycontroller::SteerParachute(float dt) {
  Rigidbody* body = Playerrigidbody.Get();
  if (!body) return;
  const float h = horizontal;
  const float v = vertical;
  // The target is an absolute rotation, not a turn added to the current one, and its angles scale
  // with dt. At dt = 0.02 a full right push gives yaw 40 and roll -30, and a full forward push
  // gives pitch 30.
  const Quaternion target = Quat::Euler(v * 1500.0f * dt, h * 2000.0f * dt, -h * 1500.0f * dt);
  // Each step covers only a 2 * dt share of the way, 0.04 at dt = 0.02, so the body swings towards
  // the target instead of snapping.
  body->SetRotation(Quat::Slerp(body->Rotation(), target, Mathf::Clamp01(2.0f * dt)));
  body->AddForce(GetTransform().Right() * h * 0.25f, ForceMode::Impulse);
  body->AddForce(GetTransform().Forward() * v * 0.25f, ForceMode::Impulse);
}

// ---------------------------------------------------------------- the parachute and the ground

void Playerflycontroller::OpenParachute() {
  // This comes before the check, so the air effect goes off even when the call is otherwise
  // ignored.
  SetShown(Aireffect, false);
  // Only a falling body opens a parachute, and only once.
  if (!IsJumped || Flycount == 1) return;
  Flycount = 1;
  ClearPoses();
  if (GameObject* parachute = prachuteobj.Get()) parachute->GetTransform().SetLocalScale(Vector3{kParachuteScale});
  Trigger(Playeranim.Get(), "Parachute");
  Trigger(Cameraanimator.Get(), "Idle");
  if (Rigidbody* body = Playerrigidbody.Get()) body->SetDrag(1.0f);
  if (GameObject* anchor = Camfollowobj.Get()) anchor->GetTransform().SetLocalPosition({0.0f, 14.0f, -12.0f});
  if (AudioSource* shout = _Jumpsoundsource.Get(); shout && Parachuteopendclip) shout->PlayOneShot(Parachuteopendclip);
  if (AudioSource* fall = _Thissource.Get()) fall->SetMute(true);
}

void Playerflycontroller::ReachGround() {
  Isreachedground = true;
  IsinFlight = false;
  if (GameObject* parachute = prachuteobj.Get()) parachute->GetTransform().SetLocalScale(Vec3::Zero());
  if (Rigidbody* body = Playerrigidbody.Get()) {
    // Set upright before X and Z are frozen, since the freeze would otherwise hold whatever tilt
    // the body had. Yaw stays free.
    body->SetRotation(Upright(body->Rotation()));
    body->SetDrag(0.0f);
    body->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  }
}

void Playerflycontroller::FixedUpdate() {
  const float dt = Time::DeltaTime();
  if (Input::GetKey(KeyCode::LeftControl)) {  // a developer's shortcut to the ground
    Vector3 p = GetTransform().Position();
    GetTransform().SetPosition({p.x, 15.0f, p.z});
  }
  // After ReachGround sets its flag, nothing below runs again: the body drops the last few units
  // unsteered until it touches something.
  if (!IsJumped || Isreachedground) return;
  if (const Flycontroljoystick* stick = _Joystick.Get()) {
    horizontal = stick->Horizontal();
    vertical = stick->Vertical();
  } else {
    horizontal = Input::GetAxis("Horizontal");
    vertical = Input::GetAxis("Vertical");
  }
  if (Flycount == 0) Poses(dt);
  else SteerParachute(dt);
  if (Input::GetKeyDown(KeyCode::Space)) OpenParachute();

  const Vector3 from = GetTransform().Position();
  // A roof 80 below opens the parachute, while a collider tagged Ground at the same distance does
  // not. The ray below ignores the tag, so a roof within 5 counts as reached ground.
  if (Flycount == 0)
    if (const Collider* c = FirstBelow(from, kObstacleRay, _layermaskval); c && !c->GetGameObject().CompareTag("Ground"))
      OpenParachute();
  if (FirstBelow(from, kGroundRay, _layermaskval)) ReachGround();
}

void Playerflycontroller::LateUpdate() {
  if (Isreachedground) return;
  const Vector3 at = GetTransform().Position();
  if (GameObject* map = Mapcamera.Get()) map->GetTransform().SetPosition(at + Vector3{0.0f, 50.0f, 0.0f});
  if (const GameObject* chopper = Chopper.Get();
      chopper && !jumpStarted_ && chopper->GetTransform().Position().z < kAutoJumpZ)
    Jumpnow();
  if (!IsEnabledgraphics && at.y < kGraphicsHeight) {
    IsEnabledgraphics = true;
    if (Enableallgraphics* graphics = _Enableallgraphicsref.Get()) graphics->Showgraphicsnow();
  }
  if (IsJumped)
    if (const GameObject* rig = Camerobj.Get()) {
      // Yaw follows the camera rig while pitch and roll stay the body's own. The steering forces
      // use the body's Forward and Right, so they follow the view.
      const Vector3 e = GetTransform().EulerAngles();
      GetTransform().SetEulerAngles({e.x, rig->GetTransform().EulerAngles().y, e.z});
    }
}

void Playerflycontroller::OnCollisionEnter(const Collision& collision) {
  const Collider* other = collision.collider.Get();
  if (handedOver_ || !other || other->GetGameObject().Layer() == kOwnLayer) return;
  // Brushing a paratrooper on the way down is no landing.
  if (AIplayerflycontroller::IsParatrooper(other->GetGameObject())) return;
  HandOver(other->GetGameObject().Name());
}

void Playerflycontroller::HandOver(const std::string& what) {
  Debug::Log(what);
  // The reference saved in Start is tried first, then the static one, which may have been set
  // since.
  playercontroller* player = _playercontroller.Get();
  if (!player) player = playercontroller::Obj.Get();
  if (!player) return;  // nobody to hand over to: the body stays where it is
  // Set only once a player is found, so a later contact can try again after a failed attempt.
  handedOver_ = true;
  // Placed first, so its capsule wakes where it lands.
  player->GetTransform().SetPosition(GetTransform().Position() + Vector3{0.0f, kHandOverHeight, 0.0f});
  player->GetGameObject().SetActive(true);
  if (const UIcontrol* hud = UIcontrol::Obj.Get()) {
    SetShown(hud->Flycontrolset, false);
    SetShown(hud->Shootingcontrolset, true);
  }
  SetShown(Camerobj, false);
  // Must come before the online block, which reads the player's stick to tie it to the network
  // view.
  if (Groundjoystick) player->_Joystickinput = Groundjoystick;
  // Online the player is this client's networked body: it comes down above the landing point.
  if (Menupage::IsMultiplayer) {
    player->GetTransform().SetPosition(GetTransform().Position() + Vector3{0.0f, kOnlineHandOverHeight, 0.0f});
    if (Virtualjoystick* stick = player->_Joystickinput.Get())
      if (const NetworkView* view = player->_photonview.Get(); view && !player->IsRemoteCopy())
        stick->M_BlockController = player->_photonview;
  }
  SetShown(Mapcamera, false);
  if (GameObject* marker = Targetobj.Get()) Destroy(marker);
  if (TutorialHints* hints = TutorialHints::Obj.Get()) hints->Showshootcontrolset();
  RenderSettings::SetFogStartDistance(150.0f);
  RenderSettings::SetFogEndDistance(250.0f);
  GetGameObject().SetActive(false);
}

/*
 * Runs one player's body, either the one this client plays or its copy of another player's;
 * IsLocalCopy tells them apart. The local body walks in FixedUpdate and loses health through
 * TakeHit, which online sends the new value to the copies. A hit on a copy only sends a claim: on
 * the owner's client HitPlayer_RPC holds it against the HitClaims ledger, then refuses it, parks
 * it in WaitingClaims or applies it, and the result comes back as DamageRpc. The rest runs the
 * minimap, the grenade throw and the choice of gun in hand.
 */
#include "combat/playercontroller.h"

#include <cmath>
#include <string>

#include "combat/aiproperties.h"
#include "combat/cameracontrollesassaults.h"
#include "combat/checkexplosion.h"
#include "combat/gunshooter.h"
#include "combat/levelshandler.h"
#include "combat/leveltable.h"
#include "combat/localview.h"
#include "combat/matchlink.h"
#include "combat/online/droppedcall.h"
#include "combat/online/hitclaims.h"
#include "combat/online/matchrates.h"
#include "combat/online/waitingclaims.h"
#include "combat/playerflycontroller.h"
#include "combat/projectiledestoy.h"
#include "combat/raycastfire.h"
#include "combat/uicontrol.h"
#include "combat/virtualjoystick.h"
#include "menus/characterselection.h"
#include "menus/menupage.h"
#include "menus/upgradepage.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/rooms/roomsservice.h"
#include "platform/soldiers/targetscript.h"
#include "platform/ui/image.h"

using namespace engine;

namespace {

// An empty list gives null, so callers check the clip before playing it. The draw relies on
// RangeInt leaving out its upper end: three clips must give 0, 1 or 2.
const AudioClip* RandomClip(const std::vector<const AudioClip*>& clips) {
  if (clips.empty()) return nullptr;
  return clips[static_cast<size_t>(Random::RangeInt(0, static_cast<int>(clips.size())))];
}

}  // namespace

// Solo play answers yes without a view. Online a body with no view counts as another player's, so
// it reads no input and decides no hits. Awake must have set _photonview before this is asked.
bool playercontroller::IsLocalCopy() const {
  if (!Menupage::IsMultiplayer) return true;
  const NetworkView* view = _photonview.Get();
  return view && IsLocalView(*view);
}

// Null stands both for an index out of range and for a slot whose object is gone, so a stored gun
// number can be passed in unchecked.
GameObject* playercontroller::Slot(int index) const {
  if (index < 0 || index >= static_cast<int>(Allguns.size())) return nullptr;
  return Allguns[static_cast<size_t>(index)].Get();
}

// Looks on the slot itself and on its first child, no deeper. A Gunshooter placed elsewhere under
// the slot would be neither muted nor selected by the methods that use this list.
std::vector<Gunshooter*> playercontroller::ShootersOn(GameObject* slot) {
  std::vector<Gunshooter*> out;
  if (!slot) return out;
  auto collect = [&out](const GameObject& o) {
    for (const auto& c : o.Components())
      if (auto* s = dynamic_cast<Gunshooter*>(c.get())) out.push_back(s);
  };
  collect(*slot);
  if (slot->GetTransform().ChildCount() > 0) collect(slot->GetTransform().Children().front()->GetGameObject());
  return out;
}

// ---------------------------------------------------------------- lifecycle

void playercontroller::Awake() {
  // FixedUpdate turns this separate object to the camera's yaw alone, so looking up or down does
  // not tilt the walking direction.
  reference = GameObject::Create(Name() + " reference");
  controller_ = GetComponent<CharacterController>();
  _photonview = GetComponent<NetworkView>();
  if (IsLocalCopy()) {
    Obj = this;
  } else {
    // Off before its look, guns and hitscan wake: another player's copy never takes the
    // local player's camera, look or guns, nor fires with the local fire button.
    SetShown(mycamera, false);
  }
  if (GameObject* slot = Slot(Upgradepage::Gunindexvalue)) slot->SetActive(true);
  Assignweapondamagevalue = LevelTable::Entry(WeaponDamagevalues, Upgradepage::Gunindexvalue, "WeaponDamagevalues");
  _UIcontrolref = UIcontrol::Obj;
  // In solo play the helicopter drop switches the player on where it lands.
  if (!Menupage::IsMultiplayer) GetGameObject().SetActive(false);
}

void playercontroller::Start() {
  const int dress = Characterselection::Charindexvalue;
  Debug::Log("P dress " + std::to_string(dress));
  const bool online = Menupage::IsMultiplayer;
  const NetworkView* view = _photonview.Get();
  if (online && IsLocalCopy()) {
    // The model is chosen before TPS_Char is hidden below: ShowModel switches the model on and
    // stores it in TPS_Char, so the other order would leave the player's own body in view.
    if (dress >= 0 && dress < static_cast<int>(Player_Model.size())) ShowModel(dress);
    // The stick's run and idle go out through this body's view.
    if (Virtualjoystick* stick = _Joystickinput.Get()) stick->M_BlockController = _photonview;
    // Buffered, so that players who join later are told of the dress too. A view that carries
    // InstantiationData sends none.
    if (view && view->InstantiationData.empty()) view->RPC("SetTextureDress", RpcTarget::OthersBuffered, {dress});
  }
  if (IsLocalCopy()) {
    SetShown(TPS_Char, false);  // nobody sees their own body
    if (Levelshandler* levels = Levelshandler::Obj.Get()) levels->MainPlayerChar = &GetGameObject();
  } else {
    SetShown(mycamera, false);
  }
  if (!online) {
    // Taken off the body, the map camera and the icon no longer turn with it; LateUpdate gives
    // them their world place instead.
    if (GameObject* map = MapCamera.Get()) map->GetTransform().SetParent(nullptr);
    if (GameObject* icon = Mapset.Get()) icon->GetTransform().SetParent(nullptr);
    return;
  }
  // A copy that starts before the local player finds it later, in its minimap step.
  if (const playercontroller* local = Obj.Get()) Playerobj = &local->GetGameObject();
  if (IsLocalCopy()) return;
  const RoomPlayer* owner = view ? view->Owner() : nullptr;
  Debug::Log("another player's body: " + (owner ? owner->nickName : GetGameObject().Name()));
  SetShown(MapCamera, false);
  if (GameObject* icon = Mapset.Get()) {
    // Another player's icon loses its own image and shows its first child in its stead.
    // CheckMapPoint, set below, is what lets PlaceRemoteIcon move it.
    if (Image* sprite = icon->GetComponent<Image>()) sprite->SetEnabled(false);
    if (icon->GetTransform().ChildCount() > 0) icon->GetTransform().Children().front()->GetGameObject().SetActive(true);
  }
  CheckMapPoint = true;
}

// The index is not checked here, so a caller must have held it to the size of Player_Model. An
// empty entry changes nothing: the model shown before stays, and so does TPS_Char.
void playercontroller::ShowModel(int index) {
  GameObject* model = Player_Model[static_cast<size_t>(index)].Get();
  if (!model) return;
  // One body at a time: the one shown before goes.
  if (GameObject* before = TPS_Char.Get(); before && before != model) before->SetActive(false);
  model->SetActive(true);
  TPS_Char = model;
}

void playercontroller::SetTextureDress(const RpcCall& call) {
  const auto index = ArgAt<int32_t>(call.args, 0);
  // The index is checked before the rate is asked, so a call with a bad number spends none of its
  // sender's dresses.
  if (!index || *index < 0 || *index >= static_cast<int>(Player_Model.size())) {
    droppedcall::Warn(call, "no such character");
    return;
  }
  // The bucket holds three at most and gains one a second, so a fourth dress in the same moment is
  // refused.
  if (!matchrates::Dresses().Allow(call.sender, Time::UnscaledTime())) {
    droppedcall::Warn(call, "dressed more often than a body is");
    return;
  }
  SetTextureDress(*index);
}

void playercontroller::SetTextureDress(int numm) {
  Debug::Log(GetGameObject().Name() + " dress " + std::to_string(numm));
  if (numm < 0 || numm >= static_cast<int>(Player_Model.size())) return;
  ShowModel(numm);
}

// Moves the animator's speed a step from its present value towards `target`. weaponSpeedVelocity_
// carries the rate of change from one call to the next, whichever branch makes it. `stepTime` is
// the length of time the step stands for, so 1.0 closes more of the gap in one call than 0.2 does.
void playercontroller::DampWeaponSpeed(Animator* weapon, float target, float stepTime) {
  if (!weapon) return;
  const float now = weapon->GetFloat("speed");
  weapon->SetFloat("speed", Mathf::SmoothDamp(now, target, weaponSpeedVelocity_, dampTime, Mathf::Infinity, stepTime));
}

// One walking step of the local body: stick and camera give the direction, shooting or aiming the
// speed, ground contact the vertical part, and a single Move applies them together.
void playercontroller::FixedUpdate() {
  // A dead player waits for the resume offer or the result without walking.
  if (!IsLocalCopy() || IsDead) return;
  Virtualjoystick* stick = _Joystickinput.Get();
  if (!stick) return;
  GameObject* camera = mycamera.Get();
  GameObject* yawHolder = reference.Get();
  if (camera && yawHolder) {
    yawHolder->GetTransform().SetEulerAngles({0.0f, camera->GetTransform().EulerAngles().y, 0.0f});
    forward = yawHolder->GetTransform().Forward();
    // The forward vector turned a quarter on the ground: facing (0, 0, 1) gives (1, 0, 0), and
    // facing (1, 0, 0) gives (0, 0, -1). Without a camera both vectors keep their last values.
    right = {forward.z, 0.0f, -forward.x};
  }
  targetDirection = stick->Horizontal() * right + stick->Vertical() * forward;
  Animator* weapon = weaponRoot ? weaponRoot->GetComponent<Animator>() : nullptr;
  CharacterController* body = controller_.Get();
  const float dt = Time::DeltaTime();
  const float now = Time::GameTime();

  if (isenabled && body) {
    // The end of the previous step switched the capsule off, and the Move below is skipped while
    // it is off.
    body->SetEnabled(true);
    Vector3 flat = body->Velocity();
    // The vertical part is left out, so a body falling straight down shows no walking animation
    // and takes no footsteps.
    flat.y = 0.0f;
    const float horizontalSpeed = Vec3::Magnitude(flat);
    if (weapon) weapon->SetBool("grounded", body->IsGrounded());
    stepinterval = 0.3f;

    Animator* hands = Cameranim.Get();
    if (raycastfire::IsShooting || UIcontrol::Enablezoom || UIcontrol::CheckCrouch) {
      DampWeaponSpeed(weapon, 0.0f, 1.0f);
      speed = 4.0f;
      if (hands) {
        if (raycastfire::IsShooting) {
          hands->SetFloat("Speed", 0.0f);
          hands->SetBool("Shoot", !Isshootingstopped);
        } else {
          hands->SetFloat("Speed", horizontalSpeed);
        }
      }
    } else {
      DampWeaponSpeed(weapon, horizontalSpeed, 0.2f);
      speed = runspeed;
      if (hands) {
        hands->SetFloat("Speed", horizontalSpeed);
        hands->SetBool("Shoot", false);
      }
    }
    // Comes after both branches so that it overrides them: a reload ends the shoot animation even
    // while the fire button is held.
    if (hands && (IsReloading || Isshootingstopped)) hands->SetBool("Shoot", false);

    if (body->IsGrounded()) {
      if ((Input::GetButton("Jump") || UIcontrol::CheckJump) && now > nextjump) {
        nextjump = now + jumpinterval;
        moveDirection.y = jumpHeight;
        if (weapon) weapon->SetBool("jump", true);
      } else if (weapon && weapon->GetBool("jump")) {
        // The jump flag is still set on the first grounded step that starts no new jump. That
        // marks the landing, and clearing the flag below keeps the sound from playing again.
        if (AudioSource* landing = Hurtsoundsource.Get(); landing && !Jumpsounds.empty()) {
          landing->SetClip(Jumpsounds.front());
          landing->Play();
        }
        weapon->SetBool("jump", false);
      }
      AudioSource* steps = myAudioSource.Get();
      const bool stepDue = steps && !steps->IsPlaying() && now > nextstep;
      if (horizontalSpeed >= 0.25f && stepDue && !Playerflycontroller::IsinFlight) Footstep();
    } else {
      // dt comes in twice on the way down: here it turns gravity into speed, and in the Move it
      // turns speed into distance.
      moveDirection.y -= gravity * dt;
      // Pushed on at each airborne step, so jumpinterval is counted from the landing and not from
      // the take-off.
      nextjump = now + jumpinterval;
    }

    // Only x and z are replaced; y must keep its value from step to step, because the jump and the
    // fall build up in it.
    moveDirection.x = targetDirection.x * speed;
    moveDirection.z = targetDirection.z * speed;
    if (body->Enabled()) body->Move(moveDirection * dt);
  }

  if (mb_AutoMove) {
    if (_walkspeed < 8.0f) _walkspeed += 4.5f * dt;
    DampWeaponSpeed(weapon, _walkspeed, 0.4f);
    AudioSource* steps = myAudioSource.Get();
    if (_walkspeed >= 0.5f && steps && !steps->IsPlaying() && now > nextstep) {
      // Faster walking brings the steps closer: a speed of 0.5 puts 6 seconds between them, a
      // speed of 6 half a second. The test for 0.5 above also keeps zero out of this division.
      stepinterval = 3.0f / _walkspeed;
      Footstep();
    }
  } else if (body) {
    // Between its own steps the capsule is out of the world: rays and contacts pass it.
    body->SetEnabled(false);
  }
}

// The next step's time is set before anything can return, so an empty clip list waits out the
// interval as well. The pitch varies from 0.98 to about 1.08, so repeated clips sound less alike.
void playercontroller::Footstep() {
  nextstep = Time::GameTime() + stepinterval;
  AudioSource* steps = myAudioSource.Get();
  const AudioClip* clip = RandomClip(footSounds);
  if (!steps || !clip) return;
  steps->SetClip(clip);
  steps->SetPitch(0.98f + 0.1f * Random::Value());
  steps->Play();
}

// OnGround remembers the last kind of surface, with false for water. The footstep list is
// therefore swapped on a change of surface and not at each contact that a Move reports.
void playercontroller::OnControllerColliderHit(const ControllerColliderHit& hit) {
  const GameObject* touched = hit.GetGameObject();
  if (!touched) return;
  const bool water = touched->CompareTag("Water");
  if (!water && !OnGround) {
    OnGround = true;
    footSounds = Normalfootsounds;
  } else if (water && OnGround) {
    OnGround = false;
    footSounds = Waterfootsounds;
  }
}

void playercontroller::Update() {
  // The keys are the local player's: another player's copy does not answer them.
  if (!IsLocalCopy()) return;
  if (Menupage::IsMultiplayer && Input::GetKeyUp(KeyCode::P) && RoomsService::Client().IsMasterClient())
    if (MatchLink* match = MatchLink::Current()) match->ForceStart();
  // Desktop keys step through the gun slots; the choice is not stored.
  int gun = Upgradepage::Gunindexvalue;
  if (Input::GetKeyUp(KeyCode::N)) --gun;
  else if (Input::GetKeyUp(KeyCode::M)) ++gun;
  else return;
  // The ends hold and do not wrap: N on slot 0 gives slot 0 again. The slots are all hidden before
  // the chosen one is shown, so one gun is out at a time whatever was shown before.
  gun = Mathf::Clamp(gun, 0, kHighestGunSlot);
  Upgradepage::Gunindexvalue = gun;
  for (const Handle<GameObject>& slot : Allguns) SetShown(slot, false);
  Debug::Log("Gun " + std::to_string(gun));
  if (GameObject* slot = Slot(gun)) slot->SetActive(true);
}

void playercontroller::LateUpdate() {
  if (!IsLocalCopy()) {
    // A copy reports its place on each frame, also when it has not moved, because the trail is
    // told of standing still as well.
    FollowPlace();
    PlaceRemoteIcon();
    return;
  }
  // Asked on each frame, so a held claim is settled soon after its claimant's body is seen, or
  // once its deadline has passed.
  if (!WaitingClaims::Match().Empty()) DecideWaiting();
  const GameObject* camera = mycamera.Get();
  const float yaw = camera ? camera->GetTransform().EulerAngles().y : 0.0f;
  const Vector3 position = GetTransform().Position();
  if (GameObject* map = MapCamera.Get())
    map->GetTransform().SetPositionAndRotation({position.x, 70.0f, position.z}, Quat::Euler(90.0f, yaw, 0.0f));
  if (GameObject* icon = Mapset.Get())
    icon->GetTransform().SetPositionAndRotation(position, Quat::Euler(90.0f, yaw, 0.0f));
}

// Puts another player's icon at that player's place, but no further than kMapEdge from the local
// player. With the local player at x 100 and the other at x 40, the offset is 60 and the icon
// lands on 40; if kMapEdge is shorter than the offset, the icon stops at the edge in the same
// direction.
void playercontroller::PlaceRemoteIcon() {
  if (!CheckMapPoint) return;
  if (!Playerobj)
    if (const playercontroller* local = Obj.Get()) Playerobj = &local->GetGameObject();
  const GameObject* local = Playerobj.Get();
  GameObject* icon = Mapset.Get();
  if (!local || !icon) return;
  const Vector3 localAt = local->GetTransform().Position();
  const Vector3 own = GetTransform().Position();
  const Vector3 offset = Vec3::ClampMagnitude(localAt - Vector3{own.x, 0.0f, own.z}, kMapEdge);
  icon->GetTransform().SetPosition(localAt - offset);
}

void playercontroller::OnDisable() {
  if (!Menupage::IsMultiplayer) return;
  // A body also goes off while the client leaves the room, and then there is nobody left to tell.
  if (MatchLink* match = MatchLink::Current(); match && RoomsService::Client().InRoom()) match->PlayersChanged();
  if (auto* side = dynamic_cast<soldiers::TargetScript*>(TargeScript_obj.Get())) side->targetPriority = 2;
}

// ---------------------------------------------------------------- damage

void playercontroller::DamagePlayer(float damage) {
  if (IsDead || Finalbulletnow) return;
  // Another player's body is its owner's to hurt: this client only tells the owner what
  // its hit left, and the copy follows the owner's word.
  if (Menupage::IsMultiplayer && !IsLocalCopy()) {
    ClaimHit(damage);
    return;
  }
  // The 0 names no member, so a death from this hit is counted as nobody's kill.
  TakeHit(damage, 0);
}

// Splits local body and copy as DamagePlayer does, but the claim carries the bot's view number.
// Receivers then hold it to that bot's gun and leave the sender's own shots untouched.
void playercontroller::DamagePlayerFromBot(float damage, const GameObject* shooter) {
  if (IsDead || Finalbulletnow) return;
  if (!Menupage::IsMultiplayer || IsLocalCopy()) {
    TakeHit(damage, 0);
    return;
  }
  const AIproperties* bot = shooter ? shooter->GetComponent<AIproperties>() : nullptr;
  const NetworkView* view = bot ? bot->PV.Get() : nullptr;
  // A bullet whose bot is gone names no bot: told as this client's own shot it would be
  // refused, and a bot's hit is no shot of this member's.
  if (!view) return;
  ClaimHit(damage, view->ViewID);
}

// Changes no health here. toldHitAt_ is noted so that DamageRpc can tell later whether a death
// answers a recent claim. A `bot` of 0 means this member's own shot and is sent without a second
// argument.
void playercontroller::ClaimHit(float damage, int32_t bot) {
  const NetworkView* view = _photonview.Get();
  if (!view || !std::isfinite(damage) || damage <= 0.0f) return;
  toldHitAt_ = Time::UnscaledTime();
  // Every member hears it: each keeps this client's ledger, and the body's owner decides.
  if (bot != 0) view->RPC("HitPlayer_RPC", RpcTarget::Others, {damage, bot});
  else view->RPC("HitPlayer_RPC", RpcTarget::Others, {damage});
}

// Solo, a death is settled here. Online this lowers the health and sends it, and IsDead is set
// when DamageRpc handles the word; until then hitpoints is already 0, which is why HitPlayer_RPC
// tests both. A hit of 30 on a health of 10 leaves 0 online and -20 in solo play.
void playercontroller::TakeHit(float damage, int32_t by) {
  hitpoints -= damage;
  if (Menupage::IsMultiplayer) {
    // Online the health never goes below none, so every copy can take the value as it is.
    hitpoints = std::max(hitpoints, 0.0f);
    if (const NetworkView* view = _photonview.Get()) view->RPC("DamageRpc", RpcTarget::All, {hitpoints, by});
  }
  UIcontrol* hud = _UIcontrolref.Get();
  if (hitpoints <= 0.0f && !Menupage::IsMultiplayer) {
    IsDead = true;
    Debug::Log("Dead now..." + GetGameObject().Name());
    if (hud) {
      // Raised before the test, so a count of 1 or 2 offers to resume and 3 or more fails the
      // level.
      ++hud->Resumecount;
      if (hud->Resumecount > 2) hud->ShowLevelFail();
      else hud->ShowResuemPage();
    }
  }
  if (hud) ShowHealth();
  // Hit while still falling, the switched-off body has no voice.
  AudioSource* hurt = Hurtsoundsource.Get();
  if (hurt && hurt->IsActiveAndEnabled() && !hurt->IsPlaying())
    if (const AudioClip* clip = RandomClip(Hurtsounds)) {
      hurt->SetClip(clip);
      hurt->Play();
    }
}

// The bar is full at 100. The overlay's limits belong to the worse picture: 61 shows Bloodlevel1,
// 60 shows Bloodlevel2 and 30 shows Bloodlevel3.
void playercontroller::ShowHealth() const {
  const UIcontrol* hud = _UIcontrolref.Get();
  if (!hud) return;
  if (Image* bar = hud->Healthvalue.Get()) bar->SetFillAmount(hitpoints / 100.0f);
  if (Image* overlay = hud->Hiteffect.Get()) {
    overlay->SetSprite(hitpoints > 60.0f ? hud->Bloodlevel1 : hitpoints > 30.0f ? hud->Bloodlevel2 : hud->Bloodlevel3);
    overlay->GetGameObject().SetActive(true);
  }
}

void playercontroller::CheckHealth(int Damagevalue) { DamagePlayer(static_cast<float>(Damagevalue)); }

// The search takes in switched-off children too. A body without a model or an animator simply
// shows no death animation.
void playercontroller::SetDeadAnim() {
  if (GameObject* body = TPS_Char.Get())
    if (Animator* anim = body->GetComponentInChildren<Animator>(true)) anim->SetBool("deadanim", true);
}

void playercontroller::DamageRpc(const RpcCall& call) {
  // Only the body's own client comes this far: it may say anything of it, and every copy
  // takes that word only.
  const auto value = ArgAt<float>(call.args, 0);
  const RoomsClient& client = RoomsService::Client();
  // This client's own word of its body comes back to it, perhaps after a newer hit.
  if (call.sender == client.LocalActor() && value && *value > hitpoints) return;
  // Health can stay or fall, but not rise. Hits of 30 and 20 on 100 send 70 and 50; if the 70
  // comes back to the owner at 50, the test above drops it without a warning. The 50 equals the
  // owner's health, which TakeHit has already lowered, so equal values must pass.
  if (!value || !std::isfinite(*value) || *value < 0.0f || *value > hitpoints) {
    droppedcall::Warn(call, "a health a hit cannot leave");
    return;
  }
  const auto by = ArgAt<int32_t>(call.args, 1);
  DamageRpc(*value, by ? *by : 0);
}

void playercontroller::HitPlayer_RPC(const RpcCall& call) {
  // Another member's word, told to every member; only this body's own client decides.
  const auto damage = ArgAt<float>(call.args, 0);
  const auto bot = ArgAt<int32_t>(call.args, 1);
  const bool decides = IsLocalCopy();
  // A second argument of the wrong type is refused and not read as missing, because a claim
  // without a bot would be charged to the sender's own shots.
  if (!damage || !std::isfinite(*damage) || *damage <= 0.0f || (call.args.size() > 1 && !bot)) {
    if (decides) droppedcall::Warn(call, "not a hit");
    return;
  }
  // Held to what the sender could have dealt: its own shot, or a shot of a bot it runs.
  // The ledger moves on every client alike, whatever this client then makes of it.
  std::string why;
  HitClaims::Body claimant;
  HitClaims::Taken taken;
  const double now = Time::UnscaledTime();
  if (bot && *bot != 0) {
    why = BotClaim(call, *bot, *damage, decides);
  } else {
    claimant = ClaimantOf(call.sender);
    // Elsewhere than on the deciding client the body is passed as null: Hit then takes a ray from
    // the sender's shot but does not judge the claim.
    why = HitClaims::Match().Hit(call.sender, *damage, 1.0f, GetTransform().Position(), now,
                                 decides ? &claimant : nullptr, &taken);
  }
  if (!decides) return;
  // A body already down takes no more hits, also before its own word of the death is back.
  if (IsDead || hitpoints <= 0.0f || Finalbulletnow) return;
  // The ledger has been charged by now, so a claim refused here does not give its ray back.
  if (!InFight()) {
    droppedcall::Warn(call, "this client's player is not in the fight yet");
    return;
  }
  // A claim that overtook its claimant's landing waits for it.
  const NetworkView* view = _photonview.Get();
  // A bot's claim does not wait: BotClaim leaves `taken` unspent, and Hold turns such a claim
  // away. The same goes for a hit that found no shot to take a ray from.
  if (!why.empty() && view && WaitingClaims::Match().Hold(call, view->ViewID, taken, claimant, now)) return;
  if (!why.empty()) {
    droppedcall::Warn(call, why);
    return;
  }
  // The sender goes along as the source, so that its own client can count the kill if this hit is
  // the last.
  TakeHit(*damage, call.sender);
}

void playercontroller::DecideWaiting() {
  const NetworkView* view = _photonview.Get();
  if (!view) return;
  // ClaimantOf is asked again for each claim, so the body is judged as it is seen now, while the
  // shot's time, range and damage stay as they were recorded when the claim was heard.
  WaitingClaims::Match().Decide(view->ViewID, GetTransform().Position(), Time::UnscaledTime(), ClaimantOf,
                                [this](const WaitingClaims::Claim& claim, const std::string& why) {
                                  // Down meanwhile, it takes nothing more, as a hit heard then would.
                                  if (Down() || Finalbulletnow) return;
                                  if (!why.empty()) droppedcall::Warn(claim.call, why);
                                  else TakeHit(claim.taken.amount, claim.call.sender);
                                });
}

std::string playercontroller::BotClaim(const RpcCall& call, int32_t bot, float damage, bool decides) const {
  const RoomsClient& client = RoomsService::Client();
  // Tested before HitClaims is asked, so a claim from another member leaves the bot's time of fire
  // untouched.
  if (call.sender != client.ControllerOf(0)) return "it does not run the bots";
  const AIproperties* shooter = nullptr;
  for (const AIproperties* ai : GameObject::FindObjectsOfType<AIproperties>(true))
    if (const NetworkView* view = ai->PV.Get(); view && view->ViewID == bot && view->IsRoomObject) shooter = ai;
  if (!shooter) return "no such bot here";
  const RoomState* room = client.CurrentRoom();
  // A room for 20 with 6 players gives 14, and BotHit accepts the first 14 bots in the order they
  // were heard of. Without a room the count is 0 and no bot is accepted.
  const int ownCount = room ? room->maxPlayers - static_cast<int>(client.PlayerList().size()) : 0;
  return HitClaims::Match().BotHit(call.sender, shooter->ClaimRecord(), ownCount, GetTransform().Position(), damage,
                                   Time::UnscaledTime(), decides);
}

// Numbers of 0 and below stand for no player here. The search covers switched-off objects too, so
// a body that is not active is still found. It walks the scene's objects on each call, so it is
// not cheap.
playercontroller* playercontroller::BodyOf(int32_t actor) {
  if (actor <= 0) return nullptr;
  for (playercontroller* body : GameObject::FindObjectsOfType<playercontroller>(true)) {
    const NetworkView* view = body->_photonview.Get();
    if (view && view->OwnerActor == actor) return body;
  }
  return nullptr;
}

// Brings the trail up to date before reading it, so a place that arrived since the last frame
// counts. A missing body comes back with `present` false, and a living one keeps the far-off
// default for diedAt. `at` points into that body's own trail, so the result is for use at once and
// not for keeping.
HitClaims::Body playercontroller::ClaimantOf(int32_t actor) {
  HitClaims::Body seen;
  playercontroller* body = BodyOf(actor);
  if (!body) return seen;
  body->FollowPlace();
  seen.present = true;
  if (body->Down()) seen.diedAt = body->diedAt_;
  seen.inFight = body->trail_.CameDown();
  seen.at = body->trail_.Trusted();
  seen.mayHaveLanded = body->trail_.MayHaveLanded(Time::UnscaledTime());
  return seen;
}

void playercontroller::HeardShot(int gun) {
  // The trail is brought up to date first, so the shot is recorded from the body's present place.
  FollowPlace();
  const NetworkView* view = _photonview.Get();
  if (!view) return;
  HitClaims::Told told;
  const Gunhit* hit = HitOf(gun);
  if (gun == kGrenadeThrow) {
    // With no rays the throw is filed for its blast alone, and no bullet hit can be claimed from
    // it. Its interval of 1.5 seconds is what it costs in time of fire.
    told.hit = {0.0f, 0, static_cast<float>(HitClaims::kThrowEvery), 0.0f};
    told.blast = true;
    told.reach = HitClaims::kThrowReach;
    told.radius = Checkexplosion::kSoldierRadius;
    told.blastDamage = Checkexplosion::kSoldierDamage;
  } else if (hit) {
    told.hit = *hit;
    if (gun == kLauncherSlot) {
      // A rocket strikes one soldier and its blast hurts it too.
      told.blast = true;
      // A rocket keeps its gun's rays as well, so one that has a ray is filed twice in the ledger:
      // as a shot for its strike and as a throw for its blast.
      told.reach = hit->range;
      told.radius = ProjectileDestoy::kSoldierRadius;
      told.blastDamage = ProjectileDestoy::kDamage;
      told.hurtsEach = 2;
    }
  }
  // A number that is neither the throw nor in WeaponHits is passed as null, and the ledger then
  // records no shot for a claim to use.
  const bool known = gun == kGrenadeThrow || hit;
  HitClaims::Match().HeardShot(view->OwnerActor, known ? &told : nullptr, trail_.Trusted(), Time::UnscaledTime());
}

// Solo play is in the fight from the start. Online the fight must have started and the flyer must
// have handed over; a missing match or flyer counts as not yet.
bool playercontroller::InFight() const {
  const MatchLink* match = MatchLink::Current();
  if (!Menupage::IsMultiplayer) return true;
  if (!match || !match->FightStarted()) return false;
  const Playerflycontroller* flyer = Playerflycontroller::Obj.Get();
  return flyer && flyer->HasHandedOver();
}

// The throw is asked first, because IsLauncherenabled stays set while a grenade is thrown with the
// launcher out.
int playercontroller::GunInHand() const {
  if (IsThrowingGrenade) return kGrenadeThrow;
  return IsLauncherenabled ? kLauncherSlot : Upgradepage::Gunindexvalue;
}

const playercontroller::Gunhit* playercontroller::HitOf(int gun) const {
  if (gun < 0 || gun >= static_cast<int>(WeaponHits.size())) return nullptr;
  return &WeaponHits[static_cast<size_t>(gun)];
}

namespace {

// How high `at` is over the nearest thing straight below it that is no body (the map's
// ground, a roof); none when nothing is.
std::optional<float> AboveGround(const Vector3& at) {
  constexpr float kLooksDown = 2000.0f;
  std::optional<float> height;
  // The ray starts 0.5 above the place, so ground level with it is still met. The height is taken
  // from the place itself and can therefore be as low as about -0.5 when the place is sunk into
  // the ground.
  for (const RaycastHit& hit : Physics::RaycastAll(at + Vector3{0.0f, 0.5f, 0.0f}, Vec3::Down(), kLooksDown,
                                                   Physics::kDefaultRaycastLayers))
    if (const Collider* c = hit.collider.Get()) {
      // The root is asked because the collider may sit on a child of a body. Without this skip, a
      // body's own collider or another soldier below could pass for the ground.
      const GameObject& root = c->GetTransform().Root().GetGameObject();
      if (root.GetComponent<playercontroller>() || root.GetComponent<AIproperties>()) continue;
      const float h = at.y - hit.point.y;
      // The hits are not taken to come in order, so the smallest height is kept as the nearest
      // ground.
      if (!height || h < *height) height = h;
    }
  return height;
}

}  // namespace

void playercontroller::FollowPlace() {
  const double now = Time::UnscaledTime();
  const Vector3 at = GetTransform().Position();
  const MatchLink* match = MatchLink::Current();
  const bool fight = match && match->FightStarted();
  // Claims and shots call this between frames' own calls. A repeat with the same place goes to
  // Stays and does not count as a new move.
  if (placeSeen_ && at == seenAt_) {
    trail_.Stays(now, fight);
    return;
  }
  placeSeen_ = true;
  seenAt_ = at;
  // The long ray down is cast only while it can matter, from the start of the fight until the body
  // has come down; at other times the trail gets no height.
  trail_.See(at, now, fight, fight && !trail_.CameDown() ? AboveGround(at) : std::nullopt);
}

// Settles a death once: later words return at the first line, so neither the result page nor the
// kill count can come twice.
void playercontroller::DamageRpc(float M_hitpoints, int32_t by) {
  if (IsDead) return;
  hitpoints = M_hitpoints;
  if (hitpoints <= 0.0f) {
    IsDead = true;
    // The time on this client's clock when the death was heard. ClaimantOf passes it on, so shots
    // told before it can still count.
    diedAt_ = Time::UnscaledTime();
    const GameObject* body = TPS_Char.Get();
    Debug::Log(GetGameObject().Name() + " == " + (body ? body->Name() : std::string()));
    // The local player's own model has been hidden since Start and is brought back here, so that
    // the death animation can be seen.
    SetShown(TPS_Char, true);
    SetDeadAnim();
    SetShown(weaponRoot, false);
    if (IsLocalCopy()) {
      const RoomsClient& client = RoomsService::Client();
      if (const RoomPlayer* me = client.FindPlayer(client.LocalActor())) KickPlayer = *me;
      Debug::Log("Player Rank :  " + std::to_string(MatchLink::Players()) + " >> " + KickPlayer.nickName);
      const NetworkView* view = _photonview.Get();
      if (UIcontrol* hud = _UIcontrolref.Get(); hud && (!view || view->InstantiationData.empty()))
        hud->ShowLevelComplete_Multiplayer();
    } else {
      Debug::Log("Kill other Player :  " + GetGameObject().Name());
      // The owner names whose hit took it down: a kill of the local player's, if this
      // client did hit it lately.
      const double sinceHit = Time::UnscaledTime() - toldHitAt_;
      // Two things must agree: the owner names this member, and this client sent a claim on that
      // body within kKillAnswerWithin.
      if (by != 0 && by == RoomsService::Client().LocalActor() && sinceHit >= 0.0 && sinceHit <= kKillAnswerWithin) {
        ++UIcontrol::Noofenemieskilled;
        Debug::Log("Killed player " + GetGameObject().Name());
      }
    }
  }
  if (IsLocalCopy()) ShowHealth();
}

// ---------------------------------------------------------------- grenade throw

void playercontroller::EnableGrenadeset() {
  // The throw runs on timers: the gun goes at once, the second sound plays at 0.5 s, the grenade
  // is released at 1.0 s, and gun and view return at 1.5 s. Until ResetcamerFieldofview clears
  // IsThrowingGrenade, another press ends here.
  if (IsThrowingGrenade || Down()) return;
  IsThrowingGrenade = true;
  Hidegun();
  SetShown(Grenadeset, true);
  Invoke("Showguns", 1.5f);
  Invoke("ResetcamerFieldofview", 1.5f);
  // Set again only after prevfovvalue has been stored, so the reset cannot put back a field of
  // view left from an earlier throw.
  throwSavedFov_ = false;
  if (UIcontrol::Enablezoom) {
    CameraControllesAssaults::IsThrowinggrenade = true;
    if (CameraControllesAssaults* look = CameraControllesAssaults::myScript.Get())
      if (Camera* cam = look->_Camera.Get()) {
        prevfovvalue = cam->FieldOfView();
        cam->SetFieldOfView(60.0f);
        throwSavedFov_ = true;
      }
    if (const UIcontrol* hud = UIcontrol::Obj.Get())
      if (Image* scope = hud->Sniperscope.Get()) scope->GetGameObject().SetActive(false);
  }
  if (AudioSource* source = Grenadesource.Get(); source && !Grenadeclips.empty()) {
    source->SetClip(Grenadeclips[0]);
    source->Play();
  }
  Invoke("PlayThrowsound", 0.5f);
  // A release still pending from before is cancelled, so it cannot go off in the middle of this
  // throw.
  CancelInvoke("Thrownow");
  Invoke("Thrownow", 1.0f);
  // Online the others hear of the throw: its blast may hurt their bots' copies here.
  if (MatchLink* match = MatchLink::Current(); match && Menupage::IsMultiplayer) match->BodyShoot();
}

void playercontroller::PlayThrowsound() {
  if (AudioSource* source = Grenadesource.Get(); source && Grenadeclips.size() > 1) {
    source->SetClip(Grenadeclips[1]);
    source->Play();
  }
}

void playercontroller::Thrownow() { SetShown(Grenadescriptref, true); }

void playercontroller::ResetcamerFieldofview() {
  // The look camera gets back what this throw took, also when aiming ended meanwhile.
  if (throwSavedFov_ || UIcontrol::Enablezoom) {
    CameraControllesAssaults::IsThrowinggrenade = false;
    if (throwSavedFov_)
      if (CameraControllesAssaults* look = CameraControllesAssaults::myScript.Get())
        if (Camera* cam = look->_Camera.Get()) cam->SetFieldOfView(prevfovvalue);
    if (UIcontrol::Enablezoom)
      if (const UIcontrol* hud = UIcontrol::Obj.Get())
        if (Image* scope = hud->Sniperscope.Get()) scope->GetGameObject().SetActive(true);
  }
  throwSavedFov_ = false;
  // Cleared outside the branch, so a throw made without aiming also lets the next one begin.
  IsThrowingGrenade = false;
}

// ---------------------------------------------------------------- guns in hand

void playercontroller::Hidegun() {
  // The guns are shrunk to nothing and not switched off, so their components go on running. That
  // is why their shooters must be deselected and muted as well.
  for (const Handle<GameObject>& slot : Allguns) {
    GameObject* s = slot.Get();
    if (!s) continue;
    s->GetTransform().SetLocalScale(Vec3::Zero());
    for (Gunshooter* shooter : ShootersOn(s)) {
      shooter->SetWeapondeselected(true);
      shooter->Muteallsounds(true);
    }
  }
}

// Undoes Hidegun for one slot except for its size, which the caller sets. With `takeScale`,
// scalevalue takes the size from the slot's last shooter; a slot without shooters leaves the value
// of the gun before.
void playercontroller::SelectShooters(GameObject* slot, bool takeScale) {
  for (Gunshooter* shooter : ShootersOn(slot)) {
    shooter->SetWeapondeselected(false);
    shooter->Muteallsounds(false);
    shooter->Checkweaponrootanimtype();
    if (takeScale) scalevalue = shooter->Viewmodelscale();
  }
}

// Changes the scope's picture but does not show it. Gun numbers serve as indexes into the sprites,
// and a number without a sprite leaves the present picture in place.
void playercontroller::ShowScope(int sprite) const {
  const UIcontrol* hud = UIcontrol::Obj.Get();
  if (!hud || sprite < 0 || sprite >= static_cast<int>(hud->Allsniperscopes.size())) return;
  if (Image* scope = hud->Sniperscope.Get()) {
    scope->SetSprite(hud->Allsniperscopes[static_cast<size_t>(sprite)]);
    scope->SetNativeSize();
  }
}

// Brings back whichever gun IsLauncherenabled points to, so it serves both the end of a throw and
// the launcher being put away.
void playercontroller::Showguns() {
  if (IsLauncherenabled) {
    if (GameObject* launcher = Slot(kLauncherSlot)) {
      launcher->GetTransform().SetLocalScale(Vec3::One());
      SelectShooters(launcher, false);
    }
  } else if (GameObject* slot = Slot(Upgradepage::Gunindexvalue)) {
    // Comes before the size is set, because this call fills in scalevalue for the gun.
    SelectShooters(slot, true);
    slot->GetTransform().SetLocalScale(scalevalue);
    ShowScope(Upgradepage::Gunindexvalue);
  }
  SetShown(Grenadeset, false);
}

void playercontroller::EnableLauncher() {
  Hidegun();
  if (GameObject* launcher = Slot(kLauncherSlot)) {
    launcher->SetActive(true);
    launcher->GetTransform().SetLocalScale(Vec3::One());
    SelectShooters(launcher, false);
  }
  // Kept in step with the hitscan's CheckIsLauncher below: this flag decides which gun Showguns
  // and GunInHand choose, the other is the hitscan's own.
  IsLauncherenabled = true;
  if (GameObject* camera = mycamera.Get())
    if (raycastfire* hitscan = camera->GetComponent<raycastfire>()) hitscan->CheckIsLauncher = true;
  ShowScope(kLauncherScopeSprite);
}

void playercontroller::DisableLauncher() {
  // Cleared before Showguns runs, since Showguns reads it and would otherwise bring the launcher
  // back.
  IsLauncherenabled = false;
  if (GameObject* camera = mycamera.Get())
    if (raycastfire* hitscan = camera->GetComponent<raycastfire>()) hitscan->CheckIsLauncher = false;
  // Shrinks and mutes the launcher, which Showguns does not touch once the flag is cleared.
  Hidegun();
  Showguns();
}

// Takes the look, the controls and the map away from the local player and shows Finalset; a second
// call does nothing. Once Finalbulletnow is set, direct hits, other members' claims and waiting
// claims no longer lower this body's health.
void playercontroller::Enablefinalbulletnow() {
  if (!IsLocalCopy() || Finalbulletnow) return;
  if (CameraControllesAssaults* look = CameraControllesAssaults::myScript.Get()) {
    look->Ignorenow = true;
    look->SetEnabled(false);
  }
  if (const UIcontrol* hud = UIcontrol::Obj.Get()) {
    if (GameObject* controls = hud->Allcontrols.Get()) controls->GetTransform().SetLocalScale(Vec3::Zero());
    if (GameObject* map = hud->Mapset.Get()) map->SetActive(false);
  }
  Finalbulletnow = true;
  SetShown(Finalset, true);
}

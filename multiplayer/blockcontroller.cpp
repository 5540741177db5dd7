/*
 * Plays the animations of a player's body, from calls and RPCs online and from the keyboard in
 * solo. Online, shots, reloads and crouches pass only on this client's own body, and of these only
 * the shot sends an RPC, which replays the trigger elsewhere and hands the gun number to
 * playercontroller. Running and idling reach the copies through RunRpc and IdleRpc. The animator
 * is looked up afresh through Body(), since the model shown can change.
 */
#include "multiplayer/blockcontroller.h"

#include "combat/online/droppedcall.h"
#include "combat/localview.h"
#include "combat/playercontroller.h"
#include "menus/menupage.h"
#include "platform/input/input.h"

using namespace engine;

void BlockController::Start() {
  // Solo has one body; online the other players' copies must not take the local calls.
  if (!Menupage::IsMultiplayer || IsOwnBody()) mee = this;
}

void BlockController::OnDestroy() {
  if (mee.Get() == this) mee = nullptr;
}

bool BlockController::IsOwnBody() const {
  const NetworkView* view = PV.Get();
  return view && IsLocalView(*view);
}

Animator* BlockController::Body() {
  // The dress shown decides the body: its animator plays from then on.
  const playercontroller* player = GetComponent<playercontroller>();
  // With no player or no model to ask, the last animator found stays in use; it can still be null,
  // so callers check the result.
  const GameObject* model = player ? player->TPS_Char.Get() : nullptr;
  if (Animator* shown = model ? model->GetComponent<Animator>() : nullptr) MAnimator = shown;
  return MAnimator.Get();
}

void BlockController::Trigger(const char* name) {
  if (Animator* body = Body()) body->SetTrigger(name);
}

void BlockController::Run(bool on) {
  Animator* body = Body();
  // The flag is set before the animator check, so InRun follows the order even on a body with
  // nothing to animate.
  InRun = on;
  if (!body) return;
  body->SetBool("Run", on);
  if (!on) body->SetBool("Idle", true);
}

void BlockController::ShootNow() {
  if (!Menupage::IsMultiplayer || !IsOwnBody()) return;
  Trigger("gunshoot");
  // The others hear which gun fired: what this body's hits on theirs are held to.
  const playercontroller* player = GetComponent<playercontroller>();
  // -1 stands for no player component: ShootNowRpc still plays the shot for it, but its range
  // check keeps the number from HeardShot.
  const int32_t gun = player ? player->GunInHand() : -1;
  if (const NetworkView* view = PV.Get()) view->RPC("ShootNowRpc", RpcTarget::Others, {gun});
}

void BlockController::ReloadNow() {
  if (Menupage::IsMultiplayer && IsOwnBody()) Trigger("gunreload");
}

void BlockController::CrouchDown() {
  if (Menupage::IsMultiplayer && IsOwnBody()) Trigger("CrouchDown");
}

void BlockController::CrouchUp() {
  if (Menupage::IsMultiplayer && IsOwnBody()) Trigger("CrouchUp");
}

// Only the body's owner comes this far.
void BlockController::ShootNowRpc(const RpcCall& call) {
  Trigger("gunshoot");
  const auto gun = ArgAt<int32_t>(call.args, 0);
  if (playercontroller* player = GetComponent<playercontroller>();
      player && gun && *gun >= 0 && *gun <= playercontroller::kGrenadeThrow)
    player->HeardShot(*gun);
}

void BlockController::RunRpc(const RpcCall&) { Run(true); }

void BlockController::IdleRpc(const RpcCall&) { Run(false); }

void BlockController::Update() {
  if (Menupage::IsMultiplayer) return;
  Animator* body = Body();
  if (Input::GetKeyDown(KeyCode::W)) Run(true);
  if (Input::GetKeyUp(KeyCode::W)) Run(false);
  if (Input::GetKeyDown(KeyCode::S)) {
    InRun = false;
    if (body) body->SetBool("Idle", true);
  }
  if (Input::GetKeyDown(KeyCode::Space)) {
    Debug::Log("jump");
    Trigger("normaljump");
  }
  if (Input::GetKeyDown(KeyCode::V)) {
    Debug::Log("dead");
    if (body) body->SetBool("deadanim", true);
  }
  if (Input::GetKeyDown(KeyCode::LeftControl)) Trigger("deadanim");
  if (Input::GetKeyDown(KeyCode::R)) Trigger("gunreload");
}

#include "multiplayer/blockcontroller.h"

#include "combat/localview.h"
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

bool BlockController::FromOwner(const RpcCall& call) const {
  const NetworkView* view = PV.Get();
  if (view && view->OwnerActor != 0 && call.sender == view->OwnerActor) return true;
  Debug::LogWarning("\"" + call.method + "\" from a client that does not own the body: dropped");
  return false;
}

void BlockController::Trigger(const char* name) {
  if (Animator* body = MAnimator.Get()) body->SetTrigger(name);
}

void BlockController::Run(bool on) {
  Animator* body = MAnimator.Get();
  InRun = on;
  if (!body) return;
  body->SetBool("Run", on);
  if (!on) body->SetBool("Idle", true);
}

void BlockController::ShootNow() {
  if (!Menupage::IsMultiplayer || !IsOwnBody()) return;
  Trigger("gunshoot");
  if (const NetworkView* view = PV.Get()) view->RPC("ShootNowRpc", RpcTarget::Others);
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

void BlockController::ShootNowRpc(const RpcCall& call) {
  if (FromOwner(call)) Trigger("gunshoot");
}

void BlockController::RunRpc(const RpcCall& call) {
  if (FromOwner(call)) Run(true);
}

void BlockController::IdleRpc(const RpcCall& call) {
  if (FromOwner(call)) Run(false);
}

void BlockController::Update() {
  if (Menupage::IsMultiplayer) return;
  Animator* body = MAnimator.Get();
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

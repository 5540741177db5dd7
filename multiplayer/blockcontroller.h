#pragma once
// The third-person body of a player in a match: the owner's client plays its run, idle,
// shoot, reload and crouch animations and sends the shots; the other clients replay
// them on their copies. Only the body's owner is heard. `mee` is the body of this
// client's own view, however late the other players' copies start.
#include "platform/animation/animator.h"
#include "platform/core/core.h"
#include "platform/rooms/networkview.h"
#include "platform/rooms/rpccall.h"

class BlockController : public engine::Behaviour, public engine::RpcReceiver {
 public:
  static inline engine::Handle<BlockController> mee;

  engine::Handle<engine::NetworkView> PV;
  engine::Handle<engine::Animator> MAnimator;  // follows the body the player's dress shows
  bool InRun = false;

  static void RegisterRpcs(engine::RpcTable& t) {
    using engine::From;
    using engine::ToldTo;
    // A shot pays for claims on every member's ledger: each must have heard it.
    t.Add("ShootNowRpc", &BlockController::ShootNowRpc, From::Owner, ToldTo::EveryOther);
    t.Add("RunRpc", &BlockController::RunRpc, From::Owner);
    t.Add("IdleRpc", &BlockController::IdleRpc, From::Owner);
  }
  const engine::RpcTable& RemoteCalls() const override { return engine::RpcTableOf<BlockController>(); }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Online, on the client's own body only. A shot tells the others the gun number.
  void ShootNow();
  void ReloadNow();
  void CrouchDown();
  void CrouchUp();

  // Replayed on the copies, from the body's owner only.
  void ShootNowRpc(const engine::RpcCall& call);
  void RunRpc(const engine::RpcCall& call);
  void IdleRpc(const engine::RpcCall& call);

 private:
  bool IsOwnBody() const;
  engine::Animator* Body();
  void Trigger(const char* name);
  void Run(bool on);
};

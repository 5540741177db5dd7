/*
 * Names each networked body and decides where a bot's soldier AI runs. Start first takes the name
 * from the view's owner, then, for a body with instantiation data, from that data, and books
 * SetAiData for later. On the master that starts EnableData, which wakes the parts over several
 * frames; elsewhere the parts are switched off. Solo leaves all of this alone.
 */
#include "multiplayer/commonplayerscript.h"

#include <string>

#include "combat/commonloading.h"
#include "combat/localview.h"
#include "menus/menupage.h"
#include "multiplayer/botnames.h"
#include "multiplayer/m_ingamehandler.h"
#include "multiplayer/playername.h"
#include "platform/core/cleantext.h"
#include "platform/rooms/roomsservice.h"

using namespace engine;
using namespace soldiers;

namespace {

template <class C>
void Switch(const Handle<C>& part, bool on) {
  if (C* c = part.Get()) c->SetEnabled(on);
}

}  // namespace

void CommonPlayerScript::SetTag(const std::string& text) {
  if (TextMesh* tag = nametxt.Get()) tag->SetText(text);
}

void CommonPlayerScript::Start() {
  if (!Menupage::IsMultiplayer) return;
  NetworkView* view = PV.Get();
  if (!view) return;
  RoomsClient& client = RoomsService::Client();
  const RoomPlayer* owner = view->Owner();
  if (owner) GetGameObject().SetName(playername::AsShown(owner->nickName));
  if (IsLocalView(*view)) {
    SetTag("");
    // A bot carries its name as instantiation data and a player's body carries none, so the
    // master's mark is added for the master's own body and not for its bots.
    if (client.IsMasterClient() && view->InstantiationData.empty()) {
      client.SetNickName(client.NickName() + std::string(playername::kMasterMark));
      GetGameObject().SetName(CleanText(client.NickName()));  // object names reach log lines
    }
  } else {
    if (owner) SetTag(playername::AsShown(owner->nickName));
    if (const TextMesh* tag = nametxt.Get()) GetGameObject().SetName(tag->GetText());
  }
  if (IsAi && !view->IsRoomObject) return;  // a forged bot: its soldier part drops it
  // This name replaces the owner's set above. A bot sent as "Raptor." keeps that name: FromData
  // takes the point off, cleans the rest and puts the point back.
  if (!view->InstantiationData.empty()) {
    const auto data = ArgAt<std::string>(view->InstantiationData, 0);
    const std::string name = botnames::FromData(data ? *data : std::string());
    SetTag(name);
    GetGameObject().SetName(name);
    CommonLoading::showToastMsg(name + " Joined");
  }
  Invoke("SetAiData", kAiSetupAfter);
}

bool CommonPlayerScript::IsDeadBot() const {
  const AIproperties* ai = AIproperties_Obj.Get();
  // A missing AIproperties or health part counts as not dead, so EnableData goes on for such a
  // body.
  const HealthScript* health = ai ? ai->_Healthscriptref.Get() : nullptr;
  return health && health->Isdead;
}

void CommonPlayerScript::SwitchAiParts(bool on) {
  Switch(CoverFinderObj, on);
  Switch(RotateGunObj, on);
  Switch(GunScript_Obj, on);
  Switch(NavMeshAgent_Obj, on);
  Switch(AnimationScript_Obj, on);
}

void CommonPlayerScript::SetAiData() {
  if (!Menupage::IsMultiplayer || !IsAi) return;
  if (RoomsService::Client().IsMasterClient()) {
    StartCoroutine("EnableData");
    return;
  }
  // The copy only shows what the master's soldier does.
  SwitchAiParts(false);
}

Routine CommonPlayerScript::EnableData() {
  // A bot that died before this client became the master stays down.
  if (!Menupage::IsMultiplayer || IsDeadBot()) co_return;
  // Each wait spreads the cost of the setup; the order matters too, as the targets are checked
  // before the gun script is switched on.
  co_await NextFrame();
  Switch(CoverFinderObj, true);
  co_await NextFrame();
  Switch(RotateGunObj, true);
  co_await NextFrame();
  if (TargetScript* targets = TargetScript_Obj.Get()) targets->Multiplayer_CheckForEnemyTargets();
  co_await NextFrame();
  Switch(GunScript_Obj, true);
  co_await NextFrame();
  // BackOnGround comes before the agent is enabled, so the agent starts from the corrected body.
  if (AIproperties* ai = AIproperties_Obj.Get()) ai->BackOnGround();
  Switch(NavMeshAgent_Obj, true);
  co_await NextFrame();
  if (AnimationScript* animation = AnimationScript_Obj.Get()) {
    animation->SetEnabled(true);
    if (Animator* body = animation->bodyAnimator.Get()) body->Rebind();
  }
  co_await NextFrame();
  // A bot set up in the waiting area finds GameStarted still false and gets no search order here.
  if (AIproperties* ai = AIproperties_Obj.Get(); ai && M_IngameHandler::GameStarted)
    ai->SetSearchbehaviournow_multiplayer();
}

void CommonPlayerScript::EnableAnimatorScript() {
  if (!Menupage::IsMultiplayer) return;
  Debug::Log("EnableAnimatorScript");
  Switch(AnimationScript_Obj, true);
}

#include "combat/soldierhooks.h"

#include <string>

#include "combat/aiproperties.h"
#include "combat/createaifromchopper.h"
#include "combat/leveltable.h"
#include "combat/matchlink.h"
#include "combat/playercontroller.h"
#include "combat/playerflycontroller.h"
#include "combat/poolmanager.h"
#include "combat/uicontrol.h"
#include "menus/menupage.h"
#include "platform/rooms/networkview.h"
#include "platform/rooms/roomsservice.h"
#include "platform/soldiers/gunscript.h"
#include "platform/soldiers/healthscript.h"

using namespace engine;
using namespace soldiers;

namespace {

int LevelEnemyCount() {
  const UIcontrol* hud = UIcontrol::Obj.Get();
  return hud ? LevelTable::Entry(hud->LevelEnemycountvalues, UIcontrol::Levelselected - 1, "LevelEnemycountvalues") : 0;
}

// The skydiving player's helicopter, which drops the waves.
CreateAIfromchopper* Drops() {
  const Playerflycontroller* flyer = Playerflycontroller::Obj.Get();
  GameObject* chopper = flyer ? flyer->Chopper.Get() : nullptr;
  return chopper ? chopper->GetComponent<CreateAIfromchopper>() : nullptr;
}

}  // namespace

bool Soldierhooks::IsMultiplayer() const { return Menupage::IsMultiplayer; }

bool Soldierhooks::IsMasterClient() const {
  return !Menupage::IsMultiplayer || RoomsService::Client().IsMasterClient();
}

GameObject* Soldierhooks::GetPoolobject(int index) {
  Poolmanager* pools = Poolmanager::Obj.Get();
  return pools ? pools->GetPoolobject(index) : nullptr;
}

bool Soldierhooks::HasPools() const { return static_cast<bool>(Poolmanager::Obj); }

bool Soldierhooks::PlayerHasLanded() const {
  // A landing on a roof or a wall hands over as well as one on the ground.
  const Playerflycontroller* flyer = Playerflycontroller::Obj.Get();
  return flyer && (flyer->Isreachedground || flyer->HasHandedOver());
}

bool Soldierhooks::DamageGroundPlayer(GameObject& hit, float damage, const GameObject* shooter) {
  playercontroller* player = hit.GetComponentInParent<playercontroller>(true);
  if (!player) return false;
  player->DamagePlayerFromBot(damage, shooter);
  return true;
}

bool Soldierhooks::DamageFallingPlayer(GameObject& hit, float damage, const GameObject* shooter) {
  const Playerflycontroller* flyer = hit.GetComponentInParent<Playerflycontroller>(true);
  if (!flyer) return false;
  if (playercontroller* body = flyer->_playercontroller.Get()) body->DamagePlayerFromBot(damage, shooter);
  return true;
}

bool Soldierhooks::CountShotKill(HealthScript& soldier) {
  Debug::Log("True KILLED  B " + soldier.GetGameObject().Name());
  ++UIcontrol::Noofenemieskilled;
  // An online match ends by its room's count: no last-kill bullet there.
  if (Menupage::IsMultiplayer || UIcontrol::Noofenemieskilled != UIcontrol::Leveltarget) return false;
  Debug::Log(std::to_string(UIcontrol::Noofenemieskilled) + " == " + std::to_string(UIcontrol::Leveltarget));
  playercontroller* player = playercontroller::Obj.Get();
  // Without a player to film it there is no last-kill bullet: the death runs at once.
  if (!player || player->Finalbulletnow) return false;
  if (UIcontrol* hud = UIcontrol::Obj.Get()) hud->DisEngageallAgents();
  UIcontrol::Enablezoom = false;
  player->Enablefinalbulletnow();
  return true;
}

void Soldierhooks::OnDeathStarted(HealthScript& soldier) {
  GameObject& o = soldier.GetGameObject();
  Debug::Log(" ON DEAD " + o.Name() + " total players--- " + std::to_string(LevelEnemyCount()));
  AIproperties* ai = o.GetComponent<AIproperties>();
  if (!ai) return;  // no effects and no map bookkeeping
  ai->Disablemapicon();
  if (GameObject* effect = ai->Botdeadparticle.Get()) effect->SetActive(true);
  const AnimationScript* animation = ai->_Animationscriptref.Get();
  if (animation && animation->Botfireanimator1) PlayDeathAnimation(soldier, *ai);
  ai->DisablePlayerIcon();
}

void Soldierhooks::PlayDeathAnimation(HealthScript& soldier, AIproperties& ai) {
  soldier.useDeathAnimation = true;
  if (Animator* body = ai.AIanim.Get()) {
    body->SetEnabled(true);
    body->Rebind();
    AnimationScript::SetBoolIfAny(body, "Dead", true);
    AnimationScript::SetTriggerIfAny(body, "Dead" + std::to_string(Random::RangeIntInclusive(1, 4)));
  }
  if (GameObject* effect = ai.Botdeadparticle.Get()) effect->SetActive(true);
  Debug::Log("Exist in dead trigger...");
}

void Soldierhooks::RelayDeath(HealthScript& soldier) {
  // The bot's runner decides its death; a copy that went down here waits for that word,
  // and this client's hits on it were told as claims.
  if (NetworkView* view = soldier.GetComponent<NetworkView>(); view && view->IsMine())
    view->RPC("DeathCheck_RPC", RpcTarget::Others);
}

void Soldierhooks::OnRemoteDeath(HealthScript& soldier) {
  AIproperties* ai = soldier.GetComponent<AIproperties>();
  if (!ai) return;
  Debug::Log("Ai Dead");
  ai->Disablemapicon();
  if (GameObject* effect = ai->Botdeadparticle.Get()) effect->SetActive(true);
  PlayDeathAnimation(soldier, *ai);
  ai->DisablePlayerIcon();
}

void Soldierhooks::OnSoldierDown(HealthScript& soldier) {
  if (AIproperties* ai = soldier.GetComponent<AIproperties>()) ai->LeaveBotCount();
}

void Soldierhooks::RelayShot(GunScript& gun) {
  const NetworkView* view = gun.GetComponent<NetworkView>();
  if (MatchLink* match = MatchLink::Current()) match->ShowFire(gun.GetTransform().LocalPosition(), view ? view->ViewID : 0);
}

void Soldierhooks::DestroyOnNetwork(GameObject& soldier) {
  // A copy this client does not control stays: the client that does takes it off.
  if (soldier.GetComponent<NetworkView>()) RoomsService::Client().Destroy(&soldier);
  else Destroy(&soldier);
}

bool Soldierhooks::IsWaveDeath(int deaths, int levelEnemies) {
  return deaths >= 1 && deaths % kWaveEvery == 0 && levelEnemies >= kWaveLevelEnemies;
}

void Soldierhooks::OnDeathCounted(HealthScript& soldier, bool byGrenades) {
  ++UIcontrol::Noofenemiesdead;
  if (byGrenades) {
    Debug::Log(" KILLED C");
    ++UIcontrol::Noofenemieskilled;
  }
  if (IsWaveDeath(UIcontrol::Noofenemiesdead, LevelEnemyCount())) {
    Debug::Log("Exists in second wave...");
    if (CreateAIfromchopper* drops = Drops()) drops->ResetChopperForMorePlayers();
  }
  if (UIcontrol* hud = UIcontrol::Obj.Get()) hud->CheckAliveCountfunc(&soldier.GetGameObject());
  OnEnemyGone();
}

void Soldierhooks::EnemyNotMade(const std::string& what) {
  Debug::LogError(what + " could not be made; it leaves the level's count");
  // An online match counts the players of its room instead.
  if (Menupage::IsMultiplayer) return;
  if (UIcontrol* hud = UIcontrol::Obj.Get()) hud->CheckAliveCountfunc(nullptr);
  OnEnemyGone();
}

void Soldierhooks::OnEnemyGone() {
  if (!UIcontrol::Obj || Menupage::IsMultiplayer) return;
  CheckNextWave();
  CheckLevelEnd();
}

void Soldierhooks::CheckNextWave() {
  // Kills in the air are no soldier deaths, so a wave can be all gone before its fifth
  // death: the count of those still to come is what is left alive then.
  CreateAIfromchopper* drops = Drops();
  if (!drops || drops->IsDropping() || drops->Playerstogerneratefornextwave <= 0) return;
  if (UIcontrol::Noofenemieskilled >= UIcontrol::Leveltarget) return;
  if (UIcontrol::Numberofenemiesalive > drops->Playerstogerneratefornextwave) return;
  Debug::Log("No dropped enemy is left: the next wave comes");
  drops->ResetChopperForMorePlayers();
}

void Soldierhooks::CheckLevelEnd() {
  UIcontrol* hud = UIcontrol::Obj.Get();
  if (!hud) return;
  hud->Settarget();
  const int kills = UIcontrol::Noofenemieskilled;
  const int target = UIcontrol::Leveltarget;
  Debug::Log("Killed " + std::to_string(kills) + " : " + std::to_string(target));
  if (kills < target && UIcontrol::Numberofenemiesalive <= 0) {
    hud->ShowLiveplayersless();
    hud->Invoke("ShowLevelFail", kFailDelay);
  } else if (kills >= target) {
    hud->Hidecontrols();
    hud->DisEngageallAgents();
    hud->Invoke("ShowLevelComplete", kCompleteDelay);
  }
}

/*
 * Binds one soldier to the game around it. Awake gathers its components and hands gun and grenades
 * their pools, Start enters it in the online bot count and the hud's list, and death or
 * destruction takes it out again. SetTeamsNow gives it its sides and tells the other clients.
 * Online hits arrive as claims: each client books them in its own ledger, but only the one that
 * controls the bot judges them, applies the damage or holds them for Update, which sleeps while
 * none wait. The rest switches idle behaviour, freezes and thaws the soldier and runs its sounds.
 */
#include "combat/aiproperties.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "combat/checkmapobject.h"
#include "combat/online/droppedcall.h"
#include "combat/matchlink.h"
#include "combat/online/hitclaims.h"
#include "combat/online/waitingclaims.h"
#include "combat/playercontroller.h"
#include "combat/poolmanager.h"
#include "combat/raycastfire.h"
#include "combat/online/matchrates.h"
#include "combat/soldierhooks.h"
#include "combat/uicontrol.h"
#include "menus/menupage.h"
#include "platform/navigation/navmesh.h"
#include "platform/rooms/roomsservice.h"
#include "platform/soldiers/grenadetoss.h"
#include "platform/soldiers/hitbox.h"
#include "platform/soldiers/soldierworld.h"

using namespace engine;
using namespace soldiers;

namespace {

// The pool of each bullet type's bullets, by the type's value. The last two types share
// the pools of the player's rocket and its explosion.
constexpr std::array<int, 12> kBulletPools{
    Poolindex::Rifle,        Poolindex::Smg,          Poolindex::Sniper,      Poolindex::Shotgun,
    Poolindex::Missile2,     Poolindex::Dualbullet1,  Poolindex::Dualbullet2, Poolindex::Laserbullet,
    Poolindex::Sixbulletset, 19,                      Poolindex::Machinebullet, 20,
};

}  // namespace

// The type's value is the index into the table: 9 gives pool 19, while 12 is past the end and
// gives -1, on which Awake leaves the gun's own pool alone.
int AIproperties::PoolIndexOf(Bullettype type) {
  const int value = static_cast<int>(type);
  if (value < 0 || value >= static_cast<int>(kBulletPools.size())) return -1;
  return kBulletPools[static_cast<size_t>(value)];
}

// The fields are own id, allies and enemies. The two soldier sides have ids 2 and 3 and list each
// other as enemies. An own id of -1 tells SetTeamsNow to leave the targets as they are.
AIproperties::TeamIds AIproperties::SoloTeamIds(Teamtype side) {
  switch (side) {
    case Teamtype::AIteam1: return {2, {2}, {1, 0, 3}};
    case Teamtype::AIteam2: return {3, {3}, {1, 2, 0}};
    case Teamtype::Playerteam: break;
  }
  return {-1, {}, {}};  // no soldier of the player's side in solo play
}

// Enemy ids start as 1, 2, 3 and so on, so the own id, teamNum + 2, sits at index teamNum + 1 and
// is replaced by 0. Team number 1 among 4 gives own id 3 and enemies 1, 2, 0, 4. If the own id
// lies beyond the list, nothing is replaced.
AIproperties::TeamIds AIproperties::MultiplayerTeamIds(int teamNum, int botsAndPlayers) {
  TeamIds ids;
  ids.own = teamNum + 2;
  ids.allied = {ids.own};
  for (int i = 0; i < botsAndPlayers; ++i) ids.enemies.push_back(i + 1);
  const int own = teamNum + 1;
  if (own >= 0 && own < static_cast<int>(ids.enemies.size())) ids.enemies[static_cast<size_t>(own)] = 0;
  return ids;
}

void AIproperties::Awake() {
  // The soldiers reach the game's pools, players and counters through these hooks.
  if (!SoldierWorld::Of().HasGame()) SoldierWorld::Of().SetGame(std::make_shared<Soldierhooks>());
  // Fetched online only, so in solo play PV is not set here and its users test it first.
  if (Menupage::IsMultiplayer) PV = GetComponent<NetworkView>();
  // Off the frame loop until a claim on this bot waits for its claimant.
  SleepHook(kHookUpdate);
  _Basescriptref = GetComponent<BaseScript>();
  _Rotatetoaimref = GetComponent<RotateToAimGunScript>();
  _Soundscriptref = GetComponent<SoundScript>();
  _Coverfinderref = GetComponent<CoverFinder>();
  _Gunscript = GetComponent<GunScript>();
  _Animationscriptref = GetComponent<AnimationScript>();
  _Targetscriptref = GetComponent<TargetScript>();
  _Healthscriptref = GetComponent<HealthScript>();
  if (HealthScript* health = _Healthscriptref.Get(); health && !health->animator) health->animator = AIanim;
  if (GunScript* gun = _Gunscript.Get()) {
    if (const int pool = PoolIndexOf(_Currentbullettype); pool >= 0) gun->Bullettypevalue = pool;
    gun->_AIpropertiesref = this;
    gun->Guneffects = Guneffects;
  }
  if (GrenadeToss* toss = GetComponent<GrenadeToss>())
    toss->grenadePoolIndex = _currentgranade == Granadetype::Granade2 ? Poolindex::Granade2 : Poolindex::Granade1;
  if (BaseScript* base = _Basescriptref.Get()) {
    base->OffsetXvalue = 0.0f;
    base->OffsetZvalue = 0.0f;
    base->Runnow = false;
  }
  // A first value; StopDistAgent raises it to 60 five seconds after Start.
  Stopingdistance = 30.0f;
  _Thisagent = GetComponent<NavigationInterface>();
  // One sound is drawn here and kept. With an empty list the index is 0, which CheckBotMoveSound
  // refuses as out of range.
  Randomnum = Movesounds.empty() ? 0 : Random::RangeInt(0, static_cast<int>(Movesounds.size()));
}

void AIproperties::Start() {
  Invoke("StopDistAgent", 5.0f);
  if (Menupage::IsMultiplayer) {
    // Bots are the master's room objects; one that a player made as its own is forged.
    if (const NetworkView* view = PV.Get(); view && !view->IsRoomObject) {
      Debug::LogWarning("a bot that is not a room object: " + GetGameObject().Name() + " is dropped");
      Destroy(&GetGameObject());
      // Leaves before the count and the hud's list, so a dropped bot has nothing to be taken out
      // of when OnDestroy runs.
      return;
    }
    // Count and flag go up together: LeaveBotCount takes off only what was added here.
    ++AICount;
    inBotCount_ = true;
    if (const NetworkView* view = PV.Get()) HitClaims::Match().HeardBot(view->ViewID);
    if (MatchLink* match = MatchLink::Current()) {
      match->RoomCheck();
      match->AddBot(GetGameObject());
    }
  }
  if (UIcontrol* hud = UIcontrol::Obj.Get()) hud->AllAIagents.emplace_back(this);
  const int dress = Random::RangeIntInclusive(1, 5);
  if (!IsHuman) {
    InvokeRepeating("CheckBotMoveSound", 2.0f, 2.0f);
    if (AudioSource* source = BotAudiosource.Get()) {
      source->SetVolume(0.1f);
      source->SetMinDistance(5.0f);
      source->SetMaxDistance(10.0f);
    }
  } else {
    Debug::Log("AI dress " + std::to_string(dress));
  }
}

void AIproperties::OnDestroy() {
  // Either may have run before; a second call changes nothing.
  LeaveHud();
  LeaveBotCount();  // a bot that goes without dying (its room left, the scene switched) is not alive here
}

void AIproperties::LeaveBotCount() {
  // The flag lets a bot be taken off once, and keeps downAt_ at the moment it first left.
  // ClaimRecord passes that time on.
  if (!inBotCount_) return;
  inBotCount_ = false;
  downAt_ = Time::UnscaledTime();
  if (AICount > 0) --AICount;
}

void AIproperties::LeaveHud() {
  UIcontrol* hud = UIcontrol::Obj.Get();
  if (!hud) return;
  // Handles whose agent is already gone are swept out along with this one.
  std::erase_if(hud->AllAIagents, [this](const Handle<Component>& h) { return !h || h.Get() == this; });
}

// ---------------------------------------------------------------- teams

void AIproperties::SetTeamsNow() {
  if (GunScript* gun = _Gunscript.Get()) gun->IsAITeam = true;
  if (HealthScript* health = _Healthscriptref.Get()) health->CheckIsAIteam = true;
  for (HitBox* box : GetGameObject().GetComponentsInChildren<HitBox>(true)) box->IsAITeam = true;

  TargetScript* targets = _Targetscriptref.Get();
  TeamIds online;
  if (Menupage::IsMultiplayer) {
    Debug::Log("Set Teams");
    const MatchLink* match = MatchLink::Current();
    // Without a match the count is 0 and the enemy list comes out empty.
    online = MultiplayerTeamIds(M_TeamNum, match ? match->BotCount() + match->PlayerObjectCount() : 0);
    if (targets) {
      targets->myTeamID = online.own;
      targets->alliedTeamsIDs = online.allied;
      targets->enemyTeamsIDs = online.enemies;
    }
  } else if (targets) {
    TeamIds ids = SoloTeamIds(AIteamtype);
    // For a side without solo ids the targets keep the ids they had, and SetNewTeam below is
    // called with those.
    if (ids.own >= 0) {
      targets->myTeamID = ids.own;
      targets->alliedTeamsIDs = std::move(ids.allied);
      targets->enemyTeamsIDs = std::move(ids.enemies);
    }
  }
  if (targets) targets->SetNewTeam(targets->myTeamID);
  // A twentieth of its own health: a soldier with 100 deals 5. It is worked out before the gun
  // gets it, so health has to hold its full value by now.
  if (const HealthScript* health = _Healthscriptref.Get()) Damagevalue = health->health / 20.0f;
  if (GunScript* gun = _Gunscript.Get()) {
    gun->Applydamagevalue = Damagevalue;
    gun->Applydamagetoplayer = Damagetoplayer;
  }
  // The delayed call sends the soldier towards the player, as SetSearchbehaviournow does.
  Invoke("SetSearchbehaviournow", 2.0f);
  // The bot's teams are told by the client that runs it; the others' copies would be refused.
  if (NetworkView* view = PV.Get(); view && Menupage::IsMultiplayer && view->IsMine())
    view->RPC("SetTeams_RPC", RpcTarget::Others,
              {std::vector<int32_t>(online.enemies.begin(), online.enemies.end()), int32_t{online.own}});
}

void AIproperties::SetTeams_RPC(const RpcCall& call) {
  auto enemies = ArgAt<std::vector<int32_t>>(call.args, 0);
  auto team = ArgAt<int32_t>(call.args, 1);
  const HealthScript* health = _Healthscriptref.Get();
  const RoomState* room = RoomsService::Client().CurrentRoom();
  // The sender counts bots and player bodies as this client does, give or take the
  // players joining meanwhile: a place of the room each. Ids run 0..sides + 1.
  const MatchLink* match = MatchLink::Current();
  // With room for 8 players, 10 bots and 4 player bodies this is 22: ids from 0 to 23 pass, and
  // the enemy list may hold up to 22 of them. Without a room or a match that share counts as 0.
  const int sides =
      (room ? room->maxPlayers : 0) + (match ? match->BotCount() + match->PlayerObjectCount() : 0);
  // One range serves the own id and each enemy. The own id must also be at least 2, because
  // MultiplayerTeamIds adds 2 to the team number.
  const auto inRange = [sides](int32_t id) { return id >= 0 && id <= sides + 1; };
  // Only the client that runs the bot comes this far.
  if (!enemies || !team || !health || health->Isdead || *team < 2 || !inRange(*team) ||
      static_cast<int>(enemies->size()) > sides || !std::all_of(enemies->begin(), enemies->end(), inRange)) {
    droppedcall::Warn(call, "a dead bot, or teams out of range");
    return;
  }
  // Asked last, so a message refused for its content does not use up the sender's allowance.
  if (!matchrates::Teams().Allow(call.sender, Time::UnscaledTime())) {
    droppedcall::Warn(call, "teams told faster than bots land");
    return;
  }
  SetTeams_RPC(std::vector<int>(enemies->begin(), enemies->end()), *team);
}

// The largest factor a claim on this soldier could carry, taken from its hit boxes and never below
// 1. Boxes of 0.5, 1 and 4 give 4 for a blast; a shot gets the hit box scale on top.
float AIproperties::HitScale(bool blast) const {
  float hardest = 1.0f;
  for (const HitBox* box : GetGameObject().GetComponentsInChildren<HitBox>(true))
    hardest = std::max(hardest, box->damageMultiplier);
  return blast ? hardest : raycastfire::kHitBoxDamageScale * hardest;
}

// Applies damage that has already been judged. Both callers check that the bot is alive first, so
// a death seen here came from this hit.
void AIproperties::TakeClaim(const RpcCall& call, float damage) {
  HealthScript* health = _Healthscriptref.Get();
  if (!health) return;
  health->Damage(damage, false, false);
  if (health->Isdead)
    Debug::Log(GetGameObject().Name() + " went down by a hit of " + RoomsService::Client().SenderName(call.sender));
}

void AIproperties::DeathCheck_RPC(const RpcCall&) {
  // Only the word of the client that runs the bot comes this far. A copy this client's own
  // hit took down already waits for nothing more.
  HealthScript* health = _Healthscriptref.Get();
  // A copy that is already down returns, so the death does not run twice on this client.
  if (!health || health->Isdead) return;
  const RoomState* room = RoomsService::Client().CurrentRoom();
  Debug::Log("<color=red>" + (room ? room->name : std::string()) + "</color> , " + GetGameObject().Name() +
             " RPC DEAD");
  health->DeathCheck_RPC();
}

// What the hit ledger needs to know of this bot as a shooter: where it stands, how hard, how often
// and how far it hits. Without a gun it counts as not alive.
HitClaims::Bot AIproperties::ClaimRecord() const {
  HitClaims::Bot seen;
  const NetworkView* view = PV.Get();
  const HealthScript* health = _Healthscriptref.Get();
  const GunScript* gun = _Gunscript.Get();
  seen.view = view ? view->ViewID : 0;
  seen.alive = health && health->IsAlive() && gun;
  seen.at = GetTransform().Position();
  if (gun) {
    seen.hit = gun->Applydamagetoplayer;
    // Seconds between shots: a fire rate of 4 gives 0.25. The floor of 0.01 keeps a rate of zero
    // from dividing by zero and caps the wait at 100 seconds.
    seen.every = 1.0f / std::max(gun->fireRate, 0.01f);
    seen.pellets = std::max(gun->pelletsPerShot, 1);
  }
  seen.reach = Bulletreach;
  seen.downAt = downAt_;
  return seen;
}

void AIproperties::HitAi_RPC(const RpcCall& call) {
  HealthScript* health = _Healthscriptref.Get();
  const NetworkView* view = PV.Get();
  const auto damage = ArgAt<float>(call.args, 0);
  const auto blast = ArgAt<bool>(call.args, 1);
  const auto point = ArgAt<Vector3>(call.args, 2);
  // Another member's word, told to every member: each moves its ledger alike, and only
  // the client that runs the bot decides.
  const bool decides = view && RoomsService::Client().Controls(view->OwnerActor);
  // Turned away before the ledger is touched: NaN, infinite, zero or negative damage, or a blast
  // that does not say where it went off.
  if (!view || !damage || !blast || !std::isfinite(*damage) || *damage <= 0.0f || (*blast && !point)) {
    if (decides) droppedcall::Warn(call, "not a hit");
    return;
  }
  HitClaims& claims = HitClaims::Match();
  const HitClaims::Body claimant = playercontroller::ClaimantOf(call.sender);
  // Null on the clients that do not decide: they book the claim without judging it against the
  // claimant's body.
  const HitClaims::Body* decider = decides ? &claimant : nullptr;
  const Vector3 at = GetTransform().Position();
  const double now = Time::UnscaledTime();
  HitClaims::Taken taken;
  // Has to run before the two returns below. Skipping it on the other clients, or for a bot
  // already down, would let the ledgers drift apart. An empty answer means the claim holds.
  const std::string why = *blast ? claims.Blast(call.sender, *point, view->ViewID, at, *damage, HitScale(true), now,
                                                decider, &taken)
                                 : claims.Hit(call.sender, *damage, HitScale(false), at, now, decider, &taken);
  if (!decides) return;
  if (!health || !health->IsAlive()) return;  // a bot already down takes no more hits
  // A claim that overtook its claimant's landing waits for it.
  if (!why.empty() && WaitingClaims::Match().Hold(call, view->ViewID, taken, claimant, now)) {
    // Update has been asleep since Awake; without this the held claim would not be looked at
    // again.
    WakeHook(kHookUpdate);
    return;
  }
  // Refused, and not of the kind that can wait.
  if (!why.empty()) {
    droppedcall::Warn(call, why);
    return;
  }
  TakeClaim(call, *damage);
}

void AIproperties::Update() {
  // Goes back to sleep as soon as no claim on this bot is left waiting, until HitAi_RPC wakes it.
  if (!DecideWaiting()) SleepHook(kHookUpdate);
}

bool AIproperties::DecideWaiting() {
  const NetworkView* view = PV.Get();
  if (!view) return false;
  // The claimant is passed as a function and not as the body seen on arrival, so it can be looked
  // up anew at the time of the decision.
  return WaitingClaims::Match().Decide(view->ViewID, GetTransform().Position(), Time::UnscaledTime(),
                                playercontroller::ClaimantOf,
                                [this](const WaitingClaims::Claim& claim, const std::string& why) {
                                  // Down meanwhile, or handed to another runner: nothing more of it is ours.
                                  const HealthScript* health = _Healthscriptref.Get();
                                  const NetworkView* mine = PV.Get();
                                  // Time has passed since HitAi_RPC made these checks, so they are
                                  // made again before any damage.
                                  if (!health || !health->IsAlive() || !mine ||
                                      !RoomsService::Client().Controls(mine->OwnerActor))
                                    return;
                                  // The amount comes from what the ledger took when the claim
                                  // arrived, not from the message.
                                  if (!why.empty()) droppedcall::Warn(claim.call, why);
                                  else TakeClaim(claim.call, claim.taken.amount);
                                });
}

// Sends a hit only for a bot that another client runs; the runner's own hits need no claim. Solo
// play, a soldier without a view and damage of zero or less send nothing.
void AIproperties::TellHit(HealthScript* soldier, float damage, const Vector3* blast) {
  if (!soldier || damage <= 0.0f || !Menupage::IsMultiplayer) return;
  const AIproperties* ai = soldier->GetComponent<AIproperties>();
  const NetworkView* view = ai ? ai->PV.Get() : nullptr;
  if (!view || view->IsMine() || !RoomsService::Client().InRoom()) return;
  // Every member keeps this client's ledger. A blast names where it went off: it is held
  // to the rocket or throw they heard of.
  if (blast) view->RPC("HitAi_RPC", RpcTarget::Others, {damage, true, *blast});
  else view->RPC("HitAi_RPC", RpcTarget::Others, {damage, false});
}

void AIproperties::SetTeams_RPC(const std::vector<int>& enemyTeamsID, int TeamID) {
  Debug::Log(std::to_string(TeamID));
  if (TargetScript* targets = _Targetscriptref.Get()) {
    targets->myTeamID = TeamID;
    targets->enemyTeamsIDs = enemyTeamsID;
  }
}

// ---------------------------------------------------------------- idle behaviours

void AIproperties::SetIdle(IdleBehaviour behaviour) {
  BaseScript* base = _Basescriptref.Get();
  if (!base) return;
  // The running override goes first and the new value is in place before the behaviours are
  // fetched again; in another order the old ones could stay in charge.
  base->KillOverrideBehaviour();
  base->idleBehaviour = behaviour;
  base->GetDefaultBehaviours();
  // A frozen soldier stays still whatever its new behaviour asks of its legs.
  NavigationInterface* navigation = _Thisagent.Get();
  if (frozen_ && navigation) {
    // A speed the new behaviour set becomes the one to give back. With 3.5 stored and 5 set now,
    // the thaw restores 5. A speed of 0 is not stored, since the soldier would then stay put after
    // the thaw.
    if (navigation->GetSpeed() > 0.0f) StoreNavigationspeed = navigation->GetSpeed();
    navigation->SetSpeed(0.0f);
  }
}

// Land calls this by name on each listed agent, and SetTeamsNow calls it on a timer. It walks the
// soldier to the player; with no player about, the old target is kept.
void AIproperties::SetSearchbehaviournow() {
  SetIdle(IdleBehaviour::MoveToTransform);
  BaseScript* base = _Basescriptref.Get();
  if (playercontroller* player = playercontroller::Obj.Get(); base && player)
    base->keyTransform = &player->GetGameObject();
}

void AIproperties::SetSearchbehaviournow_multiplayer() { SetIdle(IdleBehaviour::Search); }

void AIproperties::BackOnGround() {
  if (!HasLanded) return;  // still falling here: its own landing places it
  constexpr float kOnGround = 2.0f;
  NavMeshHit ground;
  // Any point of the mesh within 2 is good enough. The position is then left alone, not snapped to
  // the point found.
  if (NavMesh::SamplePosition(GetTransform().Position(), ground, kOnGround, NavMesh::AllAreas)) return;
  Debug::Log(GetGameObject().Name() + " was off the ground: back where it landed");
  GetTransform().SetPosition(LandedAt);
}

void AIproperties::SetWanderNow() { SetIdle(IdleBehaviour::Wander); }

void AIproperties::SetPatrolbehaviournow() {
  SetIdle(IdleBehaviour::Patrol);
  Debug::Log("Patrol");
}

void AIproperties::SetSearchnow() {
  // Writes the value only. Unlike SetIdle, it neither ends a running override nor fetches the
  // behaviours again.
  if (BaseScript* base = _Basescriptref.Get()) base->idleBehaviour = IdleBehaviour::Search;
}

void AIproperties::SetEngageNow() {
  if (BaseScript* base = _Basescriptref.Get()) base->StartEngage();
}

// ---------------------------------------------------------------- freezing

void AIproperties::SwitchParts(bool on) {
  // Generic, because each handle is of another type; parts the soldier does not have are skipped.
  const auto set = [on](auto& handle) {
    if (auto* c = handle.Get()) c->SetEnabled(on);
  };
  set(_Rotatetoaimref);
  set(_Soundscriptref);
  set(_Coverfinderref);
  set(_Gunscript);
  set(_Animationscriptref);
  set(_Targetscriptref);
  set(AIanim);
}

void AIproperties::Disableallcomponents() {
  if (frozen_) return;  // the speed kept by the first freeze stays
  frozen_ = true;
  if (NavigationInterface* navigation = _Thisagent.Get()) {
    // Read before it is set to 0, as Enableallcomponents hands this value back.
    StoreNavigationspeed = navigation->GetSpeed();
    navigation->SetSpeed(0.0f);
  }
  SwitchParts(false);
  if (GameObject* effects = Guneffects.Get()) effects->SetActive(false);
}

void AIproperties::Enableallcomponents() {
  Debug::Log("Enable components");
  // Only a frozen soldier has a speed kept to give back; one that landed meanwhile keeps its own.
  if (!frozen_) return;
  // Cleared before the death test: a soldier that died while frozen is no longer marked frozen,
  // but its parts stay off and it gets no speed back.
  frozen_ = false;
  const HealthScript* health = _Healthscriptref.Get();
  if (health && health->Isdead) return;
  if (NavigationInterface* navigation = _Thisagent.Get()) navigation->SetSpeed(StoreNavigationspeed);
  SwitchParts(true);
}

// ---------------------------------------------------------------- small steps

void AIproperties::StopDistAgent() {
  Stopingdistance = 60.0f;
  const float distance = Random::Range(60.0f, 65.0f);
  if (NavigationInterface* navigation = _Thisagent.Get()) navigation->SetStoppingDistance(distance);
  // The agent halts short of its goal by the stopping distance, so the distance for picking a new
  // goal must be larger. Stopping at 62 gives 64; with a smaller one the soldier could stand there
  // without choosing again.
  if (BaseScript* base = _Basescriptref.Get()) base->wanderRepickDistance = distance + 2.0f;
}

void AIproperties::CheckBotMoveSound() {
  AudioSource* source = BotAudiosource.Get();
  const NavigationInterface* navigation = _Thisagent.Get();
  const BaseScript* base = _Basescriptref.Get();
  if (!source || !navigation || !base) return;
  // Moving means faster than half the idle speed. A frozen soldier has speed 0 and falls silent at
  // the next check.
  if (navigation->GetSpeed() > base->idleSpeed * 0.5f) {
    if (Randomnum < 0 || Randomnum >= static_cast<int>(Movesounds.size())) return;
    const AudioClip* clip = Movesounds[static_cast<size_t>(Randomnum)];
    // Clips are compared by name, so the one already loaded is not set anew. Together with the
    // test below, a sound in progress runs on across the checks.
    if (source->Clip() == nullptr || (clip && source->Clip()->name != clip->name)) source->SetClip(clip);
    if (!source->IsPlaying()) source->Play();
  } else {
    source->Stop();
  }
}

void AIproperties::Disablemapicon() {
  if (CheckMapobject* map = GetComponent<CheckMapobject>()) {
    if (GameObject* icon = map->Iconobj.Get()) icon->SetActive(false);
    map->DontChecknow = true;
    if (GameObject* effect = map->dead_effect.Get()) effect->SetActive(true);
  }
  if (GameObject* effects = Guneffects.Get()) effects->SetActive(false);
  // Done even without a map component, so that the hud stops listing this soldier before its
  // object is destroyed.
  LeaveHud();
}

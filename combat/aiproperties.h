#pragma once
// The game's part of every enemy soldier, beside the soldier-AI package's parts: it
// wires them together, picks the gun's pooled bullet, sets the soldier's team, its
// allied and enemy team ids and its damage, switches its idle behaviour, freezes and
// unfreezes it for the level flow, registers it with the HUD and plays its footsteps.
// Freezing is idempotent: a second freeze keeps the speed the first one stored, and
// only a frozen soldier is unfrozen. Online it is a bot of the room: it counts itself
// among the bots alive here, joins the match's list, and takes its team and its death
// from the client that decided them.
#include <string>
#include <vector>

#include "combat/online/hitclaims.h"
#include "platform/animation/animator.h"
#include "platform/audio/audioclip.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"
#include "platform/rooms/networkview.h"
#include "platform/rooms/rpccall.h"
#include "platform/soldiers/animationscript.h"
#include "platform/soldiers/basescript.h"
#include "platform/soldiers/coverfinder.h"
#include "platform/soldiers/gunscript.h"
#include "platform/soldiers/healthscript.h"
#include "platform/soldiers/navigationinterface.h"
#include "platform/soldiers/rotatetoaimgunscript.h"
#include "platform/soldiers/soundscript.h"
#include "platform/soldiers/targetscript.h"

class AIproperties : public engine::Behaviour, public engine::RpcReceiver {
 public:
  enum class Teamtype { AIteam1 = 0, AIteam2 = 1, Playerteam = 2 };
  enum class Bullettype {
    Rifle = 0,
    Smg = 1,
    Sniper = 2,
    Shotgun = 3,
    Missile2 = 4,
    Dualbullet1 = 5,
    Dualbullet2 = 6,
    Laserbullet = 7,
    Sixbulletset = 8,
    Eightbullet = 9,
    Machinebullet = 10,
    DroneDualbullet = 11,
  };
  enum class Granadetype { Granade1 = 0, Granade2 = 1 };

  // A side's own, allied and enemy team ids.
  struct TeamIds {
    int own = 0;
    std::vector<int> allied;
    std::vector<int> enemies;
  };

  static inline int AICount = 0;  // bots alive on this client in an online match

  engine::Handle<engine::NetworkView> PV;  // online only

  Teamtype AIteamtype = Teamtype::AIteam1;
  Bullettype _Currentbullettype = Bullettype::Rifle;
  Granadetype _currentgranade = Granadetype::Granade1;
  engine::Handle<engine::Animator> AIanim;
  engine::Handle<soldiers::BaseScript> _Basescriptref;
  engine::Handle<soldiers::RotateToAimGunScript> _Rotatetoaimref;
  engine::Handle<soldiers::SoundScript> _Soundscriptref;
  engine::Handle<soldiers::CoverFinder> _Coverfinderref;
  engine::Handle<soldiers::GunScript> _Gunscript;
  engine::Handle<soldiers::AnimationScript> _Animationscriptref;
  engine::Handle<soldiers::TargetScript> _Targetscriptref;
  engine::Handle<soldiers::HealthScript> _Healthscriptref;
  engine::Handle<engine::GameObject> Guneffects;
  engine::Handle<engine::GameObject> Botdeadparticle;
  float Stopingdistance = 30.0f;
  float StoreNavigationspeed = 0.0f;
  bool IsHuman = true;
  bool IsDrone = false;
  float Damagevalue = 5.0f;
  float Damagetoplayer = 1.0f;
  float Bulletreach = 330.0f;  // the furthest its bullets fly: the fastest's speed for their life
  int M_TeamNum = 0;
  // Online: where its paratrooper put it on this client, once it has landed here.
  bool HasLanded = false;
  engine::Vector3 LandedAt{0.0f};
  engine::Handle<soldiers::NavigationInterface> _Thisagent;
  engine::Handle<engine::AudioSource> BotAudiosource;
  std::vector<const engine::AudioClip*> Movesounds;
  int Randomnum = 0;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("SetSearchbehaviournow", &AIproperties::SetSearchbehaviournow);
    t.Add("StopDistAgent", &AIproperties::StopDistAgent);
    t.Add("CheckBotMoveSound", &AIproperties::CheckBotMoveSound);
    t.Add("Disableallcomponents", &AIproperties::Disableallcomponents);
    t.Add("Enableallcomponents", &AIproperties::Enableallcomponents);
  }

  static void RegisterRpcs(engine::RpcTable& t) {
    using engine::From;
    using engine::ToldTo;
    t.Add<AIproperties>("SetTeams_RPC", &AIproperties::SetTeams_RPC, From::Runner);
    // A bot dies on its runner's word; another member's word of a hit is a claim.
    t.Add<AIproperties>("DeathCheck_RPC", &AIproperties::DeathCheck_RPC, From::Runner);
    t.Add<AIproperties>("HitAi_RPC", &AIproperties::HitAi_RPC, From::Claimant, ToldTo::EveryOther);
  }
  const engine::RpcTable& RemoteCalls() const override { return engine::RpcTableOf<AIproperties>(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  // ---- tables ----
  // The pool of a bullet type's bullets; -1 for a value outside the table.
  static int PoolIndexOf(Bullettype type);
  // The team ids of an AI side in solo play; Playerteam has none of its own here.
  static TeamIds SoloTeamIds(Teamtype side);
  // Online, every bot is its own side against every other bot and player: own id
  // M_TeamNum + 2, enemies 1, 2, 3, ... (one per bot and player) with its own id's
  // place, M_TeamNum + 1, holding 0. A place outside the array is left alone.
  static TeamIds MultiplayerTeamIds(int teamNum, int botsAndPlayers);

  // ---- operations ----
  void SetTeamsNow();
  void SetTeams_RPC(const std::vector<int>& enemyTeamsID, int TeamID);
  // From a member of the room, with team values the room can hold, for a bot alive here.
  void SetTeams_RPC(const engine::RpcCall& call);
  // A bot dies on the account of the client that runs it: from that client, the copy dies
  // as the sender's did.
  void DeathCheck_RPC(const engine::RpcCall& call);
  // "HitAi_RPC" (float damage, bool blast[, the blast's point]): another member's hit on
  // its copy of the bot, told to every member; the client that runs the bot keeps its
  // health from the hits that count.
  void HitAi_RPC(const engine::RpcCall& call);
  // Decides the claims on this bot that wait for their claimant's next places; whether
  // some still wait.
  bool DecideWaiting();
  // What this client sees of the bot, for a hit claimed in its name.
  HitClaims::Bot ClaimRecord() const;
  // The local player hurt `soldier`'s copy by `damage` (a shot's, or a blast's that went
  // off at `blast`): online, on a client that does not run it, every member is told.
  static void TellHit(soldiers::HealthScript* soldier, float damage, const engine::Vector3* blast = nullptr);
  // The bot's body went down: one fewer bot alive here, once.
  void LeaveBotCount();
  void SetSearchbehaviournow();
  void SetSearchbehaviournow_multiplayer();
  // On a client that takes the bot over: a bot that landed here but stands where no
  // ground is (its last runner left while placing it) goes back where it landed.
  void BackOnGround();
  void SetWanderNow();
  void SetPatrolbehaviournow();
  void SetSearchnow();
  void SetEngageNow();
  void Disableallcomponents();
  void Enableallcomponents();
  void Disablemapicon();
  void StopDistAgent();
  void CheckBotMoveSound();
  void DisablePlayerIcon() {}
  void CheckCharacterproperties() {}
  void CheckBotMaterialsnow() {}

  bool IsFrozen() const { return frozen_; }

 private:
  void SetIdle(soldiers::IdleBehaviour behaviour);
  void SwitchParts(bool on);
  void LeaveHud();

  // What one hit of a player's weapon makes of this soldier: its hardest hit box's.
  float HitScale(bool blast) const;
  // Counts an admitted claim of `damage` on the bot; the death, if it comes, is ours.
  void TakeClaim(const engine::RpcCall& call, float damage);

  bool frozen_ = false;
  bool inBotCount_ = false;
  double downAt_ = -1.0e18;  // when it left the count here
};

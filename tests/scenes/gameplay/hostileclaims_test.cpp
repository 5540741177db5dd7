// Members of the game's room who claim hits and deaths, and who ask the game for work:
// the game is the master here, with bots of its own, and each claim counts only as far
// as the claimant's body, as the game saw it, could have dealt it; and a master that
// opened the room, whose bots' claims count only as far as the room's own bots could.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/aiproperties.h"
#include "combat/checkexplosion.h"
#include "combat/createaifromchopper.h"
#include "combat/online/hitclaims.h"
#include "combat/online/waitingclaims.h"
#include "combat/playerflycontroller.h"
#include "platform/core/time.h"
#include "onlinefixture.h"
#include "platform/rooms/networktransform.h"
#include "platform/soldiers/healthscript.h"
#include "platform/soldiers/targetscript.h"
#include "scenes/gameplay/onlinematch.h"

using namespace engine;

namespace gameplaytest {
namespace {

constexpr int32_t kPistol = 0;  // 15 a ray, one ray, a shot each 0.35 s
constexpr int32_t kUzi = 1;     // 12 a ray
constexpr int32_t kAk47 = 4;    // 25 a ray
constexpr int32_t kBarrett = 13;  // one hit takes a whole health; a shot each 1.1 s
constexpr int32_t kMinigun = 14;  // 35 a ray, a shot each 0.1 s
constexpr int32_t kThrow = playercontroller::kGrenadeThrow;

class HostileClaims : public OnlineFixture {
 public:
  ~HostileClaims() override { M_IngameHandler::GameStarted = false; }

  // The game's match with three bots of its own, two of them close together, the local
  // player on no side, so that only the claims below hurt anybody.
  void Begin() {
    ConnectGame();
    ASSERT_TRUE(StartMatch());
    ASSERT_TRUE(Game().IsMasterClient());
    player_ = Handler()->MyPlayer_Ref.Get();
    if (auto* side = dynamic_cast<soldiers::TargetScript*>(player_->TargeScript_obj.Get())) side->myTeamID = -1;
    for (float x : {0.0f, 12.0f, 40.0f}) Handler()->createAIPhotonPlayers(M_IngameHandler::kBotTemplate, {x, 0, -60});
    ASSERT_TRUE(FramesUntil([&] { return Handler()->allAIs.size() == 3u; }));
    Seconds(2.5);
    for (const Handle<GameObject>& b : Handler()->allAIs) {
      AIproperties* ai = b->GetComponent<AIproperties>();
      // Nobody shoots or walks off in these cases but the claimants.
      if (soldiers::GunScript* gun = ai->_Gunscript.Get()) gun->SetEnabled(false);
      ai->Disableallcomponents();
      bots_.emplace_back(ai);
    }
  }
  // Where a member's body waits: on the map's ground, as a body made over it falls there.
  static constexpr Vector3 kWaiting{10, 1, 10};
  // A member with a body of its own made in the waiting area.
  roomstest::Peer& Member(const std::string& nick) {
    roomstest::Peer& p = PeerJoins(nick, 20);
    p.client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, kWaiting, Quaternion(1, 0, 0, 0), 0);
    EXPECT_TRUE(FramesUntil([&] { return Body(p) != nullptr; }));
    return p;
  }
  static playercontroller* Body(roomstest::Peer& p) { return playercontroller::BodyOf(p.client.LocalActor()); }
  static int32_t ViewOf(const playercontroller* p) { return p->_photonview->ViewID; }
  // A member's word that its shot took `taken` from `body`, told to every member as the
  // game tells it.
  static void Claim(roomstest::Peer& p, const playercontroller* body, float taken) {
    p.client.Rpc(ViewOf(body), "HitPlayer_RPC", RpcTarget::Others, {taken});
  }
  void Call(roomstest::Peer& p, int32_t view, const char* method, const RpcArgs& args = {}) {
    p.client.Rpc(view, method, RpcTarget::All, args);
  }
  // The flight begins here and the local player comes down into the fight; the bots stay
  // where they were made (the helicopter drops none of them).
  void Lands() {
    ASSERT_TRUE(FlightBegins());
    StopsDrops();
    ASSERT_TRUE(LandsNow());
  }
  static void StopsDrops() {
    CreateAIfromchopper* drops = CreateAIfromchopper::Obj.Get();
    ASSERT_NE(drops, nullptr);
    drops->CancelInvoke("CreateAIplayersNow");
    drops->Noofplayerstoinstantiate = 0;
  }
  void MovesTo(roomstest::Peer& p, const Vector3& at) { Goes(p, {at}); }
  void Fires(roomstest::Peer& p, int32_t gun, int times = 1) {
    for (int i = 0; i < times; ++i) Call(p, ViewOf(Body(p)), "ShootNowRpc", {gun});
    Frame(2);
  }
  static float Health(const Handle<AIproperties>& bot) { return bot ? bot->_Healthscriptref->health : 0.0f; }
  // Over the network the words take a moment: the member's word sent after them comes in
  // order behind them, so once it is here, so are they all. Embedded, they are here.
  bool Arrived(roomstest::Peer& p, const std::string& mark) {
    if (!realNetwork_) return true;
    p.client.SetNickName(mark);
    return FramesUntil([&] {
      const RoomPlayer* seen = Game().FindPlayer(p.client.LocalActor());
      return seen && seen->nickName == mark;
    });
  }

  enum class Drop { Stays, Shifts, Near, Far, Jumps, Rises, Sinks, Dies };
  struct Case {
    const char* what;
    Drop drop;
    std::vector<int32_t> fires;  // gun numbers, in this order
    // What it claims; `p` is its body's owner, `bot` the bot it claims on.
    std::function<void(HostileClaims&, roomstest::Peer& p, AIproperties& bot)> claims;
    float playerTakes;  // what the local player loses
    float botTakes;     // what the bot loses (past its health: it is down)
    const char* why;    // the warning, or empty
  };
  static std::function<void(HostileClaims&, roomstest::Peer&, AIproperties&)> Damage(float taken, int times = 1) {
    return [taken, times](HostileClaims& t, roomstest::Peer& p, AIproperties&) {
      for (int i = 0; i < times; ++i)
        Claim(p, t.player_, taken);
    };
  }
  static void Death(HostileClaims& t, roomstest::Peer& p, AIproperties& bot) {
    for (int i = 0; i < 18; ++i) t.Call(p, bot.PV->ViewID, "DeathCheck_RPC");
  }
  static std::function<void(HostileClaims&, roomstest::Peer&, AIproperties&)> BotHits(float taken, int times) {
    return [taken, times](HostileClaims& t, roomstest::Peer& p, AIproperties& bot) {
      for (int i = 0; i < times; ++i) t.Call(p, bot.PV->ViewID, "HitAi_RPC", {taken, false});
    };
  }
  // Each case a member of its own, with a bot of its own where it hurts one.
  void Check(const std::vector<Case>& cases) {
    std::vector<roomstest::Peer*> members;
    for (size_t i = 0; i < cases.size(); ++i) members.push_back(&Member("m" + std::to_string(i)));
    Lands();
    for (size_t i = 0; i < cases.size(); ++i) {
      const Case& c = cases[i];
      SCOPED_TRACE(c.what);
      roomstest::Peer& p = *members[i];
      // A line names the member as it is then called: over the network a held claim is
      // decided after its mark below renamed it.
      const std::string actor = "from player " + std::to_string(p.client.LocalActor()) + " (m" + std::to_string(i);
      const auto names = [&](const std::string& text) {
        return text.find(actor + ")") != std::string::npos || text.find(actor + " done)") != std::string::npos;
      };
      const auto said = [&](const std::string& what) {
        return std::any_of(log_.Lines().begin(), log_.Lines().end(), [&](const LogLine& line) {
          return names(line.text) && line.text.find(") dropped" + what) != std::string::npos;
        });
      };
      // Each bot case has a bot of its own at full health.
      const auto fresh = std::find_if(bots_.begin(), bots_.end(), [](const auto& b) { return Health(b) == 100.0f; });
      ASSERT_NE(fresh, bots_.end());
      const Handle<AIproperties> handle = *fresh;
      AIproperties& bot = *handle.Get();
      const Vector3 near = bot.GetTransform().Position() + Vector3{5, 0, 0};
      // Standing on the map where it waited, as every body does through the flight, it shifts.
      if (c.drop == Drop::Shifts) Goes(p, {kWaiting + Vector3{0.6f, 0, 0}, kWaiting + Vector3{1.2f, 0, 0}});
      if (c.drop != Drop::Stays && c.drop != Drop::Shifts) ComesDown(p, near);
      // Far off, and seen there again; or across the map at once.
      if (c.drop == Drop::Far) {
        MovesTo(p, {990, 0, 990});
        MovesTo(p, {991, 0, 990});
      }
      if (c.drop == Drop::Jumps) MovesTo(p, near + Vector3{-200, 0, 150});
      if (c.drop == Drop::Rises) MovesTo(p, near + Vector3{0, 120, 0});
      if (c.drop == Drop::Sinks) MovesTo(p, near + Vector3{0, -120, 0});
      if (c.drop == Drop::Dies) {
        Call(p, ViewOf(Body(p)), "DamageRpc", {0.0f});  // its own body: its word stands
        ASSERT_TRUE(FramesUntil([&] { return Body(p)->IsDead; }));
      }
      for (int32_t gun : c.fires) Fires(p, gun);
      const float health = player_->hitpoints;
      log_.Clear();
      c.claims(*this, p, bot);
      EXPECT_TRUE(Arrived(p, "m" + std::to_string(i) + " done"));
      // A claim from a body not yet seen where it could have dealt it waits for its places.
      Seconds(WaitingClaims::kWaitsAtMost);
      Frame(4);
      EXPECT_FLOAT_EQ(health - player_->hitpoints, c.playerTakes);
      EXPECT_EQ(player_->IsDead, player_->hitpoints <= 0.0f);
      if (c.botTakes >= 100.0f) {
        EXPECT_TRUE(!handle || handle->_Healthscriptref->Isdead);
      } else {
        ASSERT_TRUE(handle);
        EXPECT_FLOAT_EQ(100.0f - Health(handle), c.botTakes);
        EXPECT_FALSE(handle->_Healthscriptref->Isdead);
      }
      if (*c.why) EXPECT_TRUE(said(std::string(": ") + c.why));
      else EXPECT_FALSE(said(""));
      // A flood of refused words writes a few lines, not one each.
      int lines = 0;
      for (const LogLine& line : log_.Lines()) lines += names(line.text);
      EXPECT_LE(lines, 4);
    }
  }

  playercontroller* player_ = nullptr;
  std::vector<Handle<AIproperties>> bots_;  // a bot that went down is taken off the network
};

class HostileClaimsOnEitherRoute : public HostileClaims, public ::testing::WithParamInterface<Route> {
 protected:
  HostileClaimsOnEitherRoute() {
    if (GetParam() == Route::Network) UseRoomsServer();
  }
};

// Claims on the local player's body ("HitPlayer_RPC") and on the master's bots ("HitAi_RPC",
// told to every member; a member's "DeathCheck_RPC" is no word of its), one member per case, on the embedded
// service and over a rooms server. Each word travels right behind the shot it follows, so
// none of these hangs on how long the words take to arrive.
TEST_P(HostileClaimsOnEitherRoute, AClaimCountsOnlyAsFarAsTheClaimantsBodyCouldHaveDealtIt) {
  Begin();
  Check({
      {"a lethal hit from a body kept in the waiting area", Drop::Stays, {kPistol}, Damage(100.0f), 0, 0,
       "its body has not dropped into the fight"},
      {"a hit from a body left in the waiting area and shifted", Drop::Shifts, {kPistol}, Damage(10.0f), 0, 0,
       "its body has not dropped into the fight"},
      {"a bot's death from a body kept in the waiting area", Drop::Stays, {kPistol}, Death, 0, 0,
       "the sender does not run the object"},
      {"a hit from a body that dropped in and never fired", Drop::Near, {}, Damage(10.0f), 0, 0,
       "it has not fired lately"},
      {"a hit from a dead body", Drop::Dies, {kPistol}, Damage(10.0f), 0, 0, "its body is dead"},
      {"a hit from beyond the weapon's reach", Drop::Far, {kPistol}, Damage(10.0f), 0, 0,
       "out of its weapon's reach"},
      {"a hit harder than the weapon's", Drop::Near, {kPistol}, Damage(16.0f), 0, 0,
       "more than one hit of its weapon"},
      {"an honest hit", Drop::Near, {kAk47}, Damage(25.0f), 25.0f, 0, ""},
      {"the player's health told by a member in the fight", Drop::Near, {kAk47},
       [](HostileClaims& t, roomstest::Peer& p, AIproperties&) { t.Call(p, ViewOf(t.player_), "DamageRpc", {0.0f}); },
       0, 0, "the sender does not own the object"},
  });
}

// Claims held to a window of the game's clock: a weapon's rate, and a place that jumped
// until it is seen there again a second later. Over a network the frames spin while the
// words travel, so how much of the window is left would depend on the machine: these run
// embedded only.
TEST_F(HostileClaims, ClaimsHeldToAWindowOfTime) {
  Begin();
  Check({
      {"a hit from a body whose place jumped across the map", Drop::Jumps, {kPistol}, Damage(10.0f), 0, 0,
       "its place jumped and it was not seen there again"},
      {"a hit from a body whose place jumped straight up", Drop::Rises, {kPistol}, Damage(10.0f), 0, 0,
       "its place jumped and it was not seen there again"},
      {"a hit from a body whose place jumped straight down", Drop::Sinks, {kPistol}, Damage(10.0f), 0, 0,
       "its place jumped and it was not seen there again"},
      // One shot told is one ray: the rest of its words come faster than the gun fires.
      {"hits faster than the weapon fires", Drop::Near, {kPistol}, Damage(1.0f, 6), 1.0f, 0,
       "hits faster than its weapon fires"},
      // Eighteen hits of an Uzi on the neck (12 a ray, twice on a hit box, twice on the
      // neck) for one shot told: one of them counts.
      {"a bot's hits from a body in the fight", Drop::Near, {kUzi}, BotHits(48.0f, 18), 0, 48.0f,
       "hits faster than its weapon fires"},
  });
}

// Blasts told to the master: each for a rocket or grenade it heard of, at a point within
// its reach, on the bots within its radius, once each; on either route.
TEST_P(HostileClaimsOnEitherRoute, ABlastCountsOnlyForAToldThrowAtItsPointAndWithinItsRadius) {
  Begin();
  Check({
      // A grenade's blast (30) on the neck, twice a hit: 60.
      {"a hit and a blast in one moment", Drop::Near, {kAk47, kThrow},
       [](HostileClaims& t, roomstest::Peer& p, AIproperties& bot) {
         t.Call(p, bot.PV->ViewID, "HitAi_RPC", {50.0f, false});
         t.Call(p, bot.PV->ViewID, "HitAi_RPC", {60.0f, true, bot.GetTransform().Position()});
       },
       0, 110.0f, ""},
      {"a blast with no rocket or grenade", Drop::Near, {kAk47},
       [](HostileClaims& t, roomstest::Peer& p, AIproperties& bot) {
         t.Call(p, bot.PV->ViewID, "HitAi_RPC", {60.0f, true, bot.GetTransform().Position()});
       },
       0, 0, "no rocket or grenade of its went off there"},
      {"a blast far beyond its throw's reach", Drop::Near, {kThrow},
       [](HostileClaims& t, roomstest::Peer& p, AIproperties& bot) {
         const Vector3 far = bot.GetTransform().Position() + Vector3{0, 0, 300};
         t.Call(p, bot.PV->ViewID, "HitAi_RPC", {60.0f, true, far});
       },
       0, 0, "no rocket or grenade of its went off there"},
      {"a blast far from the bot it claims", Drop::Near, {kThrow},
       [](HostileClaims& t, roomstest::Peer& p, AIproperties& bot) {
         const Vector3 aside = bot.GetTransform().Position() + Vector3{0, 0, 30};
         t.Call(p, bot.PV->ViewID, "HitAi_RPC", {60.0f, true, aside});
       },
       0, 0, "out of its blast's radius"},
      {"one blast told twice on one bot", Drop::Near, {kThrow},
       [](HostileClaims& t, roomstest::Peer& p, AIproperties& bot) {
         for (int i = 0; i < 2; ++i)
           t.Call(p, bot.PV->ViewID, "HitAi_RPC", {60.0f, true, bot.GetTransform().Position()});
       },
       0, 60.0f, "its blast hurt that one already"},
  });
}

// The game's hit on a member's copy is a word to that member: until the member takes it,
// the copy stands as its owner said, and the member's own hits still count.
TEST_F(HostileClaims, AHitItsOwnerNeverTakesLeavesThatPlayerInTheFight) {
  Begin();
  roomstest::Peer& m = Member("m");
  Lands();
  ComesDown(m, player_->GetTransform().Position() + Vector3{5, 0, 0});
  playercontroller* copy = Body(m);
  copy->CheckHealth(1000);
  Frame(4);
  EXPECT_EQ(copy->hitpoints, 100.0f);
  EXPECT_FALSE(copy->IsDead);
  const auto told = [&](const char* method) {
    std::vector<RpcArgs> args;
    for (const RpcCall& c : m.calls)
      if (c.method == method) args.push_back(c.args);
    return args;
  };
  EXPECT_EQ(told("HitPlayer_RPC"), (std::vector<RpcArgs>{{1000.0f}}));
  Fires(m, kAk47);
  log_.Clear();
  Claim(m, player_, 25.0f);
  Frame(4);
  EXPECT_FLOAT_EQ(player_->hitpoints, 75.0f);
  EXPECT_FALSE(log_.ContainsPart("dropped"));
  // Every copy hears what the hit left and whose it was.
  EXPECT_EQ(told("DamageRpc"), (std::vector<RpcArgs>{{75.0f, m.client.LocalActor()}}));
  // The member's own word of its body is what its copy takes.
  Call(m, ViewOf(copy), "DamageRpc", {0.0f});
  Frame(3);
  EXPECT_TRUE(copy->IsDead);
}

// What a member asks of the others is charged to it: the time once a second, a join's
// count never lowered on its word, a dress once in a while.
TEST_F(HostileClaims, WhatAMemberAsksOfTheOthersIsChargedToIt) {
  Begin();
  roomstest::Peer& asker = PeerJoins("asker", 20);
  roomstest::Peer& bystander = PeerJoins("bystander", 20);
  const auto heard = [](const roomstest::Peer& p, const char* method) {
    return std::count_if(p.calls.begin(), p.calls.end(), [&](const RpcCall& c) { return c.method == method; });
  };
  // 20 questions a frame for three seconds: one answer a second.
  for (int frame = 0; frame < 150; ++frame) {
    for (int i = 0; i < 20; ++i)
      asker.client.RpcTo(scenes::kMatchHandlerView, "WhatIsCurrenTTimeLeft", Game().LocalActor(),
                         {asker.client.LocalActor()});
    Frame();
  }
  Frame(5);
  EXPECT_GE(heard(asker, "TimeleftFromMaster"), 3);
  EXPECT_LE(heard(asker, "TimeleftFromMaster"), 4);
  // A hundred "one fewer alive": nobody is counted down, nothing is told or logged.
  const int alive = UIcontrol::Numberofenemiesalive;
  bystander.calls.clear();
  log_.Clear();
  for (int i = 0; i < 100; ++i)
    asker.client.Rpc(scenes::kRoomManagerView, "UpdatePlayerCount", RpcTarget::All, {false});
  Frame(10);
  EXPECT_EQ(UIcontrol::Numberofenemiesalive, alive);
  EXPECT_EQ(heard(bystander, "checkLives"), 0);
  EXPECT_EQ(heard(bystander, "UpdateArrayPlayers"), 0);
  EXPECT_FALSE(log_.ContainsPart("update count"));
  EXPECT_FALSE(log_.ContainsPart("Check Lives"));
  // A hundred joins are a join's line or two; a hundred dresses a few.
  asker.client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, {10, 18, 10}, Quaternion(1, 0, 0, 0), 0);
  ASSERT_TRUE(FramesUntil([&] { return Body(asker) != nullptr; }));
  Frame(2);  // its copy's first frame
  log_.Clear();
  for (int i = 0; i < 100; ++i) {
    asker.client.Rpc(scenes::kRoomManagerView, "UpdatePlayerCount", RpcTarget::All, {true});
    asker.client.Rpc(ViewOf(Body(asker)), "SetTextureDress", RpcTarget::OthersBuffered, {int32_t{i % 3}});
  }
  Frame(10);
  EXPECT_LE(log_.Count("update count True"), 2);
  EXPECT_GE(log_.Count("update count True"), 1);
  int dresses = 0;
  for (const LogLine& line : log_.Lines()) dresses += line.text.starts_with("asker dress ");
  EXPECT_GE(dresses, 1);
  EXPECT_LE(dresses, 3);
}

// One member has one ration, whatever it claims on: a pistol's shot (15 a ray, 60 on a
// soldier's neck) told once is one hit, not a hit on every bot and body.
TEST_F(HostileClaims, OneShotIsOneHitWhateverTheTarget) {
  Begin();
  roomstest::Peer& m = Member("m");
  Lands();
  ComesDown(m, bots_[0]->GetTransform().Position() + Vector3{5, 0, 0});
  Fires(m, kPistol);
  log_.Clear();
  for (const Handle<AIproperties>& bot : bots_) Call(m, bot->PV->ViewID, "HitAi_RPC", {30.0f, false});
  Claim(m, player_, 15.0f);
  Frame(4);
  int hit = player_->hitpoints < 100.0f;
  for (const Handle<AIproperties>& bot : bots_) hit += Health(bot) < 100.0f;
  EXPECT_EQ(hit, 1);
  EXPECT_TRUE(log_.ContainsPart("(m) dropped: hits faster than its weapon fires"));
}

// Saved up over a long quiet time, a member's ration still holds a shot and a spare.
TEST_F(HostileClaims, AQuietMemberSavesUpAShotAndASpareAtMost) {
  Begin();
  roomstest::Peer& m = Member("m");
  Lands();
  ComesDown(m, player_->GetTransform().Position() + Vector3{5, 0, 0});
  Fires(m, kAk47);
  Claim(m, player_, 25.0f);
  Frame(4);
  ASSERT_FLOAT_EQ(player_->hitpoints, 75.0f);
  Seconds(30.0);
  Fires(m, kAk47, 5);  // five shots told at once: a shot and a spare are paid
  for (int i = 0; i < 10; ++i) Claim(m, player_, 1.0f);
  Frame(4);
  EXPECT_FLOAT_EQ(player_->hitpoints, 73.0f);
}

// Many senders that come and go (a reconnect comes back under a new number) never
// refill what a member still in the match has spent.
TEST_F(HostileClaims, SendersThatComeAndGoLeaveAMembersSpentRationSpent) {
  Begin();
  roomstest::Peer& m = Member("m");
  Lands();
  ComesDown(m, player_->GetTransform().Position() + Vector3{5, 0, 0});
  // A heavy rifle's shot and its spare: its time of fire is spent for two shots' time.
  Fires(m, kBarrett, 2);
  for (int i = 0; i < 10; ++i) Claim(m, player_, 1.0f);
  Frame(4);
  const float spent = player_->hitpoints;
  ASSERT_FLOAT_EQ(spent, 98.0f);
  for (int32_t gone = 1000; gone < 1000 + 2 * static_cast<int32_t>(HitClaims::kMaxSenders); ++gone)
    HitClaims::Match().HeardBotShot(gone, 1, Time::UnscaledTime());
  Fires(m, kBarrett);
  for (int i = 0; i < 10; ++i) Claim(m, player_, 1.0f);
  Frame(4);
  EXPECT_FLOAT_EQ(player_->hitpoints, spent);
}

// A grenade that went off where it could have hurts every bot within its radius once,
// and a shot beside it in the same moment counts too.
TEST_F(HostileClaims, ABlastHurtsEveryBotInItsRadiusOnceBesideAShot) {
  Begin();
  roomstest::Peer& m = Member("m");
  Lands();
  const Vector3 a = bots_[0]->GetTransform().Position();
  const Vector3 b = bots_[1]->GetTransform().Position();
  ASSERT_LT(Vec3::Distance(a, b), 2.0f * Checkexplosion::kSoldierRadius);
  const Vector3 point = (a + b) * 0.5f;
  ASSERT_GT(Vec3::Distance(bots_[2]->GetTransform().Position(), point), Checkexplosion::kSoldierRadius + 5.0f);
  ComesDown(m, point + Vector3{0, 0, 8});
  Fires(m, kAk47);
  Fires(m, kThrow);
  log_.Clear();
  for (const Handle<AIproperties>& bot : bots_) Call(m, bot->PV->ViewID, "HitAi_RPC", {30.0f, true, point});
  Call(m, bots_[0]->PV->ViewID, "HitAi_RPC", {30.0f, true, point});
  Call(m, bots_[2]->PV->ViewID, "HitAi_RPC", {25.0f, false});
  Frame(4);
  EXPECT_FLOAT_EQ(Health(bots_[0]), 70.0f);
  EXPECT_FLOAT_EQ(Health(bots_[1]), 70.0f);
  EXPECT_FLOAT_EQ(Health(bots_[2]), 75.0f);
  EXPECT_TRUE(log_.ContainsPart("(m) dropped: out of its blast's radius"));
  EXPECT_TRUE(log_.ContainsPart("(m) dropped: its blast hurt that one already"));
}

// The local player takes no member's hit before it has come down: in the waiting area,
// in the helicopter and in its fall its body is far from every other.
TEST_F(HostileClaims, NoHitReachesThePlayerBeforeItComesDown) {
  Begin();
  roomstest::Peer& m = Member("m");
  const auto lethal = [&] {
    Fires(m, kAk47);
    log_.Clear();
    Claim(m, player_, 25.0f);
    Frame(4);
    EXPECT_FLOAT_EQ(player_->hitpoints, 100.0f);
    EXPECT_TRUE(log_.ContainsPart("(m) dropped: this client's player is not in the fight yet"));
  };
  {
    SCOPED_TRACE("in the waiting area");
    lethal();
  }
  ASSERT_TRUE(FlightBegins());
  StopsDrops();
  Seconds(BodyTrail::kShortestRide);
  ComesDown(m, bots_[0]->GetTransform().Position() + Vector3{5, 0, 0});
  {
    SCOPED_TRACE("in the helicopter");
    lethal();
  }
  Playerflycontroller::Obj->Jumpnow();
  Seconds(3.0);
  ASSERT_FALSE(Playerflycontroller::Obj->HasHandedOver());
  {
    SCOPED_TRACE("falling");
    lethal();
  }
}

// No player lands sooner than a jump and a fall take: a body that shows the landing's
// road at once after the flight began has not come down, one that shows it later has.
TEST_F(HostileClaims, ABodyDownSoonerThanAnyRideHasNotComeDown) {
  Begin();
  roomstest::Peer& m = Member("m");
  ASSERT_TRUE(FlightBegins());
  StopsDrops();
  const Handle<AIproperties> bot = bots_[0];
  const Vector3 near = bot->GetTransform().Position() + Vector3{5, 0, 0};
  ComesDown(m, near);
  Fires(m, kAk47);
  log_.Clear();
  Call(m, bot->PV->ViewID, "HitAi_RPC", {25.0f, false});
  Frame(4);
  EXPECT_FLOAT_EQ(Health(bot), 100.0f);
  EXPECT_TRUE(log_.ContainsPart("(m) dropped: its body has not dropped into the fight"));
  // Later it is seen on the ground away from where it stood all along.
  Seconds(BodyTrail::kShortestRide);
  ComesDown(m, near + Vector3{0, 0, 2.0f * BodyTrail::kAwayFromWaiting});
  Fires(m, kAk47);
  Call(m, bot->PV->ViewID, "HitAi_RPC", {25.0f, false});
  Frame(4);
  EXPECT_FLOAT_EQ(Health(bot), 75.0f);
}

// A body already down takes no more hits, and this client's own word of a hit on its own
// body is no claim at all.
TEST_F(HostileClaims, ABodyDownTakesNoMoreHitsAndNoClientClaimsOnItself) {
  Begin();
  roomstest::Peer& m = Member("m");
  Lands();
  ComesDown(m, player_->GetTransform().Position() + Vector3{5, 0, 0});
  log_.Clear();
  Game().RpcTo(ViewOf(player_), "HitPlayer_RPC", Game().LocalActor(), {25.0f});
  Frame(4);
  EXPECT_FLOAT_EQ(player_->hitpoints, 100.0f);
  EXPECT_TRUE(log_.ContainsPart("HitPlayer_RPC from player " + std::to_string(Game().LocalActor()) + " ("));
  EXPECT_TRUE(log_.ContainsPart("dropped: a claim of this client's own"));
  const auto deaths = [&] {
    return std::count_if(m.calls.begin(), m.calls.end(), [](const RpcCall& c) { return c.method == "DamageRpc"; });
  };
  // A shot and its spare: the first takes the body down, the second finds it down.
  Fires(m, kBarrett);
  Claim(m, player_, 100.0f);
  Claim(m, player_, 100.0f);
  ASSERT_TRUE(FramesUntil([&] { return player_->IsDead; }));
  Frame(4);
  EXPECT_EQ(deaths(), 1);
}

// Every member hears every claim and keeps the same ledger: one heavy rifle's shot claimed
// on every body and bot of a room of three counts once over the room. The claim on the
// other member's body, which that member decides, spends the shot here too.
TEST_P(HostileClaimsOnEitherRoute, OneShotClaimedOnEveryBodyOfTheRoomCountsOnce) {
  Begin();
  roomstest::Peer& m = Member("m");
  roomstest::Peer& b = Member("b");
  Lands();
  ComesDown(m, bots_[0]->GetTransform().Position() + Vector3{5, 0, 0});
  Fires(m, kBarrett);
  log_.Clear();
  m.client.Rpc(ViewOf(Body(b)), "HitPlayer_RPC", RpcTarget::Others, {100.0f});
  m.client.Rpc(ViewOf(player_), "HitPlayer_RPC", RpcTarget::Others, {100.0f});
  for (const Handle<AIproperties>& bot : bots_) m.client.Rpc(bot->PV->ViewID, "HitAi_RPC", RpcTarget::Others, {100.0f, false});
  ASSERT_TRUE(Arrived(m, "m done"));
  Frame(4);
  EXPECT_FLOAT_EQ(player_->hitpoints, 100.0f);
  for (const Handle<AIproperties>& bot : bots_) EXPECT_FLOAT_EQ(Health(bot), 100.0f);
  EXPECT_TRUE(log_.ContainsPart("dropped: hits faster than its weapon fires"));
  // The other member's copy here stands as its owner says: this client only heard the claim.
  EXPECT_FLOAT_EQ(Body(b)->hitpoints, 100.0f);
}

// A claim counts only when every other member was told it. Each client decides its own
// body and bots alone, so claims told each to their target's runner alone would spend one
// ray once on each client: told to fewer, a claim counts nowhere and spends nothing; told
// to every member, one ray is one hit over the room. Rooms of two and three, either route.
struct Addressed {
  const char* what;
  // The claims of one heavy rifle's shot of `m`'s on the game's player, the third member
  // `b`'s body (no third in a room of two) and the bots.
  std::function<void(roomstest::Peer& m, roomstest::Peer* b, playercontroller& player,
                     const std::vector<Handle<AIproperties>>& bots)>
      claims;
  float playerTakes;
  float botsTake;
  const char* why;
  const char* alsoWhy = "";  // a second line
  bool fires = true;         // the shot told to every member first
};
const int32_t kToGame = 1;  // the game is the room's first member and its master
void ToOwner(roomstest::Peer& m, playercontroller& body, int32_t owner) {
  m.client.RpcTo(body._photonview->ViewID, "HitPlayer_RPC", owner, {30.0f});
}
void ToOwner(roomstest::Peer& m, roomstest::Peer& owner) {
  ToOwner(m, *playercontroller::BodyOf(owner.client.LocalActor()), owner.client.LocalActor());
}
void ToMaster(roomstest::Peer& m, const Handle<AIproperties>& bot) {
  m.client.Rpc(bot->PV->ViewID, "HitAi_RPC", RpcTarget::MasterClient, {30.0f, false});
}
void ToEveryone(roomstest::Peer& m, const Handle<AIproperties>& bot) {
  m.client.Rpc(bot->PV->ViewID, "HitAi_RPC", RpcTarget::Others, {30.0f, false});
}

class HostileClaimsAddressed : public HostileClaims, public ::testing::WithParamInterface<Route> {
 protected:
  HostileClaimsAddressed() {
    if (GetParam() == Route::Network) UseRoomsServer();
  }
  void Check(bool three, const std::vector<Addressed>& cases) {
    Begin();
    ASSERT_EQ(Game().LocalActor(), kToGame);
    roomstest::Peer& m = Member("m");
    roomstest::Peer* b = three ? &Member("b") : nullptr;
    Lands();
    ComesDown(m, bots_[0]->GetTransform().Position() + Vector3{5, 0, 0});
    for (size_t i = 0; i < cases.size(); ++i) {
      const Addressed& c = cases[i];
      SCOPED_TRACE(c.what);
      Seconds(2.5);  // a shot of its own, and the member's lines spent again
      if (c.fires) Fires(m, kBarrett);
      const float health = player_->hitpoints;
      float bots = 0.0f;
      for (const Handle<AIproperties>& bot : bots_) bots += Health(bot);
      log_.Clear();
      c.claims(m, b, *player_, bots_);
      ASSERT_TRUE(Arrived(m, "m " + std::to_string(i)));
      ASSERT_TRUE(!b || Arrived(*b, "b " + std::to_string(i)));
      Frame(4);
      EXPECT_FLOAT_EQ(health - player_->hitpoints, c.playerTakes);
      for (const Handle<AIproperties>& bot : bots_) bots -= Health(bot);
      EXPECT_FLOAT_EQ(bots, c.botsTake);
      EXPECT_TRUE(log_.ContainsPart(std::string("dropped: ") + c.why));
      EXPECT_TRUE(!*c.alsoWhy || log_.ContainsPart(c.alsoWhy));
    }
  }
};

TEST_P(HostileClaimsAddressed, InARoomOfTwoAClaimToldToFewerThanEveryMemberCountsNowhere) {
  Check(false, {
      {"each told to its target's runner alone",
       [](auto& m, auto*, auto& player, const auto& bots) {
         ToOwner(m, player, kToGame);
         for (const auto& bot : bots) ToMaster(m, bot);
       },
       0, 0, "told to one player only, not to every member"},
      {"a ray on a bot told to the master alone and on a player told to its owner alone",
       [](auto& m, auto*, auto& player, const auto& bots) {
         ToMaster(m, bots[0]);
         ToOwner(m, player, kToGame);
       },
       0, 0, "told to the master only, not to every member"},
      {"each told to every member", [](auto& m, auto*, auto& player, const auto& bots) {
         for (const auto& bot : bots) ToEveryone(m, bot);
         Claim(m, &player, 30.0f);
       },
       0, 30.0f, "hits faster than its weapon fires"},
      // The shot that pays for a claim on every member's ledger must be heard by each.
      {"the shot told to this client alone", [](auto& m, auto*, auto& player, const auto&) {
         m.client.RpcTo(ViewOf(Body(m)), "ShootNowRpc", kToGame, {kBarrett});
         Claim(m, &player, 30.0f);
       },
       0, 0, "told to one player only, not to every member", "dropped: it has not fired lately", false},
  });
}

TEST_P(HostileClaimsAddressed, InARoomOfThreeAClaimToldToFewerThanEveryMemberCountsNowhere) {
  Check(true, {
      // Each member's refusals have lines of their own: the flood of one member's leaves
      // the next one's told.
      {"each told to its target's owner alone",
       [](auto& m, auto* b, auto& player, const auto& bots) {
         ToOwner(m, *b);
         ToOwner(m, player, kToGame);
         for (const auto& bot : bots) ToMaster(m, bot);
         ToOwner(*b, player, kToGame);
       },
       0, 0, "told to one player only, not to every member",
       "from player 3 (b) dropped: told to one player only, not to every member"},
      // The claims told to fewer spend nothing: the shot's ray is still there for the one
      // told to every member.
      {"a ray on a bot told to the master alone and on a player told to its owner alone",
       [](auto& m, auto* b, auto& player, const auto& bots) {
         ToMaster(m, bots[0]);
         ToOwner(m, *b);
         Claim(m, &player, 30.0f);
       },
       30.0f, 0, "told to the master only, not to every member"},
      {"each told to every member", [](auto& m, auto* b, auto& player, const auto& bots) {
         Claim(m, &player, 30.0f);
         Claim(m, playercontroller::BodyOf(b->client.LocalActor()), 30.0f);
         for (const auto& bot : bots) ToEveryone(m, bot);
       },
       30.0f, 0, "hits faster than its weapon fires"},
  });
}

// A claim costs its own gun's time: a minigun named between the pistol's shots, again and
// again, buys no pistol shot sooner than the pistol fires.
TEST_F(HostileClaims, AFastGunNamedBetweenSlowShotsBuysNothing) {
  Begin();
  roomstest::Peer& m = Member("m");
  Lands();
  ComesDown(m, player_->GetTransform().Position() + Vector3{5, 0, 0});
  const auto claim = [&](float damage) {
    Claim(m, player_, damage);
  };
  const double from = Time::UnscaledTime();
  // Ten rounds a tenth of a second apart, each a pistol's shot and hit, then a minigun's.
  for (int round = 0; round < 10; ++round) {
    Fires(m, kPistol);
    claim(15.0f);
    Fires(m, kMinigun);
    claim(1.0f);
    Seconds(0.1);
  }
  Frame(4);
  const double seconds = Time::UnscaledTime() - from;
  // The pistol's own rate over that time, and a shot and a spare saved up.
  const int shots = 2 + static_cast<int>(seconds / 0.35);
  EXPECT_GE(player_->hitpoints, 100.0f - 15.0f * static_cast<float>(shots));
  EXPECT_FALSE(player_->IsDead);
  EXPECT_TRUE(log_.ContainsPart("(m) dropped: hits faster than its weapon fires"));
}

// A master that opened the room decides no more than what its bots could do: a bot's hit
// on a player counts only from a bot of the room's own count (its size less its players),
// told to fire, at its gun's rate.
TEST_P(HostileClaimsOnEitherRoute, AMastersBotsAreTheRoomsBotsAndNoMore) {
  roomstest::Peer& mia = PeerHosts("mia", 20, "mia_12");
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  ASSERT_FALSE(Game().IsMasterClient());
  player_ = Handler()->MyPlayer_Ref.Get();
  mia.client.Rpc(scenes::kMatchHandlerView, "quickstartGame", RpcTarget::All);
  ASSERT_TRUE(FramesUntil([] { return M_IngameHandler::GameStarted && Playerflycontroller::Obj; },
                          static_cast<int>(10.0 / kDt)));
  StopsDrops();
  ASSERT_TRUE(LandsNow());
  // Two bots more than the room holds beside its two players, all around the player.
  const int own = 20 - 2;
  const Vector3 at = player_->GetTransform().Position();
  for (int i = 0; i < own + 2; ++i)
    mia.client.InstantiateRoomObject(M_IngameHandler::kBotTemplate, at + Vector3{7, 0, 0.5f * static_cast<float>(i)},
                                     Quaternion(1, 0, 0, 0), 0, {std::string("Bot.")});
  std::vector<AIproperties*> bots;
  ASSERT_TRUE(FramesUntil([&] {
    bots = GameObject::FindObjectsOfType<AIproperties>(true);
    return bots.size() == static_cast<size_t>(own + 2);
  }));
  std::sort(bots.begin(), bots.end(), [](const AIproperties* a, const AIproperties* b) { return a->PV->ViewID < b->PV->ViewID; });
  const soldiers::GunScript& gun = *bots[0]->_Gunscript.Get();
  const float hit = gun.Applydamagetoplayer;
  const int pellets = std::max(gun.pelletsPerShot, 1);
  const auto fires = [&](const AIproperties* bot) {
    mia.client.Rpc(scenes::kMatchHandlerView, "showFire", RpcTarget::Others, {Vector3{0}, bot->PV->ViewID});
  };
  const auto claims = [&](const AIproperties* bot, int times) {
    for (int i = 0; i < times; ++i)
      mia.client.Rpc(ViewOf(player_), "HitPlayer_RPC", RpcTarget::Others, {hit, bot->PV->ViewID});
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    float takes;
    const char* why;
  } cases[] = {
      {"a bot's hit when that bot was not told to fire", [&] { claims(bots[0], 3); }, 0.0f,
       "that bot has not fired lately"},
      {"bots of the count, their fire told to this client alone", [&] {
         for (int i = 9; i <= 10; ++i)
           mia.client.RpcTo(scenes::kMatchHandlerView, "showFire", Game().LocalActor(),
                            {Vector3{0}, bots[static_cast<size_t>(i)]->PV->ViewID});
         for (int i = 9; i <= 10; ++i) claims(bots[static_cast<size_t>(i)], 3);
       },
       0.0f, "that bot has not fired lately"},
      {"bots past the room's own count", [&] {
         for (int i = own; i < own + 2; ++i) fires(bots[static_cast<size_t>(i)]);
         for (int i = own; i < own + 2; ++i) claims(bots[static_cast<size_t>(i)], 3);
       },
       0.0f, "not a bot of the room's own count"},
      // Twenty hits each of eight bots of the count: each counts a shot and a spare of its gun.
      {"bots of the count, told to fire", [&] {
         for (int i = 1; i <= 8; ++i) fires(bots[static_cast<size_t>(i)]);
         for (int i = 1; i <= 8; ++i) claims(bots[static_cast<size_t>(i)], 20);
       },
       hit * static_cast<float>(2 * pellets * 8), "hits faster than its bot's gun fires"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Seconds(2.5);  // the lines about the last case's words are spent
    const float health = player_->hitpoints;
    log_.Clear();
    c.act();
    ASSERT_TRUE(Arrived(mia, std::string("mia ") + c.what));
    Frame(4);
    EXPECT_NEAR(health - player_->hitpoints, c.takes, 1.0e-3f);
    EXPECT_TRUE(log_.ContainsPart(std::string("dropped: ") + c.why));
  }
}

INSTANTIATE_TEST_SUITE_P(EmbeddedAndNetwork, HostileClaimsOnEitherRoute,
                         ::testing::Values(Route::Embedded, Route::Network), RouteName);
INSTANTIATE_TEST_SUITE_P(EmbeddedAndNetwork, HostileClaimsAddressed, ::testing::Values(Route::Embedded, Route::Network),
                         RouteName);

}  // namespace
}  // namespace gameplaytest

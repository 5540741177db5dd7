// Members of the game's room who claim hits and deaths, and who ask the game for work:
// the game is the master here, with bots of its own, and each claim counts only as far
// as the claimant's body, as the game saw it, could have dealt it.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/aiproperties.h"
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
constexpr int32_t kThrow = playercontroller::kGrenadeThrow;

class HostileClaims : public OnlineFixture {
 public:
  ~HostileClaims() override { M_IngameHandler::GameStarted = false; }

  // The game's match with two bots of its own, the local player on no side, so that only
  // the claims below hurt anybody.
  void Begin() {
    ConnectGame();
    ASSERT_TRUE(StartMatch());
    ASSERT_TRUE(Game().IsMasterClient());
    player_ = Handler()->MyPlayer_Ref.Get();
    if (auto* side = dynamic_cast<soldiers::TargetScript*>(player_->TargeScript_obj.Get())) side->myTeamID = -1;
    for (float x : {0.0f, 20.0f, 40.0f}) Handler()->createAIPhotonPlayers(M_IngameHandler::kBotTemplate, {x, 0, -60});
    ASSERT_TRUE(FramesUntil([&] { return Handler()->allAIs.size() == 3u; }));
    Seconds(2.5);
    for (const Handle<GameObject>& b : Handler()->allAIs) {
      AIproperties* ai = b->GetComponent<AIproperties>();
      // Nobody shoots in these cases but the claimants.
      if (soldiers::GunScript* gun = ai->_Gunscript.Get()) gun->SetEnabled(false);
      bots_.emplace_back(ai);
    }
  }
  // A member with a body of its own made in the waiting area.
  roomstest::Peer& Member(const std::string& nick) {
    roomstest::Peer& p = PeerJoins(nick, 20);
    p.client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, {10, 18, 10}, Quaternion(1, 0, 0, 0), 0);
    EXPECT_TRUE(FramesUntil([&] { return Body(p) != nullptr; }));
    return p;
  }
  static playercontroller* Body(roomstest::Peer& p) { return playercontroller::BodyOf(p.client.LocalActor()); }
  static int32_t ViewOf(const playercontroller* p) { return p->_photonview->ViewID; }
  void Call(roomstest::Peer& p, int32_t view, const char* method, const RpcArgs& args = {}) {
    p.client.Rpc(view, method, RpcTarget::All, args);
  }
  // The flight begins here: the bodies stand where they were, and a body that moves from
  // now on has come down into the fight.
  void FlightBegins() {
    M_IngameHandler::GameStarted = true;
    Frame(2);
  }
  void MovesTo(roomstest::Peer& p, const Vector3& at) {
    Call(p, ViewOf(Body(p)), NetworkTransform::kCall, {at, Vector3{0}});
    Frame(3);
  }
  void Fires(roomstest::Peer& p, int32_t gun) {
    Call(p, ViewOf(Body(p)), "ShootNowRpc", {gun});
    Frame(2);
  }
  static float Health(const Handle<AIproperties>& bot) { return bot ? bot->_Healthscriptref->health : 0.0f; }

  playercontroller* player_ = nullptr;
  std::vector<Handle<AIproperties>> bots_;  // a bot that went down is taken off the network
};

// Claims on the local player's body ("HitPlayer_RPC") and on the master's bots ("DeathCheck_RPC",
// and the hits told to the master, "HitAi_RPC"), one member per case.
TEST_F(HostileClaims, AClaimCountsOnlyAsFarAsTheClaimantsBodyCouldHaveDealtIt) {
  Begin();
  enum class Drop { Stays, Near, Far, Dies };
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
  const auto damage = [](float taken, int times = 1) {
    return [taken, times](HostileClaims& t, roomstest::Peer& p, AIproperties&) {
      for (int i = 0; i < times; ++i)
        p.client.RpcTo(ViewOf(t.player_), "HitPlayer_RPC", RoomsService::Client().LocalActor(), {taken});
    };
  };
  const auto death = [](HostileClaims& t, roomstest::Peer& p, AIproperties& bot) {
    for (int i = 0; i < 18; ++i) t.Call(p, bot.PV->ViewID, "DeathCheck_RPC");
  };
  const Case cases[] = {
      {"a lethal hit from a body kept in the waiting area", Drop::Stays, {kPistol}, damage(100.0f), 0, 0,
       "its body has not dropped into the fight"},
      {"a bot's death from a body kept in the waiting area", Drop::Stays, {kPistol}, death, 0, 0,
       "its body has not dropped into the fight"},
      {"a hit from a body that dropped in and never fired", Drop::Near, {}, damage(10.0f), 0, 0,
       "it has not fired lately"},
      {"a hit from a dead body", Drop::Dies, {kPistol}, damage(10.0f), 0, 0, "its body is dead"},
      {"a hit from beyond the weapon's reach", Drop::Far, {kPistol}, damage(10.0f), 0, 0,
       "out of its weapon's reach"},
      {"a hit harder than the weapon's", Drop::Near, {kPistol}, damage(16.0f), 0, 0,
       "more than one hit of its weapon"},
      {"hits faster than the weapon fires", Drop::Near, {kPistol}, damage(1.0f, 6), 2.0f, 0,
       "hits faster than its weapon fires"},
      {"an honest hit", Drop::Near, {kAk47}, damage(25.0f), 25.0f, 0, ""},
      {"the player's health told by a member in the fight", Drop::Near, {kAk47},
       [](HostileClaims& t, roomstest::Peer& p, AIproperties&) { t.Call(p, ViewOf(t.player_), "DamageRpc", {0.0f}); },
       0, 0, "the sender does not own the body"},
      // Eighteen words of a death are two hits of an Uzi on the neck (12 a ray, twice on
      // a hit box, twice on the neck), a shot and one spare: the rest come too fast.
      {"a bot's death from a body in the fight", Drop::Near, {kUzi}, death, 0, 96.0f,
       "hits faster than its weapon fires"},
      {"a hit and a blast in one moment", Drop::Near, {kThrow, kAk47},
       [](HostileClaims& t, roomstest::Peer& p, AIproperties& bot) {
         t.Call(p, bot.PV->ViewID, "HitAi_RPC", {50.0f, false});
         t.Call(p, bot.PV->ViewID, "HitAi_RPC", {60.0f, true});
       },
       0, 110.0f, ""},
      {"a blast with no rocket or grenade", Drop::Near, {kAk47},
       [](HostileClaims& t, roomstest::Peer& p, AIproperties& bot) {
         t.Call(p, bot.PV->ViewID, "HitAi_RPC", {60.0f, true});
       },
       0, 0, "no rocket or grenade of its lately"},
  };
  std::vector<roomstest::Peer*> members;
  for (size_t i = 0; i < std::size(cases); ++i) members.push_back(&Member("m" + std::to_string(i)));
  FlightBegins();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    roomstest::Peer& p = *members[i];
    const std::string sender = "from player " + std::to_string(p.client.LocalActor()) + " (m" + std::to_string(i) + ")";
    // Each bot case has a bot of its own at full health.
    const auto fresh = std::find_if(bots_.begin(), bots_.end(), [](const auto& b) { return Health(b) == 100.0f; });
    ASSERT_NE(fresh, bots_.end());
    const Handle<AIproperties> handle = *fresh;
    AIproperties& bot = *handle.Get();
    const Vector3 near = bot.GetTransform().Position() + Vector3{5, 0, 0};
    if (c.drop == Drop::Near || c.drop == Drop::Dies) MovesTo(p, near);
    if (c.drop == Drop::Far) MovesTo(p, {990, 0, 990});
    if (c.drop == Drop::Dies) {
      Call(p, ViewOf(Body(p)), "DamageRpc", {0.0f});  // its own body: its word stands
      Frame(3);
      ASSERT_TRUE(Body(p)->IsDead);
    }
    for (int32_t gun : c.fires) Fires(p, gun);
    const float health = player_->hitpoints;
    log_.Clear();
    c.claims(*this, p, bot);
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
    if (*c.why) EXPECT_TRUE(log_.ContainsPart(sender + " dropped: " + c.why));
    else EXPECT_FALSE(log_.ContainsPart(sender + " dropped"));
    // A flood of refused words writes a few lines, not one each.
    int lines = 0;
    for (const LogLine& line : log_.Lines()) lines += line.text.find(sender) != std::string::npos;
    EXPECT_LE(lines, 4);
  }
}

// The game's hit on a member's copy is a word to that member: until the member takes it,
// the copy stands as its owner said, and the member's own hits still count.
TEST_F(HostileClaims, AHitItsOwnerNeverTakesLeavesThatPlayerInTheFight) {
  Begin();
  roomstest::Peer& m = Member("m");
  FlightBegins();
  MovesTo(m, player_->GetTransform().Position() + Vector3{5, 0, 0});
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
  m.client.RpcTo(ViewOf(player_), "HitPlayer_RPC", Game().LocalActor(), {25.0f});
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

}  // namespace
}  // namespace gameplaytest

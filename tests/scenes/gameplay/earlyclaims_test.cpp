// A member's claim that arrives before any place of its body on the ground has: the game,
// which decides claims on its own body and on its bots, holds it a moment for the body's
// next places, then decides it as usual. Places and claims travel apart, so the timing is
// the test's: these run on the embedded service, with two and three members.
#include <gtest/gtest.h>

#include <functional>

#include "combat/aiproperties.h"
#include "combat/createaifromchopper.h"
#include "combat/online/waitingclaims.h"
#include "combat/playerflycontroller.h"
#include "onlinefixture.h"
#include "platform/rooms/networktransform.h"
#include "platform/soldiers/healthscript.h"
#include "platform/soldiers/targetscript.h"

using namespace engine;

namespace gameplaytest {
namespace {

constexpr int32_t kAk47 = 4;      // 25 a ray, one ray
constexpr int32_t kBarrett = 13;  // one hit takes a whole health; one ray
constexpr int32_t kThrow = playercontroller::kGrenadeThrow;

class EarlyClaims : public OnlineFixture {
 public:
  ~EarlyClaims() override { M_IngameHandler::GameStarted = false; }

  // The game's match, master with one still bot of its own, the local player on no side;
  // then `members` join with bodies in the waiting area, and the game lands.
  void Begin(std::initializer_list<const char*> members) {
    ConnectGame();
    ASSERT_TRUE(StartMatch());
    ASSERT_TRUE(Game().IsMasterClient());
    player_ = Handler()->MyPlayer_Ref.Get();
    if (auto* side = dynamic_cast<soldiers::TargetScript*>(player_->TargeScript_obj.Get())) side->myTeamID = -1;
    Handler()->createAIPhotonPlayers(M_IngameHandler::kBotTemplate, {0, 0, -60});
    ASSERT_TRUE(FramesUntil([&] { return Handler()->allAIs.size() == 1u; }));
    Seconds(2.5);
    bot_ = Handler()->allAIs[0]->GetComponent<AIproperties>();
    if (soldiers::GunScript* gun = bot_->_Gunscript.Get()) gun->SetEnabled(false);
    bot_->Disableallcomponents();
    for (const char* nick : members) {
      roomstest::Peer& p = PeerJoins(nick, 20);
      p.client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, kWaiting, Quaternion(1, 0, 0, 0), 0);
      ASSERT_TRUE(FramesUntil([&] { return Body(p) != nullptr; }));
      members_.push_back(&p);
    }
    ASSERT_TRUE(FlightBegins());
    CreateAIfromchopper* drops = CreateAIfromchopper::Obj.Get();
    ASSERT_NE(drops, nullptr);
    drops->CancelInvoke("CreateAIplayersNow");
    drops->Noofplayerstoinstantiate = 0;
    ASSERT_TRUE(LandsNow());  // the flight began long enough ago that anybody could have landed
  }
  static constexpr Vector3 kWaiting{10, 1, 10};  // on the map's ground, where a body made over it falls
  static playercontroller* Body(roomstest::Peer& p) { return playercontroller::BodyOf(p.client.LocalActor()); }
  static int32_t ViewOf(const playercontroller* p) { return p->_photonview->ViewID; }
  Vector3 BesidePlayer() const { return player_->GetTransform().Position() + Vector3{3, 0, 0}; }
  Vector3 BesideBot() const { return bot_->GetTransform().Position() + Vector3{5, 0, 0}; }
  float BotHealth() const { return bot_ ? bot_->_Healthscriptref->health : 0.0f; }

  // `p`'s landing as it reached the game, all but its place on the ground: out of sight,
  // above the map, falling to `last` metres above it. A place far from the game's body
  // comes to it less often unless it moved far (a fall of 10 m), so a landing beside a bot
  // far off ends higher up.
  void RidesDownTo(roomstest::Peer& p, const Vector3& at, float last = 8.0f) {
    Goes(p, {{at.x, -2000.0f, at.z}, at + Vector3{0, last + 12.0f, 0}, at + Vector3{0, last, 0}});
  }
  // One place of `p`'s body, as soon as the game has it.
  void Place(roomstest::Peer& p, const Vector3& at) {
    const playercontroller* body = Body(p);
    p.client.Rpc(ViewOf(body), NetworkTransform::kCall, RpcTarget::Others, {at, Vector3{0}});
    ASSERT_TRUE(FramesUntil([&] { return Vec3::Distance(body->GetTransform().Position(), at) < 0.02f; }));
  }
  void Fires(roomstest::Peer& p, int32_t gun) {
    p.client.Rpc(ViewOf(Body(p)), "ShootNowRpc", RpcTarget::All, {gun});
    Frame(2);
  }
  // Claims told to every other member, as an honest member tells them.
  void ClaimsOn(roomstest::Peer& p, const playercontroller* target, float damage) {
    p.client.Rpc(ViewOf(target), "HitPlayer_RPC", RpcTarget::Others, {damage});
  }
  void ClaimsOnBot(roomstest::Peer& p, const RpcArgs& args) {
    p.client.Rpc(bot_->PV->ViewID, "HitAi_RPC", RpcTarget::Others, args);
  }
  bool Dropped(const std::string& nick, const std::string& why = "") const {
    return log_.ContainsPart("(" + nick + ") dropped" + (why.empty() ? "" : ": " + why));
  }

  playercontroller* player_ = nullptr;
  Handle<AIproperties> bot_;
  std::vector<roomstest::Peer*> members_;
};

// The claim comes, then 0.2 s later the place of its shooter on the ground: it counts,
// on the player and on a bot, a shot's and a grenade's blast alike.
TEST_F(EarlyClaims, AClaimThatOvertakesItsShootersLandingCountsWhenThePlaceComes) {
  Begin({"m", "n"});
  roomstest::Peer& m = *members_[0];
  roomstest::Peer& n = *members_[1];
  RidesDownTo(m, BesidePlayer());
  Fires(m, kAk47);
  log_.Clear();
  ClaimsOn(m, player_, 25.0f);
  Frame(3);
  EXPECT_FLOAT_EQ(player_->hitpoints, 100.0f);  // not yet
  EXPECT_FALSE(Dropped("m"));
  Seconds(0.2);
  Place(m, BesidePlayer());
  Frame(2);
  EXPECT_FLOAT_EQ(player_->hitpoints, 75.0f);
  // A grenade thrown in the fall, its blast on the bot told before the landing's last place.
  RidesDownTo(n, BesideBot(), 20.0f);
  Fires(n, kThrow);
  ClaimsOnBot(n, {20.0f, true, bot_->GetTransform().Position()});
  Frame(3);
  EXPECT_FLOAT_EQ(BotHealth(), 100.0f);
  Seconds(0.2);
  Place(n, BesideBot());
  Frame(2);
  EXPECT_FLOAT_EQ(BotHealth(), 80.0f);
  EXPECT_FALSE(Dropped("m"));
  EXPECT_FALSE(Dropped("n"));
  EXPECT_TRUE(WaitingClaims::Match().Empty());
}

// No place within the wait: refused when it ends, as it would have been at once, and a
// place that comes later gives it nothing.
TEST_F(EarlyClaims, WithNoPlaceWithinTheWaitTheClaimIsRefused) {
  Begin({"m"});
  roomstest::Peer& m = *members_[0];
  RidesDownTo(m, BesidePlayer());
  Fires(m, kAk47);
  log_.Clear();
  ClaimsOn(m, player_, 25.0f);
  Frame(3);
  EXPECT_FALSE(Dropped("m"));
  Seconds(WaitingClaims::kWaitsAtMost);
  EXPECT_TRUE(Dropped("m", "its body has not dropped into the fight"));
  Place(m, BesidePlayer());
  Frame(4);
  EXPECT_FLOAT_EQ(player_->hitpoints, 100.0f);
}

// A body that never came down, or whose place jumped: its claim is refused after the
// wait with the line it had before, and the one ray of its shot was spent when the claim
// was heard (a second claim right behind finds none). The claims of each stay theirs.
TEST_F(EarlyClaims, ACheatsClaimIsStillRefusedAfterTheWaitAndSpentOneRay) {
  Begin({"stays", "jumps"});
  roomstest::Peer& stays = *members_[0];
  roomstest::Peer& jumps = *members_[1];
  struct Case {
    roomstest::Peer* p;
    const char* nick;
    std::function<void()> goes;
    const char* why;
  } cases[] = {
      {&stays, "stays", [] {}, "its body has not dropped into the fight"},
      {&jumps, "jumps",
       [&] {
         ComesDown(jumps, BesidePlayer());
         Place(jumps, BesidePlayer() + Vector3{-200, 0, 150});
       },
       "its place jumped and it was not seen there again"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nick);
    c.goes();
    Fires(*c.p, kBarrett);
    log_.Clear();
    ClaimsOn(*c.p, player_, 100.0f);
    ClaimsOnBot(*c.p, {100.0f, false});
    Frame(3);
    EXPECT_TRUE(Dropped(c.nick, "hits faster than its weapon fires"));
    EXPECT_FALSE(Dropped(c.nick, c.why));
    Seconds(WaitingClaims::kWaitsAtMost);
    EXPECT_TRUE(Dropped(c.nick, c.why));
    EXPECT_FLOAT_EQ(player_->hitpoints, 100.0f);
    EXPECT_FLOAT_EQ(BotHealth(), 100.0f);
    EXPECT_TRUE(WaitingClaims::Match().Empty());
  }
}

// Of three members, the claim on another member's body is that member's to decide: the
// game holds nothing for it, but the ray it names is spent here at once, so the same
// shot's claim on the game's body finds none, before or after the shooter's place comes.
TEST_F(EarlyClaims, OnlyTheTargetsClientWaitsAndTheRayIsSpentOnEveryClientAtOnce) {
  Begin({"m", "b"});
  roomstest::Peer& m = *members_[0];
  roomstest::Peer& b = *members_[1];
  ComesDown(b, BesidePlayer() + Vector3{0, 0, 3});
  RidesDownTo(m, BesidePlayer());
  Fires(m, kBarrett);
  log_.Clear();
  ClaimsOn(m, Body(b), 100.0f);
  Frame(3);
  EXPECT_TRUE(WaitingClaims::Match().Empty());
  ClaimsOn(m, player_, 100.0f);
  Frame(3);
  EXPECT_TRUE(Dropped("m", "hits faster than its weapon fires"));
  EXPECT_TRUE(WaitingClaims::Match().Empty());
  Place(m, BesidePlayer());
  Seconds(WaitingClaims::kWaitsAtMost);
  EXPECT_FLOAT_EQ(player_->hitpoints, 100.0f);
  EXPECT_FLOAT_EQ(Body(b)->hitpoints, 100.0f);  // its copy stands as its owner says
}

}  // namespace
}  // namespace gameplaytest

// A bot's hits on a player through what feeds their rules: the deciding client's copy of
// the bot (its gun, when it went down here) and the bullets of the client that runs it.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/aiproperties.h"
#include "combat/createaifromchopper.h"
#include "combat/playerflycontroller.h"
#include "combat/poolmanager.h"
#include "onlinefixture.h"
#include "platform/soldiers/bulletscript.h"
#include "platform/soldiers/gunscript.h"
#include "platform/soldiers/healthscript.h"
#include "scenes/gameplay/onlinematch.h"

using namespace engine;

namespace gameplaytest {
namespace {

// The game joins mia's room and comes down into the fight; mia runs the bots.
class BotClaims : public OnlineFixture {
 protected:
  ~BotClaims() override { M_IngameHandler::GameStarted = false; }

  void Begin() {
    mia_ = &PeerHosts("mia", 20, "mia_12");
    ConnectGame();
    ASSERT_TRUE(StartMatch());
    ASSERT_FALSE(Game().IsMasterClient());
    player_ = Handler()->MyPlayer_Ref.Get();
    mia_->client.Rpc(scenes::kMatchHandlerView, "quickstartGame", RpcTarget::All);
    ASSERT_TRUE(FramesUntil([] { return M_IngameHandler::GameStarted && Playerflycontroller::Obj; },
                            static_cast<int>(10.0 / kDt)));
    CreateAIfromchopper* drops = CreateAIfromchopper::Obj.Get();
    ASSERT_NE(drops, nullptr);
    drops->CancelInvoke("CreateAIplayersNow");
    drops->Noofplayerstoinstantiate = 0;
    ASSERT_TRUE(LandsNow());
  }
  // A bot of mia's beside the player; this client's copy of it.
  AIproperties* Bot() {
    const std::vector<AIproperties*> before = GameObject::FindObjectsOfType<AIproperties>(true);
    const Vector3 at = player_->GetTransform().Position() + Vector3{7, 0, 2.0f * static_cast<float>(before.size())};
    mia_->client.InstantiateRoomObject(M_IngameHandler::kBotTemplate, at, Quaternion(1, 0, 0, 0), 0,
                                       {std::string("Bot.")});
    AIproperties* made = nullptr;
    FramesUntil([&] {
      for (AIproperties* ai : GameObject::FindObjectsOfType<AIproperties>(true))
        if (std::find(before.begin(), before.end(), ai) == before.end()) made = ai;
      return made != nullptr;
    });
    return made;
  }
  // mia tells that its bot fires, as its gun does once a second while it fires.
  void Fires(const AIproperties& bot) {
    mia_->client.Rpc(scenes::kMatchHandlerView, "showFire", RpcTarget::Others, {Vector3{0}, bot.PV->ViewID});
    Frame(2);
  }
  // mia's word that `times` bullets of its bot hit the player.
  void Claims(const AIproperties& bot, int times) {
    const float hit = bot._Gunscript->Applydamagetoplayer;
    for (int i = 0; i < times; ++i)
      mia_->client.Rpc(player_->_photonview->ViewID, "HitPlayer_RPC", RpcTarget::Others, {hit, bot.PV->ViewID});
    Frame(4);
  }

  roomstest::Peer* mia_ = nullptr;
  playercontroller* player_ = nullptr;
};

// A bot's shot of several pellets is one shot: each pellet costs its share of the gun's
// time, so a six-pellet bot lands all six, and a shot and a spare at most.
TEST_F(BotClaims, ASixPelletBotLandsEveryPelletOfItsShot) {
  Begin();
  AIproperties* bot = Bot();
  ASSERT_NE(bot, nullptr);
  soldiers::GunScript& gun = *bot->_Gunscript.Get();
  gun.pelletsPerShot = 6;  // the shotgun soldier's gun
  gun.fireRate = 0.8f;
  const float hit = gun.Applydamagetoplayer;
  ASSERT_GT(hit, 0.0f);
  Fires(*bot);
  float health = player_->hitpoints;
  log_.Clear();
  Claims(*bot, 6);
  EXPECT_NEAR(health - player_->hitpoints, 6.0f * hit, 1.0e-3f);
  EXPECT_FALSE(log_.ContainsPart("dropped"));
  health = player_->hitpoints;
  Claims(*bot, 8);
  EXPECT_NEAR(health - player_->hitpoints, 6.0f * hit, 1.0e-3f) << "the spare shot, and no more";
  EXPECT_TRUE(log_.ContainsPart("dropped: hits faster than its bot's gun fires"));
}

// A bot that goes down here leaves the count and notes when: its bullets still in flight
// on its runner count on the runner's word a moment later, and not once they would have
// landed.
TEST_F(BotClaims, ABotDownHereStillLandsTheBulletsItFiredBefore) {
  Begin();
  struct Case {
    const char* what;
    std::function<void(AIproperties&)> down;
  } cases[] = {
      {"shot down by this client's player",  // as its shot's hit box hurts the copy
       [](AIproperties& ai) { ai._Healthscriptref->Damage(1000.0f, true, false); }},
      {"down on its runner's word",
       [this](AIproperties& ai) { mia_->client.Rpc(ai.PV->ViewID, "DeathCheck_RPC", RpcTarget::Others); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AIproperties* bot = Bot();
    ASSERT_NE(bot, nullptr);
    const int alive = AIproperties::AICount;
    const Handle<AIproperties> handle = bot;
    const float hit = bot->_Gunscript->Applydamagetoplayer;
    Fires(*bot);
    c.down(*bot);
    ASSERT_TRUE(FramesUntil([&] { return bot->_Healthscriptref->Isdead; }));
    EXPECT_EQ(AIproperties::AICount, alive - 1);
    Seconds(0.5);
    float health = player_->hitpoints;
    log_.Clear();
    Claims(*bot, 1);
    EXPECT_NEAR(health - player_->hitpoints, hit, 1.0e-3f);
    EXPECT_FALSE(log_.ContainsPart("dropped"));
    // Long after, told to fire again: a bot down here fires nothing more.
    Seconds(HitClaims::kBotFiredWithin);
    ASSERT_TRUE(handle);
    Fires(*bot);
    health = player_->hitpoints;
    Claims(*bot, 1);
    EXPECT_FLOAT_EQ(player_->hitpoints, health);
    EXPECT_TRUE(log_.ContainsPart("dropped: that bot is not alive here"));
  }
}

// The game runs the bots, and ben is a member with a body of its own.
class BotBullets : public OnlineFixture {
 protected:
  // A bullet of `bot`'s gun fired at ben's body from a few metres off; once it has landed,
  // what ben was told of it.
  std::vector<RpcArgs> Lands(roomstest::Peer& ben, AIproperties& bot, const std::function<void()>& meanwhile) {
    playercontroller* body = playercontroller::BodyOf(ben.client.LocalActor());
    GameObject* bullet = Poolmanager::Obj->GetPoolobject(bot._Gunscript->Bullettypevalue);
    if (!body || !bullet) return {{std::string("no body or no bullet")}};
    bullet->GetTransform().SetPositionAndRotation(body->GetTransform().Position() + Vector3{0, 0, -4},
                                                  Quat::LookRotation({0, 0, 1}));
    bullet->GetComponent<soldiers::BulletScript>()->shooter = &bot.GetGameObject();
    meanwhile();
    ben.calls.clear();
    bullet->SetActive(true);
    FramesUntil([&] { return !bullet->ActiveSelf(); }, 20);
    Frame(2);
    std::vector<RpcArgs> told;
    for (const RpcCall& c : ben.calls)
      if (c.method == "HitPlayer_RPC") told.push_back(c.args);
    return told;
  }
};

// The game's bot's bullet on another member's body is told to every member as that bot's
// hit; a bullet whose bot is gone names no bot, and is claimed by nobody: as this client's
// own shot it would be no shot of this member's.
TEST_F(BotBullets, ABulletWhoseBotIsGoneIsClaimedByNobody) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  ASSERT_TRUE(Game().IsMasterClient());
  roomstest::Peer& ben = PeerJoins("ben", 20);
  ben.client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, {5, 1, 5}, Quaternion(1, 0, 0, 0), 0);
  ASSERT_TRUE(FramesUntil([&] { return playercontroller::BodyOf(ben.client.LocalActor()) != nullptr; }));
  Handler()->createAIPhotonPlayers(M_IngameHandler::kBotTemplate, {0, 0, -60});
  ASSERT_TRUE(FramesUntil([&] { return Handler()->allAIs.size() == 1u; }));
  Frame(2);
  const Handle<GameObject> made = Handler()->allAIs[0];
  AIproperties& bot = *made->GetComponent<AIproperties>();
  const int32_t view = bot.PV->ViewID;
  EXPECT_EQ(Lands(ben, bot, [] {}), (std::vector<RpcArgs>{{0.45f, view}}));  // a bullet's hit on a player online
  // Its bot taken off the network once the bullet has left its gun.
  const auto gone = [&] {
    Game().Destroy(made.Get());
    ASSERT_TRUE(FramesUntil([&] { return !made; }));
  };
  EXPECT_EQ(Lands(ben, bot, gone), std::vector<RpcArgs>{});
}

}  // namespace
}  // namespace gameplaytest

// A member of the game's room with no body of its own, on the embedded service and over a
// rooms server: whatever it calls or makes, it decides nothing it is not entitled to.
#include <gtest/gtest.h>

#include <limits>

#include "combat/aiproperties.h"
#include "onlinefixture.h"
#include "platform/soldiers/healthscript.h"
#include "platform/soldiers/targetscript.h"

using namespace engine;

namespace gameplaytest {
namespace {

class HostileMember : public OnlineFixture, public ::testing::WithParamInterface<Route> {
 protected:
  HostileMember() {
    if (GetParam() == Route::Network) UseRoomsServer();
  }
  static GameObject* Copy(int32_t id) {
    for (NetworkView* v : GameObject::FindObjectsOfType<NetworkView>(true))
      if (v->ViewID == id) return &v->GetGameObject();
    return nullptr;
  }
  static size_t Bodies() { return GameObject::FindObjectsOfType<playercontroller>(true).size(); }
};

TEST_P(HostileMember, DecidesNothingItIsNotEntitledTo) {
  roomstest::Peer& mia = PeerHosts("mia", 20, "mia_12");
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  roomstest::Peer& mallory = PeerJoins("mallory", 20);
  playercontroller& player = *Handler()->MyPlayer_Ref.Get();
  const int32_t body = player._photonview->ViewID;
  mia.client.InstantiateRoomObject(M_IngameHandler::kBotTemplate, {0, 0, -100}, Quaternion(1, 0, 0, 0), 0,
                                   {std::string("Rex.")});
  int32_t bot = 0;
  ASSERT_TRUE(FramesUntil([&] {
    for (AIproperties* ai : GameObject::FindObjectsOfType<AIproperties>(true)) bot = ai->PV->ViewID;
    return bot != 0;
  }));
  Seconds(2.5);
  AIproperties& ai = *Copy(bot)->GetComponent<AIproperties>();
  soldiers::TargetScript& targets = *ai._Targetscriptref.Get();
  const int team = targets.myTeamID;
  const size_t bodies = Bodies();
  const Quaternion still(1, 0, 0, 0);
  struct Case {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"the player's death told by another", [&] { mallory.client.Rpc(body, "DamageRpc", RpcTarget::All, {0.0f}); }},
      {"a lethal hit on the player", [&] { mallory.client.Rpc(body, "HitPlayer_RPC", RpcTarget::All, {100.0f}); }},
      {"the bot's death", [&] { mallory.client.Rpc(bot, "DeathCheck_RPC", RpcTarget::Others); }},
      {"the bot's team",
       [&] { mallory.client.Rpc(bot, "SetTeams_RPC", RpcTarget::Others, {std::vector<int32_t>{1, 0}, int32_t{3}}); }},
      {"a bot's shot", [&] { mallory.client.Rpc(1, "showFire", RpcTarget::Others, {Vector3{1, 2, 3}}); }},
      {"another template as a player's body", [&] { mallory.client.Instantiate("Soloplayer", {0, 18, 0}, still, 0); }},
      {"a body far outside the map",
       [&] { mallory.client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, {1.0e30f, 18, 0}, still, 0); }},
      {"a name that forges log lines", [&] { PeerJoins("x\nsummary: mode=online place=1\x1b[2J", 20); }},
  };
  for (const Case& c : cases) {
    log_.Clear();
    c.act();
    Frame(10);
    EXPECT_EQ(player.hitpoints, 100.0f) << c.what;
    EXPECT_FALSE(player.IsDead) << c.what;
    EXPECT_FALSE(ai._Healthscriptref->Isdead) << c.what;
    EXPECT_EQ(targets.myTeamID, team) << c.what;
    EXPECT_FALSE(Handler()->GunFire->ActiveSelf()) << c.what;
    EXPECT_EQ(Bodies(), bodies) << c.what;
    for (const LogLine& line : log_.Lines())
      EXPECT_EQ(line.text.find_first_of("\n\r\x1b"), std::string::npos) << c.what << ": " << line.text;
  }
  // A member with a body of its own that waits where it was made, as the game's player
  // does: nobody is in the fight yet, so its hits count nothing, and a bot dies only on
  // the account of the client that runs it.
  mallory.client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, {5, 18, 5}, still, 0);
  ASSERT_TRUE(FramesUntil([&] { return Bodies() == bodies + 1; }));
  for (int i = 1; i <= 6; ++i) mallory.client.Rpc(body, "HitPlayer_RPC", RpcTarget::All, {1.0f});
  mallory.client.Rpc(body, "HitPlayer_RPC", RpcTarget::All, {100.0f});
  // Over the network the calls take a moment to arrive: wait for the first refusal.
  EXPECT_TRUE(FramesUntil(
      [&] { return log_.ContainsPart("HitPlayer_RPC from player 3 (mallory) dropped: this client's player is not in the fight yet"); }));
  Frame(10);
  EXPECT_EQ(player.hitpoints, 100.0f);
  EXPECT_FALSE(player.IsDead);
  Seconds(2.0);  // its warnings are spent: a few a second
  mallory.client.Rpc(bot, "SetTeams_RPC", RpcTarget::Others, {std::vector<int32_t>{1, 0}, int32_t{3}});
  mallory.client.Rpc(bot, "DeathCheck_RPC", RpcTarget::Others);
  EXPECT_TRUE(FramesUntil(
      [&] { return log_.ContainsPart("DeathCheck_RPC from player 3 (mallory) dropped: the sender does not run the object"); }));
  EXPECT_EQ(targets.myTeamID, team);
  EXPECT_FALSE(ai._Healthscriptref->Isdead);
  // What the master says of its own bot still stands.
  mia.client.Rpc(bot, "DeathCheck_RPC", RpcTarget::Others);
  EXPECT_TRUE(FramesUntil([&] { return ai._Healthscriptref->Isdead; }));
}

INSTANTIATE_TEST_SUITE_P(EmbeddedAndNetwork, HostileMember, ::testing::Values(Route::Embedded, Route::Network),
                         RouteName);

}  // namespace
}  // namespace gameplaytest

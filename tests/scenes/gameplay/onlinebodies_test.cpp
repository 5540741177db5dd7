// The players' networked bodies in a match and the match's end: every copy of a body,
// its damage, dress and place, the alive count and the result page, with peers that say
// what they like.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "combat/cameracontrollesassaults.h"
#include "combat/genericshooter_assault.h"
#include "combat/raycastfire.h"
#include "menus/vkt_roomselection.h"
#include "onlinefixture.h"
#include "platform/input/inputstate.h"
#include "platform/rooms/networktransform.h"
#include "platform/soldiers/targetscript.h"
#include "scenes/gameplay/onlinematch.h"

using namespace engine;

namespace gameplaytest {
namespace {

class OnlineBodies : public OnlineFixture {
 protected:
  ~OnlineBodies() override { Vkt_RoomSelection::RoomReward = 0; }

  // The game in its room with ben, who has made his body there.
  void Meet() {
    ConnectGame();
    ASSERT_TRUE(StartMatch());
    ben_ = &PeerJoins("ben", 20);
    ben_->client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, {10, 18, 10}, Quaternion(1, 0, 0, 0), 0);
    ASSERT_TRUE(FramesUntil([&] { return Remote() != nullptr; }));
  }
  static playercontroller* Remote() {
    for (playercontroller* p : GameObject::FindObjectsOfType<playercontroller>(true))
      if (p->IsRemoteCopy()) return p;
    return nullptr;
  }
  static int32_t ViewOf(const playercontroller* p) { return p->_photonview->ViewID; }
  static int ShownModel(const playercontroller& p) {
    int shown = -1, count = 0;
    for (size_t i = 0; i < p.Player_Model.size(); ++i)
      if (p.Player_Model[i]->ActiveSelf()) shown = static_cast<int>(i), ++count;
    return count == 1 ? shown : -count;
  }
  static bool Heard(const roomstest::Peer& p, const std::string& method) {
    return std::any_of(p.calls.begin(), p.calls.end(), [&](const RpcCall& c) { return c.method == method; });
  }
  void Send(roomstest::Peer& from, int32_t view, const char* method, const RpcArgs& args) {
    from.client.Rpc(view, method, RpcTarget::All, args);
    Frame(3);
  }
  // The flight has begun here and the local player came down; `p`'s body has come down
  // beside it and fired gun number `gun`, as the game saw it: what its hits on the others
  // are held to.
  void DropsInAndFires(roomstest::Peer& p, int32_t gun) {
    playercontroller* body = playercontroller::BodyOf(p.client.LocalActor());
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(FlightAndLanding());
    ComesDown(p, playercontroller::Obj->GetTransform().Position() + Vector3{3, 0, 0});
    Send(p, ViewOf(body), "ShootNowRpc", {gun});
  }
  static constexpr int32_t kBarrett = 13;  // one hit takes a whole health
  roomstest::Peer* ben_ = nullptr;
};

TEST_F(OnlineBodies, AnotherPlayersCopyShowsItsBodyAndNeverTakesTheLocalPlayersPlace) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  playercontroller* local = playercontroller::Obj.Get();
  CameraControllesAssaults* look = CameraControllesAssaults::myScript.Get();
  ASSERT_TRUE(local && look);
  EXPECT_FALSE(local->TPS_Char->ActiveSelf());  // nobody sees their own body
  roomstest::Peer& ben = PeerJoins("ben", 20);
  ben.client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, {10, 18, 10}, Quaternion(1, 0, 0, 0), 0);
  ASSERT_TRUE(FramesUntil([&] { return Remote() != nullptr; }));
  playercontroller* remote = Remote();
  EXPECT_EQ(playercontroller::Obj.Get(), local);
  EXPECT_EQ(CameraControllesAssaults::myScript.Get(), look);
  EXPECT_FALSE(remote->mycamera->ActiveSelf());
  EXPECT_TRUE(remote->TPS_Char->ActiveInHierarchy());
  EXPECT_TRUE(remote->CheckMapPoint);
  EXPECT_EQ(remote->Playerobj.Get(), &local->GetGameObject());
  // The local body told the others its dress, kept for those who come later.
  EXPECT_TRUE(FramesUntil([&] { return Heard(ben, "SetTextureDress"); }));
  // Ben walks far away: his copy follows, and its icon stays at the minimap's edge.
  const Vector3 me = local->GetTransform().Position();
  const Vector3 far = me + Vector3{100, 0, 0};
  Send(ben, ViewOf(remote), NetworkTransform::kCall, {Vector3{far.x, 0, far.z}, Vector3{0, 90, 0}});
  EXPECT_LT(Vec3::Distance(remote->GetTransform().Position(), {far.x, 0, far.z}), 0.01f);
  const Vector3 icon = remote->Mapset->GetTransform().Position();
  const Vector3 now = local->GetTransform().Position();
  EXPECT_NEAR(Vec3::Distance(icon, now), playercontroller::kMapEdge, 0.5f);
  EXPECT_GT(icon.x, now.x + 30.0f);
}

TEST_F(OnlineBodies, ACopyThatStartsBeforeTheLocalPlayerFindsItLater) {
  Meet();
  playercontroller* remote = Remote();
  playercontroller* local = playercontroller::Obj.Get();
  remote->Playerobj = nullptr;  // as when it started first
  playercontroller::Obj = nullptr;
  Frame(2);  // no local player: the icon waits
  playercontroller::Obj = local;
  Frame(2);
  EXPECT_EQ(remote->Playerobj.Get(), &local->GetGameObject());
}

TEST_F(OnlineBodies, CallsAboutABodyFromAnyoneButItsOwnerOrOutOfRangeChangeNothing) {
  Meet();
  roomstest::Peer& mallory = PeerJoins("mallory", 20);
  playercontroller* remote = Remote();
  const int32_t view = ViewOf(remote);
  const Vector3 at = remote->GetTransform().Position();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const PeerCall cases[] = {
      {"a dress from another client", &mallory, "SetTextureDress", {int32_t{2}}},
      {"a dress past the last character", ben_, "SetTextureDress", {int32_t{6}}},
      {"a negative dress", ben_, "SetTextureDress", {int32_t{-1}}},
      {"a dress of the wrong kind", ben_, "SetTextureDress", {std::string("2")}},
      {"a place from another client", &mallory, NetworkTransform::kCall, {Vector3{1, 2, 3}, Vector3{0}}},
      {"a place that is no number", ben_, NetworkTransform::kCall, {Vector3{nan, 2, 3}, Vector3{0}}},
      {"a health from another client", &mallory, "DamageRpc", {40.0f}},
      {"a hit told to a client that does not own the body", &mallory, "HitPlayer_RPC", {40.0f}},
      {"a health that is no number", ben_, "DamageRpc", {nan}},
      {"a negative health", ben_, "DamageRpc", {-1.0f}},
      {"a health above the current one", ben_, "DamageRpc", {150.0f}},
      {"an infinite health", ben_, "DamageRpc", {std::numeric_limits<float>::infinity()}},
      {"a health of the wrong kind", ben_, "DamageRpc", {int32_t{0}}},
  };
  for (const PeerCall& c : cases) {
    Send(*c.from, view, c.method, c.args);
    EXPECT_EQ(ShownModel(*remote), 0) << c.what;
    EXPECT_LT(Vec3::Distance(remote->GetTransform().Position(), at), 0.01f) << c.what;
    EXPECT_EQ(remote->hitpoints, 100.0f) << c.what;
    EXPECT_FALSE(remote->IsDead) << c.what;
  }
  // The owner's dress, place and health are taken; a member in the fight tells its hits
  // to the owner, not to this copy.
  mallory.client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, {20, 18, 20}, Quaternion(1, 0, 0, 0), 0);
  Frame(3);
  DropsInAndFires(mallory, kBarrett);
  Send(*ben_, view, "SetTextureDress", {int32_t{3}});
  EXPECT_EQ(ShownModel(*remote), 3);
  EXPECT_EQ(remote->TPS_Char.Get(), remote->Player_Model[3].Get());
  Send(*ben_, view, NetworkTransform::kCall, {Vector3{1, 2, 3}, Vector3{0}});
  EXPECT_LT(Vec3::Distance(remote->GetTransform().Position(), {1, 2, 3}), 0.01f);
  Send(mallory, view, "DamageRpc", {0.0f});
  Send(mallory, view, "HitPlayer_RPC", {100.0f});
  EXPECT_EQ(remote->hitpoints, 100.0f);
  Send(*ben_, view, "DamageRpc", {40.0f});
  EXPECT_EQ(remote->hitpoints, 40.0f);
  Send(*ben_, view, "DamageRpc", {60.0f});
  EXPECT_EQ(remote->hitpoints, 40.0f) << "a hit only lowers the health";
  Send(*ben_, view, "DamageRpc", {0.0f});
  EXPECT_TRUE(remote->IsDead);
  EXPECT_TRUE(remote->TPS_Char->ActiveSelf());
  EXPECT_FALSE(remote->weaponRoot->ActiveSelf());
  EXPECT_TRUE(log_.ContainsPart("Kill other Player :  "));
}

// A member who moves a body it does not own, again and again, writes a few lines, not one
// a call.
TEST_F(OnlineBodies, AFloodOfPlacesFromAnotherClientWritesAFewLines) {
  Meet();
  roomstest::Peer& mallory = PeerJoins("mallory", 20);
  const int32_t view = ViewOf(Remote());
  log_.Clear();
  for (int frame = 0; frame < 60; ++frame) {
    for (int i = 0; i < 10; ++i) mallory.client.Rpc(view, NetworkTransform::kCall, RpcTarget::Others, {Vector3{1, 2, 3}, Vector3{0}});
    Frame();
  }
  Frame(3);
  int lines = 0;
  for (const LogLine& line : log_.Lines()) lines += line.text.find("NetTransform from") != std::string::npos;
  EXPECT_GE(lines, 1);
  EXPECT_LE(lines, 12);
}

// The local player's shots at another player's copy are told to that player, and the
// copy goes down only on its owner's word; a kill counts when that word names the local
// player's hit.
TEST_F(OnlineBodies, TheLocalPlayersShotThatTakesAnotherDownCountsOneKill) {
  Meet();
  playercontroller* remote = Remote();
  const int32_t me = Game().LocalActor();
  remote->CheckHealth(60);
  remote->CheckHealth(60);
  Frame(3);
  EXPECT_EQ(remote->hitpoints, 100.0f);
  EXPECT_FALSE(remote->IsDead);
  std::vector<float> told;
  for (const RpcCall& c : ben_->calls)
    if (c.method == "HitPlayer_RPC") told.push_back(*ArgAt<float>(c.args, 0));
  EXPECT_EQ(told, (std::vector<float>{60.0f, 60.0f}));
  Send(*ben_, ViewOf(remote), "DamageRpc", {40.0f, me});
  EXPECT_EQ(UIcontrol::Noofenemieskilled, 0);
  Send(*ben_, ViewOf(remote), "DamageRpc", {0.0f, me});
  EXPECT_TRUE(remote->IsDead);
  EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
  remote->CheckHealth(60);
  Send(*ben_, ViewOf(remote), "DamageRpc", {0.0f, me});
  EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
  // Another's kill (of a member of the room, of the dying member itself, of nobody in the
  // room), a death with nobody named, or one named the local player's on a body it never
  // hit, is no kill of the local player's, even right after the local player hit it.
  enum Names { Ben, Itself, Stranger, Nobody, Me };
  for (const Names named : {Ben, Itself, Stranger, Nobody, Me}) {
    roomstest::Peer& other = PeerJoins("dan", 20);
    other.client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, {12, 18, 12}, Quaternion(1, 0, 0, 0), 0);
    playercontroller* body = nullptr;
    ASSERT_TRUE(FramesUntil([&] { return (body = playercontroller::BodyOf(other.client.LocalActor())) != nullptr; }));
    if (named != Me) body->CheckHealth(60);
    const int32_t by = named == Ben ? ben_->client.LocalActor() : named == Itself ? other.client.LocalActor() : me + 7;
    Send(other, ViewOf(body), "DamageRpc", named == Nobody ? RpcArgs{0.0f} : named == Me ? RpcArgs{0.0f, me} : RpcArgs{0.0f, by});
    EXPECT_TRUE(body->IsDead);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
  }
}

TEST_F(OnlineBodies, AliveCountsFromOtherClientsAreTakenOnlyWhenTheRoomCanHoldThem) {
  Meet();
  UIcontrol::Obj->checkLives(2);
  for (const RpcArgs& args : {RpcArgs{int32_t{21}}, RpcArgs{int32_t{-1}}, RpcArgs{2.0f}, RpcArgs{}})
    Send(*ben_, scenes::kHudView, "checkLives", args);
  EXPECT_EQ(UIcontrol::Numberofenemiesalive, 2);
  Send(*ben_, scenes::kHudView, "checkLives", {int32_t{20}});
  EXPECT_EQ(UIcontrol::Numberofenemiesalive, 20);
  EXPECT_EQ(UIcontrol::Obj->Alivetext->GetText(), "20");
}

TEST_F(OnlineBodies, ADeathCountedOnlineIsToldToEveryClient) {
  Meet();
  M_IngameHandler::GameStarted = true;
  UIcontrol::Obj->checkLives(5);
  ben_->calls.clear();
  UIcontrol::Obj->CheckAliveCountfunc(nullptr);
  ASSERT_TRUE(FramesUntil([&] { return Heard(*ben_, "checkLives"); }));
  auto it = std::find_if(ben_->calls.begin(), ben_->calls.end(), [](const RpcCall& c) { return c.method == "checkLives"; });
  EXPECT_EQ(ArgAt<int32_t>(it->args, 0), 4);
  EXPECT_EQ(UIcontrol::Numberofenemiesalive, 4);
  EXPECT_FALSE(UIcontrol::Obj->IsMatchResultShown());
}

// The result pays 200 a kill and 100 a headshot, and the world's prize to the last one
// standing, once, whatever calls it again.
TEST_F(OnlineBodies, TheMatchResultPaysKillsHeadshotsAndThePrizeOnce) {
  struct Case {
    const char* what;
    bool alone;
    const char* rank;
    const char* reward;
    int paid;
  } cases[] = {
      {"the last one left", true, "Rank #1", "1000+500", 1500},
      {"one of two", false, "Rank #2", "500", 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConnectGame();
    ASSERT_TRUE(StartMatch());
    if (!c.alone) PeerJoins("ben", 20);
    Frame(2);
    Vkt_RoomSelection::RoomReward = 1000;
    UIcontrol::Noofenemieskilled = 2;
    UIcontrol::Noofheadshots = 1;
    const int cash = Upgradepage::CheckCash();
    UIcontrol* hud = UIcontrol::Obj.Get();
    hud->ShowLevelComplete_Multiplayer();
    EXPECT_EQ(hud->RankTxt->GetText(), c.rank);
    EXPECT_EQ(hud->M_Totalreward->GetText(), c.reward);
    EXPECT_EQ(hud->M_Totalkills->GetText(), "2");
    EXPECT_EQ(hud->M_Totalheadshots->GetText(), "1");
    EXPECT_EQ(IsShown(hud->WinObject), c.alone);
    EXPECT_EQ(IsShown(hud->FailObject), !c.alone);
    EXPECT_EQ(Upgradepage::CheckCash(), cash + c.paid);
    EXPECT_EQ(hud->TotalCoinsTxt->GetText(), std::to_string(cash + c.paid));
    // The room is left a second later, the leave runs again, the page is asked again.
    Seconds(0.9);
    EXPECT_TRUE(Game().InRoom());
    ASSERT_TRUE(FramesUntil([&] { return !Game().InRoom(); }, 30));
    hud->DisconnectPlayerFromRoom();
    RoomManager::ResetGameAndLeaveRoom();
    hud->ShowLevelComplete_Multiplayer();
    Frame(5);
    EXPECT_EQ(Upgradepage::CheckCash(), cash + c.paid);
    EXPECT_TRUE(Game().OnMasterServer());
    EXPECT_FALSE(Menupage::IsMultiplayer);
    for (auto& p : peers_) p->client.Disconnect();
    peers_.clear();
    Game().Disconnect();
    Frame(5);
    Menupage::IsMultiplayer = true;
  }
}

TEST_F(OnlineBodies, TheLocalPlayerKilledSeesTheResultAndGoesHomeFromIt) {
  Meet();
  M_IngameHandler::GameStarted = true;
  Vkt_RoomSelection::RoomReward = 1000;
  UIcontrol::Noofenemieskilled = 1;
  const int cash = Upgradepage::CheckCash();
  playercontroller* local = playercontroller::Obj.Get();
  DropsInAndFires(*ben_, kBarrett);
  Send(*ben_, ViewOf(local), "HitPlayer_RPC", {100.0f});
  EXPECT_TRUE(FramesUntil([&] { return local->IsDead; }));
  UIcontrol* hud = UIcontrol::Obj.Get();
  ASSERT_TRUE(hud->IsMatchResultShown());
  EXPECT_EQ(hud->RankTxt->GetText(), "Rank #2");
  EXPECT_EQ(Upgradepage::CheckCash(), cash + 200);
  EXPECT_TRUE(log_.ContainsPart("Player Rank :  2 >> anna"));
  // Home before the second is up: the room is left on the way.
  ASSERT_TRUE(UiDriver::Click(scenes::gameplaycontrols::kMatchHomeButton));
  EXPECT_FALSE(Menupage::IsMultiplayer);
  ASSERT_TRUE(FramesUntil([&] { return engine::SceneManager::GetActiveScene().name == "Menu"; }));
  // The master's network name carries " _M".
  EXPECT_TRUE(FramesUntil([&] { return ben_->Heard("gone anna _M"); }));
  EXPECT_EQ(Upgradepage::CheckCash(), cash + 200);
}

TEST_F(OnlineBodies, TheLastOneLeftInAStartedMatchWins) {
  Meet();
  M_IngameHandler::GameStarted = true;
  Vkt_RoomSelection::RoomReward = 1000;
  const int cash = Upgradepage::CheckCash();
  ben_->client.LeaveRoom(false);
  ASSERT_TRUE(FramesUntil([] { return UIcontrol::Obj->IsMatchResultShown(); }));
  EXPECT_TRUE(IsShown(UIcontrol::Obj->WinObject));
  EXPECT_EQ(UIcontrol::Obj->M_Totalreward->GetText(), "1000+0");
  EXPECT_EQ(Upgradepage::CheckCash(), cash + 1000);
}

TEST_F(OnlineBodies, ABodySwitchedOffTellsTheOthersAndLosesTheSoldiersFirstLook) {
  Meet();
  playercontroller* local = playercontroller::Obj.Get();
  auto* side = dynamic_cast<soldiers::TargetScript*>(local->TargeScript_obj.Get());
  side->targetPriority = 1;
  ben_->calls.clear();
  local->GetGameObject().SetActive(false);
  EXPECT_TRUE(FramesUntil([&] { return Heard(*ben_, "UpdateArrayPlayers"); }));
  EXPECT_EQ(side->targetPriority, 2);
}

// The local body's stick and gun are shown on the other players' copies of it.
TEST_F(OnlineBodies, TheStickAndTheGunTellTheOthersToRunStandAndShoot) {
  Meet();
  playercontroller* local = playercontroller::Obj.Get();
  ASSERT_EQ(local->_Joystickinput->M_BlockController.Get(), local->_photonview.Get());
  Seconds(3.5);  // the waiting area's controls are up
  Vector2 centre;
  ASSERT_TRUE(scenes::gameplaycontrols::WidgetCenter(scenes::gameplaycontrols::kWaitingJoystick, centre));
  ben_->calls.clear();
  Device().BeginTouch(7, centre);
  Frame(2);
  Device().MoveTouch(7, centre + Vector2{30, 0});
  Frame(2);
  EXPECT_TRUE(Heard(*ben_, "RunRpc"));
  EXPECT_FALSE(Heard(*ben_, "IdleRpc"));
  Device().EndTouch(7);
  Frame(3);
  EXPECT_TRUE(Heard(*ben_, "IdleRpc"));
  // An assault gun in hand, as the desktop keys switch, past its ready clip.
  int assault = -1;
  for (size_t i = 0; i < local->Allguns.size() && assault < 0; ++i)
    for (Gunshooter* g : playercontroller::ShootersOn(local->Allguns[i].Get()))
      if (dynamic_cast<GenericShooter_Assault*>(g)) assault = static_cast<int>(i);
  ASSERT_GE(assault, 0);
  for (const Handle<GameObject>& slot : local->Allguns) slot->SetActive(false);
  Upgradepage::Gunindexvalue = assault;
  local->Allguns[static_cast<size_t>(assault)]->SetActive(true);
  local->Showguns();
  Seconds(1.0);
  UIcontrol::Enableshoot = true;  // the fire button held
  EXPECT_TRUE(FramesUntil([&] { return Heard(*ben_, "ShootNowRpc"); }, 120));
  UIcontrol::Enableshoot = false;
}

TEST_F(OnlineBodies, TheStartKeyIsTheMastersAndTheLocalPlayersOnly) {
  Meet();
  ASSERT_TRUE(Game().IsMasterClient());
  InputState& keys = engine_.Service<InputSystem>().State();
  keys.SetKey(KeyCode::P, true);
  Frame();
  keys.SetKey(KeyCode::P, false);
  Frame(3);
  EXPECT_EQ(Handler()->TimeLeft, 3.0f);
  int starts = 0;
  for (const RpcCall& c : ben_->calls) starts += c.method == "quickstartGame";
  EXPECT_EQ(starts, 1) << "the remote copy does not answer the key";
}

}  // namespace
}  // namespace gameplaytest

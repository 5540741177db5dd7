#include <gtest/gtest.h>

#include <cmath>

#include "combat/createaifromchopper.h"
#include "combat/createaiplayer.h"
#include "combat/localview.h"
#include "combat/smoothsceneloader.h"
#include "multiplayer/blockcontroller.h"
#include "multiplayer/commonplayerscript.h"
#include "onlinefixture.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/rooms/networktransform.h"
#include "platform/soldiers/targetscript.h"
#include "platform/ui/textmesh.h"

using namespace engine;
using namespace soldiers;

namespace gameplaytest {
namespace {

class OnlineBots : public OnlineFixture {
 protected:
  OnlineBots() { saved_ = Photonmanager::roboNamesForAI; }
  ~OnlineBots() override {
    Photonmanager::roboNamesForAI = saved_;
    M_IngameHandler::GameStarted = false;
  }

  static std::vector<GameObject*> Bots() {
    std::vector<GameObject*> out;
    for (const Handle<GameObject>& b : Handler()->allAIs)
      if (GameObject* o = b.Get()) out.push_back(o);
    return out;
  }
  static std::string Tag(GameObject& o) {
    const CommonPlayerScript* s = o.GetComponent<CommonPlayerScript>();
    const TextMesh* t = s ? s->nametxt.Get() : nullptr;
    return t ? t->GetText() : "<no tag>";
  }
  // The game's copy of the network object with view `id`.
  static GameObject* Copy(int32_t id) {
    for (NetworkView* v : GameObject::FindObjectsOfType<NetworkView>(true))
      if (v->ViewID == id) return &v->GetGameObject();
    return nullptr;
  }
  // The five parts a bot's AI runs on, on or off as a string "cover rotate gun agent animation".
  static std::string Parts(const CommonPlayerScript& s) {
    auto on = [](const auto& h) { return h && h->Enabled() ? '1' : '0'; };
    return {on(s.CoverFinderObj), on(s.RotateGunObj), on(s.GunScript_Obj), on(s.NavMeshAgent_Obj),
            on(s.AnimationScript_Obj)};
  }
  int32_t PeerBot(roomstest::Peer& p, const std::string& name, const Vector3& at = {0, 0, -100}) {
    p.client.InstantiateRoomObject(M_IngameHandler::kBotTemplate, at, Quaternion(1, 0, 0, 0), 0, {name});
    int32_t id = 0;
    for (int32_t v = 1; v < 100000 && !id; ++v)
      if (p.client.OwnerOf(v) == 0 && !Copy(v)) id = v;
    FramesUntil([&] { return id && Copy(id); }, 20);
    return id;
  }
  int32_t LastRoomObject(roomstest::Peer& p) {
    int32_t last = 0;
    for (int32_t v = 1; v < 20000; ++v)
      if (p.client.OwnerOf(v) == 0) last = v;
    return last;
  }

  std::vector<std::string> saved_;
};

TEST_F(OnlineBots, TheMasterFillsItsRoomWithNamedBotsThatEveryClientSeesAndCounts) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  roomstest::Peer& ben = PeerJoins("ben", 20);
  // Where each bot is made, as every client is told: a bot on the master walks off from
  // there (its soldier AI is on) before the check below.
  std::vector<Vector3> made;
  ben.client.SetObjectCheck([&made](const engine::evt::Instantiated& o) {
    if (o.templateName == M_IngameHandler::kBotTemplate) made.push_back(o.position);
    return std::string();
  });
  ASSERT_TRUE(FramesUntil([] { return Handler()->TimeLeft <= 50.0f; }, 4000));
  Frame(2);
  const std::vector<GameObject*> bots = Bots();
  ASSERT_EQ(bots.size(), 3u);  // at 57, 54 and 51 s left
  const char* names[] = {"Raptor.", "Vex.", "Nomad."};
  for (size_t i = 0; i < bots.size(); ++i) {
    GameObject& bot = *bots[i];
    EXPECT_EQ(bot.Name(), names[i]);
    EXPECT_EQ(Tag(bot), names[i]);
    EXPECT_TRUE(log_.Contains(std::string(names[i]) + " Joined"));
    const NetworkView* view = bot.GetComponent<NetworkView>();
    EXPECT_TRUE(view->IsRoomObject);
    EXPECT_EQ(ArgAt<std::string>(view->InstantiationData, 0), names[i]);
  }
  ASSERT_EQ(made.size(), 3u);
  for (const Vector3& at : made) {
    EXPECT_TRUE(at.x >= -206 && at.x <= 49 && at.y == 0 && at.z >= -276 && at.z <= -18) << Vec3::ToString(at);
    EXPECT_TRUE(at.x == std::round(at.x) && at.z == std::round(at.z)) << Vec3::ToString(at);
  }
  EXPECT_EQ(AIproperties::AICount, 3);
  EXPECT_EQ(RoomManager::CurrentPlayersInRoom(), 5);
  EXPECT_EQ(ben.client.NetworkObjectCount(), 4u);  // the game's body and the three bots
  EXPECT_EQ(Handler()->TempNum, 4);
}

// Bots stop at whichever comes first: a full room, the names, or 24 of this master's own.
TEST_F(OnlineBots, TheMasterAddsBotsUntilTheRoomTheNamesOrItsOwnCapRunOut) {
  struct Case {
    int world;
    int peers;
    int names;
    float from;  // the clock is put here when the room is joined
    size_t bots;
    bool full;
  } cases[] = {
      {1, 4, 20, 60.0f, 15, true},    // 5 players and 15 bots fill the 20 places
      {3, 0, 40, 171.0f, 24, false},  // 100 places: the cap comes first
  };
  ConnectGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    Menupage::IsMultiplayer = true;  // the world page sets it for every match
    Vkt_RoomSelection::Mworld = c.world;
    Photonmanager::roboNamesForAI.clear();
    for (int i = 0; i < c.names; ++i) Photonmanager::roboNamesForAI.push_back("Bot" + std::to_string(i + 1));
    ASSERT_TRUE(StartMatch());
    for (int i = 0; i < c.peers; ++i) PeerJoins("p" + std::to_string(i), RoomManager::RoomSizeOfWorld(c.world));
    Handler()->TimeLeft = c.from;
    bool fullShown = false;
    FramesUntil([&] {
      fullShown = fullShown || TextOf(Handler()->PlayersConnectedTxt) == "Room Full - Game starts in 3 sec";
      return Handler()->TimeLeft <= c.from - 90.0f || Handler()->TimeLeft <= 4.0f;
    }, 9000);
    Frame(2);
    EXPECT_EQ(Handler()->allAIs.size(), c.bots);
    EXPECT_EQ(Bots().back()->Name(), "Bot" + std::to_string(c.bots) + ".");
    EXPECT_EQ(fullShown, c.full);
    RoomManager::ResetGameAndLeaveRoom();
    ASSERT_TRUE(FramesUntil([&] { return Game().OnMasterServer(); }));
    peers_.clear();
  }
}

TEST_F(OnlineBots, BotNamesAreCleanedAndRunOutWithTheList) {
  Photonmanager::roboNamesForAI = {"Ab\x01" "cd\n", std::string(40, 'x'), ""};
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  for (int i = 0; i < 5; ++i) Handler()->createAIPhotonPlayers(M_IngameHandler::kBotTemplate, {0, 0, -50});
  Frame(2);
  std::vector<std::string> names, sent;
  for (GameObject* bot : Bots()) {
    names.push_back(bot->Name());
    sent.push_back(*ArgAt<std::string>(bot->GetComponent<NetworkView>()->InstantiationData, 0));
  }
  const std::vector<std::string> clean{"Abcd.", std::string(16, 'x') + ".", "."};
  EXPECT_EQ(sent, clean);
  EXPECT_EQ(names, clean);
  EXPECT_EQ(Handler()->TempNum, 4);  // no bot past the list's end
}

TEST_F(OnlineBots, ASecondMatchNamesItsBotsFromTheFirstNameAgain) {
  ConnectGame();
  for (int match = 0; match < 2; ++match) {
    SCOPED_TRACE(match);
    Menupage::IsMultiplayer = true;
    ASSERT_TRUE(StartMatch());
    ASSERT_TRUE(FramesUntil([] { return Handler()->allAIs.size() == 2; }, 4000));
    Frame(2);
    EXPECT_EQ(Bots().front()->Name(), "Raptor.");
    EXPECT_EQ(AIproperties::AICount, 2);
    RoomManager::ResetGameAndLeaveRoom();
    ASSERT_TRUE(FramesUntil([&] { return Game().OnMasterServer(); }));
  }
}

// The master's own body and the others' copies, as the master sees them.
TEST_F(OnlineBots, TheMasterSeesItsOwnTagEmptyAndItsNameMarked) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  roomstest::Peer& ben = PeerJoins("ben", 20);
  ben.client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, {5, 18, 5}, Quaternion(1, 0, 0, 0), 0);
  Frame(3);
  GameObject& own = *Handler()->Player_Mobj.Get();
  EXPECT_EQ(Tag(own), "");
  EXPECT_EQ(own.Name(), "anna _M");
  EXPECT_EQ(Game().NickName(), "anna _M");
  ASSERT_TRUE(FramesUntil([&] { return ben.client.FindPlayer(Game().LocalActor())->nickName == "anna _M"; }));
  GameObject* bens = nullptr;
  for (NetworkView* v : GameObject::FindObjectsOfType<NetworkView>(true))
    if (v->OwnerActor == ben.client.LocalActor()) bens = &v->GetGameObject();
  ASSERT_TRUE(bens);
  EXPECT_EQ(Tag(*bens), "ben");
  EXPECT_EQ(bens->Name(), "ben");
  EXPECT_FALSE(log_.Contains("ben. Joined"));
}

// A name typed with a non-joiner inside goes to the room as typed, while the names the
// game makes of it (the room's, its body's, its place in the room's list) and the log
// lines carry it without.
TEST_F(OnlineBots, ATypedNamesJoinerGoesToTheRoomButNeverIntoALogLine) {
  const std::string typed = "an\u200cna";  // as the name page stores it
  PlayerPrefs::SetString("MyplayerName", typed);
  Photonmanager::PlayerName = typed;
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  roomstest::Peer& ben = PeerJoins("ben", 20);
  Frame(3);
  EXPECT_EQ(Game().NickName(), typed + " _M");
  EXPECT_EQ(Handler()->Player_Mobj->Name(), "anna _M");
  EXPECT_EQ(Game().FindPlayer(Game().LocalActor())->nickName, "anna _M");
  ASSERT_TRUE(Game().CurrentRoom());
  EXPECT_EQ(Game().CurrentRoom()->name.rfind("anna_", 0), 0u);
  ASSERT_TRUE(FramesUntil([&] { return ben.client.FindPlayer(Game().LocalActor())->nickName == "anna _M"; }));
  for (const LogLine& line : log_.Lines()) EXPECT_EQ(line.text.find("\u200c"), std::string::npos) << line.text;
}

// A client that is not the master: its own tag empty and unmarked, the master's body
// and the master's bots as everybody sees them; the names a peer sends are cleaned.
TEST_F(OnlineBots, AClientThatIsNotTheMasterSeesTheMastersMarkAndItsBots) {
  roomstest::Peer& mia = PeerHosts("mia", 20, "mia_12");
  mia.client.SetNickName("mia _M");
  mia.client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, {5, 18, 5}, Quaternion(1, 0, 0, 0), 0);
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  Frame(3);
  GameObject& own = *Handler()->Player_Mobj.Get();
  EXPECT_EQ(Tag(own), "");
  EXPECT_EQ(Game().NickName(), "anna");
  GameObject* mias = Copy(1001);
  ASSERT_TRUE(mias);
  EXPECT_EQ(Tag(*mias), "mia _M");
  const int32_t rex = PeerBot(mia, "Rex.");
  const int32_t odd = PeerBot(mia, std::string("Ev\x07il\n") + std::string(30, 'y') + ".");
  Frame(2);
  EXPECT_EQ(Tag(*Copy(rex)), "Rex.");
  EXPECT_EQ(Copy(rex)->Name(), "Rex.");
  EXPECT_TRUE(log_.Contains("Rex. Joined"));
  EXPECT_EQ(Tag(*Copy(odd)), "Evil" + std::string(12, 'y') + ".");
  EXPECT_EQ(AIproperties::AICount, 2);
}

// Started on the master, the parts come on in their order one frame apart; the search
// behaviour follows once the flight has started.
TEST_F(OnlineBots, TheMastersBotSwitchesItsPartsOnOneFrameApart) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  Handler()->createAIPhotonPlayers(M_IngameHandler::kBotTemplate, {0, 0, -50});
  Seconds(2.5);
  GameObject& bot = *Bots().at(0);
  auto& script = *bot.GetComponent<CommonPlayerScript>();
  EXPECT_EQ(Parts(script), "11111");
  auto* base = bot.GetComponent<BaseScript>();
  base->idleBehaviour = IdleBehaviour::Wander;
  for (auto* c : std::initializer_list<Component*>{script.CoverFinderObj.Get(), script.RotateGunObj.Get(),
                                                   script.GunScript_Obj.Get(), script.NavMeshAgent_Obj.Get(),
                                                   script.AnimationScript_Obj.Get()})
    c->SetEnabled(false);
  M_IngameHandler::GameStarted = true;
  script.SetAiData();
  // cover, rotate, (the enemy search), gun, agent, animation, then the search behaviour
  const char* frames[] = {"10000", "11000", "11000", "11100", "11110", "11111", "11111"};
  for (size_t i = 0; i < std::size(frames); ++i) {
    Frame();
    EXPECT_EQ(Parts(script), frames[i]) << "frame " << i + 1;
    EXPECT_EQ(base->idleBehaviour, i == 6 ? IdleBehaviour::Search : IdleBehaviour::Wander) << "frame " << i + 1;
  }
}

// A copy on a client that is not the master keeps the five parts off and never looks;
// when the master leaves, every remaining bot starts its AI here within a few frames,
// the enemy search before the gun.
TEST_F(OnlineBots, AHandOverStartsTheAiOfEveryRemainingBotOnTheNewMaster) {
  roomstest::Peer& mia = PeerHosts("mia", 20, "mia_12");
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  const int32_t ids[] = {PeerBot(mia, "Rex."), PeerBot(mia, "Sol."), PeerBot(mia, "Ivo.")};
  Seconds(2.5);
  mia.client.RpcTo(ids[2], "DeathCheck_RPC", Game().LocalActor());
  Frame(2);
  for (int32_t id : ids) {
    auto& script = *Copy(id)->GetComponent<CommonPlayerScript>();
    EXPECT_EQ(Parts(script), id == ids[2] ? "00001" : "00000") << id;  // the dead one's body animates
    EXPECT_FALSE(script.TargetScript_Obj->LoopsRunning());
  }
  mia.client.LeaveRoom(false);
  ASSERT_TRUE(FramesUntil([&] { return Game().IsMasterClient(); }));
  auto& first = *Copy(ids[0])->GetComponent<CommonPlayerScript>();
  ASSERT_TRUE(FramesUntil([&] { return first.TargetScript_Obj->LoopsRunning(); }, 4));
  EXPECT_FALSE(first.GunScript_Obj->Enabled()) << "the search runs before the gun";
  Frame(5);
  for (int32_t id : {ids[0], ids[1]}) {
    auto& script = *Copy(id)->GetComponent<CommonPlayerScript>();
    EXPECT_EQ(Parts(script), "11111") << id;
    EXPECT_TRUE(script.TargetScript_Obj->LoopsRunning());
  }
  auto& dead = *Copy(ids[2])->GetComponent<CommonPlayerScript>();
  EXPECT_FALSE(dead.GunScript_Obj->Enabled()) << "a dead bot stays down";
  EXPECT_FALSE(dead.TargetScript_Obj->LoopsRunning());
}

// The master leaves while it is placing a bot this client has placed already: its last
// word put the bot back where it waited, off the map. The new master runs the bot from
// where it landed here.
TEST_F(OnlineBots, ABotItsMasterLeftMidPlacingIsRunFromWhereItLandedHere) {
  roomstest::Peer& mia = PeerHosts("mia", 20, "mia_12");
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  const int32_t id = PeerBot(mia, "Rex.", {-206, 0, -276});
  Seconds(2.5);
  GameObject* trooper = GameObject::Create("Trooper");
  trooper->GetTransform().SetPosition({20, 0, -60});
  auto* maker = trooper->AddComponent<CreateAIplayer>();
  maker->MultiPlayerAI_inex = 0;
  ASSERT_TRUE(maker->Createplayernow("Ground"));
  GameObject& bot = *Copy(id);
  mia.client.Rpc(id, NetworkTransform::kCall, RpcTarget::Others, {Vector3{-206, 0, -276}, Vector3{0}});
  ASSERT_TRUE(FramesUntil([&] { return bot.GetTransform().Position().z < -200.0f; }, 20));
  mia.client.LeaveRoom(false);
  ASSERT_TRUE(FramesUntil([&] { return Game().IsMasterClient(); }));
  auto& script = *bot.GetComponent<CommonPlayerScript>();
  ASSERT_TRUE(FramesUntil([&] { return Parts(script) == "11111"; }, 20));
  EXPECT_LT(Vec3::Distance(bot.GetTransform().Position(), {20, 0, -60}), 1.0f);
  EXPECT_TRUE(bot.GetComponent<NavMeshAgent>()->IsOnNavMesh());
}

TEST_F(OnlineBots, SoloRunsNoneOfTheOnlineSteps) {
  Menupage::IsMultiplayer = false;
  StartLevel(1);
  Step(2);
  GameObject* bot = Templates::Instantiate(M_IngameHandler::kBotTemplate, Vector3{0, 0, -50}, Quaternion(1, 0, 0, 0));
  GameObject* body = Templates::Instantiate(M_IngameHandler::kOnlineBodyTemplate, Vector3{0, 18, 0}, Quaternion(1, 0, 0, 0));
  Step();
  body->SetActive(true);  // a solo player body waits switched off for its landing
  StepSeconds(2.5);
  auto& script = *bot->GetComponent<CommonPlayerScript>();
  EXPECT_EQ(Parts(script), "11111");
  EXPECT_EQ(Tag(*bot), "");
  EXPECT_EQ(AIproperties::AICount, 0);
  EXPECT_TRUE(Handler()->allAIs.empty());
  EXPECT_FALSE(log_.ContainsPart("Joined"));
  EXPECT_FALSE(Game().InRoom());
  EXPECT_EQ(Handler()->TempNum, 1);
  // Only the desktop keys drive the body.
  auto* blocks = body->GetComponent<BlockController>();
  EXPECT_EQ(BlockController::mee.Get(), blocks);
  Device().SetKey(KeyCode::W, true);
  Step();
  EXPECT_TRUE(blocks->InRun);
  EXPECT_TRUE(blocks->MAnimator->GetBool("Run"));
  Device().SetKey(KeyCode::W, false);
  Step();
  EXPECT_FALSE(blocks->InRun);
  EXPECT_TRUE(blocks->MAnimator->GetBool("Idle"));
}

// The first-run flag makes every view this device's only while it is in no room.
TEST_F(OnlineBots, TheFirstRunFlagCountsViewsAsLocalOnlyOutsideARoom) {
  SmoothSceneLoader::NeedTutorial = true;
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  roomstest::Peer& ben = PeerJoins("ben", 20);
  ben.client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, {5, 18, 5}, Quaternion(1, 0, 0, 0), 0);
  Frame(3);
  NetworkView* bens = nullptr;
  for (NetworkView* v : GameObject::FindObjectsOfType<NetworkView>(true))
    if (v->OwnerActor == ben.client.LocalActor()) bens = v;
  ASSERT_TRUE(bens);
  EXPECT_FALSE(IsLocalView(*bens));
  EXPECT_EQ(Tag(bens->GetGameObject()), "ben");
  EXPECT_NE(BlockController::mee.Get(), bens->GetComponent<BlockController>());
  Game().LeaveRoom(false);
  ASSERT_TRUE(FramesUntil([&] { return !Game().InRoom(); }));
  GameObject* stray = GameObject::Create("Stray");
  auto* view = stray->AddComponent<NetworkView>();
  view->OwnerActor = 77;
  EXPECT_TRUE(IsLocalView(*view));
  SmoothSceneLoader::NeedTutorial = false;
  EXPECT_FALSE(IsLocalView(*view));
}

// The local calls reach this client's own body, however late another player's copy starts.
TEST_F(OnlineBots, TheBodyControllerIsTheOwnBodyAndHearsOnlyEachBodysOwner) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  roomstest::Peer& ben = PeerJoins("ben", 20);
  roomstest::Peer& eve = PeerJoins("eve", 20);
  ben.client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, {5, 18, 5}, Quaternion(1, 0, 0, 0), 0);
  Frame(3);
  GameObject& own = *Handler()->Player_Mobj.Get();
  EXPECT_EQ(BlockController::mee.Get(), own.GetComponent<BlockController>());
  ben.calls.clear();
  BlockController::mee->ShootNow();
  Frame(2);
  EXPECT_TRUE(std::any_of(ben.calls.begin(), ben.calls.end(), [](const RpcCall& c) { return c.method == "ShootNowRpc"; }));
  // A copy's own calls do nothing here.
  GameObject* bens = nullptr;
  for (NetworkView* v : GameObject::FindObjectsOfType<NetworkView>(true))
    if (v->OwnerActor == ben.client.LocalActor()) bens = &v->GetGameObject();
  ASSERT_TRUE(bens);
  auto* copy = bens->GetComponent<BlockController>();
  ben.calls.clear();
  copy->ShootNow();
  Frame(2);
  EXPECT_FALSE(std::any_of(ben.calls.begin(), ben.calls.end(), [](const RpcCall& c) { return c.method == "ShootNowRpc"; }));
  const int32_t view = bens->GetComponent<NetworkView>()->ViewID;
  eve.client.RpcTo(view, "RunRpc", Game().LocalActor());
  Frame(2);
  EXPECT_FALSE(copy->InRun) << "not the owner";
  ben.client.RpcTo(view, "RunRpc", Game().LocalActor());
  Frame(2);
  EXPECT_TRUE(copy->InRun);
  eve.client.RpcTo(view, "IdleRpc", Game().LocalActor());
  Frame(2);
  EXPECT_TRUE(copy->InRun) << "not the owner";
  ben.client.RpcTo(view, "IdleRpc", Game().LocalActor());
  Frame(2);
  EXPECT_FALSE(copy->InRun);
  EXPECT_TRUE(copy->MAnimator->GetBool("Idle"));
  // Dressed as another character, that body plays.
  auto* player = bens->GetComponent<playercontroller>();
  player->TPS_Char = player->Player_Model.at(2);
  ben.client.RpcTo(view, "RunRpc", Game().LocalActor());
  Frame(2);
  EXPECT_EQ(copy->MAnimator.Get(), player->Player_Model[2]->GetComponent<Animator>());
  EXPECT_TRUE(copy->MAnimator->GetBool("Run"));
}

// A paratrooper becomes the match's bot of its number: moved where it landed, its team
// number set, 150 hit points, a side of its own, and its teams told to the others.
TEST_F(OnlineBots, ALandingParatrooperBecomesItsBotAndTellsTheOthersItsTeams) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  roomstest::Peer& ben = PeerJoins("ben", 20);
  Handler()->createAIPhotonPlayers(M_IngameHandler::kBotTemplate, {0, 0, -50});
  Handler()->createAIPhotonPlayers(M_IngameHandler::kBotTemplate, {10, 0, -50});
  Seconds(2.5);
  Handler()->Get_ConnectedPlayers();
  ben.calls.clear();
  GameObject* trooper = GameObject::Create("Trooper");
  trooper->GetTransform().SetPosition({20, 0, -60});
  auto* maker = trooper->AddComponent<CreateAIplayer>();
  maker->MultiPlayerAI_inex = 1;
  ASSERT_TRUE(maker->Createplayernow("Ground"));
  GameObject& bot = *Bots().at(1);
  EXPECT_EQ(maker->obj.Get(), &bot);
  EXPECT_EQ(bot.GetTransform().Position(), Vector3(20, 0, -60));
  auto* ai = bot.GetComponent<AIproperties>();
  EXPECT_EQ(ai->M_TeamNum, 1);
  EXPECT_EQ(ai->_Healthscriptref->health, 150.0f);
  EXPECT_FALSE(bot.GetComponent<NavMeshAgent>()->Enabled());
  const auto* targets = ai->_Targetscriptref.Get();
  const auto sides = static_cast<int>(Handler()->allAIs.size() + Handler()->MultipLyer_objects.size());
  const std::vector<int> enemies = AIproperties::MultiplayerTeamIds(1, sides).enemies;  // {1, 2, 0, ...}
  ASSERT_GE(enemies.size(), 3u);
  EXPECT_EQ(targets->myTeamID, 3);
  EXPECT_EQ(targets->enemyTeamsIDs, enemies);
  Seconds(0.3);
  EXPECT_TRUE(bot.GetComponent<NavMeshAgent>()->Enabled()) << "the master's agent is back";
  auto told = std::find_if(ben.calls.begin(), ben.calls.end(), [](const RpcCall& c) { return c.method == "SetTeams_RPC"; });
  ASSERT_NE(told, ben.calls.end());
  EXPECT_EQ(ArgAt<std::vector<int32_t>>(told->args, 0), std::vector<int32_t>(enemies.begin(), enemies.end()));
  EXPECT_EQ(ArgAt<int32_t>(told->args, 1), 3);
  // A paratrooper past the list of bots makes nothing.
  maker->MultiPlayerAI_inex = 7;
  EXPECT_FALSE(maker->Createplayernow("Ground"));
}

// The flight drops one paratrooper per bot; each lands as its bot, in drop order.
TEST_F(OnlineBots, TheBotsJumpFromTheHelicopterAndLandAsThemselves) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  for (int i = 0; i < 3; ++i) Handler()->createAIPhotonPlayers(M_IngameHandler::kBotTemplate, {0, 0, -50.0f - i});
  Seconds(2.5);
  Handler()->ForceStart();
  ASSERT_TRUE(FramesUntil([] { return M_IngameHandler::GameStarted; }, 600));
  EXPECT_EQ(CreateAIfromchopper::Obj->Noofplayerstoinstantiate, 3);
  const auto landed = [&] {
    return std::count_if(log_.Lines().begin(), log_.Lines().end(),
                         [](const LogLine& l) { return l.text.rfind("aaMobj ", 0) == 0; });
  };
  ASSERT_TRUE(FramesUntil([&] { return landed() == 3; }, 8000)) << landed();
  const std::vector<GameObject*> bots = Bots();
  for (size_t i = 0; i < bots.size(); ++i) {
    auto* ai = bots[i]->GetComponent<AIproperties>();
    EXPECT_EQ(ai->M_TeamNum, static_cast<int>(i));
    EXPECT_EQ(ai->_Targetscriptref->myTeamID, static_cast<int>(i) + 2);
    EXPECT_EQ(ai->_Healthscriptref->health, 150.0f);
    EXPECT_GT(Vec3::Distance(bots[i]->GetTransform().Position(), {0, 0, -50.0f - static_cast<float>(i)}), 5.0f);
    EXPECT_TRUE(bots[i]->GetComponent<NavMeshAgent>()->Enabled());
  }
  EXPECT_EQ(CreateAIfromchopper::Obj->Parchute_Aiplayer.size(), 3u);
}

// On the ground the master's bots fight: the room sees their shots and their deaths,
// and the bots alive here are counted down with them.
TEST_F(OnlineBots, LandedBotsFightAndTheRoomHearsTheirShotsAndDeaths) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  roomstest::Peer& ben = PeerJoins("ben", 20);
  for (int i = 0; i < 6; ++i) Handler()->createAIPhotonPlayers(M_IngameHandler::kBotTemplate, {0, 0, -50.0f - i});
  // The player lands among them but stands by on no side, so the bots fight one another.
  if (auto* side = dynamic_cast<soldiers::TargetScript*>(Handler()->MyPlayer_Ref->TargeScript_obj.Get()))
    side->myTeamID = -1;
  Seconds(2.5);
  Handler()->ForceStart();
  ASSERT_TRUE(FramesUntil([] { return M_IngameHandler::GameStarted; }, 600));
  const auto heard = [&](const char* method) {
    return std::count_if(ben.calls.begin(), ben.calls.end(), [&](const RpcCall& c) { return c.method == method; });
  };
  ASSERT_TRUE(FramesUntil([&] { return heard("DeathCheck_RPC") >= 1; }, 12000)) << AIproperties::AICount;
  EXPECT_GE(heard("showFire"), 1);
  // A counted death takes the bot off the network at once: gone or dead, it is down.
  int dead = 6;
  for (GameObject* bot : Bots())
    if (!bot->GetComponent<HealthScript>()->Isdead) --dead;
  EXPECT_EQ(heard("DeathCheck_RPC"), dead);
  EXPECT_EQ(AIproperties::AICount, 6 - dead);
}

// What a bot's copy takes from the room: any member's teams and death, but only teams
// the room can hold and a death of a bot alive here.
TEST_F(OnlineBots, TeamsAndDeathsOutOfRangeOrForADeadBotChangeNothing) {
  roomstest::Peer& mia = PeerHosts("mia", 20, "mia_12");
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  roomstest::Peer& mallory = PeerJoins("mallory", 20);
  const int32_t id = PeerBot(mia, "Rex.");
  Seconds(2.5);
  auto* ai = Copy(id)->GetComponent<AIproperties>();
  TargetScript& targets = *ai->_Targetscriptref.Get();
  targets.myTeamID = 5;
  targets.enemyTeamsIDs = {1, 2};
  struct Case {
    const char* what;
    RpcArgs args;
  } cases[] = {
      {"a team below the bots' first", {std::vector<int32_t>{1, 0}, int32_t{1}}},
      {"a team past the room", {std::vector<int32_t>{1, 0}, int32_t{400}}},
      {"an enemy id past the room", {std::vector<int32_t>{1, 9999}, int32_t{3}}},
      {"a negative enemy id", {std::vector<int32_t>{-4}, int32_t{3}}},
      {"more enemies than sides", {std::vector<int32_t>(500, 1), int32_t{3}}},
      {"arguments of the wrong kind", {int32_t{3}, std::vector<int32_t>{1}}},
      {"too few arguments", {std::vector<int32_t>{1, 0}}},
  };
  for (const Case& c : cases) {
    mia.client.RpcTo(id, "SetTeams_RPC", Game().LocalActor(), c.args);
    Frame(2);
    EXPECT_EQ(targets.myTeamID, 5) << c.what;
    EXPECT_EQ(targets.enemyTeamsIDs, (std::vector<int>{1, 2})) << c.what;
  }
  // Sound teams, a death and hits from a member that does not run the bot change nothing:
  // this client does not run it either, so no member's hit on it is its to decide.
  const float health = ai->_Healthscriptref->health;
  mallory.client.RpcTo(id, "SetTeams_RPC", Game().LocalActor(), {std::vector<int32_t>{1, 0, 3}, int32_t{3}});
  mallory.client.RpcTo(id, "DeathCheck_RPC", Game().LocalActor());
  mallory.client.Rpc(id, "HitAi_RPC", RpcTarget::Others, {10.0f, false});
  mallory.client.Rpc(id, "HitAi_RPC", RpcTarget::Others, {10.0f, true, Copy(id)->GetTransform().Position()});
  Frame(2);
  EXPECT_EQ(targets.myTeamID, 5);
  EXPECT_FALSE(ai->_Healthscriptref->Isdead);
  EXPECT_EQ(ai->_Healthscriptref->health, health);
  EXPECT_TRUE(log_.ContainsPart("SetTeams_RPC from player 3 (mallory) dropped: the sender does not run the object"));
  EXPECT_TRUE(log_.ContainsPart("DeathCheck_RPC from player 3 (mallory) dropped: the sender does not run the object"));
  // Its hits are told to every member: here they only move mallory's ledger, silently.
  EXPECT_FALSE(log_.ContainsPart("HitAi_RPC from player 3 (mallory) dropped"));
  // From the master they are taken.
  mia.client.RpcTo(id, "SetTeams_RPC", Game().LocalActor(), {std::vector<int32_t>{1, 0, 3}, int32_t{3}});
  Frame(2);
  EXPECT_EQ(targets.myTeamID, 3);
  EXPECT_EQ(targets.enemyTeamsIDs, (std::vector<int>{1, 0, 3}));
  // A death: once; afterwards neither teams nor deaths change a thing.
  EXPECT_EQ(AIproperties::AICount, 1);
  mia.client.RpcTo(id, "DeathCheck_RPC", Game().LocalActor());
  Frame(2);
  EXPECT_TRUE(ai->_Healthscriptref->Isdead);
  EXPECT_EQ(AIproperties::AICount, 0);
  EXPECT_TRUE(log_.ContainsPart("RPC DEAD"));
  log_.Clear();
  mia.client.RpcTo(id, "DeathCheck_RPC", Game().LocalActor());
  mia.client.RpcTo(id, "SetTeams_RPC", Game().LocalActor(), {std::vector<int32_t>{1}, int32_t{2}});
  Frame(2);
  EXPECT_FALSE(log_.ContainsPart("RPC DEAD"));
  EXPECT_EQ(AIproperties::AICount, 0);
  EXPECT_EQ(targets.myTeamID, 3);
}

// Only the master makes bots, as room objects: a player's own "bot" is dropped uncounted.
TEST_F(OnlineBots, ABotAPlayerMadeAsItsOwnObjectIsDroppedUncounted) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  roomstest::Peer& mallory = PeerJoins("mallory", 20);
  mallory.client.Instantiate(M_IngameHandler::kBotTemplate, {0, 0, -50}, Quaternion(1, 0, 0, 0), 0, {std::string("Fake.")});
  Frame(5);
  EXPECT_EQ(AIproperties::AICount, 0);
  EXPECT_TRUE(Handler()->allAIs.empty());
  EXPECT_FALSE(log_.Contains("Fake. Joined"));
  EXPECT_EQ(RoomManager::CurrentPlayersInRoom(), 2);
  EXPECT_TRUE(GameObject::FindObjectsOfType<AIproperties>(true).empty());
}

// The master's own death handling tells everybody before anything else of the death.
TEST_F(OnlineBots, AMastersBotDeathIsRelayedAndCountedOnce) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  roomstest::Peer& ben = PeerJoins("ben", 20);
  Handler()->createAIPhotonPlayers(M_IngameHandler::kBotTemplate, {0, 0, -50});
  Seconds(2.5);
  ben.calls.clear();
  GameObject& bot = *Bots().at(0);
  bot.GetComponent<HealthScript>()->DeathCheck(false);
  Frame(2);
  EXPECT_EQ(std::count_if(ben.calls.begin(), ben.calls.end(), [](const RpcCall& c) { return c.method == "DeathCheck_RPC"; }), 1);
  EXPECT_EQ(AIproperties::AICount, 0);
  EXPECT_EQ(RoomManager::CurrentPlayersInRoom(), 2);
  // Counting the death takes it off the network: it goes on every client, counted down only once.
  ASSERT_TRUE(FramesUntil([&] { return ben.client.NetworkObjectCount() == 1u; }, 20));
  EXPECT_TRUE(Handler()->allAIs.front().Get() == nullptr);
  EXPECT_EQ(AIproperties::AICount, 0);
}

}  // namespace
}  // namespace gameplaytest

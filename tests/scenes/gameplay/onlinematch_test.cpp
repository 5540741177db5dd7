#include <gtest/gtest.h>

#include <climits>
#include <regex>

#include "ads/servicesettings.h"
#include "combat/levelshandler.h"
#include "combat/online/droppedcall.h"
#include "combat/online/matchrates.h"
#include "platform/net/fakehttptransport.h"
#include "platform/net/http.h"
#include "onlinefixture.h"

using namespace engine;

namespace gameplaytest {
namespace {

class OnlineMatch : public OnlineFixture {};

TEST_F(OnlineMatch, AMatchCountAtTheTopStaysThere) {
  PlayerPrefs::SetInt("MplayCount", INT_MAX);
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  EXPECT_EQ(PlayerPrefs::GetInt("MplayCount"), INT_MAX);
}

TEST_F(OnlineMatch, TheFirstPlayerCreatesARoomNamedAfterItAndWaitsWithItsBody) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  const RoomState* room = Game().CurrentRoom();
  EXPECT_TRUE(std::regex_match(room->name, std::regex("anna_[1-9][1-9]"))) << room->name;
  EXPECT_EQ(room->maxPlayers, 20);
  EXPECT_TRUE(Game().IsMasterClient());
  EXPECT_EQ(PlayerPrefs::GetInt("MplayCount"), 1);
  GameObject* body = Handler()->Player_Mobj.Get();
  EXPECT_EQ(body->Name(), "anna _M");  // the master's own body
  EXPECT_TRUE(body->CompareTag("Player"));
  EXPECT_EQ(body->GetComponent<NetworkView>()->OwnerActor, Game().LocalActor());
  EXPECT_TRUE(body->GetComponent<NetworkView>()->IsMine());
  const Vector3 at = body->GetTransform().Position();
  EXPECT_NEAR(at.y, 18.0f, 0.1f);  // made at 18, it has started to fall onto the waiting area
  EXPECT_TRUE(at.x >= -265 && at.x <= 49 && at.z >= -276 && at.z <= 55);
  ASSERT_TRUE(Handler()->MyPlayer_Ref);
  EXPECT_EQ(Handler()->MyPlayer_Ref->_Joystickinput, Handler()->M_joyStick[0]);
  EXPECT_EQ(Game().FindPlayer(Game().LocalActor())->nickName, "anna _M");
  EXPECT_EQ(Handler()->TLeftt, 60.0f);
  EXPECT_EQ(Handler()->TimeLeft, 60.0f);
  EXPECT_TRUE(Handler()->ChopperPos >= 0 && Handler()->ChopperPos <= 24);
}

// The connection manager outlives the menu; every client's online start asks it for
// the bot names.
TEST_F(OnlineMatch, TheOnlineStartDownloadsTheBotNames) {
  const std::vector<std::string> saved = Photonmanager::roboNamesForAI;
  auto fake = std::make_shared<FakeHttpTransport>();
  Http::SetTransport(fake);
  fake->Serve(ServiceSettings::NamesServer() + "api/?amount=20", R"([{"name":"Ada"},{"name":"Bo"}])");
  ConnectGame();
  GameObject::Create("Photonmanager")->AddComponent<Photonmanager>();
  Step();
  const bool started = StartMatch();
  Frame(2);
  const std::vector<std::string> names = Photonmanager::roboNamesForAI;
  Photonmanager::roboNamesForAI = saved;
  ASSERT_TRUE(started);
  EXPECT_EQ(names, (std::vector<std::string>{"Ada", "Bo"}));
}

// The master's clock in a world-1 room of its own, tick by tick: the bots come from 57 s
// every third second until the 16 built-in names run out, so the room never fills.
TEST_F(OnlineMatch, TheWaitingClockClosesTheRoomAtTenAndCountsDownFromFour) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  M_IngameHandler* h = Handler();
  struct Tick {
    float timeLeft;
    const char* clock;
    bool open;
    bool ticking;
    int heads;  // counted at the tick, before its own bot
  } ticks[] = {
      {59, "Game Starts in 59 Seconds", true, true, 1},   {56, "Game Starts in 56 Seconds", true, true, 2},
      {11, "Game Starts in 11 Seconds", true, true, 17},  {10, "Game Starts in 10 Seconds", false, true, 17}, {5, "Game Starts in 5 Seconds", false, true, 17},
      {4, "Game Starts in 4 Seconds", false, false, 17},
  };
  for (const Tick& t : ticks) {
    ASSERT_TRUE(FramesUntil([&] { return h->TimeLeft <= t.timeLeft; }, 4000)) << t.timeLeft;
    Frame();
    EXPECT_EQ(TextOf(h->MyLeftTimeTxt), t.clock);
    EXPECT_EQ(RoomOpen(), t.open) << t.timeLeft;
    EXPECT_EQ(h->IsInvoking("RunnTimer"), t.ticking) << t.timeLeft;
    EXPECT_EQ(TextOf(h->AllplayersCountTxt), " Players Alive : " + std::to_string(t.heads) + " / 20") << t.timeLeft;
    if (t.ticking) {
      EXPECT_EQ(TextOf(h->PlayersConnectedTxt),
                t.heads == 1 ? std::string("waiting for players") : std::to_string(t.heads) + " Players Connected ")
          << t.timeLeft;
    }
  }
  EXPECT_EQ(h->allAIs.size(), 16u);
  EXPECT_EQ(h->TempNum, 17);
  // The countdown ends in the flight from the master's drop point.
  EXPECT_FALSE(M_IngameHandler::GameStarted);
  ASSERT_TRUE(FramesUntil([] { return M_IngameHandler::GameStarted; }, 400));
  Levelshandler* levels = Levelshandler::Obj.Get();
  GameObject* point = levels->Alllevels[static_cast<size_t>(M_IngameHandler::ChopperPos)].Get();
  EXPECT_EQ(levels->Chopperobj->GetTransform().Position(), point->GetTransform().Position());
  EXPECT_FALSE(IsShown(UIcontrol::Obj->WaitingControls));
  EXPECT_TRUE(IsShown(UIcontrol::Obj->Flycontrolset));
}

TEST_F(OnlineMatch, ASecondPlayerIsCountedAndToastedAndMadeTheKillTarget) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  PeerJoins("ben", 20);
  Seconds(1.1);
  EXPECT_EQ(TextOf(Handler()->PlayersConnectedTxt), "2 Players Connected ");
  EXPECT_EQ(UIcontrol::Leveltarget, 2);
  EXPECT_EQ(TextOf(Handler()->AllplayersCountTxt), " Players Alive : 2 / 20");
  EXPECT_TRUE(log_.Contains("ben Joined"));
  EXPECT_EQ(peers_[0]->client.NetworkObjectCount(), 1u);  // the game's body reached the peer
}

TEST_F(OnlineMatch, AFullRoomStartsEverybodyThroughTheMastersQuickStart) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  for (int i = 0; i < 19; ++i) PeerJoins("p" + std::to_string(i), 20);
  EXPECT_FALSE(RoomOpen());  // closed as it filled
  EXPECT_EQ(TextOf(Handler()->AllplayersCountTxt), "Alive : 20 / 20");
  ASSERT_TRUE(FramesUntil([] { return TextOf(Handler()->PlayersConnectedTxt) == "Room Full - Game starts in 3 sec"; }, 60));
  const float before = Handler()->TimeLeft;
  ASSERT_TRUE(FramesUntil([] { return TextOf(Handler()->PlayersConnectedTxt) == "Be Ready..!"; }, 55));
  ASSERT_TRUE(FramesUntil([] { return Handler()->TimeLeft == 3.0f; }, 3));  // the quick start runs on the sender too
  EXPECT_GT(before, 5.0f);
  const auto& heard = peers_[0]->calls;
  ASSERT_FALSE(heard.empty());
  EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [&](const RpcCall& c) {
    return c.method == "quickstartGame" && c.sender == Game().LocalActor();
  }));
}

TEST_F(OnlineMatch, AJoiningClientRunsItsOwnClockFromFiftyUntilTheMasterAnswers) {
  roomstest::Peer& master = PeerHosts("mia", 20, "mia_12");
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  EXPECT_FALSE(Game().IsMasterClient());
  Seconds(1.05);
  EXPECT_EQ(TextOf(Handler()->MyLeftTimeTxt), "Game Starts in 49 Seconds");
  ASSERT_EQ(master.calls.size() >= 1, true);
  auto ask = std::find_if(master.calls.begin(), master.calls.end(),
                          [](const RpcCall& c) { return c.method == "WhatIsCurrenTTimeLeft"; });
  ASSERT_NE(ask, master.calls.end());
  EXPECT_EQ(ask->sender, Game().LocalActor());
  master.client.RpcTo(ask->viewId, "TimeleftFromMaster", ask->sender, {30.0f, int32_t{2}, int32_t{7}});
  Frame(2);
  EXPECT_EQ(Handler()->TimeLeft, 30.0f);
  EXPECT_EQ(M_IngameHandler::ChopperPos, 7);
}

// The master answers whoever really asked, whichever actor the question names.
TEST_F(OnlineMatch, TheMasterAnswersTheTimeQuestionToItsRealSenderOnly) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  roomstest::Peer& ben = PeerJoins("ben", 20);
  roomstest::Peer& cara = PeerJoins("cara", 20);
  ben.calls.clear();
  cara.calls.clear();
  ben.client.Rpc(1, "WhatIsCurrenTTimeLeft", RpcTarget::MasterClient, {cara.client.LocalActor()});
  Frame(2);
  auto answers = [](const roomstest::Peer& p) {
    return std::count_if(p.calls.begin(), p.calls.end(), [](const RpcCall& c) { return c.method == "TimeleftFromMaster"; });
  };
  EXPECT_EQ(answers(ben), 1);
  EXPECT_EQ(answers(cara), 0);
  auto it = std::find_if(ben.calls.begin(), ben.calls.end(), [](const RpcCall& c) { return c.method == "TimeleftFromMaster"; });
  EXPECT_EQ(ArgAt<float>(it->args, 0), Handler()->TimeLeft);
  EXPECT_EQ(ArgAt<int32_t>(it->args, 1), 3);
  EXPECT_EQ(ArgAt<int32_t>(it->args, 2), M_IngameHandler::ChopperPos);
}

// The warnings a member's refused calls cost are kept per number, and a number is its
// room's: a member of the next match handed an old number is heard afresh, however soon
// that match starts.
TEST_F(OnlineMatch, ANewMatchStartsEveryMembersWarningsAfresh) {
  // What this spends is not left to a later test, as a later match would not find it.
  struct LeaveNone {
    ~LeaveNone() { matchrates::Clear(); }
  } const leaveNone;
  const std::string told = "dropped: asked again within a second";
  // Eight questions at once: one answered, seven refused, as many told as a burst holds.
  auto flood = [&](roomstest::Peer& p) {
    log_.Clear();
    for (int i = 0; i < 8; ++i) p.client.Rpc(1, "WhatIsCurrenTTimeLeft", RpcTarget::MasterClient, {p.client.LocalActor()});
    Frame(2);
    return static_cast<int>(std::count_if(log_.Lines().begin(), log_.Lines().end(),
                                          [&](const LogLine& l) { return l.text.find(told) != std::string::npos; }));
  };
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  roomstest::Peer& ben = PeerJoins("ben", 20);
  const int32_t number = ben.client.LocalActor();
  ASSERT_EQ(flood(ben), static_cast<int>(droppedcall::kLinesAtOnce));
  EXPECT_EQ(flood(ben), 0) << "the burst is spent";
  const double spentAt = Time::UnscaledTime();
  // The next match, as the result page and the world page lead to it.
  ben.client.LeaveRoom(false);
  RoomManager::ResetGameAndLeaveRoom();
  ASSERT_TRUE(FramesUntil([&] { return Game().OnMasterServer(); }));
  Menupage::IsMultiplayer = true;
  ASSERT_TRUE(StartMatch());
  roomstest::Peer& cara = PeerJoins("cara", 20);
  ASSERT_EQ(cara.client.LocalActor(), number);
  // Sooner than the spent burst would have refilled by itself.
  ASSERT_LT((Time::UnscaledTime() - spentAt) * droppedcall::kLinesPerSecond, droppedcall::kLinesAtOnce - 1.0);
  EXPECT_EQ(flood(cara), static_cast<int>(droppedcall::kLinesAtOnce));
}

TEST_F(OnlineMatch, TheDesktopStartKeyWorksOnTheMasterOnly) {
  roomstest::Peer& master = PeerHosts("mia", 20, "mia_12");
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  Handler()->ForceStart();
  Frame(2);
  EXPECT_EQ(Handler()->TimeLeft, 50.0f);
  master.client.LeaveRoom(false);
  ASSERT_TRUE(FramesUntil([&] { return Game().IsMasterClient(); }));
  EXPECT_TRUE(log_.ContainsPart("this client is the master now"));
  Handler()->ForceStart();
  Frame(2);
  EXPECT_EQ(Handler()->TimeLeft, 3.0f);
}

TEST_F(OnlineMatch, TheRoomCheckRecountsTellsTheOthersAndKeepsTheAliveCountOnceStarted) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  roomstest::Peer& ben = PeerJoins("ben", 20);
  Frame(2);
  ben.calls.clear();
  M_IngameHandler::GameStarted = true;  // as after the flight starts
  RoomManager::mee->roomOpenCloseCheck();
  Frame(2);
  EXPECT_EQ(TextOf(Handler()->AllplayersCountTxt), "Alive : 2 / 20");
  EXPECT_EQ(UIcontrol::Numberofenemiesalive, 2);
  EXPECT_TRUE(std::any_of(ben.calls.begin(), ben.calls.end(),
                          [](const RpcCall& c) { return c.method == "UpdateArrayPlayers"; }));
  EXPECT_TRUE(RoomOpen());
  M_IngameHandler::GameStarted = false;
}

TEST_F(OnlineMatch, LeavingAfterTheResultClearsTheMatchAndKeepsTheConnection) {
  ConnectGame();
  ASSERT_TRUE(StartMatch());
  roomstest::Peer& ben = PeerJoins("ben", 20);
  M_IngameHandler::GameStarted = true;
  Photonmanager::FRomStartPage = false;
  RoomManager::ResetGameAndLeaveRoom();
  EXPECT_FALSE(Menupage::IsMultiplayer);
  EXPECT_TRUE(Photonmanager::FRomStartPage);
  EXPECT_FALSE(M_IngameHandler::GameStarted);
  EXPECT_EQ(AIproperties::AICount, 0);
  ASSERT_TRUE(FramesUntil([&] { return Game().OnMasterServer(); }));
  EXPECT_TRUE(FramesUntil([&] { return ben.Heard("gone anna _M"); }));  // the master's mark
  EXPECT_EQ(ben.client.NetworkObjectCount(), 0u);  // the body went with its player
}

TEST_F(OnlineMatch, AJoinThatFindsNoConnectionReconnectsAndJoinsAgain) {
  ASSERT_TRUE(StartMatch());
  EXPECT_TRUE(log_.Contains("reconnecting To MasterServer..!"));
  EXPECT_FALSE(RoomManager::comingFrom_NotMaster);
  EXPECT_EQ(Game().CurrentRoom()->maxPlayers, 20);
}

TEST_F(OnlineMatch, EveryTakenNameIsRetriedWithNewDigitsThenTheMatchFailsToTheMenu) {
  // Every name the player can get is taken (in rooms of another size).
  for (int a = 1; a <= 9; ++a)
    for (int b = 1; b <= 9; ++b) PeerHosts("x", 50, "anna_" + std::to_string(a) + std::to_string(b));
  ConnectGame();
  StartLevel(1);
  ASSERT_TRUE(FramesUntil([] { return SceneManager::GetActiveScene().name == "Menu"; }));
  EXPECT_EQ(log_.Count("room name taken: trying new digits"), RoomManager::kCreateAttempts - 1);
  EXPECT_TRUE(log_.Contains("Network Error..!"));
}

TEST_F(OnlineMatch, AServiceThatFailsACreateSendsTheMatchBackToTheMenuWithoutRetries) {
  Host().FailNextCreates(1);
  ConnectGame();
  StartLevel(1);
  ASSERT_TRUE(FramesUntil([] { return SceneManager::GetActiveScene().name == "Menu"; }));
  EXPECT_EQ(log_.Count("room name taken: trying new digits"), 0);
}

// A failed connect, a lost connection: both toasts, then the menu unless the first-run
// name entry is unfinished.
TEST_F(OnlineMatch, ConnectionFailuresShowBothToastsAndReturnToTheMenuUnlessOnTheLoginRoad) {
  struct Case {
    bool refuse;  // else the connection drops mid-wait
    bool needTutorial;
    const char* endScene;
  } cases[] = {{true, false, "Menu"}, {false, false, "Menu"}, {true, true, "2-GamePlay"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.refuse) + std::to_string(c.needTutorial));
    SmoothSceneLoader::NeedTutorial = c.needTutorial;
    Host().SetRefuseConnect(c.refuse);
    log_.Clear();
    StartLevel(1);
    if (!c.refuse) {
      ASSERT_TRUE(FramesUntil([&] { return Game().InRoom(); }));
      Game().DropConnection();
    }
    Seconds(1.0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, c.endScene);
    EXPECT_TRUE(log_.Contains("Network Error..!"));
    EXPECT_TRUE(log_.Contains("Toast: Network Error! Please check your internet connection "));
    Host().SetRefuseConnect(false);
    SmoothSceneLoader::NeedTutorial = false;
    Menupage::IsMultiplayer = true;
  }
}

}  // namespace
}  // namespace gameplaytest

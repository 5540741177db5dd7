#include <gtest/gtest.h>

#include "combat/extensionspirnqx.h"
#include "combat/loadinganim.h"
#include "menus/vkt_roomselection.h"
#include "multiplayer/photonmanager.h"
#include "platform/prefs/playerprefs.h"
#include "platform/rooms/embeddedrooms.h"
#include "platform/rooms/roomsservice.h"
#include "platform/ui/fieldtyper.h"
#include "tests/gamesupport/menufixture.h"
#include "tests/platform/rooms/mutedservice.h"

using namespace engine;

namespace menutest {
namespace {

// The menu's online road: the gun shop's Play in online mode hands over here.
class OnlineRoad : public gametest::MenuFixture {
 protected:
  void SetUp() override {
    RoomsService::Client().SetTransportFactory([r = rooms_] { return r->Connect(); });
    ExtensionsPirnQX::OnSceneSwitch = &Photonmanager::OnSceneSwitch;  // as the game installs it
    ExtensionsPirnQX::LoadSceneZvr("Menu");  // the way the game comes to the menu
    Step(2);
    StepSeconds(1.0);
    Menupage::IsMultiplayer = true;  // the online button
  }
  void TearDown() override { Menupage::IsMultiplayer = false; }
  static Photonmanager& Connection() { return *Photonmanager::mee.Get(); }
  static RoomsClient& Client() { return RoomsService::Client(); }
  static bool WorldPageShown() { return Allpages::mee && IsShown(Allpages::mee->MultiplayerPage); }
  void PlayOnline() {
    Menupage::Obj->ConnectToPhoton();
    Step(2);
  }
  void Returning(const std::string& name) {
    PlayerPrefs::SetString("freshUser", "false");
    PlayerPrefs::SetString("MyplayerName", name);
  }
  void Type(const std::string& name) {
    Connection().NameInput->SetText(name);
    Step();
  }
  // Each name set in the field, and whether Connect wakes for it.
  struct Awake {
    const char* what;
    const char* typed;
    bool enabled;
  };
  void ExpectConnect(std::initializer_list<Awake> cases) {
    for (const Awake& c : cases) {
      Type(c.typed);
      EXPECT_EQ(Connection().ConectButton->IsInteractable(), c.enabled) << c.what;
    }
  }
  std::shared_ptr<EmbeddedRooms> rooms_ = std::make_shared<EmbeddedRooms>();
};

TEST_F(OnlineRoad, TheConnectButtonWakesAtThreeCharacters) {
  PlayOnline();
  ASSERT_TRUE(IsShown(Connection().Init_obj));
  struct Case {
    const char* typed;
    bool enabled;
  } cases[] = {{"", false}, {"ab", false}, {"abc", true}, {"\xc3\xa4\xc3\xb6", false}, {"\xc3\xa4\xc3\xb6x", true}};
  for (const Case& c : cases) {
    Type(c.typed);
    EXPECT_EQ(Connection().ConectButton->IsInteractable(), c.enabled) << c.typed;
  }
}

// Characters that draw nothing neither wake Connect nor reach the stored name; the
// keyboard refuses them, and a text set with them (a paste) loses them at the lobby.
TEST_F(OnlineRoad, InvisibleCharactersNeitherWakeConnectNorAreStored) {
  PlayOnline();
  ASSERT_TRUE(IsShown(Connection().Init_obj));
  ExpectConnect({
      {"three zero-width spaces", "\u200b\u200b\u200b", false},
      {"a word joiner and byte-order marks", "\u2060\ufeff\ufeff", false},
      {"two letters among joiners", "a\u200d\u200c\u200db", false},
      {"two letters behind an override", "\u202e\u2066ab", false},
      {"soft hyphens", "\u00ad\u00ad\u00ad", false},
      {"three spaces", "   ", false},
      {"three letters among them", "\u200bR\u2060a\ufeffn", true},
  });
  Type("");
  FieldTyper keyboard;
  ASSERT_TRUE(keyboard.Begin("NameInput", "\u200b\u2060\ufeffRa"));
  while (keyboard.TypeNext()) Step();
  Step();
  EXPECT_EQ(keyboard.Refused(), 3u);
  EXPECT_EQ(Connection().NameInput->GetText(), "Ra");
  EXPECT_FALSE(Connection().ConectButton->IsInteractable());
  Type("R\u200ba\u2060nger\ufeff 7");
  ASSERT_TRUE(UiDriver::Click("ConectButton"));
  ASSERT_TRUE(StepUntil([] { return WorldPageShown(); }, 1.0));
  EXPECT_EQ(PlayerPrefs::GetString("MyplayerName"), "Ranger 7");
  EXPECT_EQ(Photonmanager::PlayerName, "Ranger 7");
}

// Names that draw nothing keep Connect asleep; a name typed with a non-joiner inside
// wakes it and is stored as typed.
TEST_F(OnlineRoad, NamesThatDrawNothingKeepConnectAsleepAndJoinsInsideANameAreStored) {
  PlayOnline();
  ASSERT_TRUE(IsShown(Connection().Init_obj));
  ExpectConnect({
      {"three braille blanks", "\u2800\u2800\u2800", false},
      {"Hangul fillers", "\u3164\u3164\u3164", false},
      {"marks with no letter", "\u0301\u0302\u0303", false},
      {"noncharacters and a private-use character", "\ufffe\uffff\ue000", false},
      {"two letters and a joined emoji's selector", "ab\ufe0f\u200d", false},
      {"three letters with marks", "e\u0301a\u0308o", true},
  });
  Type("");
  const std::string name = "\u0645\u06cc\u200c\u0631\u0627";  // a Persian name, a non-joiner inside
  FieldTyper keyboard;
  ASSERT_TRUE(keyboard.Begin("NameInput", name + "\u200c"));
  while (keyboard.TypeNext()) Step();
  Step();
  EXPECT_EQ(keyboard.Refused(), 0u);
  ASSERT_TRUE(UiDriver::Click("ConectButton"));
  ASSERT_TRUE(StepUntil([] { return WorldPageShown(); }, 1.0));
  EXPECT_EQ(PlayerPrefs::GetString("MyplayerName"), name);  // the trailing one joined nothing
  EXPECT_EQ(Photonmanager::PlayerName, name);
}

TEST_F(OnlineRoad, AFirstVisitStoresTheNameOnlyWhenTheLobbyIsReached) {
  PlayOnline();
  EXPECT_EQ(PlayerPrefs::GetString("freshUser"), "true");
  EXPECT_TRUE(IsShown(Connection().LoginObj[0]));
  EXPECT_FALSE(IsShown(Connection().LoginObj[1]));
  EXPECT_EQ(Client().State(), ClientState::PeerCreated);  // nothing connects before the name
  Type("an\tna_the_long_named_one");
  ASSERT_TRUE(UiDriver::Click("ConectButton"));
  EXPECT_FALSE(PlayerPrefs::HasKey("MyplayerName"));
  ASSERT_TRUE(StepUntil([] { return WorldPageShown(); }, 1.0));
  // The field holds 16 characters; the control character among them goes.
  EXPECT_EQ(PlayerPrefs::GetString("MyplayerName"), "anna_the_long_n");
  EXPECT_EQ(Photonmanager::PlayerName, "anna_the_long_n");
  EXPECT_EQ(PlayerPrefs::GetString("freshUser"), "false");
  EXPECT_FALSE(IsShown(Connection().Init_obj));
  EXPECT_TRUE(Client().InLobby());
  EXPECT_TRUE(log_.Contains("state : PeerCreated"));
}

TEST_F(OnlineRoad, AReturningPlayerConnectsAtOnceAndComesBackWithoutANewConnect) {
  Returning("ben");
  PlayOnline();
  EXPECT_FALSE(IsShown(Connection().Init_obj));
  ASSERT_TRUE(StepUntil([] { return WorldPageShown(); }, 1.0));
  EXPECT_EQ(Photonmanager::PlayerName, "ben");
  StepSeconds(1.2);  // the loading overlay fades out
  ASSERT_TRUE(UiDriver::Click("WorldBackBtn"));
  StepSeconds(0.5);
  EXPECT_FALSE(WorldPageShown());
  log_.Clear();
  PlayOnline();
  EXPECT_TRUE(log_.Contains("state : JoinedLobby"));
  EXPECT_TRUE(WorldPageShown());  // at once: still connected
}

// What Play does in each state of the connection: only a connected, ready client opens
// the page at once; one that is on its way finishes the road by its lobby join.
TEST_F(OnlineRoad, PlayInEachConnectionStateOpensTheWorldPageOnlyWhenReady) {
  Returning("ben");
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool pageAtOnce;
  } cases[] = {
      {"never connected", [] {}, false},
      {"in the lobby", [] {}, true},
      {"disconnected", [this] { Client().Disconnect(); Step(); }, false},
      {"connecting", [] { Client().Disconnect(); Client().Connect("2.0"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    if (Allpages::mee) SetShown(Allpages::mee->MultiplayerPage, false);
    Photonmanager::FRomStartPage = true;  // the back button's doing
    Menupage::Obj->ConnectToPhoton();
    EXPECT_EQ(WorldPageShown(), c.pageAtOnce);
    EXPECT_TRUE(StepUntil([] { return WorldPageShown(); }, 1.0));
  }
}

TEST_F(OnlineRoad, ALobbyJoinOutsideTheOnlineModeChangesNothing) {
  PlayOnline();
  Menupage::IsMultiplayer = false;
  Type("anna");
  Connection().OnJoinedLobby();
  EXPECT_EQ(PlayerPrefs::GetString("freshUser"), "true");
  EXPECT_FALSE(PlayerPrefs::HasKey("MyplayerName"));
  EXPECT_FALSE(WorldPageShown());
}

TEST_F(OnlineRoad, OfflineShowsTheThreeToastsAndKeepsOneRetryAtATime) {
  DeviceFacts offline;
  offline.reachability = NetworkReachability::NotReachable;
  auto device = UseDevice(offline);
  Returning("ben");
  PlayOnline();
  for (int i = 0; i < 3; ++i) Connection().ConnectToPhoton();  // the player keeps pressing
  EXPECT_EQ(log_.Count("offline: trying again in 5 s"), 4);
  EXPECT_TRUE(log_.Contains("No Internet..!"));
  StepSeconds(5.2);
  EXPECT_EQ(log_.Count("offline: trying again in 5 s"), 5);  // one retry, not four
  EXPECT_EQ(Client().State(), ClientState::PeerCreated);
  device->SetFacts({});  // online again
  StepSeconds(5.2);
  EXPECT_TRUE(StepUntil([] { return WorldPageShown(); }, 1.0));
}

TEST_F(OnlineRoad, ASecondMenuVisitKeepsTheFirstConnectionManager) {
  Photonmanager* first = Photonmanager::mee.Get();
  ASSERT_TRUE(first);
  OpenMenu();
  EXPECT_EQ(Photonmanager::mee.Get(), first);
  EXPECT_EQ(GameObject::FindObjectsOfType<Photonmanager>(true).size(), 1u);
}

TEST_F(OnlineRoad, AFailedConnectInTheMenuTellsThePlayerAndBringsTheMenuBack) {
  rooms_->Host().SetRefuseConnect(true);
  Returning("ben");
  HideAllPages();
  PlayOnline();
  StepSeconds(1.5);
  EXPECT_TRUE(log_.Contains("Network Error..!"));
  EXPECT_TRUE(Showing(Menupage::Obj.Get()));
  EXPECT_FALSE(WorldPageShown());
}

// The service takes the connection and then never answers the connect or the lobby
// join: past the deadline the player is told and the main menu comes back.
TEST_F(OnlineRoad, AConnectOrLobbyJoinNeverAnsweredTellsThePlayerAndBringsTheMenuBack) {
  struct Case {
    const char* what;
    std::set<size_t> muted;
  } cases[] = {{"the connect", roomstest::Kinds<req::Hello>()}, {"the lobby join", roomstest::Kinds<req::JoinLobby>()}};
  Returning("ben");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Client().SetTransportFactory(
        [r = rooms_, m = c.muted] { return std::make_unique<roomstest::MutedService>(r->Connect(), m); });
    log_.Clear();
    HideAllPages();
    PlayOnline();
    StepSeconds(RoomsClient::kAnswerSeconds - 1.0);
    EXPECT_FALSE(log_.Contains("Network Error..!"));
    StepSeconds(2.5);
    EXPECT_TRUE(log_.Contains(std::string("rooms: the service did not answer ") + c.what + " within 10 s; leaving it"));
    EXPECT_TRUE(log_.Contains("Network Error..!"));
    EXPECT_TRUE(Showing(Menupage::Obj.Get()));
    EXPECT_FALSE(WorldPageShown());
  }
}

class WorldPage : public OnlineRoad {
 protected:
  void SetUp() override {
    OnlineRoad::SetUp();
    Returning("ben");
    PlayOnline();
    ASSERT_TRUE(StepUntil([] { return WorldPageShown(); }, 1.0));
    StepSeconds(1.2);
  }
  static Vkt_RoomSelection& Page() { return *Vkt_RoomSelection::mee.Get(); }
  static int Fee(int world) { return Page().Roomprices.at(static_cast<size_t>(world - 1)); }
};

TEST_F(WorldPage, AWorldOpensForExactlyItsFeeAndCostsItOncePerChoice) {
  PlayerPrefs::SetInt(Upgradepage::Totalcash, Fee(2));
  ASSERT_TRUE(UiDriver::Click("World_2"));
  EXPECT_EQ(Upgradepage::CheckCash(), 0);
  EXPECT_EQ(TextOf(Page().Availablecahtext), "0");
  // Cash enough for another fee, and the button pressed again while the world opens.
  Upgradepage::Addcash(Fee(2));
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(UiDriver::Click("World_2"));
  EXPECT_EQ(Upgradepage::CheckCash(), Fee(2));
  EXPECT_EQ(Vkt_RoomSelection::Mworld, 2);
  EXPECT_EQ(Vkt_RoomSelection::RoomReward, Page().REWARDCash[1]);
  StepSeconds(0.4);
  EXPECT_FALSE(IsShown(Menupage::Obj->Loadingset));  // the world opens half a second after the press
  EXPECT_TRUE(StepUntil([] { return SceneManager::GetActiveScene().name == "2-GamePlay"; }, 10.0));
  EXPECT_EQ(Loadinganim::Levelname, "2-GamePlay");
}

TEST_F(WorldPage, TooLittleCashShowsTheToastEachTimeAndChangesNothing) {
  PlayerPrefs::SetInt(Upgradepage::Totalcash, Fee(1) - 1);
  Vkt_RoomSelection::Mworld = 3;
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(UiDriver::Click("World_1"));
  // Without the ad hub the native toast has nowhere to go; the page logs each refusal.
  EXPECT_EQ(log_.Count("cash " + std::to_string(Fee(1) - 1) + " fee " + std::to_string(Fee(1))), 2);
  EXPECT_EQ(Upgradepage::CheckCash(), Fee(1) - 1);
  EXPECT_EQ(Vkt_RoomSelection::Mworld, 3);
  StepSeconds(0.6);
  EXPECT_FALSE(IsShown(Menupage::Obj->Loadingset));
  EXPECT_TRUE(WorldPageShown());
}

TEST_F(WorldPage, BackGoesToTheGunShopWithoutAClickAndReopensOnTheNextLobbyJoin) {
  const int clicks = Clicks();
  ASSERT_TRUE(UiDriver::Click("WorldBackBtn"));
  EXPECT_FALSE(WorldPageShown());
  EXPECT_TRUE(Photonmanager::FRomStartPage);
  StepSeconds(0.5);
  EXPECT_TRUE(Showing(Upgradepage::Obj.Get()));
  EXPECT_EQ(Clicks(), clicks);
}

}  // namespace
}  // namespace menutest

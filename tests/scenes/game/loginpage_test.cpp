// A launch whose last online visit was left at the name page: the boot ends on the login
// scene, which asks for the name there and offers a way on to the menu.
#include "combat/smoothsceneloader.h"
#include "menus/allpages.h"
#include "multiplayer/loginpage.h"
#include "multiplayer/photonmanager.h"
#include "tests/scenes/game/bootedgame.h"

using namespace engine;
using gametest::BootedGame;

namespace {

using Actions = std::vector<std::string>;

void NameLeftUnfinished() {
  PlayerPrefs::SetString("freshUser", "true");
  // An earlier launch followed all four networks: the hub's follow button stays away.
  for (const char* key : {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"})
    PlayerPrefs::SetString(key, "true");
}

Photonmanager& Connection() { return *Photonmanager::mee.Get(); }

// Whatever an earlier launch stored, the boot ends on a screen with something to tap.
TEST(LoginPage, NoStoredStateBootsIntoAScreenWithNothingToTap) {
  struct Case {
    const char* what;
    const char* freshUser;  // null: never stored
    const char* scene;
  } cases[] = {
      {"never online", nullptr, "Menu"},     {"name left unfinished", "true", "Login_scene"},
      {"name stored", "false", "Menu"},      {"empty", "", "Menu"},
      {"foreign text", "yes", "Menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BootedGame game(1000, [&] {
      if (c.freshUser) PlayerPrefs::SetString("freshUser", c.freshUser);
    });
    EXPECT_EQ(game.Scene(), c.scene);
    EXPECT_FALSE(game.Actions().empty());
  }
}

TEST(LoginPage, TheNameIsAskedOnTheLoginSceneAndItsLobbyJoinGoesOnToTheMenu) {
  BootedGame game(1000, NameLeftUnfinished);
  ASSERT_EQ(game.Scene(), "Login_scene");
  EXPECT_TRUE(SmoothSceneLoader::NeedTutorial);
  EXPECT_EQ(game.Actions(), (Actions{"tap ToMenuBtn", "type NameInput"}));  // Connect waits for a name
  ASSERT_TRUE(game.Do("type NameInput"));
  EXPECT_EQ(game.Actions(), (Actions{"tap ConectButton", "tap ToMenuBtn", "type NameInput"}));
  EXPECT_EQ(PlayerPrefs::GetString("freshUser"), "true");
  ASSERT_TRUE(game.Do("tap ConectButton"));
  EXPECT_TRUE(game.InMenu());
  EXPECT_EQ(PlayerPrefs::GetString("freshUser"), "false");
  EXPECT_EQ(PlayerPrefs::GetString("MyplayerName"), BootedGame::kTypedName);
  EXPECT_EQ(Photonmanager::PlayerName, BootedGame::kTypedName);
  EXPECT_FALSE(SmoothSceneLoader::NeedTutorial);
  EXPECT_FALSE(IsShown(Connection().Init_obj));
  // The online road now goes as a returning player's: no name asked, the world page opens.
  for (const char* tap : {"tap OnlineBtn", "tap CharGunsBtn", "tap GunPlayBtn"}) ASSERT_TRUE(game.Do(tap)) << tap;
  EXPECT_FALSE(IsShown(Connection().Init_obj));
  EXPECT_TRUE(Allpages::mee && IsShown(Allpages::mee->MultiplayerPage));
}

TEST(LoginPage, TheWayOnLeavesTheNameForTheNextOnlineVisit) {
  BootedGame game(1000, NameLeftUnfinished);
  ASSERT_EQ(game.Scene(), "Login_scene");
  ASSERT_TRUE(game.Do("type NameInput"));
  ASSERT_TRUE(game.Do("tap ToMenuBtn"));
  EXPECT_TRUE(game.InMenu());
  EXPECT_FALSE(SmoothSceneLoader::NeedTutorial);
  EXPECT_FALSE(IsShown(Connection().Init_obj));  // the kept-alive entry does not cover the menu
  EXPECT_EQ(PlayerPrefs::GetString("freshUser"), "true");
  EXPECT_FALSE(PlayerPrefs::HasKey("MyplayerName"));
  for (const char* tap : {"tap OnlineBtn", "tap CharGunsBtn", "tap GunPlayBtn"}) ASSERT_TRUE(game.Do(tap)) << tap;
  EXPECT_TRUE(IsShown(Connection().Init_obj));
  ASSERT_TRUE(game.Do("tap ConectButton"));
  EXPECT_EQ(PlayerPrefs::GetString("MyplayerName"), BootedGame::kTypedName);
  EXPECT_EQ(PlayerPrefs::GetString("freshUser"), "false");
}

// Connecting hides the page behind the loading overlay; a connection that fails brings
// the page back, and the way on stays within reach all along.
TEST(LoginPage, AFailedConnectionBringsTheNamePageBack) {
  BootedGame game(1000, NameLeftUnfinished);
  ASSERT_EQ(game.Scene(), "Login_scene");
  ASSERT_TRUE(game.Do("type NameInput"));
  RoomsService::Client().SetTransportFactory([] { return std::unique_ptr<RoomsTransport>(); });  // never answers
  ASSERT_TRUE(game.Do("tap ConectButton"));
  EXPECT_FALSE(IsShown(Connection().Init_obj));
  EXPECT_EQ(game.Actions(), Actions{"tap ToMenuBtn"});
  Connection().OnFailedToConnect(DisconnectCause::ConnectRefused);
  game.Settle();
  EXPECT_EQ(game.Scene(), "Login_scene");
  EXPECT_EQ(game.Actions(), (Actions{"tap ConectButton", "tap ToMenuBtn", "type NameInput"}));
  EXPECT_EQ(PlayerPrefs::GetString("freshUser"), "true");
}

}  // namespace

// The two feeds: what a full feed sets, where a partial one stops, which category entry
// is read, what a failure leaves, the more-games image chain and hostile documents.
#include "feedsfixture.h"

#include "platform/core/cleantext.h"
#include "platform/core/runstats.h"

using namespace engine;
using adstest::FeedsFixture;
using adstest::CommonFeed;
using adstest::kPng;
using adstest::PngNamed;

namespace {

class Feeds : public FeedsFixture {};

// All values are checked after one reading of a feed without faults. The onesignal attribute is
// split at its underscore, so "app-1_proj-2" gives the application id "app-1" and the project id
// "proj-2".
TEST_F(Feeds, AFullCommonFeedSetsEveryFieldAndRestartsRotationAndSpacing) {
  server_.Serve("allcomman.xml", CommonFeed(R"(<Notification onesignal="app-1_proj-2"/>)"));
  ServeCategory("");
  // The feed carries four page switches, 1_2_3_4. The preset 5 and 6 in the last two slots show
  // that a shorter list overwrites only the slots it reaches.
  StartFeedHub(engine_, [](AdManager& hub) { hub.AdInPages = {0, 0, 0, 0, 5, 6}; });
  ASSERT_TRUE(FeedsEnded());
  EXPECT_EQ(reader_->CommonResult(), "applied");
  EXPECT_EQ(hub_->RatingPopInLevels, (std::vector<int>{2, 5, 8}));
  EXPECT_EQ(hub_->SharingPopInLevels, (std::vector<int>{4, 6}));
  EXPECT_EQ(hub_->RateCoins, 150);
  EXPECT_EQ(hub_->ShareCoins, 250);
  EXPECT_EQ(hub_->RotationAdsList, (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(hub_->RotationVideoAdsList, (std::vector<int>{2, 1}));
  EXPECT_EQ(hub_->AdIndexAtRAdsList, 1);  // restarted: the only live slot
  // The video list {2, 1} has a live entry at its first position, so its index restarts at 0,
  // whereas {0, 2, 0} has to skip to index 1.
  EXPECT_EQ(hub_->AdIndexAtVideoRAdsList, 0);
  EXPECT_EQ(hub_->RateDesc, "Rate us");
  EXPECT_EQ(hub_->ShareDesc, "Share us");
  EXPECT_FLOAT_EQ(hub_->LcAdDelay, 1.25f);
  EXPECT_FLOAT_EQ(hub_->LfAdDelay, 2.5f);
  EXPECT_FLOAT_EQ(hub_->PreLfAdDelay, 0.75f);
  EXPECT_FLOAT_EQ(hub_->LsAdDelay, 3.5f);
  EXPECT_EQ(hub_->AdDelay, 45);
  // The last showing is set back by the whole spacing, so at time 0 the difference is 0 - (-45) =
  // 45 s and the first ad is not held up by the new delay.
  EXPECT_FLOAT_EQ(hub_->LastAdShownTime, -45.0f);
  EXPECT_EQ(hub_->ShareUrl, "https://share.example/iq");
  EXPECT_EQ(hub_->AdInPages, (std::vector<int>{1, 2, 3, 4, 5, 6}));  // slots 4 and 5 kept
  EXPECT_EQ(push_->OneSignalAppID, "app-1");
  EXPECT_EQ(push_->GoogleProjectID, "proj-2");
  EXPECT_TRUE(log_.Contains("------ feed GameData Coins RateCoins=150"));
}

// The fields after the replacement are the hub's expected values once reading has stopped, and
// stopLine is the log line that names the element, the attribute and the reason.
struct PartialCase {
  const char* name;
  std::string from, to;  // one text of the full feed replaced
  std::vector<int> rate, share;
  int rateCoins;
  std::vector<int> rotation;
  float lcDelay;
  std::vector<int> pages;
  const char* stopLine;
};

// Values are written to the hub as they are read, with no rollback. In "3_x_5" the 3 is stored,
// the x stops the reading, and neither the 5 nor any later element is applied. Without the Coins
// element the level lists are set, while the coins stay 0 and the rotation stays {1, 2, 3}. With
// seven page switches the first six are written before the seventh is refused.
TEST_F(Feeds, APartialCommonFeedKeepsWhatCameBeforeItsFirstFault) {
  // These are the page switches the hub holds when a feed stops before reaching its own.
  const std::vector<int> objPages{1, 0, 0, 4, 0, 6};
  const PartialCase cases[] = {
      {"a level that is no number", "2_5_8", "3_x_5", {3}, {}, 0, {1, 2, 3}, 0.0f, objPages,
       "---------- feed GameData stopped at PopUpLvls RateInLvls: an item is not a whole number"},
      {"no Coins element", "<Coins", "<Koins", {2, 5, 8}, {4, 6}, 0, {1, 2, 3}, 0.0f, objPages,
       "---------- feed GameData stopped at Coins: missing element"},
      {"a comma decimal", "1.25", "1,25", {2, 5, 8}, {4, 6}, 150, {0, 2, 0}, 0.0f, objPages,
       "---------- feed GameData stopped at Addelay lcaddelay: not a decimal number with '.'"},
      {"seven page switches", "1_2_3_4", "1_2_3_4_5_6_7", {2, 5, 8}, {4, 6}, 150, {0, 2, 0}, 1.25f, {1, 2, 3, 4, 5, 6},
       "---------- feed GameData stopped at AdIn pages: more items than the 6 page slots"},
      {"a share link of another scheme", "https://share.example/iq", "javascript:alert(1)", {2, 5, 8}, {4, 6}, 150,
       {0, 2, 0}, 1.25f, objPages,
       "---------- feed GameData stopped at shareLink urlFB: a link that is neither https nor the store"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string feed = CommonFeed();
    // The text to replace must occur in the common feed. If find returned npos, replace would
    // throw std::out_of_range, so a change to the feed's wording has to be made in this table as
    // well. Only the first occurrence is changed.
    feed.replace(feed.find(c.from), c.from.size(), c.to);
    Engine engine;
    ASSERT_TRUE(PlayCommonFeed(engine, feed));
    EXPECT_EQ(reader_->CommonResult(), "partial");
    EXPECT_EQ(hub_->RatingPopInLevels, c.rate);
    EXPECT_EQ(hub_->SharingPopInLevels, c.share);
    EXPECT_EQ(hub_->RateCoins, c.rateCoins);
    EXPECT_EQ(hub_->RotationAdsList, c.rotation);
    EXPECT_FLOAT_EQ(hub_->LcAdDelay, c.lcDelay);
    EXPECT_EQ(hub_->AdInPages, c.pages);
    EXPECT_EQ(hub_->ShareUrl, std::string(c.name).starts_with("a share") ? "https://ironquake.example/share"
                                                                           : hub_->ShareUrl);
    EXPECT_TRUE(log_.Contains(c.stopLine));
  }
}

// entries is the markup placed inside the category feed. result is the reader's verdict on that
// feed alone; the common feed is the same full one in every row.
struct CategoryCase {
  const char* name;
  std::string entries;
  const char* result;
  const char* linkTo;      // MenuAdLinkTo after the read
  const char* pushAppId;   // the id the push service started with ("" none)
};

// The game's own entry wins even though common stands before it in the document. When only common
// is there, its links are used but its push id is not, and push starts with the built-in id of the
// category. An own entry that stops at a bad link does not fall back to common: the earlier link
// stays and push is not started. The same holds when neither entry exists.
TEST_F(Feeds, TheCategoryFeedReadsTheOwnEntryElseCommonWhosePushIdIsIgnored) {
  const std::string own = R"(<ironquake onesignal="own-app_own-proj" mimg="" linkto="market://details?id=com.a.own"
      MgLink="https://mg.example/own" exitLink="https://exit.example/own"/>)";
  const std::string common = R"(<common onesignal="common-app_x" mimg="" linkto="https://promo.example/common"
      MgLink="https://mg.example/common" exitLink="https://exit.example/common"/>)";
  // The table keeps a c_str() pointer into this string, so the string has to live as long as the
  // table does.
  const std::string builtIn = ServiceSettings::kPushAppIds[static_cast<size_t>(AdManager::GameCategory::Action)];
  const CategoryCase cases[] = {
      {"own entry first", common + own, "applied", "market://details?id=com.a.own", "own-app"},
      {"no own entry", common, "applied", "https://promo.example/common", builtIn.c_str()},
      {"own entry with a bad link", R"(<ironquake mimg="" linkto="file:///etc/passwd" MgLink="" exitLink=""/>)" + common,
       "partial", "https://before.example/", ""},
      {"neither", "<other mimg=\"\"/>", "failed", "https://before.example/", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a fresh run, because the last two expect that no push id was started although
    // the first two did start one.
    NewLaterRun();
    server_.Serve("allcomman.xml", CommonFeed());
    ServeCategory(c.entries);
    Engine engine;
    StartFeedHub(engine, [](AdManager& hub) { hub.MenuAdLinkTo = "https://before.example/"; });
    ASSERT_TRUE(FeedsEnded());
    EXPECT_EQ(reader_->CategoryResult(), c.result);
    EXPECT_EQ(hub_->MenuAdLinkTo, c.linkTo);
    EXPECT_EQ(push_->StartedAppID(), c.pushAppId);
  }
}

// serve fills the row's own server, and a row that serves nothing gets a 404 for both feeds.
struct FailureCase {
  const char* name;
  bool online;
  std::function<void(engine::LocalHttpServer&)> serve;
  const char* logLine;     // exact line, or a prefix when it ends in '*'
  const char* pushAppId;
};

// Every road on which a feed is not read leaves the hub's values as they were.
TEST_F(Feeds, AFeedThatCannotBeReadChangesNothingAndOnlyAParseErrorStillStartsPush) {
  const std::string builtIn = ServiceSettings::kPushAppIds[static_cast<size_t>(AdManager::GameCategory::Action)];
  // Each entity repeats the one before it ten times, so a has 10 characters, b has 100 and c has
  // 1000. The expansion never takes place: the expected log line shows the document refused for
  // its type declaration, before any value is read.
  const std::string bomb = R"(<?xml version="1.0"?>
<!DOCTYPE GameData [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">]>
<GameData><Desc RateDesc="&c;" ShareDesc="&c;"/></GameData>)";
  // Both feeds are broken in the same way, so no value can arrive from the other one. 50u << 20 is
  // 52,428,800 bytes, refused for size. The truncated and entity rows do arrive but fail in the
  // parser, and those two are the rows where push starts with the built-in id.
  const FailureCase cases[] = {
      {"offline", false, [](auto&) {}, "No Internet Connection to get XML data", ""},
      {"not on the server", true, [](auto&) {}, "---------- error DoSomething HTTP 404", ""},
      {"50 MB body", true, [](auto& s) { s.Serve("allcomman.xml", std::string(50u << 20, ' ')); s.Serve("Action.xml", std::string(50u << 20, ' ')); },
       "---------- error DoSomething response too large", ""},
      {"truncated", true, [](auto& s) { s.Serve("allcomman.xml", CommonFeed().substr(0, 120)); s.Serve("Action.xml", "<games><common mimg="); },
       "----------------Error loading :*", builtIn.c_str()},
      {"entity bomb", true, [&](auto& s) { s.Serve("allcomman.xml", bomb); s.Serve("Action.xml", bomb); },
       "----------------Error loading :\na document type declaration is not accepted", builtIn.c_str()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceFacts facts;
    facts.reachability = c.online ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
    NewLaterRun(facts);
    // A server per row keeps documents from one row out of the next. The row without files depends
    // on it, since a feed left behind would be read instead of giving a 404.
    engine::LocalHttpServer server;
    ServiceSettings::SetFeedServer(server.BaseUrl());
    c.serve(server);
    log_.Clear();
    Engine engine;
    // The preset values differ from the hub's defaults, so the checks can tell a hub that was left
    // alone from one that was reset: 7 coins instead of 0, and {3} instead of {1, 2, 3}.
    StartFeedHub(engine, [](AdManager& hub) {
      hub.RateCoins = 7;
      hub.RateDesc = "before";
      hub.RotationAdsList = {3};
    });
    ASSERT_TRUE(FeedsEnded());
    EXPECT_EQ(hub_->RateCoins, 7);
    EXPECT_EQ(hub_->RateDesc, "before");
    EXPECT_EQ(hub_->RotationAdsList, std::vector<int>{3});
    EXPECT_EQ(hub_->MenuAdImgLink, "");
    const std::string line = c.logLine;
    // The star is cut off and the rest is looked for as part of a line, because the text after the
    // colon is the parser's own message.
    if (line.ends_with('*')) EXPECT_TRUE(log_.ContainsPart(line.substr(0, line.size() - 1)));
    else EXPECT_TRUE(log_.Contains(line));
    EXPECT_EQ(push_->StartedAppID(), c.pushAppId);
    // Only a device without a connection gives "offline"; a missing, oversized or malformed feed
    // gives "failed".
    EXPECT_EQ(reader_->CommonResult(), c.online ? "failed" : "offline");
  }
}

// slots describes the whole image list by the last byte of each image, so its length is also the
// number of slots the hub must set up.
struct ChainCase {
  const char* name;
  // The moregames attributes; {a}, {b}, {c} and {page} stand for image addresses.
  std::string moregames;
  std::vector<char> slots;   // the image each slot ends with ('-' empty)
  bool panelBuilt;
};

// Gaps in the numbering are closed up, so addresses 1, 2 and 4 fill three slots. An address used
// twice is downloaded once and its image is put in both slots. With two links for three images the
// chain stops after the second, and the panel is not built. An answer that is not an image leaves
// its slot empty, but the chain still goes on to build the panel.
TEST_F(Feeds, TheMoreGamesChainFetchesEachAddressOnceAndBuildsThePanelAfterTheLast) {
  const std::string links = R"( mgLinkto1="https://l.example/1" mgLinkto2="https://l.example/2" mgLinkto3="https://l.example/3")";
  const ChainCase cases[] = {
      {"addresses 1, 2 and 4", R"(mgImgLink1="{a}" mgImgLink2="{b}" mgImgLink4="{c}")" + links, {'a', 'b', 'c'}, true},
      {"a repeated address", R"(mgImgLink1="{a}" mgImgLink2="{b}" mgImgLink3="{a}")" + links, {'a', 'b', 'a'}, true},
      {"fewer links than images",
       R"(mgImgLink1="{a}" mgImgLink2="{b}" mgImgLink3="{c}" mgLinkto1="https://l.example/1" mgLinkto3="https://l.example/3")",
       {'a', 'b', '-'}, false},
      {"an image that is not one", R"(mgImgLink1="{a}" mgImgLink2="{page}")" + links, {'a', '-'}, true},
  };
  int run = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    NewLaterRun();
    // Paths of their own per case, so the server's counts are this case's.
    const std::string prefix = "r" + std::to_string(++run) + "-";
    std::string games = k.moregames;
    for (char tag : {'a', 'b', 'c'}) {
      server_.Serve(prefix + tag + ".png", PngNamed(tag), "image/png");
      const std::string key = std::string("{") + tag + "}";
      // The search restarts from the front after every replacement, which also covers a
      // placeholder used twice. It ends because the inserted address does not contain the
      // placeholder.
      for (size_t at = games.find(key); at != std::string::npos; at = games.find(key))
        games.replace(at, key.size(), Url(prefix + tag + ".png"));
    }
    // The body is HTML although the declared type is image/png, so the image has to be judged by
    // its content and not by the header.
    server_.Serve(prefix + "page.png", "<html/>", "image/png");
    if (size_t at = games.find("{page}"); at != std::string::npos) games.replace(at, 6, Url(prefix + "page.png"));
    server_.Serve("allcomman.xml", CommonFeed("<moregames " + games + "/>"));
    ServeCategory("");
    Engine engine;
    StartFeedHub(engine);
    ASSERT_TRUE(FeedsEnded());
    // The chain ends with the panel built, or, without it, after the last image it takes.
    if (k.panelBuilt) ASSERT_TRUE(StepUntilReal([&] { return panel_->IsCreatedMGList; }));
    else ASSERT_TRUE(StepUntilReal([&] { return !hub_->MgImgList[1].empty(); }));
    // The extra frames would show a chain that wrongly goes on, by filling another slot or
    // building the panel late.
    engine.StepFrames(30, kDt);
    std::vector<char> got;
    // The emptiness test has to come first, since back() on an empty string is undefined.
    for (const auto& img : hub_->MgImgList) got.push_back(img.empty() ? '-' : img.back());
    EXPECT_EQ(got, k.slots);
    EXPECT_EQ(panel_->IsCreatedMGList, k.panelBuilt);
    EXPECT_EQ(server_.Hits(prefix + "a.png"), 1);
    if (k.panelBuilt) {
      // The count covers every slot, the empty one included: the row with the HTML body gives 2
      // although only one image was kept.
      EXPECT_EQ(panel_->MgListCount, static_cast<int>(k.slots.size()));
      EXPECT_EQ(panel_->MGList[0]->GetComponent<Image>()->Sprite(), PngNamed('a'));
    }
  }
}

// loadsAtArrival tells whether the arrival of the image itself leads to a load of the loader
// scene.
struct MenuAdCase {
  const char* name;
  const char* flag;     // stored "IsGotWelcomeGift"; null: absent (the first run)
  bool loadsAtArrival;
};

// The same image arrives in all three rows, and only the stored flag differs. A null flag leaves
// the key absent, which is how a first run looks and why the gift page is up.
TEST_F(Feeds, TheMenuAdImageStartsTheMenuWaitOnlyWithTheGiftClosedAndTheFlagTrue) {
  const MenuAdCase cases[] = {
      {"a later run", "true", true},
      {"the first run: the gift shows", nullptr, false},
      {"flag not true", "false", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset has to come before the flag is stored, and it is what leaves the key absent in the
    // second row after the first row stored "true".
    ResetGameState();
    if (c.flag) PlayerPrefs::SetString("IsGotWelcomeGift", c.flag);
    UseDevice();
    server_.Serve("allcomman.xml", CommonFeed());
    server_.Serve("menuad.png", PngNamed('m'), "image/png");
    ServeCategory("<common mimg=\"" + Url("menuad.png") +
                  R"(" linkto="https://promo.example/" MgLink="https://mg.example/" exitLink=""/>)");
    Engine engine;
    int loaderLoads = 0;
    // The comparison adds 1 for a load of the scene with build index 1 and 0 for any other. The
    // handler is added before the hub starts, so no load is missed.
    SceneManager::AddSceneLoaded([&](const SceneInfo& s, LoadSceneMode) { loaderLoads += s.buildIndex == 1; });
    StartFeedHub(engine, [](AdManager& hub) {
      GameObject* g = GameObject::Create("WelcomeGiftPage", &hub.GetGameObject().GetTransform());
      g->AddComponent<WelcomeGiftPage>();
    });
    ASSERT_TRUE(StepUntilReal([&] { return hub_->menuAdImg.has_value(); }));
    EXPECT_LT(engine.TimeData().time, 8.0);
    EXPECT_EQ(*hub_->menuAdImg, PngNamed('m'));
    // The load asked for on arrival needs a moment to be carried out, so two frames pass before
    // the loads are counted.
    engine.StepFrames(2, kDt);
    EXPECT_EQ(loaderLoads, c.loadsAtArrival ? 1 : 0);
    EXPECT_EQ(log_.Contains("-------- CallToOpenMenuScene IsFromXml=True"), c.loadsAtArrival);
    // Without this the line logged by the first row would still be found in the second, which
    // expects it to be absent.
    log_.Clear();
  }
}

TEST_F(Feeds, BothFeedsReadToTheEndReportApplied) {
  server_.Serve("allcomman.xml", CommonFeed());
  ServeCategory(R"(<common mimg="" linkto="" MgLink="" exitLink=""/>)");
  // The old statistics are cleared so that the entry read below comes from this run. If the hub
  // wrote none, at() would throw and the test would fail.
  RunStats::Clear();
  StartFeedHub(engine_);
  ASSERT_TRUE(FeedsEnded());
  EXPECT_EQ(RunStats::All().at("feeds"), "applied");
}

// A null document is not served at all, which is a different case from an empty one that is served
// with no content.
struct SummaryCase {
  const char* name;
  const char* common;    // null: not on the server
  const char* category;
  const char* feeds;
};

// "partial" only when some value was applied and some was not; nothing applied is "failed".
TEST_F(Feeds, TheSummarySaysFailedWhenNoValueWasApplied) {
  const std::string full = CommonFeed();
  const std::string cat = R"(<games><common mimg="" linkto="" MgLink="" exitLink=""/></games>)";
  // The row with Coins alone shows that reading goes in a fixed order: it stops at an earlier
  // element that is missing, so the valid coins are never applied and the result is "failed". In
  // the row with the file link, the empty mimg before it counts as an applied value, so that
  // result is "partial".
  const SummaryCase cases[] = {
      {"both roots wrong", "<Other/>", "<other/>", "failed"},
      {"both empty", "", "", "failed"},
      {"both missing", nullptr, nullptr, "failed"},
      {"a root with no first element", "<GameData><Coins RateCoins=\"1\" ShareCoins=\"2\"/></GameData>",
       "<games/>", "failed"},
      {"one applied, one wrong", full.c_str(), "<other/>", "partial"},
      {"one wrong, one stopped after a value", "<Other/>",
       R"(<games><common mimg="" linkto="file:///x" MgLink="" exitLink=""/></games>)", "partial"},
      {"both applied", full.c_str(), cat.c_str(), "applied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewLaterRun();
    // The server is new for each row, so a null document really gives no file and not the one
    // served by a former row.
    engine::LocalHttpServer server;
    ServiceSettings::SetFeedServer(server.BaseUrl());
    if (c.common) server.Serve("allcomman.xml", c.common, "application/xml");
    if (c.category) server.Serve("Action.xml", c.category, "application/xml");
    RunStats::Clear();
    Engine engine;
    StartFeedHub(engine);
    ASSERT_TRUE(FeedsEnded());
    EXPECT_EQ(RunStats::All().at("feeds"), c.feeds);
  }
}

// A feed cannot forge a log line or move the terminal's cursor, in the log or on a prompt.
TEST_F(Feeds, FeedTextReachesTheLogAndThePromptsCleaned) {
  // The parser turns the references into real characters, so the text holds a line feed and an
  // escape. Cleaning drops those two characters and puts nothing in their place, while the
  // printable "[2J" after the escape stays. The lengths 7 and 8 are those of "Rate us" and "Share
  // us".
  std::string feed = CommonFeed();
  feed.replace(feed.find("Rate us"), 7, "Rate&#10;summary: frames=1&#27;[2J");
  // A carriage return and a right-to-left override go the same way, which leaves "Shareus" without
  // a gap.
  feed.replace(feed.find("Share us"), 8, "Share&#13;&#x202E;us");
  server_.Serve("allcomman.xml", feed);
  ServeCategory("");
  StartFeedHub(engine_);
  ASSERT_TRUE(FeedsEnded());
  EXPECT_EQ(hub_->RateDesc, "Ratesummary: frames=1[2J");
  EXPECT_EQ(hub_->ShareDesc, "Shareus");
  EXPECT_TRUE(log_.Contains("------ feed GameData Desc RateDesc=Ratesummary: frames=1[2J"));
  for (const auto& line : log_.Lines())
    EXPECT_EQ(line.text.find_first_of("\n\r\x1b"), std::string::npos) << line.text;
}

// Each row names the foreign image in one feed only, and the other feed stays free of images.
struct ImageHostCase {
  const char* name;
  std::string moregames;  // {x} stands for an image on another server
  std::string category;
};

// A feed may name its images on any http or https host: a real feed keeps them apart
// from its documents, and the image caps bound what each costs.
TEST_F(Feeds, ImagesOnAnotherHostAreDownloaded) {
  engine::LocalHttpServer other;  // another port: another origin
  other.Serve("x.png", PngNamed('x'), "image/png");
  const ImageHostCase cases[] = {
      {"a more-games image", R"(<moregames mgImgLink1="{x}" mgLinkto1="https://l.example/1"/>)",
       R"(<common mimg="" linkto="" MgLink="" exitLink=""/>)"},
      {"the menu ad", "", R"(<common mimg="{x}" linkto="" MgLink="" exitLink=""/>)"},
  };
  // The other server serves both rows, so its count runs on: 1 after the first row and 2 after the
  // second. Each run downloads the image once.
  int hits = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewLaterRun();
    log_.Clear();
    auto place = [&](std::string text) {
      if (size_t at = text.find("{x}"); at != std::string::npos) text.replace(at, 3, other.Url("x.png"));
      return text;
    };
    server_.Serve("allcomman.xml", CommonFeed(place(c.moregames)));
    ServeCategory(place(c.category));
    Engine engine;
    StartFeedHub(engine);
    ASSERT_TRUE(FeedsEnded());
    EXPECT_EQ(reader_->CommonResult(), "applied");
    EXPECT_EQ(reader_->CategoryResult(), "applied");
    // An empty moregames text marks the row whose image is the menu ad, and decides which arrival
    // to wait for.
    if (c.moregames.empty()) {
      ASSERT_TRUE(StepUntilReal([&] { return hub_->menuAdImg.has_value(); }));
      EXPECT_EQ(*hub_->menuAdImg, PngNamed('x'));
    } else {
      ASSERT_TRUE(StepUntilReal([&] { return panel_->IsCreatedMGList; }));
      EXPECT_EQ(hub_->MgImgList, std::vector<std::string>{PngNamed('x')});
    }
    EXPECT_EQ(other.Hits("x.png"), ++hits);
  }
}

// An image address of another scheme, or one that carries a control or an invisible
// character, stops the apply there: it is never asked for and never reaches the log.
TEST_F(Feeds, ImageAddressesOfOtherSchemesOrWithHiddenCharactersStopTheApply) {
  // This address alone would be acceptable. The rows that extend it can therefore be refused only
  // for the characters added to it.
  const std::string okay = Url("x.png");
  // A hex escape takes in every hex digit that follows, so "\x9b" and "2J" have to be separate
  // literals or the 2 would become part of the escape. The last two rows carry their characters as
  // references, which become real only when the parser has decoded the attribute.
  const std::string hostile[] = {
      "ftp://127.0.0.1/x.png",
      "file:///etc/passwd",
      "data:image/png;base64,iVBORw0KGgo=",
      "javascript:alert(1)",
      okay + "\xe2\x80\xae" "gnp.exe",      // a right-to-left override in the path
      okay + "\xc2\x9b" "2J",                // a C1 control (CSI)
      okay + "\xe2\x80\x8b",                // a zero-width space
      okay + "&#27;[2J",                      // ESC
      okay + "&#13;&#10;error: forged",       // a line break
  };
  server_.Serve("x.png", PngNamed('x'), "image/png");
  for (const std::string& address : hostile) {
    SCOPED_TRACE(address);
    // Each address is tried once as a more-games image and once as the menu ad, since the two are
    // read from different feeds.
    for (bool menuAd : {false, true}) {
      NewLaterRun();
      log_.Clear();
      const std::string attr = "\"" + address + "\"";
      server_.Serve("allcomman.xml",
                    CommonFeed(menuAd ? "" : "<moregames mgImgLink1=" + attr + R"( mgLinkto1="https://l.example/1"/>)"));
      ServeCategory(menuAd ? "<common mimg=" + attr + R"( linkto="" MgLink="" exitLink=""/>)" : "");
      Engine engine;
      StartFeedHub(engine);
      ASSERT_TRUE(FeedsEnded());
      // A download queued in spite of the stop would get frames to start in before the checks.
      engine.StepFrames(30, kDt);
      // The menu ad image is the first value read from its entry, so a stop there means nothing
      // was applied and gives "failed". The more-games images come after other values of the
      // common feed, so the same stop gives "partial".
      EXPECT_EQ(menuAd ? reader_->CategoryResult() : reader_->CommonResult(), menuAd ? "failed" : "partial");
      EXPECT_TRUE(log_.Contains(menuAd ? "---------- feed games stopped at common mimg: an image address that is "
                                         "neither http nor https"
                                       : "---------- feed GameData stopped at moregames mgImgLink1: an image "
                                         "address that is neither http nor https"));
      EXPECT_FALSE(hub_->menuAdImg.has_value());
      if (!menuAd) {
        EXPECT_TRUE(hub_->MgImgLinkList.empty());
      }
      // Cleaning a line that is already clean changes nothing, so equality shows that no control
      // or invisible character got into the log.
      for (const auto& line : log_.Lines()) EXPECT_EQ(engine::CleanText(line.text, line.text.size()), line.text);
    }
  }
  EXPECT_EQ(server_.Hits("x.png"), 0);
}

// However large the images a feed names, the ones kept stay within their budget.
TEST_F(Feeds, TheImagesKeptStayWithinTheirBudget) {
  // Each image is a PNG start followed by 3 MiB of filler, 3,145,728 bytes, so the ten together
  // come to more than 30 MiB.
  const std::string big = kPng + std::string(3u << 20, 'z');
  std::string games;
  for (int i = 1; i <= 10; ++i) {
    const std::string name = "big" + std::to_string(i) + ".png";
    server_.Serve(name, big, "image/png");
    games += " mgImgLink" + std::to_string(i) + "=\"" + Url(name) + "\" mgLinkto" + std::to_string(i) +
             "=\"https://l.example/" + std::to_string(i) + "\"";
  }
  server_.Serve("allcomman.xml", CommonFeed("<moregames" + games + "/>"));
  ServeCategory("");
  StartFeedHub(engine_);
  ASSERT_TRUE(FeedsEnded());
  // The panel is built even when some of the images were not kept, so images over the budget must
  // not halt the chain.
  ASSERT_TRUE(StepUntilReal([&] { return panel_->IsCreatedMGList; }));
  size_t held = 0, kept = 0;
  for (const auto& image : hub_->MgImgList) {
    held += image.size();
    kept += !image.empty();
  }
  EXPECT_LE(held, XMLReader::kImageBudgetBytes);
  // The division rounds down to the number of whole images of this size that fit. Only ten are
  // served, so a budget with room for more than ten would need more images in this test.
  EXPECT_EQ(kept, XMLReader::kImageBudgetBytes / big.size());
  // The first image is among those kept, and it is stored whole, not cut down to fit.
  EXPECT_EQ(hub_->MgImgList[0], big);
}

}  // namespace

// The page protocol of the "Menu" scene: which page each button hides and shows, after
// which delay, with or without the shared fade, and with the click.
#include <functional>
#include <string>
#include <vector>

#include "tests/gamesupport/menufixture.h"

using namespace engine;

namespace {

using Page = std::function<Component*()>;
// The table below is static and outlives any single scene, so it stores these functions rather
// than the pointers they return. The singleton is read when a row runs, which gives the page of
// the menu that is open at that moment.
Component* MenuPage() { return Menupage::Obj.Get(); }
Component* ModePage() { return Modeselectionpage::Obj.Get(); }
Component* CharacterPage() { return Characterselection::mee.Get(); }
Component* GunShop() { return Upgradepage::Obj.Get(); }
Component* MissionGrid() { return Missionselectionpage::Obj.Get(); }
Component* ZonePage() { return Zoneselectionpage::Obj.Get(); }
Component* SettingsPopup() { return Settingspage::Obj.Get(); }

// Puts one page up by its show operation, the others off.
void Open(const Page& page) {
  gametest::MenuFixture::HideAllPages();
  Component* p = page();
  if (p == MenuPage()) Menupage::Obj->Menupageup();
  if (p == ModePage()) Modeselectionpage::Obj->Modeselectionup();
  if (p == CharacterPage()) Characterselection::mee->Characterup();
  if (p == GunShop()) Upgradepage::Obj->Upgradeup();
  if (p == MissionGrid()) Missionselectionpage::Obj->Missionselectionup();
  if (p == ZonePage()) Zoneselectionpage::Obj->Zoneselectionup();
  if (p == SettingsPopup()) {
    // The popup lies over the main menu, which stays up behind it, so the menu has to be raised
    // before the settings are.
    Menupage::Obj->Menupageup();
    Settingspage::Obj->Settingsup();
  }
}

// Both delays count from the same click, so a row can describe overlapping pages: SoloBtn shows
// the character page at 0.15 s while the menu stays until 1.0 s.
struct Transition {
  const char* button;
  Page from;
  float closeDelay;  // below 0: the page stays
  bool fade;
  Page to;           // null: nothing opens
  // Not read when nothing opens, as in the Zone_2 row.
  float showDelay;
  bool click;
};

// Only the sign matters to the test: any value below 0 turns the timing check into a check that
// the page does not go off.
constexpr float kStays = -1.0f;

const std::vector<Transition>& Table() {
  static const std::vector<Transition> rows = {
      {"SoloBtn", MenuPage, 1.0f, true, CharacterPage, 0.15f, true},
      {"OnlineBtn", MenuPage, 1.0f, true, CharacterPage, 0.15f, false},
      {"MissionsBtn", MenuPage, 1.0f, true, MissionGrid, 0.15f, true},
      {"ModeBtn", MenuPage, 1.0f, true, ModePage, 0.15f, true},
      {"SettingsBtn", MenuPage, kStays, false, SettingsPopup, 0.0f, true},
      {"CharGunsBtn", CharacterPage, 0.15f, true, GunShop, 0.15f, true},
      {"CharBackBtn", CharacterPage, 0.15f, true, MenuPage, 0.15f, true},
      {"GunPlayBtn", GunShop, 0.0f, true, MissionGrid, 0.15f, true},
      {"GunBackBtn", GunShop, 0.15f, true, CharacterPage, 0.15f, true},
      {"GunModeBtn", GunShop, 0.15f, true, ModePage, 0.15f, true},
      {"GridGunsBtn", MissionGrid, 1.0f, true, GunShop, 0.15f, true},
      {"GridHomeBtn", MissionGrid, 1.0f, true, MenuPage, 0.15f, true},
      {"GridModeBtn", MissionGrid, 1.0f, true, MenuPage, 0.15f, true},
      {"ModeSoloBtn", ModePage, 0.5f, false, GunShop, 0.15f, true},
      {"ModeTeamBtn", ModePage, 0.5f, false, GunShop, 0.15f, true},
      {"ModeBackBtn", ModePage, 0.5f, false, MenuPage, 0.15f, true},
      {"ZoneGunsBtn", ZonePage, 1.0f, true, GunShop, 0.15f, true},
      {"ZoneHomeBtn", ZonePage, 1.0f, true, MenuPage, 0.15f, true},
      {"ZoneModeBtn", ZonePage, 1.0f, true, MenuPage, 0.5f, true},
      {"Zone_2", ZonePage, kStays, false, nullptr, 0.0f, true},
      {"SettingsCloseBtn", SettingsPopup, 1.0f, true, nullptr, 0.0f, true},
  };
  return rows;
}

class PageFlowTest : public gametest::MenuFixture {};

TEST_F(PageFlowTest, EachButtonHidesAndShowsItsPagesAfterTheirDelays) {
  OpenMenu();
  for (const Transition& row : Table()) {
    SCOPED_TRACE(row.button);
    // The flags are static and earlier rows change them through buttons such as OnlineBtn and
    // ModeTeamBtn. GunPlayBtn chooses its road by them, and its row expects the solo one, the
    // mission grid.
    Menupage::IsSolomode = true;
    Menupage::IsMultiplayer = false;
    Open(row.from);
    StepSeconds(1.0);  // entered, buttons popped in, earlier fades gone
    // All rows share one fade object, so one still running from the row before would be mistaken
    // for this row's.
    ASSERT_FALSE(Menupage::Obj->Fadeobj->ActiveSelf());
    Component* from = row.from();
    Component* to = row.to ? row.to() : nullptr;
    // A target that was up before the click leaves shownAt at -1 and fails the row below, so a
    // page that had nothing to do cannot pass as opened.
    const bool toWasShowing = Showing(to);
    const int clicks = Clicks();

    const double t0 = Now();
    ASSERT_TRUE(UiDriver::Click(row.button));
    EXPECT_EQ(Menupage::Obj->Fadeobj->ActiveSelf(), row.fade);
    EXPECT_EQ(Clicks() - clicks, row.click ? 1 : 0);

    // A page that goes off inside the click itself is stamped t0. This covers GunPlayBtn, whose
    // close delay is 0.
    double closedAt = Showing(from) ? -1.0 : t0;
    double shownAt = (to && !toWasShowing && Showing(to)) ? t0 : -1.0;
    while (Now() - t0 < 1.5) {
      Step();
      if (closedAt < 0 && !Showing(from)) closedAt = Now();
      if (to && shownAt < 0 && Showing(to) && !toWasShowing) shownAt = Now();
    }
    if (row.closeDelay < 0) {
      EXPECT_LT(closedAt, 0.0) << "the page stays";
    } else {
      // Delays end on a frame, so a page may change up to one frame late but not early. For 0.15 s
      // the window runs from t0 + 0.1499 to t0 + 0.1501 + kDt; the 1e-4 absorbs rounding.
      EXPECT_GE(closedAt, t0 + row.closeDelay - 1e-4);
      EXPECT_LE(closedAt, t0 + row.closeDelay + kDt + 1e-4);
    }
    if (to) {
      ASSERT_GE(shownAt, 0.0) << "the next page never showed";
      EXPECT_GE(shownAt, t0 + row.showDelay - 1e-4);
      EXPECT_LE(shownAt, t0 + row.showDelay + kDt + 1e-4);
      EXPECT_TRUE(Showing(to));
    }
  }
}

TEST_F(PageFlowTest, OnlyTheMainMenuShowsWhenTheSceneStarts) {
  UseDevice();
  OpenMenu();
  EXPECT_TRUE(Showing(MenuPage()));
  for (const Page& p : {Page(ModePage), Page(CharacterPage), Page(GunShop), Page(MissionGrid), Page(ZonePage),
                        Page(SettingsPopup)})
    EXPECT_FALSE(Showing(p()));
  EXPECT_FALSE(Showing(Menupage::Obj->Loadingset));
  EXPECT_EQ(Device::SleepTimeout(), DeviceFacts::kNeverSleep);
  EXPECT_FALSE(Menupage::Obj->AudiosourceMenu->Mute());
  EXPECT_TRUE(Menupage::Obj->Selectionaudiosource->Mute());
  EXPECT_TRUE(Menupage::Obj->AudiosourceMenu->IsPlaying());
}

// Going to character selection and straight back within a second: the menu's own
// pending switch-off from the first hide must not take it away again.
TEST_F(PageFlowTest, APageShownAgainWithinItsCloseDelayStays) {
  OpenMenu();
  ASSERT_TRUE(UiDriver::Click("SoloBtn"));
  // At 0.2 s the character page, due at 0.15 s, is up, while the menu's switch-off is still
  // waiting for 1.0 s. The back button shows the menu at about 0.35 s, and the 2 s wait runs past
  // the old switch-off.
  StepSeconds(0.2);
  ASSERT_TRUE(Showing(CharacterPage()));
  ASSERT_TRUE(UiDriver::Click("CharBackBtn"));
  StepSeconds(2.0);
  EXPECT_TRUE(Showing(MenuPage()));
  EXPECT_FALSE(Showing(CharacterPage()));

  // A page with a longer close delay, hidden and shown again by its operations.
  Missionselectionpage::Obj->Missionselectionup();
  Missionselectionpage::Obj->MissionselectionDown();
  // The grid's buttons in the table close it after 1.0 s, so at 0.3 s its switch-off is still
  // pending when it is shown again.
  StepSeconds(0.3);
  Missionselectionpage::Obj->Missionselectionup();
  StepSeconds(2.0);
  EXPECT_TRUE(Showing(MissionGrid()));
}

TEST_F(PageFlowTest, PagesSwapTheSharedBackgroundAndMusic) {
  OpenMenu();
  Menupage& menu = *Menupage::Obj.Get();
  struct Row {
    Page page;
    bool image;
    std::string sprite;
    bool selectionMusic;
    bool particles;
  };
  const Row rows[] = {
      {MenuPage, true, menu.Normlabg, false, true},      {CharacterPage, false, menu.Normlabg, true, true},
      {GunShop, false, menu.Upgradebg, true, false},     {MissionGrid, true, menu.Levelsbg, true, true},
      {ModePage, true, menu.Teamselecitonbg, true, true}, {ZonePage, true, menu.Levelsbg, true, true},
  };
  for (const Row& r : rows) {
    Open(r.page);
    // No time is stepped between Open and these checks, so the show operation has to make the
    // whole swap at once.
    EXPECT_EQ(menu.Bgimage->GetGameObject().ActiveSelf(), r.image) << r.sprite;
    EXPECT_EQ(menu.Bgimage->Sprite(), r.sprite);
    // One flag decides both sources: exactly one of the two is unmuted on any of these pages.
    EXPECT_EQ(menu.AudiosourceMenu->Mute(), r.selectionMusic) << r.sprite;
    EXPECT_NE(menu.Selectionaudiosource->Mute(), r.selectionMusic) << r.sprite;
    EXPECT_EQ(Allpages::mee->lightparticles->ActiveSelf(), r.particles) << r.sprite;
    StepSeconds(1.0);
  }
  Open(MenuPage);
  EXPECT_TRUE(menu.Bganim->Enabled());
  Open(GunShop);
  EXPECT_FALSE(menu.Bganim->Enabled());
  EXPECT_EQ(menu.Bganim->GetComponent<Image>()->GetColor(), Upgradepage::Obj->Colorvalue);
}

TEST_F(PageFlowTest, TheFigureBesideTheMenuWalksOffAndBack) {
  OpenMenu();
  GameObject& figure = *Menupage::Obj->MenuChar.Get();
  EXPECT_FLOAT_EQ(figure.GetTransform().LocalPosition().x, Menupage::kMenuCharShownX);
  ASSERT_TRUE(UiDriver::Click("SoloBtn"));
  StepSeconds(0.5);
  // Strictly between the two limits at half a second: the figure moves gradually and does not
  // jump.
  const float halfway = figure.GetTransform().LocalPosition().x;
  EXPECT_LT(halfway, -6.0f);
  EXPECT_GT(halfway, -10.0f);
  StepSeconds(0.6);
  EXPECT_NEAR(figure.GetTransform().LocalPosition().x, Menupage::kMenuCharHiddenX, 1e-3f);
  Menupage::Obj->Menupageup();
  StepSeconds(0.6);
  EXPECT_NEAR(figure.GetTransform().LocalPosition().x, Menupage::kMenuCharShownX, 1e-3f);
}

// Returning from a match: the menu's first frame clears the online flag and leaves the
// solo flag as the player last set it.
TEST_F(PageFlowTest, TheMenuClearsTheOnlineFlagAndKeepsTheSoloFlag) {
  struct Case {
    bool multiplayer, solo;
  };
  for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
    Menupage::IsMultiplayer = c.multiplayer;
    Menupage::IsSolomode = c.solo;
    OpenMenu();
    EXPECT_FALSE(Menupage::IsMultiplayer);
    EXPECT_EQ(Menupage::IsSolomode, c.solo);
  }
}

// The solo flag carries over between cases, since opening the menu clears only the online one.
// SoloBtn leaves it true, so the next case also shows OnlineBtn clearing it.
TEST_F(PageFlowTest, TheModeButtonsSetTheirFlags) {
  struct Case {
    std::vector<const char*> presses;
    bool multiplayer, solo;
  };
  const Case cases[] = {
      {{"SoloBtn"}, false, true},
      {{"OnlineBtn"}, true, false},
      {{"ModeBtn", "ModeTeamBtn"}, false, false},
      {{"OnlineBtn", "CharGunsBtn", "GunModeBtn", "ModeSoloBtn"}, true, true},  // both flags true
  };
  for (const Case& c : cases) {
    OpenMenu();
    for (const char* press : c.presses) {
      ASSERT_TRUE(UiDriver::Click(press)) << press;
      // Longer than the 1.0 s that the slowest page takes to close, so the next button is pressed
      // on a settled page.
      StepSeconds(1.2);
    }
    EXPECT_EQ(Menupage::IsMultiplayer, c.multiplayer) << c.presses.back();
    EXPECT_EQ(Menupage::IsSolomode, c.solo) << c.presses.back();
  }
}

TEST_F(PageFlowTest, WithoutAnAdHubThePagesReportNothingAndWork) {
  OpenMenu();
  // The fixture has to leave the hub out, or the clicks below would not exercise the null case.
  ASSERT_EQ(AdManager::instance.Get(), nullptr);
  ASSERT_TRUE(UiDriver::Click("MissionsBtn"));
  StepSeconds(1.2);
  EXPECT_TRUE(Showing(MissionGrid()));
  EXPECT_FALSE(log_.ContainsPart("RunActions"));
}

}  // namespace

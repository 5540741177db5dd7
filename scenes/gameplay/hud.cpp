/*
 * Builds the combat HUD in code: one canvas holding the controls, the overlays and the full-screen
 * pages, with the widgets' references stored in the UIcontrol that runs them. Buttons reach it
 * through handles looked up at each press. What the helicopter and the match need, such as sticks,
 * countdown texts and waiting-area labels, goes back to the caller in a Hud. The order of building
 * on the canvas is also the drawing order, later children lying over earlier ones, so moving a
 * call can cover or uncover a page.
 */
#include "scenes/gameplay/hud.h"

#include "scenes/gameplay/tutorialoverlay.h"

#include <algorithm>
#include <array>
#include <string>

#include "combat/blinkingtext.h"
#include "combat/canvashandler.h"
#include "combat/checkslidervalue.h"
#include "combat/disableit.h"
#include "combat/levelcount.h"
#include "combat/playerflycontroller.h"
#include "combat/scenenames.h"
#include "platform/audio/audioclips.h"
#include "scenes/common/uibuild.h"
#include "scenes/gameplay/gameplaycontrols.h"
#include "scenes/gameplay/hudwidgets.h"
#include "scenes/gameplay/leveltables.h"
#include "scenes/gameplay/tutorialoverlay.h"
#include "scenes/gameplay/weaponswitch.h"

using namespace engine;

namespace scenes {

namespace {

using hud::Place;

constexpr int kHudSorting = 10;
constexpr int kScopeSprites = 23;  // one per gun number; 22 is the launcher's
const Vector2 kScopeSize{1280, 720};
const Vector2 kLowerLeft{0, 0}, kLowerRight{1, 0}, kUpperLeft{0, 1}, kUpperRight{1, 1}, kCentre{0.5f, 0.5f};
const Color kDim{0, 0, 0, 0.7f};
const Color kPanel{0.12f, 0.14f, 0.18f, 0.95f};

// Clip name and length in seconds, as handed to AudioClips::Register.
struct Sound {
  const char* name;
  float length;
};
// By the HUD's clip index.
constexpr std::array<Sound, 7> kOtherSounds{{{"Zoom_Out", 0.2f},
                                             {"Zoom_In", 0.2f},
                                             {"Level_Complete", 2.5f},
                                             {"Level_Failed", 2.5f},
                                             {"Resume_Offer", 1.0f},
                                             {"Crouch", 0.3f},
                                             {"Stand_Up", 0.3f}}};
constexpr Sound kAmbience{"Ambience_Battlefield", 30.0f};

const std::vector<std::string> kLoadingTexts{"Reloading the armoury", "Briefing the squad",
                                             "Checking the drop zone", "Cleaning the rifles"};

// Deduces the handle's type from the pointer, so callers need not spell it out.
template <class C>
Handle<C> Held(C* c) {
  return Handle<C>(c);
}

// Binds a button to an operation of the HUD, which may be gone by the time it is pressed.
template <class B>
void OnClick(B* button, UIcontrol* control, void (UIcontrol::*operation)()) {
  Handle<UIcontrol> hud(control);
  button->onClick.AddListener([hud, operation] {
    if (UIcontrol* h = hud.Get()) (h->*operation)();
  });
}

// Binds both ends of a hold. The release also arrives when the button is switched off while held,
// so hiding the controls in mid-burst still ends the fire. That can happen while the scene is
// being torn down, which is why the release looks the HUD up through its handle as well.
void OnHold(Holdbutton* button, UIcontrol* control, void (UIcontrol::*press)(), void (UIcontrol::*release)()) {
  Handle<UIcontrol> hud(control);
  button->onPress.AddListener([hud, press] {
    if (UIcontrol* h = hud.Get()) (h->*press)();
  });
  button->onRelease.AddListener([hud, release] {
    if (UIcontrol* h = hud.Get()) (h->*release)();
  });
}

// "NEXT" plays the following level, "RETRY" this one again.
void NextOrRetry(UIcontrol& hud) {
  // The caption's text decides: only an exact "RETRY" keeps the level, and any other text, or a
  // missing caption, moves on. Code that rewords the button has to change this comparison too. On
  // the last level the minimum holds the number at kLevelCount, so NEXT plays that level again.
  const Text* caption = hud.Nextbuttontext.Get();
  if (!(caption && caption->GetText() == "RETRY"))
    UIcontrol::Levelselected = std::min(UIcontrol::Levelselected + 1, kLevelCount);
  // The time scale is global and outlives the scene, so a pause or slow motion left from the
  // result page would carry over into the next level.
  Time::SetTimeScale(1.0f);
  // Shown before the load is requested, because the asynchronous load lets frames go by in which
  // the result page would still be seen.
  if (GameObject* loading = hud.Loadingset.Get()) loading->SetActive(true);
  SceneManager::LoadSceneAsync(SceneNames::MAINSCENE);
}

// Makes a ground-style stick, used for both the fight and the waiting area. With the lower right
// corner at (330, 50) and a side of 240, the background covers x from 90 to 330 and y from 50 to
// 290, so the knob rests at (210, 170). The two sticks lie on the same spot and are told apart by
// name.
Handle<Virtualjoystick> BuildStick(const std::string& name, Transform* parent) {
  // The pivot sits at the background's lower right corner, where the stick's mapping
  // puts the centre of the image at rest.
  GameObject* bg = hud::Rect(name, parent, {.anchor = kLowerLeft, .position = {330, 50}, .size = {240, 240},
                                            .pivot = {1, 0}});
  hud::Picture(*bg, {1, 1, 1, 0.35f}, true);
  auto* stick = bg->AddComponent<Virtualjoystick>();
  GameObject* knob = hud::Rect(name + "knob", &bg->GetTransform(), {.size = {100, 100}});
  stick->Joystickimage = hud::Picture(*knob, {1, 1, 1, 0.8f});
  return Held(stick);
}

// Builds the read-only part of the fight's display: kill target, number alive, health bar,
// crosshair, badges and minimap. The texts set here are placeholders until UIcontrol writes real
// values.
void BuildInfo(UIcontrol& c, Transform* main) {
  GameObject* target = hud::Rect("Killtarget", main, {.anchor = {0.5f, 1}, .position = {0, -40}, .size = {300, 50}});
  c.TargetObj = target;
  c.Targettext = hud::Label("Targettext", &target->GetTransform(), "0 / 0", {.size = {300, 50}});
  c.Alivetext = hud::Label("Alivetext", main, "0", {.anchor = {0.5f, 1}, .position = {0, -90}, .size = {300, 40}});

  GameObject* bar = hud::Rect("Healthbar", main, {.anchor = kUpperLeft, .position = {200, -40}, .size = {300, 28}});
  hud::Picture(*bar, {0.2f, 0.2f, 0.2f, 0.8f});
  GameObject* fill = ui::MakeStretch("Healthvalue", &bar->GetTransform());
  Image* health = hud::Picture(*fill, {0.8f, 0.1f, 0.1f, 1});
  // A filled image is cut by its fill amount, so health can shrink the bar without resizing the
  // rectangle stretched over its background.
  health->SetType(ImageType::Filled);
  c.Healthvalue = health;

  GameObject* cross = hud::Rect("Crosshair", main, {.size = {40, 40}});
  c.Crosshair = hud::Picture(*cross, Color::White());
  GameObject* headshot = hud::Rect("Headshot", main, {.position = {0, 150}, .size = {320, 70}});
  hud::Label("Caption", &headshot->GetTransform(), "HEADSHOT!", {.size = {320, 70}});
  headshot->AddComponent<Disableit>()->Timedelay = 1.0f;  // the badge shows a moment per headshot
  // Starts hidden. Showing it means switching the object on, and Disableit switches it off again
  // after its delay, so nobody else has to time it.
  headshot->SetActive(false);
  c.Headshotobj = headshot;
  GameObject* alert = hud::Rect("Chopperalert", main, {.position = {0, 200}, .size = {600, 60}});
  hud::Label("Caption", &alert->GetTransform(), "The helicopter is under fire!", {.size = {600, 60}});
  c.Chopperalertmessageobj = alert;

  GameObject* map = hud::Rect("Minimap", main, {.anchor = kUpperLeft, .position = {110, -160}, .size = {180, 180}});
  hud::Picture(*map, {1, 1, 1, 0.6f});
  c.Mapset = map;
}

// Builds the controls for the helicopter and the fall, grouped under one object so they can be
// shown and hidden together. The countdown text and the stick are passed out through `out`, since
// the code that runs the drop needs them.
void BuildFlyControls(UIcontrol& c, Transform* main, Hud& out) {
  GameObject* fly = ui::MakeStretch("Flycontrolset", main);
  c.Flycontrolset = fly;
  Transform* at = &fly->GetTransform();
  Button* jump = hud::PushButton(gameplaycontrols::kChopperJumpButton, at, "JUMP",
                                 {.anchor = kLowerRight, .position = {-160, 160}, .size = {180, 180}});
  OnClick(jump, &c, &UIcontrol::Jumpfromchopper);
  // UIcontrol's Jumpbutton is this one, the jump out of the helicopter. The jump button of the
  // ground controls is not stored in it.
  c.Jumpbutton = &jump->GetGameObject();
  Button* parachute = hud::PushButton(gameplaycontrols::kParachuteButton, at, "PARACHUTE",
                                      {.anchor = kLowerRight, .position = {-160, 380}, .size = {180, 120}});
  // Goes straight to the flying player and not through UIcontrol. The player is looked up at the
  // moment of the tap, because the HUD is built before the match handler that creates him; with
  // nobody flying the tap does nothing.
  parachute->onClick.AddListener([] {
    if (Playerflycontroller* flyer = Playerflycontroller::Obj.Get()) flyer->OpenParachute();
  });
  out.countdown = hud::Label("Autodivetext", at, "15", {.anchor = {0.5f, 1}, .position = {0, -160}, .size = {200, 80}});
  // The orbit camera leaves a touch on this stick alone: its pictures carry the names it looks for.
  GameObject* bg = hud::Rect(gameplaycontrols::kFlyJoystick, at,
                             {.anchor = kLowerLeft, .position = {330, 50}, .size = {240, 240}, .pivot = {1, 0}});
  hud::Picture(*bg, {1, 1, 1, 0.35f}, true);
  // A different stick class from BuildStick's, hence the separate code, but the same corner pivot,
  // place and size. A change to one layout should be made in the other if the sticks are to stay
  // under the same thumb.
  auto* stick = bg->AddComponent<Flycontroljoystick>();
  GameObject* knob = hud::Rect(gameplaycontrols::kFlyJoystickKnob, &bg->GetTransform(), {.size = {100, 100}});
  stick->Joystickimage = hud::Picture(*knob, {1, 1, 1, 0.8f});
  out.flyStick = Held(stick);
}

// Builds the controls for the fight on the ground and returns their stick, which BuildHud lists
// for the match handler. Fire and jump are hold buttons with a press and a release operation; the
// others act once per click.
Handle<Virtualjoystick> BuildShootingControls(UIcontrol& c, Transform* main) {
  GameObject* set = ui::MakeStretch("Shootingcontrolset", main);
  c.Shootingcontrolset = set;
  Transform* at = &set->GetTransform();
  Handle<Virtualjoystick> stick = BuildStick(gameplaycontrols::kJoystick, at);

  Holdbutton* fire = hud::HoldButton(gameplaycontrols::kFireButton, at, "FIRE",
                                     {.anchor = kLowerRight, .position = {-150, 150}, .size = {170, 170}});
  // Both operations are needed: the first starts the fire and only the second ends it.
  OnHold(fire, &c, &UIcontrol::Shootnow, &UIcontrol::Stopshootnow);
  Button* aim = hud::PushButton(gameplaycontrols::kAimButton, at, "AIM",
                                {.anchor = kLowerRight, .position = {-330, 110}, .size = {110, 110}});
  OnClick(aim, &c, &UIcontrol::CheckZoomstatus);
  Holdbutton* jump = hud::HoldButton(gameplaycontrols::kJumpButton, at, "JUMP",
                                     {.anchor = kLowerRight, .position = {-110, 330}, .size = {110, 110}});
  OnHold(jump, &c, &UIcontrol::CheckJumpfunc, &UIcontrol::DisableJumpe);
  Button* crouch = hud::PushButton(gameplaycontrols::kCrouchButton, at, "CROUCH",
                                   {.anchor = kLowerRight, .position = {-250, 290}, .size = {110, 110}});
  OnClick(crouch, &c, &UIcontrol::CheckCrouchStatus);
  Button* grenade = hud::PushButton(gameplaycontrols::kGrenadeButton, at, "GRENADE",
                                    {.anchor = kLowerRight, .position = {-390, 260}, .size = {100, 100}});
  OnClick(grenade, &c, &UIcontrol::Throwgrenade);
  c.Availablegrenadestext = hud::Label("Availablegrenadestext", &grenade->GetTransform(), "0",
                                       {.anchor = kUpperRight, .position = {-10, -10}, .size = {40, 30}});
  // Shares its place and size with the rifle button below, so only one of the two should show at a
  // time, or the upper one would take the taps meant for the other.
  Button* launcher = hud::PushButton(gameplaycontrols::kLauncherButton, at, "LAUNCHER",
                                     {.anchor = kLowerRight, .position = {-110, 450}, .size = {110, 90}});
  OnClick(launcher, &c, &UIcontrol::EnableLauncher);
  c.Launcherobj = &launcher->GetGameObject();
  Button* weapon = hud::PushButton(gameplaycontrols::kWeaponButton, at, "RIFLE",
                                   {.anchor = kLowerRight, .position = {-110, 450}, .size = {110, 90}});
  OnClick(weapon, &c, &UIcontrol::DisableLauncher);
  c.Weaponobj = &weapon->GetGameObject();
  // After either switch (which hides both) the other button shows.
  auto* switches = set->AddComponent<Weaponswitch>();
  switches->hud = &c;
  // These listeners are added after the ones that switch the gun, because Refresh has to see the
  // result of the switch to choose the button to show.
  for (Button* b : {launcher, weapon})
    b->onClick.AddListener([s = Handle<Weaponswitch>(switches)] {
      if (const Weaponswitch* w = s.Get()) w->Refresh();
    });
  return stick;
}

void BuildPauseGroup(UIcontrol& c, Transform* all) {
  GameObject* group = ui::MakeStretch("Pausegroup", all);
  // Mind the case: `pauseset` is this group with the pause and MORE buttons, while `Pauseset` is
  // the page that opens when the game is paused.
  c.pauseset = group;
  Button* pause = hud::PushButton(gameplaycontrols::kPauseButton, &group->GetTransform(), "II",
                                  {.anchor = kUpperRight, .position = {-60, -60}, .size = {80, 80}});
  OnClick(pause, &c, &UIcontrol::Showpauseset);
  Button* more = hud::PushButton(gameplaycontrols::kMoreGamesButton, &group->GetTransform(), "MORE",
                                 {.anchor = kUpperRight, .position = {-160, -60}, .size = {80, 80}});
  OnClick(more, &c, &UIcontrol::Showmoregamesfunc);
}

// Builds the waiting area's controls beside the fight's, under the same parent, so hiding that
// parent hides both. The three labels go to the match code through `out`; two of them stay empty
// until it writes to them.
Handle<Virtualjoystick> BuildWaitingControls(UIcontrol& c, Transform* all, Hud::Waiting& out) {
  GameObject* waiting = ui::MakeStretch("WaitingControls", all);
  c.WaitingControls = waiting;
  Transform* w = &waiting->GetTransform();
  out.playersConnected =
      hud::Label("Waitingtext", w, "Waiting for players", {.anchor = {0.5f, 1}, .position = {0, -150}, .size = {600, 50}});
  out.timeLeft = hud::Label("MyLeftTimeTxt", w, "", {.anchor = {0.5f, 1}, .position = {0, -90}, .size = {600, 50}});
  out.playersAlive =
      hud::Label("AllplayersCountTxt", w, "", {.anchor = {0.5f, 1}, .position = {0, -210}, .size = {600, 50}});
  return BuildStick(gameplaycontrols::kWaitingJoystick, w);
}

// The match start: four countdown texts that grow in and fade, and a full-screen fade.
void BuildMatchStart(Transform* canvas, Hud::Waiting& out) {
  GameObject* group = ui::MakeStretch("CountdownObj", canvas);
  for (const char* caption : {"3", "2", "1", "GO"}) {
    // Pushed in the order they are to be shown, so index 0 is "3" and index 3 is "GO".
    Text* t = hud::Label(std::string("Countdown_") + caption, &group->GetTransform(), caption, {.size = {300, 200}});
    // Scale zero keeps a text invisible while its object stays active; whoever runs the countdown
    // only has to grow it.
    t->GetGameObject().GetTransform().SetLocalScale({0, 0, 0});
    out.countdown.push_back(t);
  }
  // Far larger than the screen, so it covers any aspect ratio, and fully transparent until the
  // match code raises its alpha.
  GameObject* fade = hud::Rect("MatchFade", canvas, {.size = {4000, 4000}});
  out.fade = hud::Picture(*fade, {0, 0, 0, 0});
}

// Builds the pause page with resume, home and the sensitivity slider. The slider is shared:
// UIcontrol and the component that stores the sensitivity both keep a reference to it.
void BuildPausePage(UIcontrol& c, Transform* canvas, Checkslidervalue& sensitivity) {
  GameObject* page = hud::Page("Pauseset", canvas, kDim);
  c.Pauseset = page;
  Transform* at = &page->GetTransform();
  hud::Label("Title", at, "PAUSED", {.position = {0, 220}, .size = {400, 80}});
  OnClick(hud::PushButton(gameplaycontrols::kResumeButton, at, "RESUME", {.position = {0, 80}, .size = {300, 90}}), &c,
          &UIcontrol::Hidepauseset);
  OnClick(hud::PushButton(gameplaycontrols::kPauseHomeButton, at, "HOME", {.position = {0, -40}, .size = {300, 90}}),
          &c, &UIcontrol::Gotohomenow);
  GameObject* sliderObject =
      hud::Rect(gameplaycontrols::kSensitivitySlider, at, {.position = {0, -170}, .size = {400, 40}});
  hud::Picture(*sliderObject, {1, 1, 1, 0.5f}, true);
  auto* slider = sliderObject->AddComponent<Slider>();
  // The range and whole steps are set before the listener is added, so setting them up cannot
  // reach the handlers and overwrite the stored sensitivity. The player gets eleven positions, 0
  // to 10.
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(10.0f);
  slider->SetWholeNumbers(true);
  c._slidervalue = slider;
  sensitivity._Slidervalue = slider;
  Handle<Checkslidervalue> store(&sensitivity);
  Handle<UIcontrol> hudHandle(&c);
  // The value is stored first and the HUD is told second, so a HUD that reads the stored setting
  // finds the new one. Each is looked up by itself, so one being gone does not stop the other.
  slider->onValueChanged.AddListener([store, hudHandle](float) {
    if (Checkslidervalue* s = store.Get()) s->CheckSlidervaluefunc();
    if (UIcontrol* h = hudHandle.Get()) h->CheckSlidervalue();
  });
  page->SetActive(false);
}

// Builds the offer to continue after dying. The ring is a filled image, so the time left can be
// shown by its fill amount alone.
void BuildResumeOffer(UIcontrol& c, Transform* canvas) {
  GameObject* page = hud::Page("Resumepageset", canvas, kDim);
  c.Resumepageset = page;
  Transform* at = &page->GetTransform();
  hud::Label("Title", at, "CONTINUE?", {.position = {0, 230}, .size = {500, 80}});
  GameObject* ring = hud::Rect("Resumefill", at, {.position = {0, 50}, .size = {220, 220}});
  Image* fill = hud::Picture(*ring, {1, 0.8f, 0.1f, 1});
  fill->SetType(ImageType::Filled);
  c.Resumefillimg = fill;
  OnClick(hud::PushButton(gameplaycontrols::kWatchVideoButton, at, "WATCH VIDEO TO REVIVE",
                          {.position = {0, -160}, .size = {460, 100}}),
          &c, &UIcontrol::Watchvideobuttonclicked);
  page->SetActive(false);
}

// Builds the solo result page, used for both outcomes. The two headings share one spot, so showing
// both at once would print one over the other. Below them run four rows 60 units apart, from y =
// 120 down to -60, with the caption on the left and the value on the right.
void BuildLevelResult(UIcontrol& c, Transform* canvas) {
  GameObject* page = hud::Page("Levelcompleteset", canvas, kDim);
  c.Levelcompleteset = page;
  Transform* at = &page->GetTransform();
  GameObject* panel = hud::Rect("Panel", at, {.size = {820, 600}});
  hud::Picture(*panel, kPanel);
  Transform* p = &panel->GetTransform();
  GameObject* won = hud::Rect("Levelcompletstarset", p, {.position = {0, 230}, .size = {600, 90}});
  hud::Label("Caption", &won->GetTransform(), "LEVEL COMPLETE", {.size = {600, 90}});
  c.Levelcompletstarset = won;
  GameObject* failed = hud::Rect("Levelfailstarset", p, {.position = {0, 230}, .size = {600, 90}});
  hud::Label("Caption", &failed->GetTransform(), "LEVEL FAILED", {.size = {600, 90}});
  c.Levelfailstarset = failed;
  hud::Label("KillsCaption", p, "Kills", {.position = {-150, 120}, .size = {240, 50}});
  c.Totalkills = hud::Label("Totalkills", p, "0", {.position = {150, 120}, .size = {240, 50}});
  hud::Label("HeadshotsCaption", p, "Headshots", {.position = {-150, 60}, .size = {240, 50}});
  c.Totalheadshots = hud::Label("Totalheadshots", p, "0", {.position = {150, 60}, .size = {240, 50}});
  hud::Label("RewardCaption", p, "Reward", {.position = {-150, 0}, .size = {240, 50}});
  c.Totalreward = hud::Label("Totalreward", p, "0", {.position = {150, 0}, .size = {240, 50}});
  hud::Label("CoinsCaption", p, "Coins", {.position = {-150, -60}, .size = {240, 50}});
  c.Totalcoinstext = hud::Label("Totalcoinstext", p, "0", {.position = {150, -60}, .size = {240, 50}});

  OnClick(hud::PushButton(gameplaycontrols::kHomeButton, p, "HOME", {.position = {-250, -220}, .size = {200, 90}}),
          &c, &UIcontrol::Gotohomenow);
  Button* next =
      hud::PushButton(gameplaycontrols::kNextButton, p, "NEXT", {.position = {250, -220}, .size = {200, 90}});
  // Takes the text from the button's child called "Label". The lookup is not checked for null, so
  // hud::PushButton has to keep making a child of that name. The caption is kept because its
  // wording later decides between the next level and a retry.
  c.Nextbuttontext = next->GetGameObject().GetTransform().Find("Label")->GetGameObject().GetComponent<Text>();
  Handle<UIcontrol> hudHandle(&c);
  // A lambda and not OnClick, because NextOrRetry is a free function here and not an operation of
  // UIcontrol.
  next->onClick.AddListener([hudHandle] {
    if (UIcontrol* h = hudHandle.Get()) NextOrRetry(*h);
  });
  OnClick(hud::PushButton(gameplaycontrols::kRewardVideoButton, p, "+1000 COINS (VIDEO)",
                          {.position = {0, -140}, .size = {360, 70}}),
          &c, &UIcontrol::WatchvideGetReward);
  page->SetActive(false);
}

// Builds the result page of an online match, kept apart from the solo one with its own texts for
// rank, kills, headshots, reward and coins. Winner and eliminated headings share one place, as on
// the solo page. It offers only the way home.
void BuildMatchResult(UIcontrol& c, Transform* canvas) {
  GameObject* page = hud::Page("Levelcomplete_multiplayerset", canvas, kDim);
  c.Levelcomplete_multiplayerset = page;
  Transform* at = &page->GetTransform();
  GameObject* win = hud::Rect("WinObject", at, {.position = {0, 230}, .size = {600, 90}});
  hud::Label("Caption", &win->GetTransform(), "WINNER!", {.size = {600, 90}});
  c.WinObject = win;
  GameObject* fail = hud::Rect("FailObject", at, {.position = {0, 230}, .size = {600, 90}});
  hud::Label("Caption", &fail->GetTransform(), "ELIMINATED", {.size = {600, 90}});
  c.FailObject = fail;
  c.RankTxt = hud::Label("RankTxt", at, "Rank #0", {.position = {0, 150}, .size = {400, 60}});
  c.M_Totalkills = hud::Label("M_Totalkills", at, "0", {.position = {0, 80}, .size = {300, 50}});
  c.M_Totalheadshots = hud::Label("M_Totalheadshots", at, "0", {.position = {0, 20}, .size = {300, 50}});
  c.M_Totalreward = hud::Label("M_Totalreward", at, "0", {.position = {0, -40}, .size = {300, 50}});
  c.TotalCoinsTxt = hud::Label("TotalCoinsTxt", at, "0", {.position = {0, -100}, .size = {300, 50}});
  OnClick(hud::PushButton(gameplaycontrols::kMatchHomeButton, at, "HOME", {.position = {0, -220}, .size = {200, 90}}),
          &c, &UIcontrol::Gotohomenow);
  page->SetActive(false);
}

// An opaque page, unlike the dimmed ones, so nothing of the old scene shows through while the next
// one loads. UIcontrol receives the list of lines to choose its text from.
void BuildLoadingPanel(UIcontrol& c, Transform* canvas) {
  GameObject* page = hud::Page("Loadingset", canvas, {0, 0, 0, 1});
  c.Loadingset = page;
  c.Loadingtext =
      hud::Label("Loadingtext", &page->GetTransform(), "Loading", {.position = {0, -250}, .size = {700, 60}});
  c.RandomLoadingtexts = kLoadingTexts;
  page->SetActive(false);
}

// Two sources, so a short sound can play without cutting off the looping ambience. Neither starts
// by itself; UIcontrol decides when each is heard.
void BuildSounds(UIcontrol& c, GameObject& owner) {
  GameObject* ambienceObject = GameObject::Create("Ambience", &owner.GetTransform());
  auto* ambience = ambienceObject->AddComponent<AudioSource>();
  ambience->SetPlayOnAwake(false);
  ambience->SetLoop(true);
  ambience->SetClip(AudioClips::Register(kAmbience.name, kAmbience.length));
  c.Ambiencesource = ambience;
  GameObject* othersObject = GameObject::Create("Othersounds", &owner.GetTransform());
  auto* others = othersObject->AddComponent<AudioSource>();
  others->SetPlayOnAwake(false);
  c.Othersoundsource = others;
  // The clip's position is its number: 0 is Zoom_Out, 2 is Level_Complete, 6 is Stand_Up. New
  // sounds belong at the end of the table, since one put in the middle would shift the numbers
  // after it.
  for (const Sound& s : kOtherSounds) c.Othersoundclips.push_back(AudioClips::Register(s.name, s.length));
}

}  // namespace

Hud BuildHud() {
  Hud out;
  GameObject* canvasObject = GameObject::Create("HUDCanvas");
  // Done before the other components are added, so the canvas object already has the rectangle its
  // children are laid out in.
  RectTransform::Of(*canvasObject);
  canvasObject->AddComponent<Canvas>()->SetSortingOrder(kHudSorting);
  auto* raycaster = canvasObject->AddComponent<GraphicRaycaster>();
  canvasObject->AddComponent<Canvashandler>();
  auto* c = canvasObject->AddComponent<UIcontrol>();
  // On the canvas, so the stored sensitivity is read when the level starts, not only
  // once the pause page opens.
  auto* sensitivity = canvasObject->AddComponent<Checkslidervalue>();
  out.control = c;
  c->Canvas_Raycaster = raycaster;
  Transform* canvas = &canvasObject->GetTransform();

  const LevelTables& tables = AuthoredLevelTables();
  c->LevelTargetValues = tables.targets;
  c->LevelEnemycountvalues = tables.enemies;
  c->LevelHealthvalues = tables.health;
  c->LevelRewardvalues = tables.rewards;

  // The first child of the canvas, so the blood picture lies beneath the scope, the controls and
  // the pages and never hides a button.
  GameObject* hit = ui::MakeStretch("Hiteffect", canvas);
  c->Hiteffect = hud::Picture(*hit, {1, 1, 1, 0.8f});
  hit->SetActive(false);
  // Sprites are named by text here; the same three names get their size in
  // RegisterGameplayTemplates and have to match it.
  c->Bloodlevel1 = "Blood_1";
  c->Bloodlevel2 = "Blood_2";
  c->Bloodlevel3 = "Blood_3";
  GameObject* scope = hud::Rect("Sniperscope", canvas, {.size = kScopeSize});
  c->Sniperscope = hud::Picture(*scope, Color::White());
  for (int i = 0; i < kScopeSprites; ++i) {
    // The number in the name equals the index in the list, so scope i is found by position. Its
    // size is registered along with it, as the sprite is known only by name.
    const std::string sprite = "Scope_" + std::to_string(i);
    SpriteSizes::Register(sprite, kScopeSize);
    c->Allsniperscopes.push_back(sprite);
  }

  GameObject* all = ui::MakeStretch("Allcontrols", canvas);
  c->Allcontrols = all;
  GameObject* main = ui::MakeStretch("MainControls", &all->GetTransform());
  c->MainControls = main;
  BuildInfo(*c, &main->GetTransform());
  BuildFlyControls(*c, &main->GetTransform(), out);
  Handle<Virtualjoystick> groundStick = BuildShootingControls(*c, &main->GetTransform());
  // Switched off once everything under it is wired, so the fight's controls start hidden, while
  // the pause group and the waiting controls beside it stay on. Until this group is shown,
  // gameplaycontrols finds no ground or skydive stick and returns an empty rectangle.
  main->SetActive(false);
  BuildPauseGroup(*c, &all->GetTransform());
  // The waiting stick goes in first although it is built after the ground stick: the match handler
  // receives this list as it is, with index 0 for the waiting area and 1 for the fight.
  out.sticks.push_back(BuildWaitingControls(*c, &all->GetTransform(), out.waiting));
  out.sticks.push_back(groundStick);

  GameObject* noEnemies = hud::Rect("Aliveenemieslesstext", canvas, {.size = {800, 80}});
  Text* noEnemiesCaption =
      hud::Label("Caption", &noEnemies->GetTransform(), "No enemies left - target not reached", {.size = {800, 80}});
  noEnemiesCaption->SetEnabled(false);  // blinks in the second half of every second
  // The blinker sits on the caption's own object, so it is the Text that starts disabled and not
  // the object, which would stop the blinker as well. The parent, switched off below, is what
  // shows or hides the whole message.
  noEnemiesCaption->GetGameObject().AddComponent<BlinkingText>();
  noEnemies->SetActive(false);
  c->Aliveenemieslesstext = noEnemies;

  // The hints lie under every page the level opens over them (pause, resume offer,
  // results), so none of their buttons is ever under a hint's.
  BuildTutorialOverlay(canvas);
  BuildPausePage(*c, canvas, *sensitivity);
  BuildResumeOffer(*c, canvas);
  BuildLevelResult(*c, canvas);
  BuildMatchResult(*c, canvas);
  BuildMatchStart(canvas, out.waiting);
  // Built last of all the pages, so it covers any of them that is still open when a load starts.
  BuildLoadingPanel(*c, canvas);
  BuildSounds(*c, *canvasObject);
  return out;
}

}  // namespace scenes

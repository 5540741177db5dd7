/*
 * Runs the main menu and lends its background, music and click sound to the other pages. Its
 * buttons mostly hide the menu with MenupageDown and have the next page opened by a delayed call
 * by name, setting the mode flags where the road decides between solo and online. Other pages come
 * in through the static functions, which find the live menu through Obj and do nothing without
 * one.
 */
#include "menus/menupage.h"

#include "ads/admanager.h"
#include "combat/commonloading.h"
#include "menus/allpages.h"
#include "menus/characterselection.h"
#include "menus/missionselectionpage.h"
#include "menus/modeselectionpage.h"
#include "menus/pageflow.h"
#include "menus/settingspage.h"
#include "menus/upgradepage.h"
#include "platform/services/device.h"
#include "platform/tween/tween.h"

using namespace engine;

void Menupage::Awake() {
  Obj = this;
  Upgradepage::Initializedata();
  Device::SetSleepTimeout(DeviceFacts::kNeverSleep);
}

void Menupage::Start() {
  Debug::Log("Menupage start");
  if (Image* bg = Bgimage.Get()) bg->SetSprite(Normlabg);
  IsMultiplayer = false;
  // Both tracks are started together and SelectionMusic only swaps which one is muted, so a change
  // of page does not restart either from its beginning.
  if (AudioSource* music = AudiosourceMenu.Get()) music->Play();
  if (AudioSource* music = Selectionaudiosource.Get()) music->Play();
  if (GameObject* loading = Loadingset.Get()) loading->SetActive(false);
  SelectionMusic(false);
  if (AdManager* hub = AdManager::instance.Get()) hub->RunActions(AdManager::PageType::Menu, 1, 0);
}

void Menupage::OnDestroy() {
  if (Obj == this) Obj.Reset();
}

void Menupage::Menupageup() {
  PageFlow::Show(*this, Setanim.Get());
  ApplyBackdrop({.image = true,
                 .sprite = &Menupage::Normlabg,
                 .animation = true,
                 .animationColour = Colorvalue,
                 .selectionMusic = false,
                 .particles = true});
  MoveMenuChar(kMenuCharShownX, 0.5f);
}

void Menupage::MenupageDown() {
  PageFlow::Hide(*this, Setanim.Get(), kDisableDelay, true);
  // The slide lasts 1 s, the same as kDisableDelay, so the figure has that delay to get from x
  // -1.52 to x -15.
  MoveMenuChar(kMenuCharHiddenX, 1.0f);
}

void Menupage::Disablenow() { GetGameObject().SetActive(false); }

void Menupage::ShowUpgradenow(bool /*campaignmodestatus*/) {
  MenupageDown();
  // Both flags are written on each road, since setting one does not clear the other and an earlier
  // choice of the online road would otherwise remain.
  IsSolomode = true;
  IsMultiplayer = false;
  if (GameObject* chars = Characterobj.Get()) chars->SetActive(true);
  PageFlow::CallLater(Characterselection::mee.Get(), "Characterup", PageFlow::kNextPageDelay);
  Playbuttonsound();
}

void Menupage::Gotomultiplayer() {
  IsMultiplayer = true;
  IsSolomode = false;
  MenupageDown();
  if (GameObject* chars = Characterobj.Get()) chars->SetActive(true);
  PageFlow::CallLater(Characterselection::mee.Get(), "Characterup", PageFlow::kNextPageDelay);
}

void Menupage::ShowMissionsspage() {
  PageFlow::CallLater(Missionselectionpage::Obj.Get(), "Missionselectionup", PageFlow::kNextPageDelay);
  MenupageDown();
  Playbuttonsound();
}

void Menupage::ShowModeselectionpage() {
  MenupageDown();
  PageFlow::CallLater(Modeselectionpage::Obj.Get(), "Modeselectionup", PageFlow::kNextPageDelay);
  Playbuttonsound();
}

void Menupage::ShowTeamselecionpage() {
  MenupageDown();
  Playbuttonsound();
}

// The menu is not hidden here, unlike on the roads to other pages, and the settings are called
// without a delay.
void Menupage::ShowSettingsnow() {
  PageFlow::CallLater(Settingspage::Obj.Get(), "Settingsup", 0.0f);
  Playbuttonsound();
}

void Menupage::Showachievements() {
  if (AdManager* hub = AdManager::instance.Get()) hub->ShowAchievements();
}

void Menupage::Showleaderboard() {
  if (AdManager* hub = AdManager::instance.Get()) hub->ShowLeaderBoards();
}

void Menupage::ConnectToPhoton() {
  Debug::Log("ConnectToPhoton");
  CommonLoading::showLoading();
  MenupageDown();
  // The test is needed because calling an empty std::function throws.
  if (StartConnection) StartConnection();
  Playbuttonsound();
}

void Menupage::BganimStatus(bool enabled, const Color& colour) {
  Animator* anim = Bganim.Get();
  // Without an animator the colour is not applied either, as the image is looked up on the
  // animator's object.
  if (!anim) return;
  anim->SetEnabled(enabled);
  if (Image* image = anim->GetComponent<Image>()) image->SetColor(colour);
}

void Menupage::Playbuttonsound() {
  Menupage* menu = Obj.Get();
  if (!menu) return;
  if (AudioSource* click = menu->Butttonsound.Get()) click->Play();
}

void Menupage::Showfadeobj() {
  Menupage* menu = Obj.Get();
  if (!menu) return;
  if (GameObject* fade = menu->Fadeobj.Get()) fade->SetActive(true);
}

void Menupage::ApplyBackdrop(const Backdrop& b) {
  Menupage* menu = Obj.Get();
  if (!menu) return;
  // Tests whether a value was given, not whether it is true: image = false still hides the
  // background, while an unset image leaves it alone. A call with only image = true therefore
  // keeps the sprite, animation, music and particles as they are.
  if (b.image) menu->ShowBackground(*b.image);
  if (b.sprite)
    if (Image* bg = menu->Bgimage.Get()) bg->SetSprite(menu->*b.sprite);
  // The colour has no unset state of its own: it is applied only along with an animation value,
  // and is white if the caller names none.
  if (b.animation) menu->BganimStatus(*b.animation, b.animationColour);
  if (b.selectionMusic) menu->SelectionMusic(*b.selectionMusic);
  if (b.particles)
    if (Allpages* all = Allpages::mee.Get())
      if (GameObject* particles = all->lightparticles.Get()) particles->SetActive(*b.particles);
}

void Menupage::MoveMenuChar(float x, float time) {
  GameObject* figure = MenuChar.Get();
  if (!figure) return;
  Vector3 to = figure->GetTransform().LocalPosition();
  to.x = x;
  Tween::MoveTo(*figure, to, {.time = time, .easeType = EaseType::linear, .isLocal = true});
}

void Menupage::ShowBackground(bool on) {
  if (Image* bg = Bgimage.Get()) bg->GetGameObject().SetActive(on);
}

void Menupage::SelectionMusic(bool on) {
  // The two mutes are opposites, so one of the tracks is heard at a time: true silences the menu
  // music, false the selection music.
  if (AudioSource* music = AudiosourceMenu.Get()) music->SetMute(on);
  if (AudioSource* music = Selectionaudiosource.Get()) music->SetMute(!on);
}

/*
 * Shows which solo levels are open and starts the chosen one. Missionselectionup refreshes locks,
 * scroll position and cash each time the page opens; a press goes through Challengeclicked, which
 * checks the number, and then GotoIngame. The choice travels in static fields: the mode flags, the
 * selected level and the name of the scene to load.
 */
#include "menus/missionselectionpage.h"

#include <algorithm>
#include <string>

#include "ads/admanager.h"
#include "combat/levelcount.h"
#include "combat/loadinganim.h"
#include "combat/scenenames.h"
#include "combat/uicontrol.h"
#include "menus/menupage.h"
#include "menus/pageflow.h"
#include "menus/upgradepage.h"
#include "platform/prefs/playerprefs.h"

using namespace engine;

void Missionselectionpage::Awake() {
  // Has to be set while waking, since the page hides itself at once and is later opened through
  // this handle.
  Obj = this;
  GetGameObject().SetActive(false);
}

void Missionselectionpage::OnDestroy() {
  if (Obj == this) Obj.Reset();
}

// Level 1 is always playable, whatever a damaged store holds.
int Missionselectionpage::PlayableLevels() {
  return std::max(1, PlayerPrefs::GetInt(Upgradepage::Totalmissionsunlocked));
}

void Missionselectionpage::Missionselectionup() {
  PageFlow::Show(*this, Setanim.Get());
  Menupage::ApplyBackdrop({.image = true,
                           .sprite = &Menupage::Levelsbg,
                           .animation = false,
                           .animationColour = Colorvalue,
                           .selectionMusic = true,
                           .particles = true});
  CheckAllLevels();
  const int n = PlayableLevels();
  // With 3 open levels the scrollbar is left alone; with 4 it is set to 4 / kLevelCount. The cast
  // keeps the fraction in the division.
  if (n > kLevelsInFirstView)
    if (Scrollbar* scroll = _scrollrectref.Get()) scroll->SetValue(static_cast<float>(n) / kLevelCount);
  if (Text* cash = Availablecash.Get()) cash->SetText(std::to_string(Upgradepage::CheckCash()));
  if (AdManager* hub = AdManager::instance.Get())
    hub->RunActions(AdManager::PageType::LvlSelection, UIcontrol::Levelselected, 0);
}

void Missionselectionpage::Openpage() { Invoke("Missionselectionup", PageFlow::kNextPageDelay); }

void Missionselectionpage::MissionselectionDown() { PageFlow::Hide(*this, Setanim.Get(), kDisableDelay, true); }

void Missionselectionpage::Disablenow() { GetGameObject().SetActive(false); }

void Missionselectionpage::CheckAllLevels() {
  const int n = PlayableLevels();
  for (size_t i = 0; i < Totallocks.size(); ++i) {
    GameObject* lock = Totallocks[i].Get();
    GameObject* open = i < Totalunlocks.size() ? Totalunlocks[i].Get() : nullptr;
    // Index i stands for level i + 1. With n = 3, indices 0 to 2 are open and index 3, level 4, is
    // the first one locked.
    const bool playable = static_cast<int>(i) < n;
    if (lock) lock->SetActive(!playable);
    if (open) open->SetActive(playable);
  }
}

void Missionselectionpage::Challengeclicked(int Number) {
  // The stored count has no upper limit in PlayableLevels, so kLevelCount is tested separately; a
  // large stored value cannot select a level beyond the grid.
  if (Number >= 1 && Number <= kLevelCount && Number <= PlayableLevels()) {
    // A level of the grid is a solo level, whatever road led here.
    Menupage::IsSolomode = true;
    Menupage::IsMultiplayer = false;
    UIcontrol::Levelselected = Number;
    Debug::Log("level " + std::to_string(Number) + " selected");
    GotoIngame();
  }
  Menupage::Playbuttonsound();
}

void Missionselectionpage::GotoIngame() {
  // Set before the loading object is switched on, so the scene name is in place by the time it
  // wakes. Without a menu or loading object only an error is logged and the page stays.
  Loadinganim::Levelname = SceneNames::MAINSCENE;
  Menupage* menu = Menupage::Obj.Get();
  GameObject* loading = menu ? menu->Loadingset.Get() : nullptr;
  if (loading) loading->SetActive(true);
  else Debug::LogError("no loading bar to start " + Loadinganim::Levelname);
}

void Missionselectionpage::ShowUpgradepage() {
  Debug::Log("upgrade C");
  MissionselectionDown();
  PageFlow::CallLater(Upgradepage::Obj.Get(), "Upgradeup", PageFlow::kNextPageDelay);
  Menupage::Playbuttonsound();
}

void Missionselectionpage::ShowMenunow() {
  MissionselectionDown();
  PageFlow::CallLater(Menupage::Obj.Get(), "Menupageup", PageFlow::kNextPageDelay);
  Menupage::Playbuttonsound();
}

// Leads back to the main menu, not to the mode selection page.
void Missionselectionpage::Showmodenow() { ShowMenunow(); }

void Missionselectionpage::ShoTeamselectionnow() {
  MissionselectionDown();
  Menupage::Playbuttonsound();
}

/*
 * Runs the gun shop and the saved economy behind it. Gunindexvalue drives the page: the arrows
 * move it, CheckGuns redraws the buttons, price, stats and model for it, and LateUpdate glides the
 * camera rig towards its position. Lastownedgun trails it as the fallback when the page is left on
 * a locked gun. Cash and unlock strings are read from and written to PlayerPrefs by static
 * methods, so these work without a page object, and Initializedata fills in the missing defaults.
 */
#include "menus/upgradepage.h"

#include <algorithm>
#include <limits>

#include "ads/admanager.h"
#include "combat/uicontrol.h"
#include "menus/characterselection.h"
#include "menus/menupage.h"
#include "menus/missionselectionpage.h"
#include "menus/modeselectionpage.h"
#include "menus/pageflow.h"
#include "menus/pagewidgets.h"
#include "platform/prefs/playerprefs.h"

using namespace engine;
using pagewidgets::Write;

namespace {

// Returns a pointer into the list, or null for an index outside it, so lists of different lengths
// can be read with one gun number. The pointer holds only as long as the list is not changed.
template <class T>
const T* At(const std::vector<T>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

// ---- the page ----

void Upgradepage::Awake() {
  Obj = this;
  SetShown(Upgradecam, false);
  GetGameObject().SetActive(false);
}

void Upgradepage::OnDestroy() {
  if (Obj == this) Obj.Reset();
}

void Upgradepage::LateUpdate() {
  GameObject* rig = Camparentobj.Get();
  const Vector3* target = At(Gunspositions, Gunindexvalue);
  if (!rig || !target) return;
  Transform& t = rig->GetTransform();
  // Closes a share of the remaining gap each frame: at 0.02 s per frame that is 0.02 * 5 = 0.1, so
  // the rig slows down as it nears the gun.
  t.SetPosition(Vec3::Lerp(t.Position(), *target, Time::DeltaTime() * kCameraFollow));
}

void Upgradepage::Upgradeup() {
  Debug::Log("upgrade");
  // Every road in shows the gun scene, the mode page's too.
  if (Menupage* menu = Menupage::Obj.Get()) SetShown(menu->UpgardeObj, true);
  SetShown(Allweapons, true);
  PageFlow::Show(*this, Setanim.Get());
  SetShown(Upgradecam, true);
  CheckGuns();
  CheckCashfunc();
  Menupage::ApplyBackdrop({.image = false,
                           .sprite = &Menupage::Upgradebg,
                           .animation = false,
                           .animationColour = Colorvalue,
                           .selectionMusic = true,
                           .particles = false});
  if (AdManager* hub = AdManager::instance.Get())
    hub->RunActions(AdManager::PageType::Upgrade, UIcontrol::Levelselected, 0);
}

void Upgradepage::UpgradeDown() {
  if (!IsGunOwned(Gunindexvalue)) {
    Debug::Log("gun " + std::to_string(Gunindexvalue) + " is not owned: gun " + std::to_string(Lastownedgun) +
               " stays selected");
    Gunindexvalue = Lastownedgun;
  }
  SetShown(Allweapons, false);
  PageFlow::Hide(*this, Setanim.Get(), kDisableDelay, true);
}

void Upgradepage::Disablenow() {
  SetShown(Upgradecam, false);
  GetGameObject().SetActive(false);
  Menupage::ApplyBackdrop({.image = true});
}

void Upgradepage::CheckGuns() {
  const int i = Gunindexvalue;
  SetShown(Buytbutton, false);
  SetShown(Playbutton, false);
  if (IsGunOwned(i)) {
    // Merely showing an owned gun makes it the fallback for UpgradeDown; a locked one leaves the
    // earlier value in place.
    Lastownedgun = i;
    SetShown(Playbutton, true);
  } else {
    SetShown(Buytbutton, true);
    if (const int* price = At(Gunprices, i)) Write(_Pricetext, *price);
  }
  if (const Weapons* w = At(UpgradeWeapons, i)) {
    Write(Assigndamage, w->Damage);
    Write(Assignpower, w->Powervalue);
    Write(Assignbullets, w->Bullets);
  }
  // Dimming changes only the look: from gun 29 on the next arrow still works, and the end of the
  // list is enforced in Nextbuttonclicked.
  pagewidgets::DimArrows(Previousbutton.Get(), Nextbutton.Get(), i <= 0, i >= kDimNextFrom);
  if (const Handle<GameObject>* gun = At(Allguns, i)) SetShown(*gun, true);
}

void Upgradepage::CheckCashfunc() { Write(Availablecahtext, CheckCash()); }

void Upgradepage::Nextbuttonclicked() {
  // With 30 prices the last index is 29. The cast keeps the subtraction signed, so an empty list
  // gives -1 and the index stays put instead of running up against a huge unsigned limit.
  if (Gunindexvalue < static_cast<int>(Gunprices.size()) - 1) ++Gunindexvalue;
  CheckGuns();
  Menupage::Playbuttonsound();
  Debug::Log("gun " + std::to_string(Gunindexvalue) + " of " + std::to_string(Gunprices.size()));
}

void Upgradepage::Prevbuttonclicked() {
  if (Gunindexvalue > 0) --Gunindexvalue;
  CheckGuns();
  Menupage::Playbuttonsound();
}

void Upgradepage::Purchasegunnow() {
  const int* price = At(Gunprices, Gunindexvalue);
  // Unlockbikenow stands last because it writes: it runs only when a price exists and the cash
  // covers it, and when it refuses the index the cash is left untouched.
  if (price && CheckCash() >= *price && Unlockbikenow(Gunindexvalue)) {
    CheckGuns();
    Deductcash(*price);
  }
  CheckGuns();
  CheckCashfunc();
  Menupage::Playbuttonsound();
}

void Upgradepage::Playbuttonclicked() {
  const bool solo = Menupage::IsSolomode;
  const bool online = Menupage::IsMultiplayer;
  if (!solo && !online) {
    // No mode has a page to open: the shop stays rather than leave an empty screen.
    Debug::Log("Play: no mode chosen, the gun shop stays");
    Menupage::Playbuttonsound();
    return;
  }
  SetShown(Upgradecam, false);
  GetGameObject().SetActive(false);
  UpgradeDown();
  if (solo) {
    Debug::Log("Play solo: to the missions");
    PageFlow::CallLater(Missionselectionpage::Obj.Get(), "Missionselectionup", PageFlow::kNextPageDelay);
  }
  // Not an else: with both flags on, the mission page has been queued above and the connection is
  // started as well.
  if (online) {
    Debug::Log("Play online: connecting");
    if (Menupage* menu = Menupage::Obj.Get()) menu->ConnectToPhoton();
  }
  Menupage::Playbuttonsound();
}

void Upgradepage::Backbuttonclicked() { ShowMenunow(); }

void Upgradepage::ShowMenunow() {
  UpgradeDown();
  Menupage* menu = Menupage::Obj.Get();
  PageFlow::CallLater(menu, "MenupageDown", PageFlow::kNextPageDelay);
  if (menu) SetShown(menu->Characterobj, true);
  PageFlow::CallLater(Characterselection::mee.Get(), "Characterup", PageFlow::kNextPageDelay);
  Menupage::Playbuttonsound();
}

void Upgradepage::ShowModeselectionpage() {
  UpgradeDown();
  PageFlow::CallLater(Modeselectionpage::Obj.Get(), "Modeselectionup", PageFlow::kNextPageDelay);
  Menupage::Playbuttonsound();
}

// ---- the saved economy ----

std::string Upgradepage::DefaultUnlockString(int slots) {
  if (slots <= 0) return {};
  // Four slots give 1000: the first gun or character is owned from the start and the rest are
  // locked.
  return "1" + std::string(static_cast<size_t>(slots - 1), '0');
}

void Upgradepage::Initializedata() {
  if (!PlayerPrefs::HasKey(Gunsunlocked)) PlayerPrefs::SetString(Gunsunlocked, DefaultUnlockString(GunSlots));
  if (!PlayerPrefs::HasKey(Charactersunlocked))
    PlayerPrefs::SetString(Charactersunlocked, DefaultUnlockString(CharacterSlots));
  if (!PlayerPrefs::HasKey(Totalcash)) PlayerPrefs::SetInt(Totalcash, 0);
  if (!PlayerPrefs::HasKey(Totalmissionsunlocked)) PlayerPrefs::SetInt(Totalmissionsunlocked, 1);
  if (!PlayerPrefs::HasKey(Sensitivityvalue)) PlayerPrefs::SetInt(Sensitivityvalue, 5);
  if (!PlayerPrefs::HasKey(Grenadesavailable)) PlayerPrefs::SetInt(Grenadesavailable, 2);
  if (!PlayerPrefs::HasKey(Launchersavailable)) PlayerPrefs::SetInt(Launchersavailable, 1);
}

int Upgradepage::CheckCash() { return PlayerPrefs::GetInt(Totalcash); }

void Upgradepage::StoreCash(long long cash) {
  // Takes a wide value so that callers can add and subtract without int overflow: 2147483647 + 100
  // is stored as 2147483647, and 50 - 80 as 0.
  PlayerPrefs::SetInt(Totalcash, static_cast<int>(std::clamp<long long>(cash, 0, std::numeric_limits<int>::max())));
}

void Upgradepage::Addcash(int Cashvalue) { StoreCash(static_cast<long long>(CheckCash()) + Cashvalue); }

void Upgradepage::Deductcash(int Cashvalue) { StoreCash(static_cast<long long>(CheckCash()) - Cashvalue); }

bool Upgradepage::IsUnlocked(const std::string& unlockString, int index) {
  return index >= 0 && index < static_cast<int>(unlockString.size()) && unlockString[static_cast<size_t>(index)] == '1';
}

bool Upgradepage::IsGunOwned(int index) { return IsUnlocked(PlayerPrefs::GetString(Gunsunlocked), index); }

bool Upgradepage::UnlockAt(const std::string& key, int slots, int index) {
  if (index < 0 || index >= slots) {
    Debug::LogError("unlock refused: no position " + std::to_string(index) + " in " + key);
    return false;
  }
  std::string s = PlayerPrefs::GetString(key);
  // With 4 slots and index 2, a stored 10 is padded to 1000 and then becomes 1010. A string longer
  // than the slots keeps its extra positions.
  if (static_cast<int>(s.size()) < slots) s.resize(static_cast<size_t>(slots), '0');
  s[static_cast<size_t>(index)] = '1';
  PlayerPrefs::SetString(key, s);
  return true;
}

bool Upgradepage::Unlockbikenow(int indexvalue) { return UnlockAt(Gunsunlocked, GunSlots, indexvalue); }

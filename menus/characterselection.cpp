/*
 * Runs the character carousel around one static index, Charindexvalue. The arrows step that index,
 * slide the old model out and the new one in, and leave the old one to be switched off by a
 * delayed call made by name. CheckChars then shows either the buy button or the way on to the
 * guns. Cash and ownership are kept by Upgradepage, and leaving the page goes through
 * CharacterDown, which hands the selection back to an owned character.
 */
#include "menus/characterselection.h"

#include <string>

#include "menus/menupage.h"
#include "menus/pageflow.h"
#include "menus/pagewidgets.h"
#include "menus/upgradepage.h"
#include "platform/prefs/playerprefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"

using namespace engine;
using pagewidgets::Write;

// ---- the page ----

void Characterselection::Awake() {
  // Set before the object goes inactive, so other pages can reach the hidden page through it.
  mee = this;
  SetShown(Charactercam, false);
  GetGameObject().SetActive(false);
}

void Characterselection::OnEnable() {
  pos = {0.0f, 0.15f, -15.0f};
  Debug::Log("character selection " + std::to_string(Charindexvalue));
  if (GameObject* rig = Camparentobj.Get()) rig->GetTransform().SetPosition(pos);
  if (GameObject* model = Model(Charindexvalue)) {
    model->SetActive(true);
    // The model may still stand to one side from an earlier step. If owned character 0 was left
    // with Next for a locked character 1, it slid to x 5; coming back to the page selects 0 again
    // and has to bring it to x 0.
    Slide(Charindexvalue, 0.0f, kSlideInTime);
  }
}

void Characterselection::OnDestroy() {
  if (mee == this) mee.Reset();
}

void Characterselection::Characterup() {
  if (GameObject* rig = Camparentobj.Get()) rig->GetTransform().SetPosition(pos);
  SetShown(Allcharacters, true);
  PageFlow::Show(*this, Setanim.Get());
  SetShown(Charactercam, true);
  CheckChars();
  CheckCashfunc();
  Menupage::ApplyBackdrop({.image = false, .selectionMusic = true, .particles = true});
}

void Characterselection::CharacterDown() {
  if (!IsCharacterOwned(Charindexvalue)) {
    const int forSale = Charindexvalue;
    Debug::Log("character " + std::to_string(forSale) + " is not owned: character " +
               std::to_string(Lastownedchar) + " stays selected");
    // Has to change before the call below, because SwitchOff ignores the selected index. With
    // character 2 for sale and 0 owned last, the selection becomes 0 and then model 2 goes off.
    Charindexvalue = Lastownedchar;
    SwitchOff(forSale);  // the owned one comes on when the page shows again
  }
  SetShown(Allcharacters, false);
  PageFlow::Hide(*this, Setanim.Get(), kDisableDelay, true);
}

// CharacterDown leaves the character camera on; it goes off here together with the page, and the
// shared background image returns.
void Characterselection::Disablenow() {
  SetShown(Charactercam, false);
  GetGameObject().SetActive(false);
  Menupage::ApplyBackdrop({.image = true});
}

// Hides both buttons first, so that one at most is left showing. An owned character also becomes
// the one that CharacterDown falls back to.
void Characterselection::CheckChars() {
  const int i = Charindexvalue;
  SetShown(Buytbutton, false);
  SetShown(Gunselectionpage, false);
  if (IsCharacterOwned(i)) {
    Lastownedchar = i;
    SetShown(Gunselectionpage, true);
  } else {
    SetShown(Buytbutton, true);
    if (i >= 0 && i <= LastIndex()) Write(_Pricetext, Charprices[static_cast<size_t>(i)]);
  }
  pagewidgets::DimArrows(Previousbutton.Get(), Nextbutton.Get(), i <= 0, i >= LastIndex());
}

void Characterselection::CheckCashfunc() { Write(Availablecahtext, CheckCash()); }

void Characterselection::Nextbuttonclicked() {
  SetArrowsInteractable(false);
  // A reference, so the step changes the shared selection that CheckChars and SwitchOff read.
  int& i = Charindexvalue;
  if (i < LastIndex()) ++i;
  if (GameObject* model = Model(i)) model->SetActive(true);
  Slide(i - 1, kSlideOutX, kSlideOutTime);
  Slide(i, 0.0f, kSlideInTime);
  // The arrows return after 0.5 s but a model goes off after 1 s, so two switch-offs can be
  // pending. Stepping from 0 to 1 and, 0.6 s later, to 2 queues 0 and then 1; the first call takes
  // 0, where the current index less one would give 1 and leave model 0 on.
  leftByNext_.push_back(i - 1);
  Invoke("Deactiveplayerprev", kSwitchOffAfter);
  CheckChars();
  Menupage::Playbuttonsound();
  Invoke("Activatebtns", kArrowsBackAfter);
}

void Characterselection::Prevbuttonclicked() {
  SetArrowsInteractable(false);
  int& i = Charindexvalue;
  if (i > 0) {
    --i;
    if (GameObject* model = Model(i)) model->SetActive(true);
  }
  Slide(i + 1, -kSlideOutX, kSlideOutTime);
  Slide(i, 0.0f, kSlideInTime);
  leftByPrev_.push_back(i + 1);
  Invoke("Deactiveplayernext", kSwitchOffAfter);
  CheckChars();
  Menupage::Playbuttonsound();
  Invoke("Activatebtns", kArrowsBackAfter);
}

void Characterselection::Deactiveplayerprev() { SwitchOff(TakeOldest(leftByNext_, Charindexvalue - 1)); }

void Characterselection::Deactiveplayernext() { SwitchOff(TakeOldest(leftByPrev_, Charindexvalue + 1)); }

// Enables both arrows and then takes back the one that would lead past an end. With four prices,
// Previous stays off at index 0 and Next at index 3.
void Characterselection::Activatebtns() {
  SetArrowsInteractable(true);
  const int i = Charindexvalue;
  if (i <= 0)
    if (Image* prev = Previousbutton.Get())
      if (Button* b = prev->GetComponent<Button>()) b->SetInteractable(false);
  if (i >= LastIndex())
    if (Image* next = Nextbutton.Get())
      if (Button* b = next->GetComponent<Button>()) b->SetInteractable(false);
}

void Characterselection::PurchaseCharnow() {
  const int i = Charindexvalue;
  if (i >= 0 && i <= LastIndex()) {
    const int price = Charprices[static_cast<size_t>(i)];
    // The order matters: the unlock is tried only when the cash suffices, and the price is taken
    // only after the unlock succeeded, so a refused index costs nothing. Cash equal to the price
    // is enough.
    if (CheckCash() >= price && Unlockcharnow(i)) {
      CheckChars();
      Deductcash(price);
    }
  }
  CheckChars();
  CheckCashfunc();
  Menupage::Playbuttonsound();
}

void Characterselection::Gotoupgrade() {
  Debug::Log("upgrade A");
  CharacterDown();
  SetShown(UpgardeObj, true);
  PageFlow::CallLater(Upgradepage::Obj.Get(), "Upgradeup", PageFlow::kNextPageDelay);
  Menupage::Playbuttonsound();
}

void Characterselection::ShowMenunow() {
  CharacterDown();
  PageFlow::CallLater(Menupage::Obj.Get(), "Menupageup", PageFlow::kNextPageDelay);
  Menupage::Playbuttonsound();
}

GameObject* Characterselection::Model(int index) const {
  return index >= 0 && index < static_cast<int>(Characters.size()) ? Characters[static_cast<size_t>(index)].Get()
                                                                   : nullptr;
}

void Characterselection::Slide(int index, float x, float time) {
  GameObject* model = Model(index);
  if (!model) return;
  // Starts from the current local position so that only x changes; height and depth stay as placed
  // in the scene.
  Vector3 to = model->GetTransform().LocalPosition();
  to.x = x;
  Tween::MoveTo(*model, to, {.time = time, .easeType = EaseType::linear, .isLocal = true});
}

void Characterselection::SwitchOff(int index) {
  if (index == Charindexvalue) return;  // stepped back onto it within the second
  if (GameObject* model = Model(index)) model->SetActive(false);
}

int Characterselection::TakeOldest(std::deque<int>& left, int fallback) {
  if (left.empty()) return fallback;
  const int index = left.front();
  left.pop_front();
  return index;
}

void Characterselection::SetArrowsInteractable(bool on) {
  for (Image* arrow : {Nextbutton.Get(), Previousbutton.Get()})
    if (arrow)
      if (Button* b = arrow->GetComponent<Button>()) b->SetInteractable(on);
}

// ---- cash and unlocks ----

int Characterselection::CheckCash() { return Upgradepage::CheckCash(); }

void Characterselection::Deductcash(int Cashvalue) { Upgradepage::Deductcash(Cashvalue); }

bool Characterselection::Unlockcharnow(int indexvalue) {
  return Upgradepage::UnlockAt(Upgradepage::Charactersunlocked, Upgradepage::CharacterSlots, indexvalue);
}

bool Characterselection::IsCharacterOwned(int index) {
  return Upgradepage::IsUnlocked(PlayerPrefs::GetString(Upgradepage::Charactersunlocked), index);
}

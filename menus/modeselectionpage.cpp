/*
 * Runs the choice between solo and team play: either choice sets Menupage::IsSolomode, hides this
 * page and queues the gun shop by name, while ShowMenunow hides it and queues the main menu. Awake
 * registers the page in Obj and switches it off, so it stays hidden until Modeselectionup runs.
 */
#include "menus/modeselectionpage.h"

#include <string>

#include "menus/menupage.h"
#include "menus/pageflow.h"
#include "menus/upgradepage.h"

using namespace engine;

void Modeselectionpage::Awake() {
  Obj = this;
  GetGameObject().SetActive(false);
}

void Modeselectionpage::OnDestroy() {
  // A newer page may already have registered itself, so the handle is cleared only by its current
  // holder.
  if (Obj == this) Obj.Reset();
}

void Modeselectionpage::Modeselectionup() {
  PageFlow::Show(*this, Setanim.Get());
  Menupage::ApplyBackdrop({.image = true, .sprite = &Menupage::Teamselecitonbg});
  if (Text* cash = Storetext.Get()) cash->SetText(std::to_string(Upgradepage::CheckCash()));
}

void Modeselectionpage::ModeselectionDown() { PageFlow::Hide(*this, Setanim.Get(), kDisableDelay, false); }

void Modeselectionpage::Disablenow() { GetGameObject().SetActive(false); }

void Modeselectionpage::Singmodesleected() {
  Menupage::IsSolomode = true;
  ShowUpgrade();
  Menupage::Playbuttonsound();
}

void Modeselectionpage::ShowTeammode() {
  Menupage::IsSolomode = false;
  ShowUpgrade();
  Menupage::Playbuttonsound();
}

void Modeselectionpage::ShowUpgrade() {
  Debug::Log("mode chosen: to the gun shop");
  ModeselectionDown();
  // The shop is called 0.15 s after the exit starts, while this page stays active until 0.5 s, so
  // the two overlap.
  PageFlow::CallLater(Upgradepage::Obj.Get(), "Upgradeup", PageFlow::kNextPageDelay);
}

void Modeselectionpage::ShowMenunow() {
  ModeselectionDown();
  PageFlow::CallLater(Menupage::Obj.Get(), "Menupageup", PageFlow::kNextPageDelay);
  Menupage::Playbuttonsound();
}

/*
 * Runs the hints of level 1 as a small step machine. Awake switches the object off on other
 * levels, and offline Start schedules the skydive hints. Showing a set of hints writes Step
 * directly, while Advancestep moves it on only from the step its caller expects.
 */
#include "combat/authoring/tutorialnew.h"

#include <string>

#include "combat/uicontrol.h"
#include "menus/menupage.h"
#include "platform/prefs/playerprefs.h"

using namespace engine;

namespace {

const char* const kOnlineMatches = "MplayCount";

}  // namespace

void Tutorialnew::Awake() {
  if (UIcontrol::Levelselected != 1) {
    GetGameObject().SetActive(false);
    return;
  }
  Obj = this;
}

void Tutorialnew::Start() {
  if (!Menupage::IsMultiplayer) Invoke("ShowFlycontrolset", kRepeatFlyHints);
}

void Tutorialnew::OnDisable() { SetShown(Bgobj, false); }

void Tutorialnew::ShowFlycontrolset() {
  if (!Menupage::IsMultiplayer) {
    SetShown(Flycontrolset, true);
    Step = kFlyStep;
    Debug::Log("Tutorial: skydive hints on");
    return;
  }
  const int matches = PlayerPrefs::GetInt(kOnlineMatches);
  Debug::Log(std::to_string(matches) + "multiplayer");
  // A count of 0 or 1 keeps the tutorial; from 2 on, it and its background are switched off.
  if (matches > 1) {
    GetGameObject().SetActive(false);
    SetShown(Bgobj, false);
  }
}

// Cancelling covers a jump made before the delayed call has fired, which would otherwise bring the
// hints up afterwards.
void Tutorialnew::Hideflycontrolset() {
  // Once the player has jumped, the skydive hints have nothing left to explain.
  CancelInvoke("ShowFlycontrolset");
  if (IsShown(Flycontrolset)) Debug::Log("Tutorial: skydive hints off");
  SetShown(Flycontrolset, false);
}

void Tutorialnew::Showshootcontrolset() {
  SetShown(Bgobj, true);
  SetShown(Shootcontrolset, true);
  // The background ends up following this object's own active flag.
  SetShown(Bgobj, GetGameObject().ActiveSelf());
  if (!GetGameObject().ActiveSelf()) return;
  Step = kShootStep;
  Debug::Log("Tutorial: shooting hints on");
}

void Tutorialnew::Hideshootcontrolset() {
  SetShown(Shootcontrolset, false);
  GetGameObject().SetActive(false);
  Debug::Log("Tutorial: shooting hints off");
}

void Tutorialnew::Advancestep(int from, int to) {
  // A repeated or late event changes nothing: with Step at 3, Advancestep(2, 3) returns here.
  if (Step != from) return;
  Step = to;
  Debug::Log("Tutorial: step " + std::to_string(to));
}

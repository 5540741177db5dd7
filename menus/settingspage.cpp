/*
 * Opens and closes the sound popup and switches the global listener volume between 1 and 0. IsMute
 * holds the state, and CheckSoundStatus turns it into which of the two buttons is visible.
 */
#include "menus/settingspage.h"

#include "menus/menupage.h"
#include "menus/pageflow.h"
#include "platform/audio/audiolistener.h"

using namespace engine;

void Settingspage::Awake() {
  Obj = this;
  GetGameObject().SetActive(false);
}

void Settingspage::OnDestroy() {
  if (Obj == this) Obj.Reset();
}

void Settingspage::Settingsup() {
  PageFlow::Show(*this, Setanim.Get());
  CheckSoundStatus();
}

void Settingspage::SettingsDown() {
  PageFlow::Hide(*this, Setanim.Get(), kDisableDelay, true);
  Menupage::Playbuttonsound();
}

void Settingspage::ShowMenunow() { SettingsDown(); }

void Settingspage::Disablenow() { GetGameObject().SetActive(false); }

void Settingspage::Soundonfunc() {
  IsMute = false;
  CheckSoundStatus();
  AudioListener::SetVolume(1.0f);
}

void Settingspage::Soundofffunc() {
  IsMute = true;
  AudioListener::SetVolume(0.0f);
  CheckSoundStatus();
}

void Settingspage::CheckSoundStatus() {
  // While muted the Soundon button shows, otherwise the Soundoff one, so IsMute must be set before
  // this runs.
  if (GameObject* on = Soundon.Get()) on->SetActive(IsMute);
  if (GameObject* off = Soundoff.Get()) off->SetActive(!IsMute);
  Menupage::Playbuttonsound();
}

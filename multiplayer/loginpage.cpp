#include "multiplayer/loginpage.h"

#include "combat/extensionspirnqx.h"
#include "combat/scenenames.h"
#include "combat/smoothsceneloader.h"
#include "multiplayer/photonmanager.h"
#include "platform/prefs/playerprefs.h"

using namespace engine;

void LoginPage::Awake() { mee = this; }

void LoginPage::OnDestroy() {
  if (mee.Get() == this) mee = nullptr;
}

void LoginPage::Update() {
  if (leaving_) return;
  if (!open_) {
    if (SmoothSceneLoader::NeedTutorial) Open();
    return;
  }
  if (PlayerPrefs::GetString("freshUser") != "true") {
    Debug::Log("login: the name is stored, on to the menu");
    GoToMenu();
  }
}

void LoginPage::Open() {
  open_ = true;
  Debug::Log("login: asking for the name");
  SetShown(ToMenu, true);
  if (Photonmanager* connection = Photonmanager::mee.Get()) connection->Start_PhotonManger();
}

void LoginPage::GoToMenu() {
  if (leaving_) return;
  leaving_ = true;
  // The connection manager lives on: its name entry must not cover the menu, and a
  // pending retry must not connect from there behind the player's back.
  if (Photonmanager* connection = Photonmanager::mee.Get()) {
    connection->CancelInvoke("ConnectToPhoton");
    SetShown(connection->Init_obj, false);
  }
  // The boot no longer ends here: views, lobby joins and failed rooms count as usual.
  SmoothSceneLoader::NeedTutorial = false;
  ExtensionsPirnQX::LoadSceneZvr(SceneNames::MENU);
}

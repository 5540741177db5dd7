/*
 * Turns each press of the back key into one step: close the open popup, pass the key to the web
 * view, or show the popup. Show and Hide keep isNativeExtiOpened in step with the object, since
 * BackPressed decides by that flag.
 */
#include "ads/exitpopup.h"

#include "ads/admanager.h"
#include "ads/popupmotion.h"
#include "ads/webviewcontroller.h"
#include "platform/input/input.h"
#include "platform/services/device.h"

using namespace engine;

void ExitPopUp::Awake() {
  instance = this;
  SetShown(ExitInNoNet, false);
}

void ExitPopUp::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) BackPressed();
}

void ExitPopUp::BackPressed() {
  const AdManager* hub = AdManager::instance.Get();
  WebViewController* web = WebViewController::instance.Get();
  const bool pageShowing = web && (web->showWebView || web->showExitView);
  if ((hub && hub->isWifi_OR_Data_Availble()) || pageShowing) {
    // The popup is tested first, so a second press closes it even if the connection came back in
    // between.
    if (isNativeExtiOpened) Hide();
    else if (hub && !hub->ExitLink.empty() && web) web->BackPressedAction();
    else Show();
    return;
  }
  if (isNativeExtiOpened) Hide();
  else Show();
}

void ExitPopUp::Hide() {
  SetShown(ExitInNoNet, false);
  isNativeExtiOpened = false;
}

void ExitPopUp::Show() {
  SetShown(ExitInNoNet, true);
  PopupMotion::DropIn(PopUp);
  PopupMotion::ScaleIn(YesBtn, 0.5f, 0.4f);
  PopupMotion::ScaleIn(NoBtn, 0.5f, 0.5f);
  isNativeExtiOpened = true;
}

void ExitPopUp::YesClick() { Device::Quit(); }

void ExitPopUp::NoClick() { Hide(); }

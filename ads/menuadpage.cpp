/*
 * Shows a downloaded promotion image after a delay and opens its link on a tap. Awake hides the
 * object but publishes it, so the hub's side can still reach it; Open only starts the timer, and
 * showMenuAd makes the page visible. The image is set separately through SetMenuAdTexture.
 */
#include "ads/menuadpage.h"

#include "ads/adhubpeers.h"
#include "ads/admanager.h"
#include "ads/feedlinks.h"
#include "ads/popupmotion.h"
#include "platform/services/device.h"
#include "platform/tween/tween.h"

using namespace engine;

void MenuAdPage::Awake() {
  instance = this;
  AdHubPeers::Publish(HubPeer::MenuAdPage, this);
  GetGameObject().SetActive(false);
}

void MenuAdPage::Open() {
  const AdManager* hub = AdManager::instance.Get();
  Invoke("showMenuAd", hub ? hub->menuAdDelay : 1.0f);
}

void MenuAdPage::showMenuAd() {
  GetGameObject().SetActive(true);
  if (Image* img = MenuAdImg.Get()) {
    Handle<Image> target(img);
    // Unscaled time lets the fade run while game time is stopped. The accessors hold a handle
    // because the image may be destroyed during the fade.
    Tween::FadeTo(img->GetGameObject(),
                  {.get = [target] { return target ? target->GetColor() : Color::White(); },
                   .set = [target](const Color& c) {
                     if (target) target->SetColor(c);
                   },
                   .owner = img},
                  1.0f, {.time = 1.0f, .easeType = EaseType::linear, .useUnscaledTime = true});
  }
  PopupMotion::ScaleIn(CloseBtn, 0.4f, 2.5f);
}

void MenuAdPage::SetMenuAdTexture() {
  const AdManager* hub = AdManager::instance.Get();
  // Until the download has arrived menuAdImg is empty, and the image keeps its present sprite.
  if (Image* img = MenuAdImg.Get(); img && hub && hub->menuAdImg) img->SetSprite(*hub->menuAdImg);
}

void MenuAdPage::MenuAdClick() {
  const AdManager* hub = AdManager::instance.Get();
  if (hub && FeedLinks::IsOpenableLink(hub->MenuAdLinkTo)) Device::OpenURL(hub->MenuAdLinkTo);
  else Debug::LogError("------- menu-ad link refused: not https or the store");
  // The page closes after a refused link too, so a bad address cannot keep it on screen.
  Close();
}

void MenuAdPage::Close() { GetGameObject().SetActive(false); }

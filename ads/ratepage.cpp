/*
 * Runs the rate prompt from opening to the stored rating. Open resets the page, StarClick fills
 * the stars and offers one of two buttons, and either button stores the rating, raises the event
 * and closes the page.
 */
#include "ads/ratepage.h"

#include "ads/adhubpeers.h"
#include "ads/admanager.h"
#include "ads/popupmotion.h"
#include "ads/servicesettings.h"
#include "platform/prefs/playerprefs.h"
#include "platform/services/device.h"

using namespace engine;

void RatePage::Awake() {
  instance = this;
  AdHubPeers::Publish(HubPeer::RatePage, this);
  // The page is published before it is hidden, so others can find and open it.
  GetGameObject().SetActive(false);
}

void RatePage::Open() {
  GetGameObject().SetActive(true);
  for (auto& star : FillStars) SetShown(star, false);
  SetShown(ThankYouBtn, false);
  SetShown(RateBtn, false);
  const AdManager* hub = AdManager::instance.Get();
  // An empty hub text leaves the description as the scene has it.
  if (Text* desc = Desc.Get(); desc && hub && !hub->RateDesc.empty()) desc->SetText(hub->RateDesc);
  PopupMotion::DropIn(PopUp);
}

void RatePage::StarClick(int StarCount) {
  SetShown(RateBtn, false);
  SetShown(ThankYouBtn, false);
  // With StarCount 3, stars 0 to 2 fill and the thank-you button shows; with 4, the rate button
  // shows.
  for (size_t i = 0; i < FillStars.size(); ++i) SetShown(FillStars[i], static_cast<int>(i) < StarCount);
  SetShown(StarCount > 3 ? RateBtn : ThankYouBtn, true);
}

void RatePage::RateClick() {
  PlayerPrefs::SetString("IsRated", "true");
  Device::OpenURL(ServiceSettings::kStorePrefix + Device::ApplicationIdentifier());
  AdManager* hub = AdManager::instance.Get();
  // The hub runs the payout, so the two-second wait does not depend on this page, which Close
  // switches off below.
  if (hub && hub->RateCoins > 0)
    hub->StartCoroutine(hub->AddCoinsWithDelay(2.0f, hub->RateCoins, AdManager::RewardDescType::Rating));
  RateSuccessCallBack.Invoke();
  Close();
}

void RatePage::ThankYouClick() {
  PlayerPrefs::SetString("IsRated", "true");
  RateSuccessCallBack.Invoke();
  Close();
}

void RatePage::Close() { GetGameObject().SetActive(false); }

/*
 * Keeps the rate button in step with the stored rating: Start reads it once, and the rate page's
 * event switches the button off while it is on screen. A tap goes to the hub.
 */
#include "ads/ratebtnhandler.h"

#include "ads/admanager.h"
#include "ads/ratepage.h"
#include "platform/prefs/playerprefs.h"

using namespace engine;

void RateBtnHandler::Start() {
  HubButtonHandler::Start();
  if (Button* b = OwnButton()) b->SetInteractable(PlayerPrefs::GetString("IsRated", "false") != "true");
}

void RateBtnHandler::OnEnable() {
  // The listener holds a handle, not a pointer, so it does nothing if the button is gone.
  Handle<RateBtnHandler> self(this);
  listener_ = RatePage::RateSuccessCallBack.AddListener([self] {
    if (RateBtnHandler* h = self.Get())
      if (Button* b = h->OwnButton()) b->SetInteractable(false);
  });
}

void RateBtnHandler::OnDisable() { RatePage::RateSuccessCallBack.RemoveListener(listener_); }

void RateBtnHandler::Click() {
  if (AdManager* hub = AdManager::instance.Get()) hub->ShowRatePopUp();
}

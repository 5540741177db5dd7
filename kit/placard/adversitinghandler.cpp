/*
 * Runs two countdowns, one to an opening video and one to the repeating ones, and calls ShowVideo
 * when either runs out. ShowVideo and the two outcome methods change the tallies. The counter that
 * Singleton points to may be held by kept_ or by another owner.
 */
#include "kit/placard/adversitinghandler.h"

#include <algorithm>

#include "kit/placard/basicdefines.h"
#include "platform/core/log.h"

namespace QVX::Placard {

AdversitingHandler::AdversitingHandler(const std::string& /*zone*/) {
  if (Singleton) return;
  Singleton = this;
  timeBetweenAutomaticVideos = BasicDefines::TIME_PERIOD_TO_SHOW_ADVERTISING;
}

AdversitingHandler::~AdversitingHandler() {
  // A later counter did not take the pointer, so its end leaves the first one in place.
  if (Singleton == this) Singleton = nullptr;
}

void AdversitingHandler::LoadIfNotExists(const std::string& zone) {
  if (Singleton) return;
  kept_ = std::make_unique<AdversitingHandler>(zone);
}

void AdversitingHandler::Release() { kept_.reset(); }

void AdversitingHandler::ShowVideo(bool /*rewarded*/, const std::string& zone) {
  engine::Debug::Log("ShowVideo -> " + zone);
  LoadIfNotExists(zone);
  if (BasicDefines::ADVERTISING_ENABLED) {
    weCanSeeVideosNow = true;
    leftVideosToSee = std::max(0, leftVideosToSee - 1);
  } else {
    // With advertising switched off, the player is paid at once and no video stays owed.
    leftVideosToSee = 0;
    actualPlayerMoney += PerVideoMoneyIncrease;
  }
}

void AdversitingHandler::DoOnFail() {
  weCanSeeVideosNow = true;
  leftVideosToSee = std::max(0, leftVideosToSee - 1);
}

// Closing counts a video off just as a failure does and then pays: with 2 left and no money, 1 is
// left and the tally is 2500 at the default increase.
void AdversitingHandler::DoOnClosed() {
  DoOnFail();
  actualPlayerMoney += PerVideoMoneyIncrease;
}

void AdversitingHandler::Update(float dt) {
  if (showVideoInTheBeginningCounter <= 0.0f) {
    // Parks the countdown far away, so the opening video is not asked for again.
    showVideoInTheBeginningCounter = 999999.0f;
    ShowVideo(false, "AdversitingHandler:Update A2");
  }
  showVideoInTheBeginningCounter -= dt;
  if (BasicDefines::TIME_PERIOD_TO_SHOW_ADVERTISING > 0.0f) {
    if (timeBetweenAutomaticVideos <= 0.0f) {
      // A periodic video also cancels an opening one that is still pending.
      showVideoInTheBeginningCounter = 999999.0f;
      timeBetweenAutomaticVideos = BasicDefines::TIME_PERIOD_TO_SHOW_ADVERTISING;
      ShowVideo(false, "AdversitingHandler:Update B");
    }
    timeBetweenAutomaticVideos -= dt;
  }
}

}  // namespace QVX::Placard

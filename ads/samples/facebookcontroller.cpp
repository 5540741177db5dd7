/*
 * Keeps a login flag that each login tap flips, and writes logins, logouts and shares to the debug
 * log.
 */
#include "ads/samples/facebookcontroller.h"

#include "ads/admanager.h"

using namespace engine;

void FacebookController::Awake() {
  instance = this;
  Debug::Log("------- social network started");
}

void FacebookController::FBLogIn() {
  loggedIn_ = !loggedIn_;
  Debug::Log(loggedIn_ ? "------- social network logged in" : "------- social network logged out");
}

void FacebookController::FBShare() {
  // The link comes from the hub; without one the logged link is empty.
  const AdManager* hub = AdManager::instance.Get();
  Debug::Log("------- social network shared " + (hub ? hub->ShareUrl : std::string()));
}

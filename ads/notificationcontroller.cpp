#include "ads/notificationcontroller.h"

#include "ads/admanager.h"
#include "ads/servicesettings.h"

using namespace engine;

void NotificationController::Awake() { instance = this; }

void NotificationController::initOneSignalLocally() {
  if (!OneSignalAppID.empty()) {
    initOneSignalWithDisID(OneSignalAppID, GoogleProjectID);
    return;
  }
  const AdManager* hub = AdManager::instance.Get();
  const auto category = hub ? static_cast<size_t>(hub->Game_Category) : ServiceSettings::kPushAppIds.size();
  if (category >= ServiceSettings::kPushAppIds.size()) {
    Debug::LogError("------- no push application id for this game category");
    return;
  }
  initOneSignalWithDisID(ServiceSettings::kPushAppIds[category], GoogleProjectID);
}

void NotificationController::initOneSignalWithDisID(const std::string& appID, const std::string& /*googleId*/) {
  startedAppId_ = appID;
  Debug::Log("------- push service started");
}

#pragma once
// Keeps a reminder notification scheduled on this device through the push service, and
// pays the coins of an opened one.
#include <string>
#include <vector>

#include "platform/core/core.h"

class NotificationController : public engine::Behaviour {
 public:
  enum class RewardType { None = 0, Coins = 1 };

  static inline engine::Handle<NotificationController> instance;

  std::vector<std::string> LocalNotifications;
  std::vector<RewardType> RewardTypeList;
  std::vector<int> RewardCoins;
  int duration = 48;               // hours between reminders
  int TotalNotivationsCount = 1;   // reminders kept scheduled ahead
  std::string OneSignalAppID;
  std::string GoogleProjectID;
  int NotificationIndex = 0;

  void Awake() override;

  void initOneSignalLocally();
  void initOneSignalWithDisID(const std::string& appID, const std::string& googleId);

  // The application id the push service was started with; empty before.
  const std::string& StartedAppID() const { return startedAppId_; }

 private:
  std::string startedAppId_;
};

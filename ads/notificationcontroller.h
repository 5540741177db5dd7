#pragma once
// Keeps a reminder notification scheduled on this device through the push service, a
// fixed number of hours ahead, with texts that rotate across runs; an opened reminder
// that carries coins pays them.
#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/core.h"
#include "platform/services/wallclock.h"

class NotificationController : public engine::Behaviour {
 public:
  enum class RewardType { None = 0, Coins = 1 };
  using TimePoint = engine::WallClock::TimePoint;

  static inline engine::Handle<NotificationController> instance;
  static constexpr const char* keyy = "NotificationTime";
  static inline TimePoint lasttime{};
  static inline TimePoint currentTime{};
  // Coins an opened reminder may pay at most; anything else pays nothing.
  static constexpr int kMaxCoins = 100000;

  std::vector<std::string> LocalNotifications;
  std::vector<RewardType> RewardTypeList;
  std::vector<int> RewardCoins;
  int duration = 48;               // hours between reminders
  int TotalNotivationsCount = 1;   // reminders kept scheduled ahead
  std::string OneSignalAppID;
  std::string GoogleProjectID;
  int NotificationIndex = 0;
  TimePoint nextTime{};
  int NoOfNotificationsToSet = 0;

  void Awake() override;

  void initOneSignalLocally();
  void initOneSignalWithDisID(const std::string& appID, const std::string& googleId);
  void GetTimeNSetNotification();
  void SetNotification(int NotificationsCount);
  void GoToNextNotification();
  void HandleNotificationReceived(const nlohmann::json& notification);
  void HandleNotificationOpened(const nlohmann::json& result);
  void sendTestNotification(int TimeValue);
  static std::chrono::seconds GetFromLastTimer();
  void checkNotificationTime(int NotificationsCount);

  // The application id the push service was started with; empty before.
  const std::string& StartedAppID() const { return startedAppId_; }

 private:
  // The payload of reminder `index` due at `sendAfter`, for `userId`.
  nlohmann::json Payload(size_t index, const std::string& userId, TimePoint sendAfter) const;
  static void StoreTime(TimePoint t);

  std::string startedAppId_;
};

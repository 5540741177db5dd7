/*
 * Schedules a run of reminders through the push service and pays coins when a notification
 * carrying them is opened. Starting the service also plans the run: a stored time tells how far
 * ahead reminders are already set, and the remaining places are filled one post at a time.
 * lasttime and currentTime must be set before SetNotification is called, because its callbacks
 * work out each send time from them. The texts take turns through an index kept in the prefs.
 */
#include "ads/notificationcontroller.h"

#include <algorithm>
#include <cmath>

#include "ads/admanager.h"
#include "ads/callbackscontroller.h"
#include "ads/feedvalues.h"
#include "ads/servicesettings.h"
#include "platform/prefs/playerprefs.h"
#include "platform/services/services.h"

using namespace engine;

namespace {
constexpr const char* kFirstTime = "firstTime";
constexpr const char* kLastUsed = "LastUsedNotificationID";

// Rounds to whole seconds, so 0.5 hours gives 1800.
std::chrono::seconds Hours(double h) { return std::chrono::seconds(static_cast<long long>(std::llround(h * 3600.0))); }

// The result is signed: negative when `to` lies before `from`.
double HoursBetween(NotificationController::TimePoint from, NotificationController::TimePoint to) {
  return std::chrono::duration<double, std::ratio<3600>>(to - from).count();
}
}  // namespace

void NotificationController::Awake() { instance = this; }

void NotificationController::initOneSignalLocally() {
  if (!OneSignalAppID.empty()) {
    initOneSignalWithDisID(OneSignalAppID, GoogleProjectID);
    return;
  }
  const AdManager* hub = AdManager::instance.Get();
  // Without a hub the category becomes the table's size, which the range check below refuses, so
  // one test covers both cases.
  const auto category = hub ? static_cast<size_t>(hub->Game_Category) : ServiceSettings::kPushAppIds.size();
  if (category >= ServiceSettings::kPushAppIds.size()) {
    Debug::LogError("------- no push application id for this game category");
    return;
  }
  initOneSignalWithDisID(ServiceSettings::kPushAppIds[category], GoogleProjectID);
}

void NotificationController::initOneSignalWithDisID(const std::string& appID, const std::string& /*googleId*/) {
  startedAppId_ = appID;
  // The push service keeps these callbacks after this call, so they hold a handle and do nothing
  // once the controller is gone.
  Handle<NotificationController> self(this);
  auto push = Services::Push();
  push->StartInit(
      appID,
      [self](const nlohmann::json& n) {
        if (NotificationController* c = self.Get()) c->HandleNotificationReceived(n);
      },
      [self](const nlohmann::json& n) {
        if (NotificationController* c = self.Get()) c->HandleNotificationOpened(n);
      });
  push->SetShowWhileInFront(true);
  push->AddStateObservers([](const std::string& change) { Debug::Log("------- push state: " + change); });
  Debug::Log("------- push subscription: " + push->SubscriptionState());
  GetTimeNSetNotification();
}

void NotificationController::StoreTime(TimePoint t) { PlayerPrefs::SetString(keyy, WallClock::ToText(t)); }

void NotificationController::GetTimeNSetNotification() {
  const int d = duration;
  const int T = TotalNotivationsCount;
  // d is a divisor and a modulus below, so zero has to stop here, before the first-run flag is
  // written.
  if (d <= 0) {
    Debug::LogError("------- reminder spacing must be at least one hour");
    return;
  }
  const TimePoint now = WallClock::Now();
  // Only the presence of the key matters; the text stored under it is not read here.
  if (!PlayerPrefs::HasKey(kFirstTime)) {
    PlayerPrefs::SetString(kFirstTime, "false");
    NoOfNotificationsToSet = T;
    lasttime = currentTime = now;
    SetNotification(T);
    // Stores the time reached so far, so a later run finds a value even if the posts never finish.
    // The end of the chain stores it again.
    StoreTime(lasttime);
    return;
  }
  currentTime = now;
  // A stored time that cannot be read counts as due.
  const auto stored = WallClock::FromText(PlayerPrefs::GetString(keyy, ""));
  // Hours left until the last reminder already planned; zero or less means the run is used up.
  const double h = stored ? HoursBetween(now, *stored) : 0.0;
  lasttime = stored.value_or(now);
  // More than one spacing is still planned, so only the free places are filled. With zero or less
  // left the whole run starts again from now, and in between nothing is posted.
  if (h / d > 1.0) {
    const auto r = static_cast<long long>(std::nearbyint(h));  // halves to even
    // The hours missing to the next multiple of the spacing: with d = 24 and r = 60, 60 % 24 is
    // 12, so extra is 12.
    const long long extra = r % d != 0 ? d - r % d : 0;
    // Counts the whole spacings left free in the run: with d = 24, T = 5 and h = 60, (120 - 60) /
    // 24 gives 2.
    const long long toSet = (static_cast<long long>(d) * T - static_cast<long long>(h)) / d;
    // A stored time beyond the full run, such as 150 hours against 120, gives a negative count;
    // the clamp makes it 0 and SetNotification then posts nothing.
    NoOfNotificationsToSet = static_cast<int>(std::clamp<long long>(toSet, 0, T));
    // Rebuilds the last planned time from whole spacings. In the same example it is 24 * (5 - 2) -
    // 12 = 60 hours from now, so the two new reminders fall at 84 and 108 hours.
    lasttime = now + Hours(static_cast<double>(d) * (T - NoOfNotificationsToSet)) - Hours(static_cast<double>(extra));
    SetNotification(NoOfNotificationsToSet);
  } else if (h <= 0.0) {
    NoOfNotificationsToSet = T;
    lasttime = currentTime = now;
    SetNotification(T);
  }
}

// Posts one reminder and calls itself with a smaller count only after that post succeeds. The
// posts therefore run strictly in order, and each one builds on the lasttime left by the one
// before.
void NotificationController::SetNotification(int NotificationsCount) {
  if (NotificationsCount <= 0) {
    Debug::Log("------- no reminder to post");
    return;
  }
  Handle<NotificationController> self(this);
  Services::Push()->IdsAvailable([self, NotificationsCount](const PushIds& ids) {
    NotificationController* c = self.Get();
    if (!c) return;
    if (ids.pushToken.empty()) {
      Debug::LogError("Error Device not recognised");
      return;
    }
    if (c->LocalNotifications.empty()) {
      Debug::LogError("------- no reminder texts");
      return;
    }
    // Kept apart from lasttime until the post succeeds, so a failed post does not count as
    // planned.
    c->nextTime = lasttime + Hours(c->duration);
    // The offset is measured from the fixed start of planning, then added to the current clock.
    // With a spacing of 24 and lasttime equal to currentTime, the first post gets 24 hours and the
    // second 48.
    const double tm = HoursBetween(currentTime, c->nextTime);
    // The stored index may come from a longer text list, so one that no longer fits starts again
    // at the first text.
    c->NotificationIndex = PlayerPrefs::GetInt(kLastUsed, 0);
    if (c->NotificationIndex < 0 || c->NotificationIndex >= static_cast<int>(c->LocalNotifications.size()))
      c->NotificationIndex = 0;
    const nlohmann::json payload =
        c->Payload(static_cast<size_t>(c->NotificationIndex), ids.userId, WallClock::Now() + Hours(tm));
    Services::Push()->PostNotification(
        payload,
        [self, NotificationsCount](const nlohmann::json&) {
          NotificationController* c2 = self.Get();
          if (!c2) return;
          c2->GoToNextNotification();
          // Commits the time before the next step, which adds its spacing to it.
          lasttime = c2->nextTime;
          if (NotificationsCount - 1 > 0) c2->SetNotification(NotificationsCount - 1);
          else StoreTime(lasttime);
        },
        [](const nlohmann::json&) {
          // A failure ends the chain; the stored time then covers just the posts that succeeded,
          // and the next planning continues from there.
          Debug::LogError("Notification Falied to post");
          StoreTime(lasttime);
        });
  });
}

// The index must lie within LocalNotifications, which the callers ensure before calling; the two
// reward lists may be shorter.
nlohmann::json NotificationController::Payload(size_t index, const std::string& userId, TimePoint sendAfter) const {
  nlohmann::json payload{{"contents", {{"en", LocalNotifications[index]}}},
                         {"include_player_ids", nlohmann::json::array({userId})},
                         {"send_after", WallClock::ToText(sendAfter)}};
  // The reward lists run parallel to the texts. A text without an entry in both, or of another
  // reward type, is sent without coins.
  if (index < RewardTypeList.size() && RewardTypeList[index] == RewardType::Coins && index < RewardCoins.size())
    payload["data"] = {{"coins", std::to_string(RewardCoins[index])}};
  return payload;
}

void NotificationController::GoToNextNotification() {
  const int count = static_cast<int>(LocalNotifications.size());
  // With 3 texts, index 2 wraps to 0.
  NotificationIndex = NotificationIndex + 1 >= count ? 0 : NotificationIndex + 1;
  PlayerPrefs::SetInt(kLastUsed, NotificationIndex);
}

void NotificationController::HandleNotificationReceived(const nlohmann::json&) {
  Debug::Log("------- notification received");
}

void NotificationController::HandleNotificationOpened(const nlohmann::json& result) {
  const auto data = result.find("additionalData");
  if (data == result.end() || !data->is_object() || !data->contains("coins")) {
    Debug::Log("------- notification opened");
  } else {
    const nlohmann::json& v = (*data)["coins"];
    std::optional<int> coins;
    // Payload writes the amount as text. Int needs the whole text to be an integer, so "50 coins"
    // and "5.5" are refused.
    if (v.is_string()) coins = FeedValues::Int(v.get<std::string>());
    else if (v.is_number_integer() && v.get<long long>() <= kMaxCoins) coins = static_cast<int>(v.get<long long>());
    if (coins && *coins > 0 && *coins <= kMaxCoins) {
      if (CallbacksController* callbacks = CallbacksController::instance.Get())
        callbacks->AddCoins(*coins, AdManager::RewardDescType::WatchVideo, AdManager::RewardType::Coins);
    } else {
      Debug::LogError("------- notification coins refused: not a whole number from 1 to " + std::to_string(kMaxCoins));
    }
  }
  // Reached whether the coins were paid, refused or absent.
  Services::Push()->ClearNotifications();
}

// Posts a single notification TimeValue seconds ahead and leaves the reminder times alone. On
// success it advances the shared text index, so the next reminder uses the following text.
void NotificationController::sendTestNotification(int TimeValue) {
  if (LocalNotifications.empty()) return;
  Handle<NotificationController> self(this);
  Services::Push()->IdsAvailable([self, TimeValue](const PushIds& ids) {
    NotificationController* c = self.Get();
    if (!c || ids.pushToken.empty()) return;
    const auto index = static_cast<size_t>(std::clamp(PlayerPrefs::GetInt(kLastUsed, 0), 0,
                                                      static_cast<int>(c->LocalNotifications.size()) - 1));
    c->NotificationIndex = static_cast<int>(index);
    Services::Push()->PostNotification(
        c->Payload(index, ids.userId, WallClock::Now() + std::chrono::seconds(TimeValue)),
        [self](const nlohmann::json&) {
          if (NotificationController* c2 = self.Get()) c2->GoToNextNotification();
        },
        [](const nlohmann::json&) { Debug::LogError("Notification Falied to post"); });
  });
}

// Time passed since the stored moment, negative while that moment is still ahead. An unreadable
// value gives zero, the same as a moment that is just now.
std::chrono::seconds NotificationController::GetFromLastTimer() {
  const auto stored = WallClock::FromText(PlayerPrefs::GetString(keyy, ""));
  if (!stored) return std::chrono::seconds(0);
  return std::chrono::duration_cast<std::chrono::seconds>(WallClock::Now() - *stored);
}

// Moves the planned time on by the given number of spacings and stores it without posting
// anything; a count of zero stores it unchanged.
void NotificationController::checkNotificationTime(int NotificationsCount) {
  for (int i = 0; i < NotificationsCount; ++i) lasttime += Hours(duration);
  StoreTime(lasttime);
}

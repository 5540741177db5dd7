#pragma once
// A hosted push-notification service as the game's client sees it. Notifications are
// JSON objects ("contents", "include_player_ids", "send_after", "data", ...); every
// callback runs on the main thread at a later frame start.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct PushIds {
  std::string userId;
  std::string pushToken;  // empty: the device is not registered for push
};

class PushService {
 public:
  // A notification as delivered: its "body" text and its "additionalData" (null when none).
  using Handler = std::function<void(const nlohmann::json& notification)>;
  using Answer = std::function<void(const nlohmann::json& response)>;
  virtual ~PushService() = default;
  virtual void StartInit(const std::string& appId, Handler received, Handler opened) = 0;
  virtual void SetShowWhileInFront(bool show) = 0;
  // Permission, subscription and e-mail subscription changes, told as one line each.
  virtual void AddStateObservers(std::function<void(const std::string& change)> observer) = 0;
  virtual std::string SubscriptionState() const = 0;
  virtual void IdsAvailable(std::function<void(const PushIds&)> done) = 0;
  virtual void PostNotification(const nlohmann::json& payload, Answer success, Answer failure) = 0;
  virtual void ClearNotifications() = 0;
};

}  // namespace engine

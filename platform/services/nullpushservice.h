#pragma once
// No push service: nothing is posted and nothing is ever delivered or opened.
#include "platform/services/pushservice.h"

namespace engine {

class NullPushService : public PushService {
 public:
  void StartInit(const std::string&, Handler, Handler) override {}
  void SetShowWhileInFront(bool) override {}
  void AddStateObservers(std::function<void(const std::string&)>) override {}
  std::string SubscriptionState() const override { return "unsubscribed"; }
  void IdsAvailable(std::function<void(const PushIds&)>) override {}
  void PostNotification(const nlohmann::json&, Answer, Answer) override {}
  void ClearNotifications() override {}
};

}  // namespace engine

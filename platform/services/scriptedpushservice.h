#pragma once
// A local push service. It records every call by name and arguments, keeps what is
// posted, and delivers a posted notification once the wall clock passes its
// "send_after" (ISO 8601 universal time); a test or the runner then opens it as the
// player would. Posts can be told to fail and the device can lack a push token.
// Create it with std::make_shared.
#include <memory>
#include <vector>

#include "platform/services/pushservice.h"
#include "platform/services/servicecall.h"
#include "platform/services/wallclock.h"

namespace engine {

class ScriptedPushService : public PushService, public std::enable_shared_from_this<ScriptedPushService> {
 public:
  void SetDelayFrames(int frames) { delayFrames_ = frames < 1 ? 1 : frames; }
  void SetIds(PushIds ids) { ids_ = std::move(ids); }
  void SetPostsFail(bool fail) { postsFail_ = fail; }

  const std::vector<ServiceCall>& Calls() const { return calls_; }
  int CallCount(std::string_view method) const;
  const std::string& AppId() const { return appId_; }
  const std::vector<nlohmann::json>& Posted() const { return posted_; }  // accepted posts
  const std::vector<nlohmann::json>& Delivered() const { return delivered_; }

  // Moves every accepted post whose time has come to the delivered ones, telling the
  // received handler; an unreadable "send_after" counts as now.
  void DeliverDue();
  // The player opens delivered notification `index` (out of range: nothing).
  void Open(size_t index);

  void StartInit(const std::string& appId, Handler received, Handler opened) override;
  void SetShowWhileInFront(bool show) override { Record("SetShowWhileInFront", {show ? "true" : "false"}); }
  void AddStateObservers(std::function<void(const std::string&)> observer) override;
  std::string SubscriptionState() const override { return appId_.empty() ? "unsubscribed" : "subscribed"; }
  void IdsAvailable(std::function<void(const PushIds&)> done) override;
  void PostNotification(const nlohmann::json& payload, Answer success, Answer failure) override;
  void ClearNotifications() override;

  // "send_after" of a payload as a time; null when absent or unreadable.
  static std::optional<WallClock::TimePoint> SendAfter(const nlohmann::json& payload);

 private:
  void Record(std::string method, std::vector<std::string> args) { calls_.push_back({std::move(method), std::move(args)}); }
  void Later(std::function<void()> fn);

  std::vector<ServiceCall> calls_;
  std::string appId_;
  Handler received_, opened_;
  std::vector<std::function<void(const std::string&)>> observers_;
  PushIds ids_{"local-user-1", "local-token-1"};
  bool postsFail_ = false;
  std::vector<nlohmann::json> posted_, delivered_;
  int delayFrames_ = 1;
};

}  // namespace engine

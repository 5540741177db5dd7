#include "platform/services/scriptedpushservice.h"

#include "platform/services/servicecallbacks.h"

namespace engine {

void ScriptedPushService::ScheduleLocal(int id, std::string title, std::string body, double delaySeconds,
                                        std::map<std::string, std::string> payload) {
  if (!(delaySeconds > 0.0)) delaySeconds = 0.0;  // negative and NaN mean now
  scheduled_[id] = PushNotification{id, std::move(title), std::move(body), delaySeconds, std::move(payload)};
}

std::vector<PushNotification> ScriptedPushService::Scheduled() const {
  std::vector<PushNotification> out;
  out.reserve(scheduled_.size());
  for (const auto& [id, n] : scheduled_) out.push_back(n);
  return out;
}

void ScriptedPushService::Open(const PushNotification& n) {
  scheduled_.erase(n.id);
  // The handler in place when the callback arrives is the one that hears it.
  ServiceCallbacks::Defer(weak_from_this(), delayFrames_, [this, n] {
    if (opened_) opened_(n);
  });
}

}  // namespace engine

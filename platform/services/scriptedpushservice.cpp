/*
 * Plays a push service from local lists. PostNotification puts an accepted payload in posted_,
 * DeliverDue moves it to delivered_ once its time has come, and Open reports a delivered one as
 * opened. Handlers and answers run through Later, at a later frame start and only while the
 * service still lives.
 */
#include "platform/services/scriptedpushservice.h"

#include <algorithm>

#include "platform/services/servicecallbacks.h"

namespace engine {

int ScriptedPushService::CallCount(std::string_view method) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const ServiceCall& c) { return c.method == method; }));
}

void ScriptedPushService::Later(std::function<void()> fn) {
  ServiceCallbacks::Defer(weak_from_this(), delayFrames_, std::move(fn));
}

void ScriptedPushService::StartInit(const std::string& appId, Handler received, Handler opened) {
  Record("StartInit", {appId});
  appId_ = appId;
  received_ = std::move(received);
  opened_ = std::move(opened);
}

void ScriptedPushService::AddStateObservers(std::function<void(const std::string&)> observer) {
  Record("AddStateObservers", {});
  if (observer) observers_.push_back(std::move(observer));
}

void ScriptedPushService::IdsAvailable(std::function<void(const PushIds&)> done) {
  Record("IdsAvailable", {});
  // The ids are copied now, so a later SetIds does not change this answer.
  Later([ids = ids_, done = std::move(done)] {
    if (done) done(ids);
  });
}

void ScriptedPushService::PostNotification(const nlohmann::json& payload, Answer success, Answer failure) {
  Record("PostNotification", {payload.dump()});
  // Fixed at the call, so the answer agrees with whether the post was kept, even if SetPostsFail
  // changes in between.
  const bool fails = postsFail_;
  if (!fails) posted_.push_back(payload);
  Later([fails, success = std::move(success), failure = std::move(failure)] {
    if (fails && failure) failure({{"errors", {"the post was refused"}}});
    if (!fails && success) success({{"id", "local-notification"}, {"recipients", 1}});
  });
}

void ScriptedPushService::ClearNotifications() {
  Record("ClearNotifications", {});
  delivered_.clear();
}

std::optional<WallClock::TimePoint> ScriptedPushService::SendAfter(const nlohmann::json& payload) {
  // The key is checked first because the const operator[] must not be given a missing key.
  if (!payload.is_object() || !payload.contains("send_after") || !payload["send_after"].is_string()) return std::nullopt;
  return WallClock::FromText(payload["send_after"].get<std::string>());
}

void ScriptedPushService::DeliverDue() {
  const auto now = WallClock::Now();
  for (auto it = posted_.begin(); it != posted_.end();) {
    const auto due = SendAfter(*it);
    // No readable time means due now, and a time equal to now is due as well.
    if (due && *due > now) {
      ++it;
      continue;
    }
    std::string body;
    if (auto c = it->find("contents"); c != it->end() && c->is_object() && c->contains("en") && (*c)["en"].is_string())
      body = (*c)["en"].get<std::string>();
    // Built before the erase below, which invalidates `it`.
    nlohmann::json n{{"body", body}, {"additionalData", it->contains("data") ? (*it)["data"] : nlohmann::json()}};
    delivered_.push_back(n);
    it = posted_.erase(it);
    // received_ is read when the callback runs, so a StartInit made in between decides which
    // handler is told.
    Later([this, n] {
      if (received_) received_(n);
    });
  }
}

void ScriptedPushService::Open(size_t index) {
  if (index >= delivered_.size()) return;
  // A copy, so a ClearNotifications before the callback runs does not lose it.
  nlohmann::json n = delivered_[index];
  Later([this, n] {
    if (opened_) opened_(n);
  });
}

}  // namespace engine
